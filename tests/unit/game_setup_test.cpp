/*
 * Follows the set-up of a new game from the dialog to the other player, and then the requests made
 * during a game. The steps pass data through public fields of the window: accepting the dialog
 * fills Color_Elegido, Tipo_Elegido and Nuevo_Aceptado, Form_Activate turns them into visible
 * controls and outgoing text in Envio, and Preparacion_Recibir does the receiving side's part from
 * Recibido. Most tests write those fields directly, so a step can be tried without the ones before
 * it. No socket is involved: the window caption stands for the connection state, and the checked
 * host or client menu item for the role.
 */
#include <gtest/gtest.h>

#include <QRadioButton>

#include "WindowFixture.h"
#include "net/Nuevo.h"

using testing_support::GameWindow;

// Has to stay outside the unnamed namespace: GoogleTest finds PrintTo by argument-dependent
// lookup, which searches the global namespace where QString is declared. Without it a failure
// would not print the text as one readable string.
void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

namespace {

::Nuevo* dialogOf(GameWindow& g) { return qobject_cast<::Nuevo*>(g->Nuevo.data()); }

// A window that believes it is connected, with no socket behind it.
void pretendConnected(GameWindow& g, bool hosting) {
  // Both halves matter. Opening the dialog depends on this caption, while sending the choice also
  // needs one of the two menu items checked, as WaitsForAConnectionRole shows.
  g->setCaption(caption::Connected);
  (hosting ? g->mnuEhost : g->mnuChost)->setChecked(true);
}

::Nuevo* openDialog(GameWindow& g) {
  // When the command refuses, the window holds no dialog and the cast of a null pointer gives
  // null, which is why callers assert on the result before using it.
  g->mnuNJuego_Click();
  return dialogOf(g);
}

}  // namespace

// ---------------------------------------------------------------- the dialog

TEST(NuevoDialog, LayoutCaptionsAndDesignValues) {
  GameWindow g;
  pretendConnected(g, true);
  ::Nuevo* d = openDialog(g);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->Caption(), QStringLiteral("Nuevo Juego"));
  EXPECT_EQ(d->Width(), 2880);
  EXPECT_EQ(d->Height(), 1680);
  EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
  // The window type is a number inside this mask and not a set of separate flags. Qt::Tool shares
  // bits with other types, so testing it with a plain AND would also accept those.
  EXPECT_EQ(d->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_FALSE(d->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(d->windowFlags() & Qt::WindowMaximizeButtonHint);

  struct Place {
    const platform::Control* c;
    QString caption;
    int left, top, width, height;
  };
  // Positions count from the parent, so EAmarillas and EAmistoso can both stand at 120, 240, one
  // in each frame.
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
  // Same order as places, as the loop pairs the two by index. The blank at the end of "Fichas "
  // and "Tipo de partida " is part of the expected text.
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
  // Yellow and friendly are the preset choices; NuevoAccept relies on this when it leaves an
  // option untouched.
  EXPECT_TRUE(d->EAmarillas->Value());
  EXPECT_FALSE(d->ERojas->Value());
  EXPECT_TRUE(d->EAmistoso->Value());
  EXPECT_FALSE(d->EReto->Value());
  d->Command2->click();
}

TEST(NuevoDialog, ChoicesInOneFrameExcludeEachOtherButNotTheOtherFrame) {
  GameWindow g;
  pretendConnected(g, true);
  ::Nuevo* d = openDialog(g);
  ASSERT_NE(d, nullptr);
  d->ERojas->radio()->click();
  EXPECT_FALSE(d->EAmarillas->Value());
  EXPECT_TRUE(d->EAmistoso->Value());
  d->EReto->radio()->click();
  EXPECT_FALSE(d->EAmistoso->Value());
  // Asked after the click in the second frame, so red has to survive a change in the other group.
  EXPECT_TRUE(d->ERojas->Value());
  d->Command2->click();
}

// The two flags are what the player picks and the two strings the codes stored for it. The letters
// mean different things by field: "R" is red as a colour and challenge as a kind, "A" is yellow or
// friendly, so red with challenge gives "R" and "R".
struct Choice {
  bool rojas, reto;
  const char* color;
  const char* tipo;
};
void PrintTo(const Choice& c, std::ostream* os) { *os << c.color << c.tipo; }

class NuevoAccept : public ::testing::TestWithParam<Choice> {};

TEST_P(NuevoAccept, StoresTheChoiceAndStartsTheGame) {
  const Choice c = GetParam();
  GameWindow g;
  pretendConnected(g, false);
  ::Nuevo* d = openDialog(g);
  ASSERT_NE(d, nullptr);
  // Just the options that differ from the presets are set. With rojas false and reto true the
  // dialog keeps yellow, and the codes are "A" and "R".
  if (c.rojas) d->ERojas->setValue(true);
  if (c.reto) d->EReto->setValue(true);
  // A QPointer turns null when its object is deleted, so the dialog can still be followed after
  // the window has let go of it.
  QPointer<::Nuevo> guard(d);
  d->Command1->click();
  EXPECT_EQ(g->Color_Elegido, QString::fromLatin1(c.color));
  EXPECT_EQ(g->Tipo_Elegido, QString::fromLatin1(c.tipo));
  // Accepting marks the game as set up and active at once, before Form_Activate has sent anything.
  EXPECT_TRUE(g->Nuevo_Aceptado);
  EXPECT_TRUE(g->Partida_En_Curso);
  EXPECT_TRUE(g->Partida_Activa);
  // Unloaded: gone from the main window at once, destroyed soon after.
  EXPECT_TRUE(g->Nuevo.isNull());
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
  GameWindow g;
  pretendConnected(g, true);
  ::Nuevo* d = openDialog(g);
  ASSERT_NE(d, nullptr);
  // Both choices are moved away from the presets, so a value carried over to the next opening
  // would show.
  d->ERojas->setValue(true);
  d->EReto->setValue(true);
  // d is not used after this switch, because each branch unloads the dialog and it may be deleted
  // at any later moment.
  switch (GetParam()) {
    case Close::Accept: d->Command1->click(); break;
    case Close::Cancel: d->Command2->click(); break;
    case Close::CloseBox: d->close(); break;
  }
  EXPECT_TRUE(g->Nuevo.isNull());
  // An accepted game must end before the next opening; the reset does that.
  g->Partida_En_Curso = false;
  ::Nuevo* again = openDialog(g);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->EAmarillas->Value());
  EXPECT_FALSE(again->ERojas->Value());
  EXPECT_TRUE(again->EAmistoso->Value());
  EXPECT_FALSE(again->EReto->Value());
  again->Command2->click();
}

