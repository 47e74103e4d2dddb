// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "vista/Celdas.h"
#include "JuegoEnTablero.h"
#include "Resultados.h"

using namespace testing_support;

namespace {

using modelo::Ficha;

// A whole game as a list of columns, yellow first, found by random play on the bit model:
// no line of four before the last move, and on the last cell either none (a draw) or one
// completed by red's 21st piece.
std::vector<int> fullBoardGame(bool lastMoveWins, unsigned seed) {
  // mt19937 gives the same number sequence for a seed on every platform, and the plain % below
  // keeps it that way, so a seed names one fixed game. The generator is created outside the retry
  // loop: a new attempt carries on the sequence and does not repeat the game that was just
  // rejected.
  std::mt19937 rng(seed);
  for (;;) {
    BitBoard m;
    std::vector<int> cols;
    bool spoiled = false;
    for (int n = 0; n < 42 && !spoiled; ++n) {
      const QString& letter = n % 2 == 0 ? kYellow : kRed;
      // "open" holds the columns with a free cell, "safe" those among them where this piece would
      // not complete a line. Each candidate is tried on a copy of the board, so m changes only
      // with the move that is chosen.
      std::vector<int> safe, open;
      for (int c = 1; c <= 7; ++c) {
        if (m.height[c] == 6) continue;
        open.push_back(c);
        BitBoard t = m;
        t.drop(c, letter);
        if (!t.four(letter)) safe.push_back(c);
      }
      if (n < 41) {
        // Every move left would complete a line too early. The attempt is dropped whole and a new
        // game is started; no move is taken back.
        if (safe.empty()) {
          spoiled = true;
        } else {
          const int c = safe[rng() % safe.size()];
          m.drop(c, letter);
          cols.push_back(c);
        }
      } else {
        // After 41 pieces one cell is free, so "open" has exactly one entry. The move index is
        // then 41, which is odd, so the piece is red's. Whether it makes a line is not checked
        // beforehand but compared with what the caller asked for.
        m.drop(open[0], letter);
        cols.push_back(open[0]);
        if (m.four(kRed) != lastMoveWins) spoiled = true;
      }
    }
    if (!spoiled) return cols;
  }
}

// Counts the boxes whose text is exactly this one. Tests that expect 1 therefore also catch a box
// shown twice.
int count(const CajasConGuion& b, const QString& text) {
  int n = 0;
  for (const auto& s : b.shown) n += s.text == text ? 1 : 0;
  return n;
}

int piecesOn(const modelo::Tablero& t) { return t.fichas(Ficha::Amarilla) + t.fichas(Ficha::Roja); }

// "Rehacer" asked for.
void pedirRehacer(SesionDePrueba& s) { s->pedirRehacer(); }
// The same request made through the window's menu. The two overloads let the NextGame template
// work with a bare session or with a window.
void pedirRehacer(Ventana& v) { v->menu(QStringLiteral("mnuRehacer"))->click(); }

}  // namespace

// ---------------------------------------------------------------- win and draw by kind

// The red side ends the game with its click: four in column 5 while yellow plays 1, 1, 2, 2,
// or the last cell of a board with no line on it.
struct Ending {
  // An empty string means that no kind message is sent at all, see playToTheEnd.
  const char* kindMessage;  // what came after "EAmarillas" in the set-up
  bool draw;
  // The result red sends, worded for the one who receives it: when red wins it sends "Pierdes",
  // while its own box shows kGana.
  const char* message;
  // Whether the game goes into the ranking, which also decides if the ranking is saved.
  bool counted;
};
// GoogleTest finds this by argument lookup and uses it to print the parameter. The quotes make the
// trailing space of "EReto " visible in the output.
void PrintTo(const Ending& e, std::ostream* os) {
  *os << (e.draw ? "draw" : "win") << " after \"" << e.kindMessage << "\"";
}

// Only the exact text "EReto" makes a challenge. A different case ("Ereto"), a trailing space
// ("EReto ") or no message at all ends like a friendly game: the result has no final R and nothing
// is counted.
const Ending kEndings[] = {
    {"EReto", false, "PierdesR", true},    {"EAmistoso", false, "Pierdes", false},
    {"", false, "Pierdes", false},         {"Ereto", false, "Pierdes", false},
    {"EReto ", false, "Pierdes", false},   {"EReto", true, "EmpateR", true},
    {"EAmistoso", true, "Empate", false},  {"", true, "Empate", false},
};

