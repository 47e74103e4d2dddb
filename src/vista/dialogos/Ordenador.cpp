// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/dialogos/Ordenador.h"

#include "vista/Zafrena.h"

namespace vista::dialogos {

namespace {

using modelo::FichasContraOrdenador;
using plataforma::OptionButton;

// Lets the player choose the level, the pieces and the kind of game against the computer. The
// constructor builds the option groups and marks the level and pieces kept in the main window's
// preferences. Accepting reads the choice back through eleccion and tipo, closes the dialog and
// passes both values to the main window, which takes over from there; cancelling only closes it.
// Closing deletes the dialog through the event loop.
const char* const kTextos[Ordenador::kNiveles] = {"&1 - Muy fácil", "&2 - Fácil", "&3 - Normal", "&4 - Difícil",
                                                  "&5 - Muy difícil"};

// Places one option in a group by its row, counted from 0: row 2 starts at 300 + 600 = 900 and
// ends at 1155, inside the 1215 of Frame2. The text is read as UTF-8 and the name as Latin-1, so
// names should stay plain ASCII.
std::unique_ptr<OptionButton> opcion(plataforma::Frame& marco, const char* nombre, const char* texto, int fila) {
  auto o = plataforma::dentro<OptionButton>(marco, QString::fromUtf8(texto));
  o->setName(QString::fromLatin1(nombre));
  o->Move(240, 300 + 300 * fila, 2280, 255);
  return o;
}

}  // namespace

Ordenador::Ordenador(Zafrena& main) : plataforma::Form(plataforma::Form::Kind::Dialog, &main), m_main(main) {
  setObjectName(QStringLiteral("Ordenador"));
  setCaption(QStringLiteral("Jugar contra el ordenador"));
  setClientSize(6240, 2520);

  Frame1 = std::make_unique<plataforma::Frame>(this, QStringLiteral("Nivel del ordenador "));
  Frame1->setName(QStringLiteral("Frame1"));
  Frame1->Move(120, 120, 3240, 1815);
  for (int i = 0; i < kNiveles; ++i) {
    Nivel[i] = plataforma::dentro<OptionButton>(*Frame1, QString::fromUtf8(kTextos[i]));
    // Names count from 1 like the levels, while the array counts from 0: Nivel[0] is "Nivel(1)".
    Nivel[i]->setName(QStringLiteral("Nivel(%1)").arg(i + 1));
    Nivel[i]->Move(240, 300 + 300 * i, 2880, 255);
  }

  // The New Game dialog's choices, beside the level.
  Frame2 = std::make_unique<plataforma::Frame>(this, QStringLiteral("Fichas "));
  Frame2->setName(QStringLiteral("Frame2"));
  Frame2->Move(3480, 120, 2640, 1215);
  EAmarillas = opcion(*Frame2, "EAmarillas", "&Amarillas", 0);
  ERojas = opcion(*Frame2, "ERojas", "&Rojas", 1);
  EOrdenador = opcion(*Frame2, "EOrdenador", "&Que elija el ordenador", 2);
  Frame3 = std::make_unique<plataforma::Frame>(this, QStringLiteral("Tipo de partida "));
  Frame3->setName(QStringLiteral("Frame3"));
  Frame3->Move(3480, 1455, 2640, 915);
  // The letter after & is the Alt shortcut. A and R already belong to the piece colours, so these
  // two options use their second letters; a new option needs a letter or digit that is still free.
  EAmistoso = opcion(*Frame3, "EAmistoso", "A&mistoso", 0);
  EReto = opcion(*Frame3, "EReto", "R&eto", 1);

  const modelo::ContraOrdenador ultima = m_main.preferencias().contraOrdenador();
  // The stored level must lie between 1 and kNiveles, as it is used as an index without a check
  // here.
  Nivel[ultima.nivel - 1]->setValue(true);
  switch (ultima.fichas) {
    case FichasContraOrdenador::Amarillas:
      EAmarillas->setValue(true);
      break;
    case FichasContraOrdenador::Rojas:
      ERojas->setValue(true);
      break;
    case FichasContraOrdenador::ElOrdenadorElige:
      EOrdenador->setValue(true);
      break;
  }
  // The kind of game is not restored from the last choice; it starts as friendly at each opening.
  EAmistoso->setValue(true);

  Command1 = std::make_unique<plataforma::Boton>(this, QStringLiteral("Aceptar"));
  Command1->setName(QStringLiteral("Command1"));
  Command1->Move(360, 2040, 1215, 375);
  Command2 = std::make_unique<plataforma::Boton>(this, QStringLiteral("Cancelar"));
  Command2->setName(QStringLiteral("Command2"));
  Command2->Move(1905, 2040, 1215, 375);

  // Enter accepts the level chosen with the arrows.
  Command1->setDefault(true);
  Command2->setCancel(true);
  Command1->onClick = [this] { Command1_Click(); };
  Command2->onClick = [this] { Command2_Click(); };
  onDeactivate = [this] { Form_Deactivate(); };
  onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

// Drops the handlers that call into this object before its controls are destroyed.
Ordenador::~Ordenador() {
  onDeactivate = nullptr;
  onUnload = nullptr;
}

void Ordenador::Form_Load() { centre(); }

void Ordenador::Form_Deactivate() { reclaimActivation(); }

// Turns the marked options back into a value. Yellow has no line of its own: it relies on the
// pieces a default ContraOrdenador holds, so changing that default would change what choosing
// yellow means.
modelo::ContraOrdenador Ordenador::eleccion() const {
  modelo::ContraOrdenador e;
  for (int i = 0; i < kNiveles; ++i)
    if (Nivel[i]->Value()) e.nivel = i + 1;
  if (ERojas->Value()) e.fichas = FichasContraOrdenador::Rojas;
  if (EOrdenador->Value()) e.fichas = FichasContraOrdenador::ElOrdenadorElige;
  return e;
}

// Friendly is the answer whenever EReto is not marked.
modelo::Tipo Ordenador::tipo() const { return EReto->Value() ? modelo::Tipo::Reto : modelo::Tipo::Amistoso; }

// The choice is copied out of the controls before the dialog closes, and the game is started only
// afterwards, so that this dialog is already closed when the main window acts. Using m_main after
// Unload works because Form_Unload merely schedules the deletion.
void Ordenador::Command1_Click() {
  const modelo::ContraOrdenador e = eleccion();
  const modelo::Tipo t = tipo();
  Unload();
  m_main.contraOrdenador(e, t);
}

void Ordenador::Command2_Click() { Unload(); }

void Ordenador::Form_Unload(int&) {
  // Gone once closed: the next opening is a new dialog from the choice kept.
  deleteLater();
}

}  // namespace vista::dialogos