INSTANTIATE_TEST_SUITE_P(Ways, NuevoReopen, ::testing::Values(Close::Accept, Close::Cancel, Close::CloseBox));

TEST(NuevoDialog, LoadForgetsAnEarlierAcceptanceAndCancelSendsNothing) {
  GameWindow g;
  pretendConnected(g, true);
  // Stands for an acceptance left from before. If opening the dialog did not clear it, cancelling
  // would still let Form_Activate send the old choice.
  g->Nuevo_Aceptado = true;
  ::Nuevo* d = openDialog(g);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(g->Nuevo_Aceptado);
  EXPECT_FALSE(g->Partida_En_Curso);
  d->Command2->click();
  EXPECT_FALSE(g->Nuevo_Aceptado);
  EXPECT_FALSE(g->Partida_En_Curso);
  // This is the step that would send an accepted set-up, called by hand to show that a cancelled
  // one leaves no text and no visible side or kind.
  g->Form_Activate();
  EXPECT_TRUE(g->Envio.isEmpty());
  EXPECT_FALSE(g->FA->Visible());
  EXPECT_FALSE(g->FR->Visible());
  EXPECT_FALSE(g->Partida->Visible());
}

TEST(NuevoDialog, OpeningAgainWhileOpenKeepsTheSameDialogAndItsChoice) {
  GameWindow g;
  pretendConnected(g, true);
  ::Nuevo* d = openDialog(g);
  ASSERT_NE(d, nullptr);
  d->ERojas->setValue(true);
  // The same pointer shows that no second dialog was made, and the red choice below that the open
  // one was not loaded again with its presets.
  EXPECT_EQ(openDialog(g), d);
  EXPECT_TRUE(d->ERojas->Value());
  d->Command2->click();
}

// ---------------------------------------------------------------- the New Game command

