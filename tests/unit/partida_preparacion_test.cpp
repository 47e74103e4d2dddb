// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QRadioButton>

#include "Eleccion.h"
#include "ZafrenaDePrueba.h"
#include "Acceso.h"
#include "ModeloDobles.h"
#include "VentanaDePrueba.h"
#include "vista/dialogos/Nuevo.h"

using testing_support::VentanaDeJuego;
using testing_support::TransporteGrabado;

namespace {

// A main window whose session sends through a recording transport.
struct Window {
  // Members are built in order and destroyed in reverse, so red must stay above g: the window
  // takes its address at construction and must not outlive it.
  TransporteGrabado red;
  VentanaDeJuego g{true, true, &red};
  ZafrenaDePrueba* operator->() const { return g.w.get(); }
  modelo::Sesion& sesion() { return testing_support::Acceso::sesion(*g.w); }
  // Reads go through the window's own sesion(), while the accessor above takes the session from
  // Acceso so that tests can drive it. The const reference keeps checks from changing the game.
  const modelo::Partida& partida() const { return g->sesion().partida(); }
};

// Connected as host or as the connecting side, with nothing sent or shown yet.
void connected(Window& w, bool hosting) {
  if (hosting) testing_support::alojarCon(w.sesion(), w.red);
  else testing_support::conectarCon(w.sesion(), w.red);
  // Tests that count boxes start from zero here. The transport's record is not emptied, so a test
  // that must ignore earlier messages calls olvidar() itself.
  w.g.h.boxes.clear();
}

vista::dialogos::Nuevo* dialogOf(Window& w) { return w->dialogo<vista::dialogos::Nuevo>(QStringLiteral("Nuevo")); }

// Goes through the menu command rather than building the dialog, so the command's own refusals
// apply. The result can be null, which is why callers assert on it before using it.
vista::dialogos::Nuevo* openDialog(Window& w) {
  w->menu(QStringLiteral("mnuNJuego"))->click();
  return dialogOf(w);
}

}  // namespace

// ---------------------------------------------------------------- the dialog