// The red side's game up to its last click, and the column of that click.
template <class L>
int playToTheEnd(L& red, const Ending& e) {
  // "EAmarillas" comes first and the kind, if there is one, after it; the side under test then
  // plays red.
  red.recibir(QStringLiteral("EAmarillas"));
  if (e.kindMessage[0]) red.recibir(QString::fromLatin1(e.kindMessage));
  // In the winning list the even positions are yellow's 1, 1, 2, 2 and the odd ones red's 5, 5, 5,
  // 5, so the eighth move completes a vertical line. Yellow never has more than two pieces in a
  // column or side by side in a row.
  const std::vector<int> cols = e.draw ? fullBoardGame(false, 7) : std::vector<int>{1, 5, 1, 5, 2, 5, 2, 5};
  // The last column is held back and returned, so that the caller can check the state just before
  // the deciding click. Both lists have an even length, which leaves the turn with red.
  seguir(red, guionDe({cols.begin(), cols.end() - 1}, Ficha::Roja));
  return cols.back();
}

class Endings : public ::testing::TestWithParam<Ending> {};

TEST_P(Endings, SendTheResultThenShowItThenReset) {
  const Ending e = GetParam();
  Anfitrion me;
  const int last = playToTheEnd(me, e);
  ASSERT_TRUE(me->partida().turno());
  // Read before the click, because the reset empties the board. In the winning game column 5 holds
  // three pieces, so the row is 4; in a draw it is 6.
  const int row = me->tablero().altura(last) + 1;
  const modelo::Cuentas before = me->ranking().propias();
  QStringList sentAtTheBox;
  // Copies what has been sent at the moment the box appears. Comparing it with the full list below
  // proves that the move and the result had both gone out before the box was shown, not merely by
  // the end of the click.
  me.cajas.onShow = [&](const ShownBox&) { sentAtTheBox = me.red.textos(); };

  pulsar(me, last);

  const QStringList sent{cellCode(last, row), QString::fromLatin1(e.message)};
  EXPECT_EQ(me.red.textos(), sent);
  ASSERT_EQ(me.cajas.shown.size(), 1u);
  EXPECT_EQ(me.cajas.shown[0].text, e.draw ? kEmpate : kGana);
  EXPECT_EQ(me.cajas.shown[0].flags, 64);
  EXPECT_EQ(me.cajas.shown[0].title, QStringLiteral("Zafrena"));
  EXPECT_EQ(sentAtTheBox, sent);
  const modelo::Cuentas after = me->ranking().propias();
  // The ranking is compared by difference, so the test does not depend on the counts the session
  // starts with. Losses must stay the same in every row, since red never loses here.
  EXPECT_EQ(after.ganadas - before.ganadas, !e.draw && e.counted ? 1 : 0);
  EXPECT_EQ(after.empatadas - before.empatadas, e.draw && e.counted ? 1 : 0);
  EXPECT_EQ(after.partidas - before.partidas, e.counted ? 1 : 0);
  EXPECT_EQ(after.perdidas, before.perdidas);
  EXPECT_EQ(me.vista.rankingGuardado, e.counted ? 1 : 0);
  EXPECT_EQ(me->partida().tipo(), modelo::Tipo::Ninguno);
  EXPECT_FALSE(me->partida().marcaRoja());
  EXPECT_FALSE(me->partida().turno());
  EXPECT_EQ(piecesOn(me->tablero()), 0);
  EXPECT_TRUE(me->tablero().ultimaJugada().isEmpty());
  EXPECT_TRUE(me->tablero().jugadaLag().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, Endings, ::testing::ValuesIn(kEndings));

class EndingsShown : public ::testing::TestWithParam<Ending> {};

TEST_P(EndingsShown, ClearTheBoardAndTheGameKind) {
  const Ending e = GetParam();
  Ventana me;
  const int last = playToTheEnd(me, e);
  const QString kind = QString::fromLatin1(e.kindMessage);
  // Checks the kind while the game is still on: the near misses "Ereto" and "EReto " leave the
  // label empty, just as no message does.
  EXPECT_EQ(me->etiqueta(QStringLiteral("Partida"))->Caption(), kind == QLatin1String("EReto")      ? QStringLiteral("Reto")
                                    : kind == QLatin1String("EAmistoso") ? QStringLiteral("Amistoso")
                                                                         : QString());
  ASSERT_TRUE(me->imagen(QStringLiteral("FR"))->Visible());
  // Taken as text before the click. An uncounted game must leave this label exactly as it was, and
  // a counted one must show the next number.
  const QString played = me->etiqueta(QStringLiteral("Partidas2"))->Caption();

  me.pulsar(last);

  EXPECT_EQ(count(me.cajas(), e.draw ? kEmpate : kGana), 1);
  EXPECT_FALSE(me->etiqueta(QStringLiteral("Partida"))->Visible());
  EXPECT_TRUE(me->etiqueta(QStringLiteral("Partida"))->Caption().isEmpty());
  EXPECT_FALSE(me->imagen(QStringLiteral("FR"))->Visible());
  EXPECT_FALSE(me->zona(QStringLiteral("Trans"))->Enabled());
  EXPECT_EQ(shownPieces(me.w()), 0);
  EXPECT_EQ(me->etiqueta(QStringLiteral("Partidas2"))->Caption(), e.counted ? QString::number(played.toInt() + 1) : played);
}

INSTANTIATE_TEST_SUITE_P(Table, EndingsShown, ::testing::ValuesIn(kEndings));

// ---------------------------------------------------------------- the last cell

struct LastCell {
  bool challenge;
  bool wins;
  unsigned seed;
};
void PrintTo(const LastCell& p, std::ostream* os) {
  *os << (p.wins ? "win" : "draw") << (p.challenge ? ", challenge" : ", friendly") << ", seed " << p.seed;
}

// The four combinations of kind and outcome, each on a different board because each has its own
// seed.
const LastCell kLastCells[] = {{false, false, 1}, {true, false, 2}, {false, true, 3}, {true, true, 4}};

// Both sides of a game up to red's click on the last free cell.
template <class L>
struct LastCellGame {
  // Plays 41 of the 42 moves on both sides and leaves the last one to the test. Yellow then has 21
  // pieces, red has 20 and it is red's turn.
  explicit LastCellGame(const LastCell& p)
      : cols(fullBoardGame(p.wins, p.seed)), game(p.challenge) {
    game.jugar({cols.begin(), cols.end() - 1});
  }
  int last() const { return cols.back(); }
  // The row is fixed at 6: pieces stack from the bottom, so the last free cell of the board is at
  // the top of its column.
  QString code() const { return cellCode(cols.back(), 6); }
  std::vector<int> cols;
  Pareja<L> game;
};

// The message red sends to yellow, so a win for red reads as a loss.
QString resultOf(const LastCell& p) {
  return p.wins ? (p.challenge ? QStringLiteral("PierdesR") : QStringLiteral("Pierdes"))
                : (p.challenge ? QStringLiteral("EmpateR") : QStringLiteral("Empate"));
}

class LastCellOfTheBoard : public ::testing::TestWithParam<LastCell> {};

TEST_P(LastCellOfTheBoard, EndsAsAWinOrADrawOnce) {
  const LastCell p = GetParam();
  LastCellGame<Anfitrion> g(p);
  Anfitrion& yellow = g.game.amarilla;
  Anfitrion& red = g.game.roja;
  ASSERT_TRUE(yellow.cajas.shown.empty());
  ASSERT_TRUE(red.cajas.shown.empty());
  ASSERT_EQ(red->tablero().fichas(Ficha::Roja), 20);
  ASSERT_TRUE(red->partida().turno());
  const modelo::Cuentas yellowBefore = yellow->ranking().propias(), redBefore = red->ranking().propias();

  // Red has already sent its earlier moves. Remembering how many messages there were lets the
  // check below look only at those caused by the last click.
  const std::size_t before = red.red.envios.size();
  pulsar(red, g.last());

  EXPECT_EQ(red.red.textos().mid(static_cast<qsizetype>(before)), (QStringList{g.code(), resultOf(p)}));
  EXPECT_EQ(count(red.cajas, kGana), p.wins ? 1 : 0);
  EXPECT_EQ(count(red.cajas, kEmpate), p.wins ? 0 : 1);
  EXPECT_EQ(piecesOn(red->tablero()), 0);
  EXPECT_TRUE(red->tablero().ultimaJugada().isEmpty());
  EXPECT_TRUE(red->tablero().jugadaLag().isEmpty());

  // Yellow has red's last piece, then the result.
  ASSERT_TRUE(g.game.entregarUno(red));
  // Yellow's board is full, and in the winning cases has red's line on it, yet no box appears.
  // Yellow does not end the game by itself on receiving the piece; it waits for the result
  // message.
  EXPECT_TRUE(yellow->tablero().lleno());
  EXPECT_TRUE(yellow.cajas.shown.empty());
  ASSERT_TRUE(g.game.entregarUno(red));
  EXPECT_EQ(count(yellow.cajas, kPierde), p.wins ? 1 : 0);
  EXPECT_EQ(count(yellow.cajas, kEmpate), p.wins ? 0 : 1);
  EXPECT_EQ(piecesOn(yellow->tablero()), 0);
  // Each side was reset by a different route, red by its own click and yellow by a message, and
  // both must arrive at the same board.
  EXPECT_EQ(describe(yellow->tablero()), describe(red->tablero()));

  // A challenge counts the same game on both sides, once.
  const modelo::Cuentas yellowAfter = yellow->ranking().propias(), redAfter = red->ranking().propias();
  // With a challenge won by red, red gains one game and one win and yellow one game and one loss.
  // In a friendly game all the differences are 0.
  const int counted = p.challenge ? 1 : 0;
  EXPECT_EQ(redAfter.partidas - redBefore.partidas, counted);
  EXPECT_EQ(yellowAfter.partidas - yellowBefore.partidas, counted);
  EXPECT_EQ(redAfter.ganadas - redBefore.ganadas, p.wins ? counted : 0);
  EXPECT_EQ(yellowAfter.perdidas - yellowBefore.perdidas, p.wins ? counted : 0);
  EXPECT_EQ(redAfter.empatadas - redBefore.empatadas, p.wins ? 0 : counted);
  EXPECT_EQ(yellowAfter.empatadas - yellowBefore.empatadas, p.wins ? 0 : counted);
}

INSTANTIATE_TEST_SUITE_P(Table, LastCellOfTheBoard, ::testing::ValuesIn(kLastCells));

class LastCellShown : public ::testing::TestWithParam<LastCell> {};

TEST_P(LastCellShown, LastRedPictureThenAnEmptyBoard) {
  const LastCell p = GetParam();
  LastCellGame<Ventana> g(p);
  Ventana& yellow = g.game.amarilla;
  Ventana& red = g.game.roja;
  // Pictures 1 to 21 are red's and yellow's start at 22, so number 21 is the picture for red's
  // last piece and must still be unused here.
  ASSERT_FALSE(red->imagen(QStringLiteral("Pieza"), 21)->Visible());
  ASSERT_TRUE(red->zona(QStringLiteral("Trans"))->Enabled());

  red.pulsar(g.last());
  // Red's window is already reset when the click returns, so its last piece can no longer be seen
  // there. Yellow's window is where the picture can be checked, between the two deliveries.
  EXPECT_FALSE(red->imagen(QStringLiteral("Pieza"), 21)->Visible());
  EXPECT_EQ(shownPieces(red.w()), 0);

  ASSERT_TRUE(g.game.entregarUno(red));
  EXPECT_TRUE(yellow->imagen(QStringLiteral("Pieza"), 21)->Visible());
  EXPECT_EQ(yellow->imagen(QStringLiteral("Pieza"), 21)->Left(), cellLeft(g.last()));
  EXPECT_EQ(yellow->imagen(QStringLiteral("Pieza"), 21)->Top(), cellTop(6));
  EXPECT_TRUE(boardConsistent(yellow.w()));
  ASSERT_TRUE(g.game.entregarUno(red));
  EXPECT_TRUE(viewOf(yellow.w()) == viewOf(red.w()));
  EXPECT_FALSE(yellow->zona(QStringLiteral("Trans"))->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Table, LastCellShown, ::testing::ValuesIn(kLastCells));

// Yellow clicks after red's last piece has arrived and before the draw message: the board
// is full, so nothing is placed and nothing else happens; the draw comes from red alone
// (otherwise a challenge draw would be counted twice).
template <class L>
struct DrawPending {
  // Red's click queues two messages, the piece and the draw. Only the first is delivered, which
  // holds yellow in the short state between them. It has to be a challenge, since a friendly draw
  // would not show up in the ranking if it were counted twice.
  DrawPending() : g(LastCell{true, false, 5}) {
    pulsar(g.game.roja, g.last());
    g.game.entregarUno(g.game.roja);
  }
  L& yellow() { return g.game.amarilla; }
  LastCellGame<L> g;
};

TEST(LastCellOfTheBoard, YellowClickBeforeTheDrawMessage) {
  DrawPending<Anfitrion> d;
  Anfitrion& yellow = d.yellow();
  ASSERT_EQ(count(d.g.game.roja.cajas, kEmpate), 1);
  ASSERT_TRUE(yellow->tablero().lleno());
  // Red's piece has given yellow the turn, so it is the full board that must stop the click, not
  // the turn.
  ASSERT_TRUE(yellow->partida().turno());
  const modelo::Cuentas before = yellow->ranking().propias();
  const std::size_t sent = yellow.red.envios.size();

  pulsar(yellow, 3);

  EXPECT_EQ(yellow.red.envios.size(), sent);
  EXPECT_TRUE(yellow.cajas.shown.empty());
  EXPECT_TRUE(yellow->tablero().lleno());
  EXPECT_EQ(yellow->ranking().propias(), before);

  // The late message still does its full work after the ignored click: one box, one draw more than
  // before, and an empty board.
  ASSERT_TRUE(d.g.game.entregarUno(d.g.game.roja));
  EXPECT_EQ(count(yellow.cajas, kEmpate), 1);
  EXPECT_EQ(yellow->ranking().propias().empatadas - before.empatadas, 1);
  EXPECT_EQ(piecesOn(yellow->tablero()), 0);
  EXPECT_FALSE(yellow->partida().turno());
}

TEST(LastCellShown, YellowClickBeforeTheDrawMessage) {
  DrawPending<Ventana> d;
  Ventana& yellow = d.yellow();
  ASSERT_TRUE(yellow->imagen(QStringLiteral("Pieza"), 21)->Visible());
  // The click zone is still enabled, so the click is not stopped merely by a disabled control.
  ASSERT_TRUE(yellow->zona(QStringLiteral("Trans"))->Enabled());
  // A picture of the whole board view, so that any change made by the click is noticed and not
  // only a new piece.
  const TableroMostrado full = viewOf(yellow.w());

  yellow.pulsar(3);

  EXPECT_TRUE(viewOf(yellow.w()) == full);
  EXPECT_TRUE(yellow->imagen(QStringLiteral("Pieza"), 21)->Visible());

  ASSERT_TRUE(d.g.game.entregarUno(d.g.game.roja));
  EXPECT_EQ(count(yellow.cajas(), kEmpate), 1);
  EXPECT_FALSE(yellow->imagen(QStringLiteral("Pieza"), 21)->Visible());
  EXPECT_FALSE(yellow->zona(QStringLiteral("Trans"))->Enabled());
}

// ---------------------------------------------------------------- the reset

// A friendly game under way with a new choice not sent yet, a connection asked for and both
// rankings shown; then the game is lost.
template <class L>
void arrangeAndLose(L& s, modelo::Sesion& sesion) {
  // The session is passed apart from s because the two kinds of test object reach it in different
  // ways. The loss is not delivered here: the callers first check that everything is set up and
  // then send "Pierdes".
  sesion.cargarRanking({12, 5, 4, 3});
  s.recibir(QStringLiteral("R9/1/2/3"));
  empezar(s, Ficha::Amarilla, false);
  // Yellow clicks column 4, red's answer lands on top of it in column 4, row 2, and yellow clicks
  // column 3. That leaves three pieces on the board and the turn with red.
  seguir(s, "c4 42 c3");
  // The pending choice is a challenge while the game under way is friendly. If the loss were
  // judged by the choice and not by the current game, the ranking would change.
  sesion.nuevoAceptado(modelo::Ficha::Amarilla, modelo::Tipo::Reto);
  sesion.conexionSolicitada();
}

TEST(Reset, ClearsTheGameAndLeavesTheRest) {
  Anfitrion s;
  arrangeAndLose(s, s.s);
  const modelo::Partida& p = s->partida();
  // Each flag must be set beforehand, otherwise finding it cleared after the loss would prove
  // nothing.
  ASSERT_TRUE(p.enCurso() && p.activa() && p.aceptacionPendiente() && p.anularPermitido() && p.lagPermitido());
  ASSERT_TRUE(s->conexionPedida());
  ASSERT_FALSE(s->tablero().ultimaJugada().isEmpty());
  ASSERT_FALSE(s->tablero().jugadaLag().isEmpty());
  // Drops the events of the set-up, so that "reiniciada" can only come from the loss.
  s.vista.eventos.clear();

  s.recibir(QStringLiteral("Pierdes"));

  const modelo::Tablero& t = s->tablero();
  for (int c = 1; c <= 7; ++c) {
    for (int r = 1; r <= 6; ++r) EXPECT_TRUE(t.letra(c, r).isEmpty());
    EXPECT_EQ(t.altura(c), 0);
  }
  EXPECT_TRUE(t.ultimaJugada().isEmpty());
  EXPECT_TRUE(t.jugadaLag().isEmpty());
  EXPECT_FALSE(p.turno());
  EXPECT_FALSE(p.activa());
  EXPECT_FALSE(p.enCurso());
  EXPECT_FALSE(p.aceptacionPendiente());
  EXPECT_EQ(p.colorElegido(), modelo::Ficha::Ninguna);
  EXPECT_EQ(p.tipoElegido(), modelo::Tipo::Ninguno);
  EXPECT_EQ(p.tipo(), modelo::Tipo::Ninguno);
  EXPECT_FALSE(p.marcaAmarilla());
  EXPECT_FALSE(p.marcaRoja());
  EXPECT_FALSE(p.anularPermitido());
  EXPECT_FALSE(p.lagPermitido());
  EXPECT_FALSE(s->conexionPedida());
  EXPECT_TRUE(s.vista.eventos.contains(QStringLiteral("reiniciada")));

  // What the reset leaves alone.
  EXPECT_TRUE(s->servidorConectado());
  EXPECT_EQ(s->estado(), modelo::Estado::Conectado);
  // Still the loaded figures: the lost game was friendly, so neither the games nor the losses go
  // up.
  EXPECT_EQ(s->ranking().propias(), (modelo::Cuentas{12, 5, 4, 3}));
  EXPECT_EQ(s->ranking().contrario(), (std::array<QString, 4>{"9", "1", "2", "3"}));
  EXPECT_TRUE(s.red.envios.empty());
  EXPECT_EQ(s.cajas.texts(), std::vector<QString>{kPierde});
}

TEST(ResetShown, HidesTheGameAndLeavesTheRest) {
  Ventana s;
  s->texto(QStringLiteral("NChat"))->setText(QStringLiteral("Pepe"));
  arrangeAndLose(s, Acceso::sesion(s.w()));
  // Puts the pointer over column 4. No further mouse move follows, so the return to 0 after the
  // loss is the work of the reset.
  s->zona(QStringLiteral("Trans"))->onMouseMove(cellLeft(4) + 246, 2000);
  s->texto(QStringLiteral("LChat"))->setText(QStringLiteral("<Pepe>hola\r\n"));
  // These menu states are set by hand, and the same values are looked for after the loss. A reset
  // that put the menus back to some standard state would fail there.
  s->menu(QStringLiteral("mnuSonido"))->setChecked(false);
  s->menu(QStringLiteral("mnuSDefecto"), 1)->setChecked(true);
  s->menu(QStringLiteral("mnuNJuego"))->setEnabled(true);
  s->menu(QStringLiteral("mnuRehacer"))->setEnabled(true);
  s->menu(QStringLiteral("mnuDesconectar"))->setEnabled(false);
  ASSERT_TRUE(s->etiqueta(QStringLiteral("Partida"))->Visible());
  ASSERT_TRUE(s->imagen(QStringLiteral("FA"))->Visible());
  ASSERT_TRUE(s->menu(QStringLiteral("mnuAJugada"))->Enabled());
  ASSERT_TRUE(s->menu(QStringLiteral("mnuRecargar"))->Enabled());
  ASSERT_EQ(s->sesion().apuntada(), 4);
  ASSERT_EQ(shownPieces(s.w()), 3);
  // The places of all 42 pictures, shown or not. The reset must hide the pieces without moving
  // them. Pictures count from 1 and this list from 0, hence the i - 1 below.
  std::vector<std::pair<int, int>> places;
  for (int i = 1; i <= 42; ++i) places.emplace_back(s->imagen(QStringLiteral("Pieza"), i)->Left(), s->imagen(QStringLiteral("Pieza"), i)->Top());

  s.recibir(QStringLiteral("Pierdes"));

  EXPECT_FALSE(s->zona(QStringLiteral("Trans"))->Enabled());
  EXPECT_FALSE(s->etiqueta(QStringLiteral("Partida"))->Visible());
  EXPECT_TRUE(s->etiqueta(QStringLiteral("Partida"))->Caption().isEmpty());
  EXPECT_EQ(s->sesion().apuntada(), 0);
  EXPECT_FALSE(s->menu(QStringLiteral("mnuAJugada"))->Enabled());
  EXPECT_FALSE(s->menu(QStringLiteral("mnuRecargar"))->Enabled());
  EXPECT_FALSE(s->imagen(QStringLiteral("FR"))->Visible());
  EXPECT_FALSE(s->imagen(QStringLiteral("FA"))->Visible());
  for (int i = 1; i <= 42; ++i) {
    EXPECT_FALSE(s->imagen(QStringLiteral("Pieza"), i)->Visible());
    EXPECT_EQ(std::make_pair(s->imagen(QStringLiteral("Pieza"), i)->Left(), s->imagen(QStringLiteral("Pieza"), i)->Top()), places[static_cast<std::size_t>(i - 1)]);
  }

  EXPECT_EQ(s->Caption(), modelo::titulo(modelo::Estado::Conectado));
  EXPECT_EQ(s->etiqueta(QStringLiteral("Partidas2"))->Caption(), QStringLiteral("12"));
  EXPECT_EQ(s->etiqueta(QStringLiteral("Partidas3"))->Caption(), QStringLiteral("9"));
  EXPECT_EQ(s->texto(QStringLiteral("NChat"))->Text(), QStringLiteral("Pepe"));
  EXPECT_EQ(s->texto(QStringLiteral("LChat"))->Text(), QStringLiteral("<Pepe>hola\r\n"));
  EXPECT_FALSE(s->menu(QStringLiteral("mnuSonido"))->Checked());
  EXPECT_TRUE(s->menu(QStringLiteral("mnuSDefecto"), 1)->Checked());
  EXPECT_TRUE(s->menu(QStringLiteral("mnuNJuego"))->Enabled());
  EXPECT_TRUE(s->menu(QStringLiteral("mnuRehacer"))->Enabled());
  EXPECT_FALSE(s->menu(QStringLiteral("mnuDesconectar"))->Enabled());
  EXPECT_TRUE(s.red.envios.empty());
  EXPECT_EQ(s.cajas().texts(), std::vector<QString>{kPierde});
}

// After a reset the board takes no click until the next game is set up, which then places
// every piece it uses at its own cell.
template <class L>
struct NextGame {
  NextGame() {
    // Four moves, so it would be yellow's turn again if the game went on. The click in column 2
    // would then be a normal move, and only the reset can explain that it sends nothing.
    game.jugar({4, 4, 3, 5});
    pedirRehacer(game.amarilla);
    game.entregar();
    // Counted after all messages are delivered, so the difference between the two counts comes
    // from the click alone.
    sentAfterReset = game.amarilla.red.envios.size();
    pulsar(game.amarilla, 2);
    sentAfterClick = game.amarilla.red.envios.size();
  }
  // The colours swap and the new yellow opens in column 2.
  void swapAndOpen() {
    // The members keep their names but change sides: from here on "roja" plays yellow and
    // "amarilla" plays red.
    game.roja.elegir(QStringLiteral("A"), QStringLiteral("A"));
    game.entregar();
    pulsar(game.roja, 2);
    game.entregar();
  }
  Pareja<L> game{false};
  std::size_t sentAfterReset = 0, sentAfterClick = 0;
};

TEST(Reset, NextGameStartsClean) {
  NextGame<Anfitrion> n;
  EXPECT_EQ(n.sentAfterClick, n.sentAfterReset);
  EXPECT_EQ(piecesOn(n.game.amarilla->tablero()), 0);
  n.swapAndOpen();
  for (Anfitrion* s : {&n.game.amarilla, &n.game.roja}) {
    EXPECT_EQ((*s)->tablero().letra(2, 1), kYellow);
    EXPECT_EQ(piecesOn((*s)->tablero()), 1);
  }
  // The former yellow side now plays red, and it has the turn because the opening move has been
  // delivered.
  EXPECT_TRUE(n.game.amarilla->partida().turno());
  EXPECT_FALSE(n.game.roja->partida().turno());
}

TEST(ResetShown, NextGameStartsClean) {
  NextGame<Ventana> n;
  // Number 22 is the first yellow picture. It is the one that would show if the click after the
  // reset had placed a piece.
  EXPECT_FALSE(n.game.amarilla->imagen(QStringLiteral("Pieza"), 22)->Visible());
  EXPECT_EQ(n.game.amarilla->sesion().apuntada(), 0);
  n.swapAndOpen();
  for (Ventana* s : {&n.game.amarilla, &n.game.roja}) {
    // The new game starts again with the first yellow picture, on both windows, and moves it to
    // column 2, row 1 from wherever the earlier game had left it.
    EXPECT_TRUE((*s)->imagen(QStringLiteral("Pieza"), 22)->Visible());
    EXPECT_EQ((*s)->imagen(QStringLiteral("Pieza"), 22)->Left(), cellLeft(2));
    EXPECT_EQ((*s)->imagen(QStringLiteral("Pieza"), 22)->Top(), cellTop(1));
    EXPECT_EQ(shownPieces(s->w()), 1);
    EXPECT_TRUE(boardConsistent(s->w()));
  }
}

// ---------------------------------------------------------------- the game kept for a review

// Both sides keep the moves of the game that ended, in order and with their colours, however
// it ended; a restart of the next game and its moves leave it as it was.
TEST(FinishedGame, BothSidesKeepItsMoves) {
  // Three ways to end: yellow's vertical line in column 4 after seven moves, red's line on the
  // last cell, and a draw on a full board.
  for (const std::vector<int>& cols : {std::vector<int>{4, 3, 4, 3, 4, 3, 4}, fullBoardGame(true, 3), fullBoardGame(false, 5)}) {
    Pareja<Anfitrion> game{false};
    // Before any game has ended there is nothing to keep.
    EXPECT_TRUE(game.amarilla->partidaTerminada().empty());
    game.jugar(cols);
    std::vector<modelo::Jugada> esperadas;
    // Pieces so far in each column, indexed from 1, so slot 0 is unused. Raising the count before
    // using it gives the row: the moves 4, 3, 4 become column 4 row 1, column 3 row 1 and column 4
    // row 2, with yellow on the even positions.
    int altura[8] = {};
    for (std::size_t n = 0; n < cols.size(); ++n)
      esperadas.push_back({{cols[n], ++altura[cols[n]]}, n % 2 == 0 ? Ficha::Amarilla : Ficha::Roja});
    for (Anfitrion* s : {&game.amarilla, &game.roja}) {
      // The board is already empty here, so the moves have to be kept apart from it.
      EXPECT_EQ(piecesOn((*s)->tablero()), 0);
      EXPECT_EQ((*s)->partidaTerminada(), esperadas);
    }
    // Starts another game, plays one move in it and restarts it. Neither that move nor the restart
    // may replace or extend the moves that were kept.
    game.amarilla.elegir(QStringLiteral("A"), QStringLiteral("A"));
    game.entregar();
    game.jugar({2});
    game.amarilla->pedirRehacer();
    game.entregar();
    for (Anfitrion* s : {&game.amarilla, &game.roja}) EXPECT_EQ((*s)->partidaTerminada(), esperadas);
  }
}