TEST(NuevoJuegoCommand, RefusedWhileAGameIsSetUp) {
  GameWindow g;
  pretendConnected(g, true);
  // This flag is enough for the refusal; no board or kind has been set up here.
  g->Partida_En_Curso = true;
  g->mnuNJuego->click();
  // Has to be an ASSERT, since the lines below read the first element of the list.
  ASSERT_EQ(g.h.boxes.shown.size(), 1u);
  EXPECT_EQ(g.h.boxes.shown[0].text,
            QStringLiteral("No a terminado el juego, si quiere empezar\r\nun juego nuevo, presione Rehacer."));
  EXPECT_EQ(g.h.boxes.shown[0].flags, platform::mb::Information);
  EXPECT_EQ(g.h.boxes.shown[0].title, QStringLiteral("Zafrena"));
  EXPECT_TRUE(g->Nuevo.isNull());
  EXPECT_TRUE(g->Partida_En_Curso);
}

class NuevoJuegoNotConnected : public ::testing::TestWithParam<QString> {};

TEST_P(NuevoJuegoNotConnected, DoesNothing) {
  GameWindow g;
  // With another caption the command is ignored without a word, unlike the refusal above, which
  // tells the player why.
  g->setCaption(GetParam());
  g->mnuNJuego->click();
  EXPECT_TRUE(g->Nuevo.isNull());
  EXPECT_TRUE(g.h.boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Captions, NuevoJuegoNotConnected,
                         ::testing::Values(caption::Idle, caption::Waiting, caption::Closed, caption::Disconnected));

// ---------------------------------------------------------------- sending the set-up

struct SendCase {
  const char* color;
  const char* tipo;
  // What the two codes should lead to: yellow for the colour "A", friendly for the kind "A".
  bool yellow, friendly;
};
void PrintTo(const SendCase& c, std::ostream* os) { *os << c.color << c.tipo; }

class SetUpSend : public ::testing::TestWithParam<SendCase> {};

TEST_P(SetUpSend, OwnSideShowsTheChoiceOncePerAcceptance) {
  const SendCase c = GetParam();
  GameWindow g;
  pretendConnected(g, true);
  // Trans starts at the opposite of the expected value, so the check after the activation proves
  // that the call set it.
  g->Trans->setEnabled(!c.yellow);
  // These five fields are what accepting the dialog leaves behind, written here without opening
  // it.
  g->Nuevo_Aceptado = true;
  g->Partida_En_Curso = true;
  g->Partida_Activa = true;
  g->Color_Elegido = QString::fromLatin1(c.color);
  g->Tipo_Elegido = QString::fromLatin1(c.tipo);
  g->Form_Activate();
  EXPECT_EQ(g->FA->Visible(), c.yellow);
  EXPECT_EQ(g->FR->Visible(), !c.yellow);
  // Yellow has the first turn: the player who chose it gets Trans enabled, and the one who chose
  // red has to wait.
  EXPECT_EQ(g->Trans->Enabled(), c.yellow);
  EXPECT_TRUE(g->Partida->Visible());
  EXPECT_EQ(g->Partida->Caption(), c.friendly ? QStringLiteral("Amistoso") : QStringLiteral("Reto"));
  // Taking back a move belongs to friendly games, so a challenge leaves the command off.
  EXPECT_EQ(g->mnuAJugada->Enabled(), c.friendly);
  EXPECT_TRUE(g->mnuRecargar->Enabled());
  // The kind goes out after the colour.
  EXPECT_EQ(g->Envio, c.friendly ? QStringLiteral("EAmistoso") : QStringLiteral("EReto"));

  // A later activation in the middle of the game (the turn has passed) sends nothing.
  g->Trans->setEnabled(!c.yellow);
  g->Envio.clear();
  g->Form_Activate();
  EXPECT_EQ(g->Trans->Enabled(), !c.yellow);
  EXPECT_TRUE(g->Envio.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, SetUpSend,
                         ::testing::Values(SendCase{"A", "A", true, true}, SendCase{"R", "A", false, true},
                                           SendCase{"A", "R", true, false}, SendCase{"R", "R", false, false}));

// Neither the host nor the client item is checked, so the role is unknown. Nothing is shown or
// sent, and the acceptance stays set instead of being used up.
TEST(SetUpSend, WaitsForAConnectionRole) {
  GameWindow g;
  g->setCaption(caption::Connected);
  g->Nuevo_Aceptado = true;
  g->Color_Elegido = QStringLiteral("A");
  g->Tipo_Elegido = QStringLiteral("A");
  g->Form_Activate();
  EXPECT_FALSE(g->FA->Visible());
  EXPECT_TRUE(g->Envio.isEmpty());
  EXPECT_TRUE(g->Nuevo_Aceptado);
}

// A role without a connection: the side is still set up from the stored choice, but mnuRecargar
// follows the caption and stays off.
TEST(SetUpSend, LagRequestStaysOffWithoutAConnection) {
  GameWindow g;
  g->setCaption(caption::Waiting);
  g->mnuEhost->setChecked(true);
  g->Nuevo_Aceptado = true;
  g->Color_Elegido = QStringLiteral("R");
  g->Tipo_Elegido = QStringLiteral("R");
  g->Form_Activate();
  EXPECT_TRUE(g->FR->Visible());
  EXPECT_FALSE(g->mnuRecargar->Enabled());
}

// ---------------------------------------------------------------- receiving the set-up

struct ReceiveCase {
  // The text and the role go in; the remaining fields are the state expected after one call of
  // Preparacion_Recibir.
  const char* text;
  bool hosting;
  // The side shown is the one the sender did not take: "EAmarillas" makes FR visible and turns
  // Trans off, while "ERojas" makes FA visible and leaves Trans on.
  bool trans, fa, fr, partidaShown;
  const char* partida;
  // A kind message sets enCurso for both roles but activa for the host alone; on the client activa
  // keeps its starting value.
  bool enCurso, activa;
  // Goes to 1 when a kind arrives and stays 0 for a colour. Preparacion_Comprobar later acts on
  // this mark.
  int recibida;
  bool anular, recargar;
};
void PrintTo(const ReceiveCase& c, std::ostream* os) { *os << c.text << (c.hosting ? " (host)" : " (client)"); }

class SetUpReceive : public ::testing::TestWithParam<ReceiveCase> {};

TEST_P(SetUpReceive, TakesTheOtherSideOfTheChoice) {
  const ReceiveCase c = GetParam();
  GameWindow g;
  pretendConnected(g, c.hosting);
  (c.hosting ? g->Servidor_Conectado : g->Cliente_Conectado) = true;
  // Starts enabled, so the rows that expect it off prove that the message turned it off.
  g->Trans->setEnabled(true);
  g->Recibido = QString::fromLatin1(c.text);
  g->Preparacion_Recibir();
  EXPECT_EQ(g->Trans->Enabled(), c.trans);
  EXPECT_EQ(g->FA->Visible(), c.fa);
  EXPECT_EQ(g->FR->Visible(), c.fr);
  EXPECT_EQ(g->Partida->Visible(), c.partidaShown);
  EXPECT_EQ(g->Partida->Caption(), QString::fromLatin1(c.partida));
  EXPECT_EQ(g->Partida_En_Curso, c.enCurso);
  EXPECT_EQ(g->Partida_Activa, c.activa);
  EXPECT_EQ(g->Preparacion_Recibida, c.recibida);
  EXPECT_EQ(g->mnuAJugada->Enabled(), c.anular);
  EXPECT_EQ(g->mnuRecargar->Enabled(), c.recargar);
}

// Each row runs in a new window and gets a single message, which is why the kind rows show neither
// FA nor FR: no colour came before them.
INSTANTIATE_TEST_SUITE_P(
    Table, SetUpReceive,
    ::testing::Values(
        //           text          host   trans  fa     fr     shown  partida     curso  activa rec anular recargar
        ReceiveCase{"EAmarillas", false, false, false, true, false, "", true, true, 0, false, true},
        ReceiveCase{"ERojas", false, true, true, false, false, "", true, true, 0, false, true},
        ReceiveCase{"EAmistoso", false, true, false, false, true, "Amistoso", true, false, 1, true, true},
        ReceiveCase{"EAmistoso", true, true, false, false, true, "Amistoso", true, true, 1, true, true},
        ReceiveCase{"EReto", false, true, false, false, true, "Reto", true, false, 1, false, true},
        ReceiveCase{"EReto", true, true, false, false, true, "Reto", true, true, 1, false, true},
        // Only a whole set-up message is one: a longer text or a near miss changes nothing here.
        ReceiveCase{"EAmarillasEAmistoso", true, true, false, false, false, "", false, false, 0, false, false},
        ReceiveCase{"eamarillas", true, true, false, false, false, "", false, false, 0, false, false},
        ReceiveCase{"EReto ", false, true, false, false, false, "", false, false, 0, false, false}));

// The colour is taken in with the caption of a closed connection too. What depends on the
// connection is mnuRecargar, which stays off.
TEST(SetUpReceive, LagRequestComesBackOnlyWhileConnected) {
  GameWindow g;
  g->setCaption(caption::Closed);
  g->Recibido = QStringLiteral("EAmarillas");
  g->Preparacion_Recibir();
  EXPECT_TRUE(g->FR->Visible());
  EXPECT_FALSE(g->mnuRecargar->Enabled());
}

// The first three fields are set before the call, and the last two are expected after it.
struct CheckCase {
  int recibida;
  bool fr, activa;
  bool transAfter;
  int recibidaAfter;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.recibida << c.fr << c.activa; }

class SetUpPostCheck : public ::testing::TestWithParam<CheckCase> {};

// Trans is turned off when three things hold together: a kind has arrived, FR is visible and the
// game is active. The mark then drops back to 0, as in the row 1, true, true. If one of them is
// missing nothing changes, so in the row 1, true, false the mark stays at 1 and a later call can
// still act on it.
TEST_P(SetUpPostCheck, RedWaitsForYellow) {
  const CheckCase c = GetParam();
  GameWindow g;
  g->Trans->setEnabled(true);
  g->Preparacion_Recibida = c.recibida;
  g->FR->setVisible(c.fr);
  g->Partida_Activa = c.activa;
  g->Preparacion_Comprobar();
  EXPECT_EQ(g->Trans->Enabled(), c.transAfter);
  EXPECT_EQ(g->Preparacion_Recibida, c.recibidaAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, SetUpPostCheck,
                         ::testing::Values(CheckCase{1, true, true, false, 0}, CheckCase{0, true, true, true, 0},
                                           CheckCase{1, false, true, true, 1}, CheckCase{1, true, false, true, 1}));

// ---------------------------------------------------------------- the three requests

struct RequestCase {
  const char* name;
  // The caption, the kind, activa and trans are the four conditions the requests are tried
  // against.
  QString windowCaption;
  const char* partida;
  bool activa, trans;
  bool anular, rehacer, lag;  // which request goes out
};
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class Requests : public ::testing::TestWithParam<RequestCase> {};

TEST_P(Requests, GoOutOnlyWhenAllowed) {
  const RequestCase c = GetParam();
  GameWindow g;
  g->setCaption(c.windowCaption);
  g->Partida->setCaption(QString::fromLatin1(c.partida));
  g->Partida_Activa = c.activa;
  g->Trans->setEnabled(c.trans);
  // Each handler is paired with whether it should send and with the text it sends. They are called
  // directly, so the decision has to come from the handler and not from a disabled menu item.
  const std::pair<void (Zafrena::*)(), std::pair<bool, const char*>> cases[] = {
      {&Zafrena::mnuAJugada_Click, {c.anular, "Anular"}},
      {&Zafrena::mnuRehacer_Click, {c.rehacer, "Rehacer"}},
      {&Zafrena::mnuRecargar_Click, {c.lag, "Lag"}},
  };
  for (const auto& [handler, expected] : cases) {
    SCOPED_TRACE(expected.second);
    // The three handlers share one window, so a text left by the one before would be taken for
    // this one's.
    g->Envio.clear();
    (g.w.get()->*handler)();
    EXPECT_EQ(g->Envio, expected.first ? QString::fromLatin1(expected.second) : QString());
  }
  // A request that is not allowed is dropped silently, with no message box.
  EXPECT_TRUE(g.h.boxes.shown.empty());
}

// Read together, the rows give three rules. Anular needs the connection, a friendly game and Trans
// off, but not an active game. Rehacer needs just an active game, so it goes out even with the
// waiting or closed caption. Lag needs the connection, an active game and Trans off, whatever the
// kind. In "friendly_to_move" Trans is on, which leaves Rehacer alone.
INSTANTIATE_TEST_SUITE_P(
    Table, Requests,
    ::testing::Values(
        RequestCase{"friendly_waiting", caption::Connected, "Amistoso", true, false, true, true, true},
        RequestCase{"friendly_to_move", caption::Connected, "Amistoso", true, true, false, true, false},
        RequestCase{"challenge_waiting", caption::Connected, "Reto", true, false, false, true, true},
        RequestCase{"no_game", caption::Connected, "", false, false, false, false, false},
        RequestCase{"set_up_not_running", caption::Connected, "Amistoso", false, false, true, false, false},
        RequestCase{"waiting_as_host", caption::Waiting, "Amistoso", true, false, false, true, false},
        RequestCase{"closed", caption::Closed, "Amistoso", true, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });
