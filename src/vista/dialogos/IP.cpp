// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/dialogos/IP.h"

#include <algorithm>

#include "vista/Zafrena.h"

namespace vista::dialogos {

// Shows the machine's addresses in read-only boxes and, when known, what the router reported.
// Form_Load fills one box per address, and colocar then computes every position from the number of
// boxes and the longest text. The router's report may be there at loading or come later through
// mostrarRouter, which creates its controls the first time and has the layout computed again.
// Label2 doubles as the flag that tells both methods whether those controls exist.
IP::IP(Zafrena& main) : plataforma::Form(plataforma::Form::Kind::Dialog, &main), m_main(main) {
  setObjectName(QStringLiteral("IP"));
  setCaption(QStringLiteral("Obtener mi IP"));
  setClientSize(2175, 1335);

  Label1 = plataforma::placed(std::make_unique<plataforma::Label>(this, QStringLiteral("Tu dirección IP")), "Label1", 480, 120, 1245, 255);
  Text1 = plataforma::placed(std::make_unique<plataforma::TextBox>(this, false), "Text1", 120, 360, 1935, 285);
  Text1->setLocked(true);
  Text1->setAlignment(Qt::AlignCenter);
  Command1 = plataforma::placed(std::make_unique<plataforma::Boton>(this, QStringLiteral("Aceptar")), "Command1", 480, 840, 1095, 375);

  Command1->setDefault(true);
  Command1->onClick = [this] { Command1_Click(); };
  onDeactivate = [this] { Form_Deactivate(); };
  onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

// The handlers call back into this object, so they are dropped before its members and base class
// are destroyed.
IP::~IP() {
  onDeactivate = nullptr;
  onUnload = nullptr;
}

namespace {

// Twips: a column as the dialog always had it, and one that holds the longest IPv6 address.
constexpr int kColumna = 1935;
constexpr int kColumnaAncha = 4095;
// A box is 285 high, which leaves a gap of 60 between one box and the next.
constexpr int kPaso = 345;

// Exactly as long as the address, which is selectable but cannot be edited.
void mostrar(plataforma::TextBox& caja, const QString& direccion) {
  caja.setMaxLength(static_cast<int>(direccion.size()));
  caja.setText(direccion);
}

}  // namespace

void IP::Form_Load() {
  const QList<modelo::Direccion> direcciones = m_main.direccionesLocales();
  // The first address uses the box made by the constructor, which simply stays empty when the list
  // is empty.
  for (qsizetype i = 0; i < direcciones.size(); ++i) {
    const QString texto = direcciones[i].texto();
    if (i == 0) {
      mostrar(*Text1, texto);
      continue;
    }
    auto caja = plataforma::placed(std::make_unique<plataforma::TextBox>(this, false),
                                   QStringLiteral("Text1_%1").arg(i), 120, 360, kColumna, 285);
    caja->setLocked(true);
    caja->setAlignment(Qt::AlignCenter);
    mostrar(*caja, texto);
    Text1Mas.push_back(std::move(caja));
  }
  // The size must be final before the dialog is centred.
  colocar();
  // A dialog window already stays on top of all windows.
  centre();
  mostrarRouter(m_main.dialogoIPAbierto());
}

void IP::colocar() {
  const bool ancha = Text1->Text().size() > 15 ||
                     std::any_of(Text1Mas.cbegin(), Text1Mas.cend(), [](const auto& c) { return c->Text().size() > 15; });
  const int columna = ancha ? kColumnaAncha : kColumna;
  // Half the extra width, so that the label and the button stay centred over the column: (4095 -
  // 1935) / 2 = 1080 for a wide column, 0 otherwise.
  const int margen = (columna - kColumna) / 2;
  Label1->Move(480 + margen, 120, 1245, 255);
  Text1->Move(120, 360, columna, 285);
  for (std::size_t i = 0; i < Text1Mas.size(); ++i)
    Text1Mas[i]->Move(120, 360 + kPaso * static_cast<int>(i + 1), columna, 285);
  // Bottom edge of the last address box. With a single address it is 360 + 285 = 645, which puts
  // the button at 840 and gives a client area of 2175 x 1335, the values set in the constructor.
  const int fin = 360 + kPaso * static_cast<int>(Text1Mas.size()) + 285;
  if (!Label2) {
    Command1->Move(480 + margen, fin + 195, 1095, 375);
    setClientSize(columna + 240, fin + 195 + 375 + 120);
    return;
  }
  // The router's column starts to the right of the addresses. With a narrow column that is 120 +
  // 1935 + 225 = 2280, and the total width is 2280 + 1935 + 120 = 4335.
  const int derecha = 120 + columna + 225;
  const int ancho = derecha + kColumna + 120;
  Label2->Move(derecha, 120, kColumna, 255);
  Text2->Move(derecha, 360, kColumna, 285);
  Label3->Move(120, fin + 135, ancho - 240, 855);
  Command1->Move((ancho - 1095) / 2, fin + 135 + 855 + 105, 1095, 375);
  setClientSize(ancho, fin + 135 + 855 + 105 + 375 + 120);
}

void IP::mostrarRouter(const std::optional<modelo::LineasIP>& lineas) {
  if (!lineas) return;
  // The controls are made only once; later reports just replace the texts below.
  if (!Label2) {
    using plataforma::placed;
    Label2 = placed(std::make_unique<plataforma::Label>(this, QStringLiteral("Dirección en Internet")), "Label2", 2280, 120,
                    1935, 255);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Text2 = placed(std::make_unique<plataforma::TextBox>(this, false), "Text2", 2280, 360, 1935, 285);
    Text2->setLocked(true);
    Text2->setAlignment(Qt::AlignCenter);
    Label3 = placed(std::make_unique<plataforma::Label>(this), "Label3", 120, 780, 4095, 855);
    Label3->setWordWrap(true);
    colocar();
    centre();
    // Made after the dialog was shown, they show only when told to.
    Label2->setVisible(true);
    Text2->setVisible(true);
    Label3->setVisible(true);
  }
  // The limit is set before the text, since a longer address arriving in a later report would
  // otherwise be cut to the length of the previous one.
  Text2->setMaxLength(static_cast<int>(lineas->direccion.size()));
  Text2->setText(lineas->direccion);
  Label3->setCaption(lineas->estado);
}

void IP::Form_Deactivate() { reclaimActivation(); }

void IP::Command1_Click() { Unload(); }

void IP::Form_Unload(int&) {
  m_main.olvidarDialogo(*this);
  deleteLater();
}

}  // namespace vista::dialogos