TEST(NuevoDialog, LayoutCaptionsAndDesignValues) {
  Window g;
  connected(g, true);
  vista::dialogos::Nuevo* d = openDialog(g);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->Caption(), QStringLiteral("Nuevo Juego"));
  EXPECT_EQ(d->Width(), 2880);
  EXPECT_EQ(d->Height(), 1680);
  EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
  // Qt::Tool shares bits with other window types such as Qt::Dialog, so a plain AND would also
  // match those. Masking out the type and comparing for equality accepts a tool window only.
  EXPECT_EQ(d->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_FALSE(d->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(d->windowFlags() & Qt::WindowMaximizeButtonHint);

  // Pairs a control with its expected geometry. The caption is read when the row is built, because
  // option buttons give it through their QRadioButton and the frames and buttons through
  // Caption().
  struct Place {
    const plataforma::Control* c;
    QString caption;
    int left, top, width, height;
  };
  // Positions count from the parent: EAmarillas and EAmistoso both expect 120, 240 although their
  // frames start at 120 and 1440.
  const Place places[] = {
      {d->Frame1.get(), d->Frame1->Caption(), 120, 120, 1215, 975},
      {d->EAmarillas.get(), d->EAmarillas->radio()->text(), 120, 240, 975, 255},
      {d->ERojas.get(), d->ERojas->radio()->text(), 120, 600, 855, 255},
      {d->Frame2.get(), d->Frame2->Caption(), 1440, 120, 1335, 975},
      {d->EAmistoso.get(), d->EAmistoso->radio()->text(), 120, 240, 975, 255},
      {d->EReto.get(), d->EReto->radio()->text(), 120, 600, 855, 195},
      {d->Command1.get(), d->Command1->Caption(), 240, 1200, 975, 375},
      {d->Command2.get(), d->Command2->Caption(), 1560, 1200, 975, 375},
  };
  // Matched to places by index, and the loop is bounded by places alone, so a row added there
  // needs its caption here too. The trailing spaces in the two frame captions are part of the
  // expected text.
  const QString captions[] = {"Fichas ", "Amarillas", "Rojas", "Tipo de partida ", "Amistoso", "Reto", "Aceptar", "Cancelar"};
  for (size_t i = 0; i < std::size(places); ++i) {
    SCOPED_TRACE(captions[i].toStdString());
    EXPECT_EQ(places[i].caption, captions[i]);
    EXPECT_EQ(places[i].c->Left(), places[i].left);
    EXPECT_EQ(places[i].c->Top(), places[i].top);
    EXPECT_EQ(places[i].c->Width(), places[i].width);
    EXPECT_EQ(places[i].c->Height(), places[i].height);
  }
  // The option buttons sit in their frames.
  EXPECT_EQ(d->EAmarillas->widget()->parentWidget(), d->Frame1->widget());
  EXPECT_EQ(d->ERojas->widget()->parentWidget(), d->Frame1->widget());
  EXPECT_EQ(d->EAmistoso->widget()->parentWidget(), d->Frame2->widget());
  EXPECT_EQ(d->EReto->widget()->parentWidget(), d->Frame2->widget());
  EXPECT_TRUE(d->EAmarillas->Value());
  EXPECT_FALSE(d->ERojas->Value());
  EXPECT_TRUE(d->EAmistoso->Value());
  EXPECT_FALSE(d->EReto->Value());
  d->Command2->click();
}

TEST(NuevoDialog, ChoicesInOneFrameExcludeEachOtherButNotTheOtherFrame) {
  Window g;
  connected(g, true);
  vista::dialogos::Nuevo* d = openDialog(g);
  ASSERT_NE(d, nullptr);
  // A click on the real radio button exercises Qt's own exclusion, which works among buttons with
  // the same parent. The frames therefore have to be the parents, or choosing a colour would clear
  // the kind.
  d->ERojas->radio()->click();
  EXPECT_FALSE(d->EAmarillas->Value());
  EXPECT_TRUE(d->EAmistoso->Value());
  d->EReto->radio()->click();
  EXPECT_FALSE(d->EAmistoso->Value());
  // The red chosen before must survive the click in the other frame.
  EXPECT_TRUE(d->ERojas->Value());
  d->Command2->click();
}

// The flags say which options to select, the letters what the game must then hold. For example
// {false, true, "A", "R"} leaves yellow alone, selects EReto, and expects colorDe("A") with
// tipoDe("R").
struct Choice {
  bool rojas, reto;
  const char* color;
  const char* tipo;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Choice.
// Red and friendly prints as "RA".
void PrintTo(const Choice& c, std::ostream* os) { *os << c.color << c.tipo; }

class NuevoAccept : public ::testing::TestWithParam<Choice> {};

TEST_P(NuevoAccept, StoresTheChoiceAndStartsTheGame) {
  const Choice c = GetParam();
  Window g;
  connected(g, false);
  vista::dialogos::Nuevo* d = openDialog(g);
  ASSERT_NE(d, nullptr);
  // Only a departure from the defaults is set, so the {false, false} row accepts an untouched
  // dialog and checks what the defaults store.
  if (c.rojas) d->ERojas->setValue(true);
  if (c.reto) d->EReto->setValue(true);
  // Becomes null when the dialog is destroyed. After the click below d may dangle, so only the
  // guard is consulted.
  QPointer<vista::dialogos::Nuevo> guard(d);
  d->Command1->click();
  EXPECT_EQ(g.partida().colorElegido(), testing_support::colorDe(QString::fromLatin1(c.color)));
  EXPECT_EQ(g.partida().tipoElegido(), testing_support::tipoDe(QString::fromLatin1(c.tipo)));
  EXPECT_TRUE(g.partida().aceptacionPendiente());
  EXPECT_TRUE(g.partida().enCurso());
  EXPECT_TRUE(g.partida().activa());
  // Unloaded: gone from the main window at once, destroyed soon after.
  EXPECT_TRUE(g->dialogo(QStringLiteral("Nuevo")) == nullptr);
  EXPECT_TRUE(testing_support::waitFor([&] { return guard.isNull(); }));
}

INSTANTIATE_TEST_SUITE_P(Table, NuevoAccept,
                         ::testing::Values(Choice{false, false, "A", "A"}, Choice{true, false, "R", "A"},
                                           Choice{false, true, "A", "R"}, Choice{true, true, "R", "R"}));

// Each way of closing the dialog; the next opening shows yellow and friendly again.
enum class Close { Accept, Cancel, CloseBox };
void PrintTo(Close c, std::ostream* os) { *os << (c == Close::Accept ? "Aceptar" : c == Close::Cancel ? "Cancelar" : "close_box"); }

class NuevoReopen : public ::testing::TestWithParam<Close> {};

TEST_P(NuevoReopen, EveryOpeningStartsFromYellowAndFriendly) {
  Window g;
  connected(g, true);
  vista::dialogos::Nuevo* d = openDialog(g);
  ASSERT_NE(d, nullptr);
  // Both options are moved off their defaults first; otherwise a dialog that kept its old choice
  // would pass unnoticed.
  d->ERojas->setValue(true);
  d->EReto->setValue(true);
  switch (GetParam()) {
    case Close::Accept: d->Command1->click(); break;
    case Close::Cancel: d->Command2->click(); break;
    case Close::CloseBox: d->close(); break;
  }
  EXPECT_TRUE(g->dialogo(QStringLiteral("Nuevo")) == nullptr);
  // An accepted game must end before the next opening; a granted restart does that.
  g.sesion().recibir(QStringLiteral("RehacerOK"), modelo::Lado::Servidor);
  // Holds for all three ways, since Cancel and the close box started no game. If a game were still
  // on, the menu command would refuse and the second opening would fail for an unrelated reason.
  ASSERT_FALSE(g.partida().enCurso());
  vista::dialogos::Nuevo* again = openDialog(g);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->EAmarillas->Value());
  EXPECT_FALSE(again->ERojas->Value());
  EXPECT_TRUE(again->EAmistoso->Value());
  EXPECT_FALSE(again->EReto->Value());
  again->Command2->click();
}

INSTANTIATE_TEST_SUITE_P(Ways, NuevoReopen, ::testing::Values(Close::Accept, Close::Cancel, Close::CloseBox));

TEST(NuevoDialog, CancelLeavesNoGameAndSendsNothing) {
  Window g;
  connected(g, true);
  // An acceptance still pending refuses the command (the game is on), so opening is tried
  // with none; the session's own test covers forgetting one.
  vista::dialogos::Nuevo* d = openDialog(g);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(g.partida().aceptacionPendiente());
  EXPECT_FALSE(g.partida().enCurso());
  d->Command2->click();
  EXPECT_FALSE(g.partida().aceptacionPendiente());
  EXPECT_FALSE(g.partida().enCurso());
  // Runs the activation handler after the cancel, so the checks below also cover what activation
  // might send or show.
  g->onActivate();
  EXPECT_TRUE(g.red.envios.empty());
  EXPECT_FALSE(g->imagen(QStringLiteral("FA"))->Visible());
  EXPECT_FALSE(g->imagen(QStringLiteral("FR"))->Visible());
  EXPECT_FALSE(g->etiqueta(QStringLiteral("Partida"))->Visible());
}

TEST(NuevoDialog, OpeningAgainWhileOpenKeepsTheSameDialogAndItsChoice) {
  Window g;
  connected(g, true);
  vista::dialogos::Nuevo* d = openDialog(g);
  ASSERT_NE(d, nullptr);
  d->ERojas->setValue(true);
  // The second click on the command must return the same pointer with red still selected; the
  // defaults come back only after the dialog has been closed, as NuevoReopen checks.
  EXPECT_EQ(openDialog(g), d);
  EXPECT_TRUE(d->ERojas->Value());
  d->Command2->click();
}

// ---------------------------------------------------------------- the New Game command

TEST(NuevoJuegoCommand, RefusedWhileAGameIsSetUp) {
  Window g;
  connected(g, true);
  // Starts the game straight through the session, so no dialog has been opened and the null check
  // at the end speaks for the refused command alone.
  g.sesion().nuevoAceptado(modelo::Ficha::Amarilla, modelo::Tipo::Amistoso);
  ASSERT_TRUE(g.partida().enCurso());
  g->menu(QStringLiteral("mnuNJuego"))->click();
  // An assertion rather than an expectation, because the lines below index shown[0].
  ASSERT_EQ(g.g.h.boxes.shown.size(), 1u);
  EXPECT_EQ(g.g.h.boxes.shown[0].text,
            QStringLiteral("No a terminado el juego, si quiere empezar\r\nun juego nuevo, presione Rehacer."));
  EXPECT_EQ(g.g.h.boxes.shown[0].flags, plataforma::mb::Information);
  EXPECT_EQ(g.g.h.boxes.shown[0].title, QStringLiteral("Zafrena"));
  EXPECT_TRUE(g->dialogo(QStringLiteral("Nuevo")) == nullptr);
  EXPECT_TRUE(g.partida().enCurso());
}

class NuevoJuegoNotConnected : public ::testing::TestWithParam<modelo::Estado> {};

TEST_P(NuevoJuegoNotConnected, DoesNothing) {
  Window g;
  testing_support::llevarA(g.sesion(), g.red, GetParam());
  // Drops any box shown on the way to the state, so the final check sees only what the command
  // does.
  g.g.h.boxes.clear();
  // Confirms that the window really reached the state; without this, doing nothing could pass from
  // the wrong one.
  EXPECT_EQ(g->Caption(), modelo::titulo(GetParam()));
  g->menu(QStringLiteral("mnuNJuego"))->click();
  EXPECT_TRUE(g->dialogo(QStringLiteral("Nuevo")) == nullptr);
  // The refusal is silent here, unlike the one for a running game, which shows a box.
  EXPECT_TRUE(g.g.h.boxes.shown.empty());
}

// The last argument names each case after its state. GoogleTest needs those names to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(States, NuevoJuegoNotConnected,
                         ::testing::Values(modelo::Estado::Inactivo, modelo::Estado::Esperando, modelo::Estado::Cerrado,
                                           modelo::Estado::Desconectado),
                         [](const auto& info) { return std::string(testing_support::nombre(info.param)); });

// ---------------------------------------------------------------- the set-up sent and received
// Which side takes which colour and kind, sent or received, and what each allows, is the
// model's (modelo_sesion_preparacion_test, EnvioPreparacion and ReciboPreparacion); the window
// shows the game's state as the received-message table in red_protocolo_test shows.

// ---------------------------------------------------------------- the three requests

TEST(Requests, TheMenuCommandsAskThroughTheSession) {
  Window g;
  connected(g, true);
  g.sesion().nuevoAceptado(modelo::Ficha::Amarilla, modelo::Tipo::Amistoso);
  g->onActivate();
  // Yellow to move: only the restart may be asked.
  g.red.olvidar();
  for (plataforma::MenuItem* m : {g->menu(QStringLiteral("mnuAJugada")), g->menu(QStringLiteral("mnuRehacer")), g->menu(QStringLiteral("mnuRecargar"))}) m->click();
  // All three commands were clicked, yet one message was recorded: the other two are dropped
  // without being sent.
  EXPECT_EQ(g.red.textos(), QStringList{QStringLiteral("Rehacer")});
  // After an own move all three.
  g.sesion().pulsarTablero(4);
  // Forgets what the move itself sent, so the list below holds the requests alone.
  g.red.olvidar();
  for (plataforma::MenuItem* m : {g->menu(QStringLiteral("mnuAJugada")), g->menu(QStringLiteral("mnuRehacer")), g->menu(QStringLiteral("mnuRecargar"))}) m->click();
  // The order follows the clicks: mnuAJugada sends Anular, mnuRehacer sends Rehacer, mnuRecargar
  // sends Lag. The restart asked for in the first round does not stop it from being sent again.
  EXPECT_EQ(g.red.textos(), (QStringList{QStringLiteral("Anular"), QStringLiteral("Rehacer"), QStringLiteral("Lag")}));
  // Covers both rounds, so the commands dropped in the first one showed no box either.
  EXPECT_TRUE(g.g.h.boxes.shown.empty());
}
