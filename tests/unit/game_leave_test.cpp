#include <gtest/gtest.h>

#include <QtEndian>

#include "WindowFixture.h"

using testing_support::GameWindow;

void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

namespace {

struct Counts {
  qint32 played, won, lost, drawn;
  bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << c.played << "/" << c.won << "/" << c.lost << "/" << c.drawn;
}

Counts storedCounts(const GameWindow& g) {
  const QByteArray b = testing_support::readBytes(g.h.file(QStringLiteral("Ranking.dat")));
  if (b.size() < 86) return {-1, -1, -1, -1};
  auto at = [&](int off) { return qFromLittleEndian<qint32>(b.constData() + off); };
  return {at(0), at(20), at(41), at(82)};
}

QString storedNick(const GameWindow& g) {
  const QByteArray b = testing_support::readBytes(g.h.file(QStringLiteral("Nick.dat")));
  if (b.size() < 6) return {};
  const int n = qFromLittleEndian<quint16>(b.constData() + 4);
  return QString::fromLatin1(b.mid(6, n));
}

void setCounts(GameWindow& g, Counts c) {
  g->Total_Partidas = c.played;
  g->Total_Ganadas = c.won;
  g->Total_Perdidas = c.lost;
  g->Total_Empatadas = c.drawn;
}

void fillOpponent(GameWindow& g) {
  for (auto* l : {g->Partidas3.get(), g->Ganadas3.get(), g->Perdidas3.get(), g->Empatadas3.get()})
    l->setCaption(QStringLiteral("3"));
}

bool opponentBlank(GameWindow& g) {
  for (auto* l : {g->Partidas3.get(), g->Ganadas3.get(), g->Perdidas3.get(), g->Empatadas3.get()})
    if (!l->Caption().isEmpty()) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------- disconnect while not connected

struct DisconnectCase {
  const char* name;
  QString before;
  bool ehostChecked, ehostEnabled;
  bool acts;
};
void PrintTo(const DisconnectCase& c, std::ostream* os) { *os << c.name; }

class DisconnectNotConnected : public ::testing::TestWithParam<DisconnectCase> {};

TEST_P(DisconnectNotConnected, GivesUpWithoutAQuestion) {
  const DisconnectCase c = GetParam();
  GameWindow g;
  const QByteArray ranking = testing_support::readBytes(g.h.file(QStringLiteral("Ranking.dat")));
  g->setCaption(c.before);
  g->mnuEhost->setChecked(c.ehostChecked);
  g->mnuEhost->setEnabled(c.ehostEnabled);
  g->mnuChost->setChecked(!c.ehostEnabled);
  g->Conexion_Abierta = true;
  g->Partida_En_Curso = true;
  g->FA->setVisible(true);
  fillOpponent(g);

  g->mnuDesconectar_Click();

  EXPECT_TRUE(g.h.boxes.shown.empty());
  EXPECT_FALSE(g->terminado());
  EXPECT_EQ(testing_support::readBytes(g.h.file(QStringLiteral("Ranking.dat"))), ranking);
  if (c.acts) {
    EXPECT_EQ(g->Caption(), caption::Disconnected);
    EXPECT_FALSE(g->mnuEhost->Checked());
    EXPECT_FALSE(g->mnuChost->Checked());
    EXPECT_FALSE(g->Conexion_Abierta);
    EXPECT_FALSE(g->Servidor_Conectado);
    EXPECT_FALSE(g->Cliente_Conectado);
    EXPECT_FALSE(g->Partida_En_Curso);
    EXPECT_FALSE(g->FA->Visible());
    EXPECT_TRUE(opponentBlank(g));
  } else {
    EXPECT_EQ(g->Caption(), c.before);
    EXPECT_EQ(g->mnuEhost->Checked(), c.ehostChecked);
    EXPECT_TRUE(g->Conexion_Abierta);
    EXPECT_TRUE(g->Partida_En_Curso);
    EXPECT_TRUE(g->FA->Visible());
    EXPECT_FALSE(opponentBlank(g));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DisconnectNotConnected,
    ::testing::Values(DisconnectCase{"idle", caption::Idle, false, true, false},
                      DisconnectCase{"idle_checked", caption::Idle, true, true, false},
                      DisconnectCase{"connect_dialog_open", caption::Closed, false, false, false},
                      DisconnectCase{"waiting", caption::Waiting, true, true, true},
                      DisconnectCase{"closed", caption::Closed, false, true, true},
                      DisconnectCase{"disconnected", caption::Disconnected, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- exit while not connected

class ExitNotConnected : public ::testing::TestWithParam<QString> {};

TEST_P(ExitNotConnected, StoresBothFilesAndEndsAtOnce) {
  GameWindow g;
  g->setCaption(GetParam());
  g->mnuEhost->setChecked(GetParam() == caption::Waiting);
  setCounts(g, {7, 3, 2, 2});
  g->NChat->setText(QStringLiteral("Pepe"));
  g->mnuSalir->click();
  EXPECT_TRUE(g.h.boxes.shown.empty());
  EXPECT_TRUE(g->terminado());
  EXPECT_EQ(g.h.process.endCalls, 1);
  EXPECT_EQ(storedCounts(g), (Counts{7, 3, 2, 2}));
  EXPECT_EQ(storedNick(g), QStringLiteral("Pepe"));
  EXPECT_FALSE(g->Timer->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Captions, ExitNotConnected,
                         ::testing::Values(caption::Idle, caption::Waiting, caption::Closed, caption::Disconnected));

// The exit command and the close box, with no nickname typed.
enum class Way { Menu, CloseBox };
void PrintTo(Way w, std::ostream* os) { *os << (w == Way::Menu ? "menu" : "close_box"); }

class ExitWithoutNick : public ::testing::TestWithParam<Way> {};

TEST_P(ExitWithoutNick, RefusedAndThePreviousNickComesBack) {
  GameWindow g;
  const QByteArray nick = testing_support::readBytes(g.h.file(QStringLiteral("Nick.dat")));
  g->Nick_Anterior = QStringLiteral("Antes");
  g->NChat->setText(QString());
  if (GetParam() == Way::Menu) {
    g->mnuSalir->click();
  } else {
    int cancel = 0;
    g->Form_Unload(cancel);
    EXPECT_NE(cancel, 0);
  }
  ASSERT_EQ(g.h.boxes.shown.size(), 1u);
  EXPECT_EQ(g.h.boxes.shown[0].text, QStringLiteral("Introduzca un Nick."));
  EXPECT_EQ(g.h.boxes.shown[0].flags, platform::mb::Information);
  EXPECT_EQ(g.h.boxes.shown[0].title, QStringLiteral("Zafrena"));
  EXPECT_EQ(g->NChat->Text(), QStringLiteral("Antes"));
  EXPECT_FALSE(g->terminado());
  EXPECT_EQ(testing_support::readBytes(g.h.file(QStringLiteral("Nick.dat"))), nick);
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitWithoutNick, ::testing::Values(Way::Menu, Way::CloseBox));

TEST(CloseBox, NeverClosesTheWindowItself) {
  for (const bool withNick : {true, false}) {
    SCOPED_TRACE(withNick);
    GameWindow g;
    g->NChat->setText(withNick ? QStringLiteral("Pepe") : QString());
    g->Nick_Anterior = QStringLiteral("Nick");
    g->show();
    EXPECT_FALSE(g->close());
    EXPECT_TRUE(g->isVisible());
    // With a nickname the close box is the exit command: idle, it ends the program.
    EXPECT_EQ(g->terminado(), withNick);
    EXPECT_EQ(g.h.boxes.saw(QStringLiteral("Introduzca un Nick.")), !withNick);
  }
}

// ---------------------------------------------------------------- the close timer

struct TimerCase {
  QString windowCaption;
  qint16 salir;
  bool ends, stillEnabled;
};
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.windowCaption.toStdString() << " " << c.salir; }

class CloseTimer : public ::testing::TestWithParam<TimerCase> {};

TEST_P(CloseTimer, EndsOrStopsOnlyOnAClosedConnection) {
  const TimerCase c = GetParam();
  GameWindow g;
  g->setCaption(c.windowCaption);
  g->Salir_Al_Cerrar = c.salir;
  g->Timer->setEnabled(true);
  g->Timer->fire();
  EXPECT_EQ(g->terminado(), c.ends);
  EXPECT_EQ(g->Timer->Enabled(), c.stillEnabled);
  EXPECT_TRUE(g.h.boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, CloseTimer,
                         ::testing::Values(TimerCase{caption::Closed, -1, true, true},
                                           TimerCase{caption::Closed, 0, false, false},
                                           TimerCase{caption::Connected, -1, false, true},
                                           TimerCase{caption::Connected, 0, false, true},
                                           // A failed connection shows "Zafrena", which is no close.
                                           TimerCase{caption::Idle, -1, false, true},
                                           TimerCase{caption::Disconnected, 0, false, true}));

TEST(CloseTimer, TicksEveryTwoSecondsAndIsOffAtStart) {
  GameWindow g;
  EXPECT_EQ(g->Timer->Interval(), 2000);
  EXPECT_FALSE(g->Timer->Enabled());
}

// ---------------------------------------------------------------- answering No to a confirmation

struct ConfirmCase {
  const char* name;
  bool exit;  // else disconnect
  bool challenge;
  const char* text;
};
void PrintTo(const ConfirmCase& c, std::ostream* os) { *os << c.name; }

class ConfirmNo : public ::testing::TestWithParam<ConfirmCase> {};

TEST_P(ConfirmNo, AsksWithNoAsDefaultAndLeavesEverythingAsItWas) {
  const ConfirmCase c = GetParam();
  GameWindow g;
  const QByteArray ranking = testing_support::readBytes(g.h.file(QStringLiteral("Ranking.dat")));
  const QByteArray nick = testing_support::readBytes(g.h.file(QStringLiteral("Nick.dat")));
  g->setCaption(caption::Connected);
  g->mnuChost->setChecked(true);
  g->Cliente_Conectado = true;
  g->Partida->setCaption(c.challenge ? QStringLiteral("Reto") : QStringLiteral("Amistoso"));
  g->Partida->setVisible(true);
  g->Partida_Activa = true;
  g->Partida_En_Curso = true;
  g->FA->setVisible(true);
  fillOpponent(g);
  const Counts before{g->Total_Partidas, g->Total_Ganadas, g->Total_Perdidas, g->Total_Empatadas};

  g.h.boxes.answer(platform::mb::No);
  if (c.exit) g->mnuSalir->click();
  else g->mnuDesconectar->click();

  ASSERT_EQ(g.h.boxes.shown.size(), 1u);
  EXPECT_EQ(g.h.boxes.shown[0].text, QString::fromUtf8(c.text));
  EXPECT_EQ(g.h.boxes.shown[0].flags, platform::mb::QuestionYesNoDefaultNo);
  EXPECT_EQ(g.h.boxes.shown[0].title, QStringLiteral("Zafrena"));
  EXPECT_EQ(g->Respuesta, platform::mb::No);
  EXPECT_TRUE(g->Envio.isEmpty());
  EXPECT_EQ(g->Caption(), caption::Connected);
  EXPECT_TRUE(g->mnuChost->Checked());
  EXPECT_TRUE(g->Cliente_Conectado);
  EXPECT_TRUE(g->Partida_Activa);
  EXPECT_TRUE(g->FA->Visible());
  EXPECT_FALSE(opponentBlank(g));
  EXPECT_FALSE(g->Timer->Enabled());
  EXPECT_FALSE(g->terminado());
  EXPECT_TRUE(g.h.sound.played.empty());
  EXPECT_EQ((Counts{g->Total_Partidas, g->Total_Ganadas, g->Total_Perdidas, g->Total_Empatadas}), before);
  EXPECT_EQ(testing_support::readBytes(g.h.file(QStringLiteral("Ranking.dat"))), ranking);
  EXPECT_EQ(testing_support::readBytes(g.h.file(QStringLiteral("Nick.dat"))), nick);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConfirmNo,
    ::testing::Values(
        ConfirmCase{"disconnect_friendly", false, false, "Esta en una conexión.\r\n¿Seguro que quiere desconectar?"},
        ConfirmCase{"disconnect_challenge", false, true,
                    "Esta en una partida de Reto si desconecta perderá.\r\n¿Seguro que quiere desconectar?"},
        ConfirmCase{"exit_friendly", true, false, "Esta en una conecxión. \r\n¿Seguro que quiere salir?"},
        ConfirmCase{"exit_challenge", true, true,
                    "Esta en una partida de Reto si sale perderá.\r\n¿Seguro que quiere salir?"}),
    [](const auto& info) { return std::string(info.param.name); });
