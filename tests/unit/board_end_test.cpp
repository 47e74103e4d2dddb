/*
 * Checks how a game ends by a win or a draw, and what the reset after it clears. Two windows play
 * against each other, and the tests carry each recorded code from the sender to the receiver by
 * hand, so they decide when a message arrives. Games that fill the board are generated on a
 * separate bit model, which keeps them independent of the windows' own search for four. The side
 * that ends the game sends the result, shows its box and resets; the other side does so only when
 * the result reaches it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "BoardPlay.h"

using namespace testing_support;

namespace {

const QString kWin = QStringLiteral("Ud. gana.");
const QString kDraw = QStringLiteral("Empate.");

// A whole game as a list of columns, yellow first, found by random play on the bit model:
// no line of four before the last move, and on the last cell either none (a draw) or one
// completed by red's 21st piece.
std::vector<int> fullBoardGame(bool lastMoveWins, unsigned seed) {
  // The standard fixes the sequence mt19937 gives for a seed, and the plain remainder below adds
  // nothing that varies between libraries, so a seed always stands for the same game.
  std::mt19937 rng(seed);
  // A spoiled game is thrown away and a new one is begun with the same generator, which has moved
  // on and so gives other moves.
  for (;;) {
    BitBoard m;
    std::vector<int> cols;
    bool spoiled = false;
    // The 42 moves are 7 columns of 6 cells. Even n is yellow and odd n is red, so n = 41 is red's
    // 21st and last piece.
    for (int n = 0; n < 42 && !spoiled; ++n) {
      const QString& letter = n % 2 == 0 ? kYellow : kRed;
      std::vector<int> safe, open;
      for (int c = 1; c <= 7; ++c) {
        if (m.height[c] == 6) continue;
        open.push_back(c);
        // The drop is tried on a copy. A column is open when it has room and safe when the piece
        // there completes no four.
        BitBoard t = m;
        t.drop(c, letter);
        if (!t.four(letter)) safe.push_back(c);
      }
      if (n < 41) {
        // Every open column would end the game too early, so this attempt cannot reach the last
        // cell.
        if (safe.empty()) {
          spoiled = true;
        } else {
          const int c = safe[rng() % safe.size()];
          m.drop(c, letter);
          cols.push_back(c);
        }
      } else {
        // After 41 moves one cell is left, so open holds exactly one column and the move is
        // forced.
        m.drop(open[0], letter);
        cols.push_back(open[0]);
        // Only here may a four appear, and it must match what the caller asked for. With
        // lastMoveWins false, a four by red spoils the game.
        if (m.four(kRed) != lastMoveWins) spoiled = true;
      }
    }
    if (!spoiled) return cols;
  }
}

// Plays columns through both windows, each code received on the other side as it is sent.
void play(Side& yellow, Side& red, const std::vector<int>& cols) {
  for (std::size_t n = 0; n < cols.size(); ++n) {
    Side& mover = n % 2 == 0 ? yellow : red;
    Side& other = n % 2 == 0 ? red : yellow;
    // Marks the first entry this click will add. A move that ends the game sends two, the cell
    // code and then the result; only the code is passed on, so the other side does not yet know
    // the game is over.
    const std::size_t before = mover.sends.sent.size();
    clickColumn(mover.w(), cols[n]);
    // Stops before reading past the end of the list when the click sent nothing.
    ASSERT_GT(mover.sends.sent.size(), before) << "move " << n;
    receiveMove(other.w(), mover.sends.sent[before]);
  }
}

// Gives each field that the reset must clear a value other than its cleared one; otherwise the
// checks after the reset would pass even if it did nothing. A field added to the reset needs a
// line here and a check in the test.
void setEverything(Zafrena& z) {
  for (int c = 1; c <= 7; ++c) {
    for (int r = 1; r <= 6; ++r) z.Casillas[c][r] = (c + r) % 2 ? kYellow : kRed;
    z.Altura[c] = 6;
  }
  z.Trans->setEnabled(true);
  z.Partida_Activa = true;
  z.Longitud = 7;
  z.Primera_Letra = QStringLiteral("R");
  z.Caracter_Ranking = QStringLiteral("/");
  z.Texto_Chat = QStringLiteral("hola");
  z.Campo_Ranking = 3;
  z.Partida_En_Curso = true;
  z.Nuevo_Aceptado = true;
  z.Color_Elegido = QStringLiteral("A");
  z.Tipo_Elegido = QStringLiteral("R");
  z.Partida->setVisible(true);
  z.Partida->setCaption(QStringLiteral("Reto"));
  z.Nombre_Fichero = QStringLiteral("Ranking.dat");
  z.Envio = QStringLiteral("Pierdes");
  z.Dato_Envio = QStringLiteral("Pierdes");
  z.Preparacion_Recibida = 1;
  z.Canal = 2;
  z.Recibido = QStringLiteral("41");
  z.Texto_Aviso = QStringLiteral("aviso");
  z.Respuesta = 6;
  z.Columna = 4;
  z.Conexion_Pedida = true;
  z.Jugada_Lag = QStringLiteral("41");
  z.Ultima_Jugada = QStringLiteral("41");
  z.mnuAJugada->setEnabled(true);
  z.mnuRecargar->setEnabled(true);
  z.FR->setVisible(true);
  z.FA->setVisible(true);
  for (int i = 1; i <= 42; ++i) {
    // Spreads the pieces over the board row by row: piece 10 goes to column 9 % 7 + 1 = 3 and row
    // 9 / 7 + 1 = 2. The places all differ, so a piece moved by the reset is noticed.
    z.Pieza[i]->Move(cellLeft((i - 1) % 7 + 1), cellTop((i - 1) / 7 + 1), 492, 492);
    z.Pieza[i]->setVisible(true);
  }
  // What the reset leaves alone.
  z.Color = kRed;
  z.Top_Destino = 960;
  z.Left_Destino = 3120;
  z.Servidor_Conectado = true;
  z.Cliente_Conectado = true;
  z.Conexion_Abierta = true;
  z.setCaption(caption::Connected);
  z.Partidas2->setCaption(QStringLiteral("12"));
  z.Partidas3->setCaption(QStringLiteral("9"));
  z.NChat->setText(QStringLiteral("Pepe"));
  z.LChat->setText(QStringLiteral("<Pepe>hola\r\n"));
  z.mnuSonido->setChecked(false);
  z.mnuSDefecto[1]->setChecked(true);
  z.mnuNJuego->setEnabled(true);
  z.mnuRehacer->setEnabled(true);
  z.mnuDesconectar->setEnabled(false);
}

}  // namespace

// ---------------------------------------------------------------- win and draw by kind

struct Ending {
  const char* kind;  // caption of Partida
  bool draw;
  // The text sent to the opponent, which carries a final R when the game counts for the ranking.
  const char* message;
  // Whether the totals of this side go up by one.
  bool counted;
};
void PrintTo(const Ending& e, std::ostream* os) { *os << (e.draw ? "draw" : "win") << " in \"" << e.kind << "\""; }

class Endings : public ::testing::TestWithParam<Ending> {};

TEST_P(Endings, SendTheResultThenShowItThenReset) {
  const Ending e = GetParam();
  Side yellow, red;
  setUpGame(yellow.w(), red.w(), false);
  // A draw is reported by red, who places the last piece of a full board; the win is taken from
  // yellow's side.
  Side& me = e.draw ? red : yellow;
  // The caption alone decides between a challenge and a friendly game, so it is set directly after
  // a friendly setup.
  me->Partida->setCaption(QString::fromUtf8(e.kind));
  const qint32 wonBefore = me->Total_Ganadas, drawnBefore = me->Total_Empatadas, playedBefore = me->Total_Partidas;

  // The end routines are called directly, without playing the moves that would lead to them.
  if (e.draw) me->Comprobar_Empate();
  else me->Partida_Ganada();

  const QString message = QString::fromLatin1(e.message);
  EXPECT_EQ(me.sends.sent, std::vector<QString>{message});
  ASSERT_EQ(me.boxes.shown.size(), 1u);
  EXPECT_EQ(me.boxes.shown[0].text, e.draw ? kDraw : kWin);
  EXPECT_EQ(me.boxes.shown[0].flags, 64);
  EXPECT_EQ(me.boxes.shown[0].title, QStringLiteral("Zafrena"));
  // The box still sees the message in Envio, although Envio is empty once the call returns. This
  // fixes the order: send, show, reset.
  EXPECT_EQ(me.boxes.shown[0].envio, message);
  // Differences are compared, so totals left from before do not matter. A counted win adds to the
  // games won and played, and a friendly one to neither.
  EXPECT_EQ(me->Total_Ganadas - wonBefore, !e.draw && e.counted ? 1 : 0);
  EXPECT_EQ(me->Total_Empatadas - drawnBefore, e.draw && e.counted ? 1 : 0);
  EXPECT_EQ(me->Total_Partidas - playedBefore, e.counted ? 1 : 0);
  EXPECT_FALSE(me->Partida->Visible());
  EXPECT_TRUE(me->Partida->Caption().isEmpty());
  EXPECT_FALSE(me->Trans->Enabled());
  EXPECT_TRUE(me->Envio.isEmpty());
}

// The caption must be exactly "Reto". Lower case or a trailing space makes the game a friendly
// one, with no R and no change in the totals.
INSTANTIATE_TEST_SUITE_P(Table, Endings,
                         ::testing::Values(Ending{"Reto", false, "PierdesR", true},
                                           Ending{"Amistoso", false, "Pierdes", false},
                                           Ending{"", false, "Pierdes", false},
                                           Ending{"reto", false, "Pierdes", false},
                                           Ending{"Reto ", false, "Pierdes", false},
                                           Ending{"Reto", true, "EmpateR", true},
                                           Ending{"Amistoso", true, "Empate", false},
                                           Ending{"", true, "Empate", false}));

// ---------------------------------------------------------------- the last cell

struct LastCell {
  bool challenge;
  bool wins;
  unsigned seed;
};
void PrintTo(const LastCell& p, std::ostream* os) {
  *os << (p.wins ? "win" : "draw") << (p.challenge ? ", challenge" : ", friendly") << ", seed " << p.seed;
}

class LastCellOfTheBoard : public ::testing::TestWithParam<LastCell> {};

TEST_P(LastCellOfTheBoard, EndsAsAWinOrADrawOnce) {
  const LastCell p = GetParam();
  const std::vector<int> cols = fullBoardGame(p.wins, p.seed);
  Side yellow, red;
  setUpGame(yellow.w(), red.w(), p.challenge);
  // Plays 41 moves and holds back the last, so the state just before the end can be checked.
  play(yellow, red, std::vector<int>(cols.begin(), cols.end() - 1));
  ASSERT_TRUE(yellow.boxes.shown.empty());
  ASSERT_TRUE(red.boxes.shown.empty());
  // Pieces 1 to 21 belong to red and 22 to 42 to yellow, so piece 21 is the last one of the game.
  ASSERT_FALSE(red->Pieza[21]->Visible());
  ASSERT_TRUE(red->Trans->Enabled());

  const std::size_t before = red.sends.sent.size();
  clickColumn(red.w(), cols.back());

  // Every column ends with six pieces, so the last free cell is in row 6 whatever its column.
  const QString code = cellCode(cols.back(), 6);
  const QString result = p.wins ? (p.challenge ? QStringLiteral("PierdesR") : QStringLiteral("Pierdes"))
                                : (p.challenge ? QStringLiteral("EmpateR") : QStringLiteral("Empate"));
  // The cell code must go out before the result. If yellow got the result first, it would reset
  // and then receive a piece for a game already over.
  EXPECT_EQ(std::vector<QString>(red.sends.sent.begin() + static_cast<long>(before), red.sends.sent.end()),
            (std::vector<QString>{code, result}));
  EXPECT_EQ(red.boxes.count(kWin), p.wins ? 1 : 0);
  EXPECT_EQ(red.boxes.count(kDraw), p.wins ? 0 : 1);
  // The reset has run by the time the click returns, so the last piece is hidden again and there
  // is no move left to undo or send again.
  EXPECT_FALSE(red->Pieza[21]->Visible());
  EXPECT_TRUE(red->Ultima_Jugada.isEmpty());
  EXPECT_TRUE(red->Jugada_Lag.isEmpty());

  // Yellow sees red's last piece, then the result.
  receiveMove(yellow.w(), code);
  EXPECT_TRUE(yellow->Pieza[21]->Visible());
  EXPECT_TRUE(boardConsistent(yellow.w()));
  receiveResult(yellow.w(), result);
  EXPECT_EQ(yellow.boxes.count(QStringLiteral("Ud. pierde.")), p.wins ? 1 : 0);
  EXPECT_EQ(yellow.boxes.count(kDraw), p.wins ? 0 : 1);
  // Both windows have now been reset, each by its own route, and must show the same state.
  EXPECT_TRUE(viewOf(yellow.w()) == viewOf(red.w()));
}

INSTANTIATE_TEST_SUITE_P(Table, LastCellOfTheBoard,
                         ::testing::Values(LastCell{false, false, 1}, LastCell{true, false, 2},
                                           LastCell{false, true, 3}, LastCell{true, true, 4}));

// Yellow clicks after red's last piece has arrived and before the draw message: the board
// is full, so nothing is placed and nothing else happens; the draw comes from red alone
// (otherwise a challenge draw would be counted twice).
TEST(LastCellOfTheBoard, YellowClickBeforeTheDrawMessage) {
  const std::vector<int> cols = fullBoardGame(false, 5);
  Side yellow, red;
  setUpGame(yellow.w(), red.w(), false);
  play(yellow, red, cols);
  // The draw box came up during play(), which hands over only cell codes. Yellow therefore has the
  // full board but not the word "Empate".
  ASSERT_EQ(red.boxes.count(kDraw), 1);
  ASSERT_TRUE(yellow->Pieza[21]->Visible());
  // Yellow's board still takes clicks, so the click below really reaches the code for a full
  // board.
  ASSERT_TRUE(yellow->Trans->Enabled());
  const std::size_t before = yellow.sends.sent.size();

  clickColumn(yellow.w(), 3);

  EXPECT_EQ(yellow.sends.sent.size(), before);
  EXPECT_EQ(yellow.boxes.count(kDraw), 0);
  EXPECT_TRUE(yellow->Pieza[21]->Visible());

  // Only the message from red ends the game for yellow, with one box and a reset.
  receiveResult(yellow.w(), QStringLiteral("Empate"));
  EXPECT_EQ(yellow.boxes.count(kDraw), 1);
  EXPECT_FALSE(yellow->Pieza[21]->Visible());
  EXPECT_FALSE(yellow->Trans->Enabled());
}

// ---------------------------------------------------------------- the reset

TEST(Reset, ClearsTheGameAndLeavesTheRest) {
  Side s;
  setEverything(s.w());
  // The places are noted first because the reset only hides the pieces and leaves them where they
  // were.
  const std::vector<std::pair<int, int>> places = [&] {
    std::vector<std::pair<int, int>> v;
    for (int i = 1; i <= 42; ++i) v.emplace_back(s->Pieza[i]->Left(), s->Pieza[i]->Top());
    return v;
  }();

  s->Reiniciar_Partida();

  for (int c = 1; c <= 7; ++c) {
    for (int r = 1; r <= 6; ++r) EXPECT_TRUE(s->Casillas[c][r].isEmpty());
    EXPECT_EQ(s->Altura[c], 0);
  }
  EXPECT_FALSE(s->Trans->Enabled());
  EXPECT_FALSE(s->Partida_Activa);
  EXPECT_EQ(s->Longitud, 0);
  EXPECT_TRUE(s->Primera_Letra.isEmpty());
  EXPECT_TRUE(s->Caracter_Ranking.isEmpty());
  EXPECT_TRUE(s->Texto_Chat.isEmpty());
  EXPECT_EQ(s->Campo_Ranking, 0);
  EXPECT_FALSE(s->Partida_En_Curso);
  EXPECT_FALSE(s->Nuevo_Aceptado);
  EXPECT_TRUE(s->Color_Elegido.isEmpty());
  EXPECT_TRUE(s->Tipo_Elegido.isEmpty());
  EXPECT_FALSE(s->Partida->Visible());
  EXPECT_TRUE(s->Partida->Caption().isEmpty());
  EXPECT_TRUE(s->Nombre_Fichero.isEmpty());
  EXPECT_TRUE(s->Envio.isEmpty());
  EXPECT_TRUE(s->Dato_Envio.isEmpty());
  EXPECT_EQ(s->Preparacion_Recibida, 0);
  EXPECT_EQ(s->Canal, 0);
  EXPECT_TRUE(s->Recibido.isEmpty());
  EXPECT_TRUE(s->Texto_Aviso.isEmpty());
  EXPECT_EQ(s->Respuesta, 0);
  EXPECT_EQ(s->Columna, 0);
  EXPECT_FALSE(s->Conexion_Pedida);
  EXPECT_TRUE(s->Jugada_Lag.isEmpty());
  EXPECT_TRUE(s->Ultima_Jugada.isEmpty());
  EXPECT_FALSE(s->mnuAJugada->Enabled());
  EXPECT_FALSE(s->mnuRecargar->Enabled());
  EXPECT_FALSE(s->FR->Visible());
  EXPECT_FALSE(s->FA->Visible());
  for (int i = 1; i <= 42; ++i) {
    EXPECT_FALSE(s->Pieza[i]->Visible());
    // Pieza counts from 1 and the noted places from 0, hence the i - 1.
    EXPECT_EQ(std::make_pair(s->Pieza[i]->Left(), s->Pieza[i]->Top()), places[static_cast<std::size_t>(i - 1)]);
  }

  EXPECT_EQ(s->Color, kRed);
  EXPECT_EQ(s->Top_Destino, 960);
  EXPECT_EQ(s->Left_Destino, 3120);
  EXPECT_TRUE(s->Servidor_Conectado);
  EXPECT_TRUE(s->Cliente_Conectado);
  EXPECT_TRUE(s->Conexion_Abierta);
  EXPECT_EQ(s->Caption(), caption::Connected);
  EXPECT_EQ(s->Partidas2->Caption(), QStringLiteral("12"));
  EXPECT_EQ(s->Partidas3->Caption(), QStringLiteral("9"));
  EXPECT_EQ(s->NChat->Text(), QStringLiteral("Pepe"));
  EXPECT_EQ(s->LChat->Text(), QStringLiteral("<Pepe>hola\r\n"));
  EXPECT_FALSE(s->mnuSonido->Checked());
  EXPECT_TRUE(s->mnuSDefecto[1]->Checked());
  EXPECT_TRUE(s->mnuNJuego->Enabled());
  EXPECT_TRUE(s->mnuRehacer->Enabled());
  EXPECT_FALSE(s->mnuDesconectar->Enabled());
  // The reset is purely local: it tells the opponent nothing and shows no box.
  EXPECT_TRUE(s.sends.sent.empty());
  EXPECT_TRUE(s.boxes.shown.empty());
}

// After a reset the board takes no click until the next game is set up, which then places
// every piece it uses at its own cell.
TEST(Reset, NextGameStartsClean) {
  Side yellow, red;
  setUpGame(yellow.w(), red.w(), false);
  // Yellow plays columns 4 and 3, red 4 and 5, so each side has sent two codes.
  play(yellow, red, {4, 4, 3, 5});
  for (Side* s : {&yellow, &red}) (*s)->Reiniciar_Partida();

  clickColumn(yellow.w(), 2);
  // Still the two codes of the first game: the click after the reset sent nothing.
  EXPECT_EQ(yellow.sends.sent.size(), 2u);
  EXPECT_FALSE(yellow->Pieza[22]->Visible());
  EXPECT_EQ(yellow->Columna, 0);

  // The first window given plays yellow and moves first, so the red side now takes that part, here
  // and in play() below.
  setUpGame(red.w(), yellow.w(), false);  // colours swap
  play(red, yellow, {2});
  for (Side* s : {&yellow, &red}) {
    // Piece 22 was also the first yellow piece of the old game, in column 4. It must now stand in
    // column 2, not at its old place.
    EXPECT_TRUE((*s)->Pieza[22]->Visible());
    EXPECT_EQ((*s)->Pieza[22]->Left(), cellLeft(2));
    EXPECT_EQ((*s)->Pieza[22]->Top(), cellTop(1));
    // Counting starts at index 1, the first piece. A piece left visible from the first game would
    // raise the count above one.
    EXPECT_EQ(std::count_if((*s)->Pieza.begin() + 1, (*s)->Pieza.end(), [](const auto& p) { return p->Visible(); }),
              1);
    EXPECT_TRUE(boardConsistent(s->w()));
  }
}
