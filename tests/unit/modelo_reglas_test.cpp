/*
 * Checks the rules of a four-in-a-row board of seven columns and six rows, from cell codes to the
 * full board. Own pieces come in through soltar, which finds the row itself, and are noted as a
 * move by a separate anotarPropia; received ones come through colocarRecibida, which takes the row
 * it is given and notes the move in the same call. The take-back tests rest on that difference,
 * since deshacerPropia and deshacerContrario act on the noted last move. The helper con builds
 * boards through colocarRecibida, so they can have pieces with empty cells below them.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "modelo/Lineas.h"
#include "modelo/Tablero.h"

using modelo::Casilla;
using modelo::Ficha;
using modelo::Tablero;

namespace {

constexpr Ficha A = Ficha::Amarilla;
constexpr Ficha R = Ficha::Roja;

struct Pieza {
  int columna, fila;
  Ficha f;
};

// A board holding exactly these pieces, each placed where its code names, as a peer's move is.
Tablero con(const std::vector<Pieza>& piezas) {
  Tablero t;
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
  // that returns a Tablero. The true says that a game is on, without which the piece is refused.
  for (const Pieza& p : piezas) EXPECT_TRUE(t.colocarRecibida({p.columna, p.fila}, p.f, true));
  return t;
}

int piezas(const Tablero& t) { return t.fichas(A) + t.fichas(R); }

}  // namespace

// ---------------------------------------------------------------- cell codes

TEST(CodigoDeCasilla, LasCuarentaYDosIdaYVuelta) {
  for (int c = 1; c <= modelo::kColumnas; ++c)
    for (int r = 1; r <= modelo::kFilas; ++r) {
      const Casilla k{c, r};
      // The code is the column digit followed by the row digit, so column 4, row 3 is 43. Both
      // directions are checked against text built here, so a swap made the same way in codigo and
      // leer would not go unnoticed.
      const QString codigo = QString::number(c) + QString::number(r);
      EXPECT_EQ(k.codigo(), codigo);
      EXPECT_EQ(Casilla::leer(codigo), k) << codigo.toStdString();
    }
}

class NoEsCasilla : public ::testing::TestWithParam<const char*> {};

TEST_P(NoEsCasilla, NoNombraNinguna) { EXPECT_FALSE(Casilla::leer(QString::fromUtf8(GetParam()))); }

// The digits have to be in range and the text exactly two characters long: 81 and 01 fail on the
// column, 30 and 37 on the row, 311 on its length, and spaces are not trimmed. The last entry
// starts with a full-width digit, which Unicode counts as a digit but a cell code does not.
INSTANTIATE_TEST_SUITE_P(Tabla, NoEsCasilla,
                         ::testing::Values("", "1", "81", "01", "30", "37", "311", "a1", " 11", "11 ", "１1"));

// ---------------------------------------------------------------- own pieces

TEST(Soltar, SeisPiezasPorColumnaYLaSeptimaNoCabe) {
  for (int c = 1; c <= modelo::kColumnas; ++c) {
    Tablero t;
    for (int r = 1; r <= modelo::kFilas; ++r) {
      const Ficha f = r % 2 ? A : R;
      EXPECT_EQ(t.soltar(c, f), (Casilla{c, r}));
      EXPECT_EQ(t.en(c, r), f);
      EXPECT_EQ(t.altura(c), r);
    }
    EXPECT_FALSE(t.soltar(c, A)) << "columna " << c;
    EXPECT_EQ(t.altura(c), modelo::kFilas);
    EXPECT_EQ(piezas(t), modelo::kFilas);
    for (int otra = 1; otra <= modelo::kColumnas; ++otra)
      if (otra != c) {
        EXPECT_EQ(t.altura(otra), 0);
      }
  }
}

TEST(Soltar, FueraDeLasColumnasNoPoneNada) {
  for (int c : {-1, 0, 8, 100}) {
    Tablero t;
    EXPECT_FALSE(t.soltar(c, A)) << c;
    EXPECT_EQ(piezas(t), 0);
    EXPECT_EQ(t.altura(c), 0);
    EXPECT_EQ(t.en(c, 1), Ficha::Ninguna);
  }
}

struct AnotarCase {
  const char* name;
  bool barrida;  // the move ended the game and the board was emptied before it was noted
  const char* queda;
};
void PrintTo(const AnotarCase& c, std::ostream* os) { *os << c.name; }

class AnotarPropia : public ::testing::TestWithParam<AnotarCase> {};

// anotarPropia looks at the board before it writes. A piece dropped in column 5 is noted as 51 in
// both records, but if vaciar has run in between, the cell is empty and both stay blank; otherwise
// the records would name a piece that is gone.
TEST_P(AnotarPropia, AmbosRegistrosNombranLaPiezaSiSigueEnElTablero) {
  Tablero t;
  const auto k = t.soltar(5, A);
  ASSERT_TRUE(k);
  if (GetParam().barrida) t.vaciar();
  t.anotarPropia(*k);
  EXPECT_EQ(t.ultimaJugada(), QString::fromLatin1(GetParam().queda));
  EXPECT_EQ(t.jugadaLag(), QString::fromLatin1(GetParam().queda));
}

INSTANTIATE_TEST_SUITE_P(Tabla, AnotarPropia,
                         ::testing::Values(AnotarCase{"EnElTablero", false, "51"}, AnotarCase{"Barrida", true, ""}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- received pieces

TEST(Recibida, LaFilaRecibidaManda) {
  Tablero t;
  ASSERT_TRUE(t.soltar(2, R));
  t.anotarPropia({2, 1});
  ASSERT_EQ(t.jugadaLag(), QStringLiteral("21"));
  EXPECT_TRUE(t.colocarRecibida({4, 3}, A, true));
  EXPECT_EQ(t.en(4, 3), A);
  // altura is the row of the topmost piece, not the number of pieces: one piece in row 3 of an
  // empty column gives 3.
  EXPECT_EQ(t.altura(4), 3);
  EXPECT_EQ(t.ultimaJugada(), QStringLiteral("43"));
  EXPECT_EQ(t.jugadaLag(), QString()) << "the own move has its answer";
  // The next own piece in that column goes above the received one.
  EXPECT_EQ(t.soltar(4, R), (Casilla{4, 4}));
}

struct RechazoCase {
  const char* name;
  std::vector<Pieza> antes;
  Casilla recibida;
  bool hayPartida;
};
void PrintTo(const RechazoCase& c, std::ostream* os) { *os << c.name; }

class RecibidaRechazada : public ::testing::TestWithParam<RechazoCase> {};

// A refusal has to leave no trace, so the whole board is compared with a copy taken just before
// the call.
TEST_P(RecibidaRechazada, NoCambiaNadaYLaColumnaCuentaLoQueTiene) {
  const RechazoCase& c = GetParam();
  Tablero t = con(c.antes);
  const Tablero antes = t;
  EXPECT_FALSE(t.colocarRecibida(c.recibida, A, c.hayPartida));
  for (int col = 1; col <= modelo::kColumnas; ++col) {
    for (int r = 1; r <= modelo::kFilas; ++r) EXPECT_EQ(t.en(col, r), antes.en(col, r));
    EXPECT_EQ(t.altura(col), antes.altura(col));
  }
  EXPECT_EQ(t.ultimaJugada(), antes.ultimaJugada());
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, RecibidaRechazada,
    ::testing::Values(RechazoCase{"CasillaOcupadaPorLaMisma", {{4, 1, A}}, {4, 1}, true},
                      RechazoCase{"CasillaOcupadaPorOtra", {{4, 1, R}, {4, 2, A}}, {4, 2}, true},
                      RechazoCase{"SinPartida", {}, {3, 1}, false},
                      RechazoCase{"SinPartidaSobreOtras", {{3, 1, R}}, {3, 2}, false}),
    [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- take-backs

enum class Quien { Contrario, Propia };

struct DeshacerCase {
  const char* name;
  Ficha ultima;  // the colour of the last move on the board
  Quien operacion;
  Ficha pedida;
  bool quita;
};
void PrintTo(const DeshacerCase& c, std::ostream* os) { *os << c.name; }

class Deshacer : public ::testing::TestWithParam<DeshacerCase> {};

// A take-back works if the colour asked for is that of the last noted move. Which of the two
// methods is called makes no difference to that: deshacerPropia removes the received red 52 when
// asked for red.
TEST_P(Deshacer, SoloLaUltimaDelColorPedido) {
  const DeshacerCase& c = GetParam();
  Tablero t;
  // Yellow 31 (own), red 32 on top of it; the last move is whichever colour the case names.
  ASSERT_TRUE(t.soltar(3, A));
  t.anotarPropia({3, 1});
  // Answers the own move and so empties jugadaLag, which the next anotarPropia fills again with
  // 51. In the red cases the piece at 52 empties it once more before the take-back.
  ASSERT_TRUE(t.colocarRecibida({3, 2}, R, true));
  ASSERT_TRUE(t.soltar(5, A));
  t.anotarPropia({5, 1});
  if (c.ultima == R) {
    ASSERT_TRUE(t.colocarRecibida({5, 2}, R, true));
  }
  const Casilla ultima = c.ultima == R ? Casilla{5, 2} : Casilla{5, 1};
  const Tablero antes = t;

  const bool quitada = c.operacion == Quien::Propia ? t.deshacerPropia(c.pedida) : t.deshacerContrario(c.pedida);

  EXPECT_EQ(quitada, c.quita);
  if (!c.quita) {
    EXPECT_EQ(t.en(ultima.columna, ultima.fila), c.ultima);
    EXPECT_EQ(t.altura(5), antes.altura(5));
    EXPECT_EQ(t.ultimaJugada(), antes.ultimaJugada());
    EXPECT_EQ(t.jugadaLag(), antes.jugadaLag());
    return;
  }
  EXPECT_EQ(t.en(ultima.columna, ultima.fila), Ficha::Ninguna);
  EXPECT_EQ(t.altura(5), ultima.fila - 1);
  EXPECT_EQ(t.ultimaJugada(), QString());
  // An own move taken back can never come back through "Lag".
  EXPECT_EQ(t.jugadaLag(), c.operacion == Quien::Propia ? QString() : antes.jugadaLag());
  EXPECT_EQ(piezas(t), piezas(antes) - 1);
  // Only one move can be taken back.
  EXPECT_FALSE(t.deshacerPropia(A) || t.deshacerPropia(R) || t.deshacerContrario(A) || t.deshacerContrario(R));
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Deshacer,
    ::testing::Values(DeshacerCase{"PropiaDeSuColor", A, Quien::Propia, A, true},
                      DeshacerCase{"PropiaDeOtroColor", R, Quien::Propia, A, false},
                      DeshacerCase{"ContrarioDeSuColor", R, Quien::Contrario, R, true},
                      DeshacerCase{"ContrarioDeOtroColor", A, Quien::Contrario, R, false},
                      DeshacerCase{"PropiaRojaSobreLaAmarilla", R, Quien::Propia, R, true},
                      DeshacerCase{"ContrarioAmarilla", A, Quien::Contrario, A, true}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Deshacer, SinUltimaJugadaNoQuitaNada) {
  Tablero t = con({{1, 1, A}});
  // con noted the piece as a received move, and vaciar clears that record along with the board.
  // The piece dropped next is then on the board without being the last move, since soltar alone
  // does not note it.
  t.vaciar();
  ASSERT_TRUE(t.soltar(1, A));  // on the board, but never noted as a move
  for (Ficha f : {A, R}) {
    EXPECT_FALSE(t.deshacerPropia(f));
    EXPECT_FALSE(t.deshacerContrario(f));
  }
  EXPECT_EQ(t.en(1, 1), A);
}

// ---------------------------------------------------------------- four in a row

// The table of lines, in its order, and each line winning for its colour only:
// modelo_lineas_test (LineTable.*, EachLine.*).

struct CuatroCase {
  const char* name;
  std::vector<Pieza> piezas;
  bool amarillas;
  bool rojas;
};
void PrintTo(const CuatroCase& c, std::ostream* os) { *os << c.name; }

class CuatroEnRayaTabla : public ::testing::TestWithParam<CuatroCase> {};

// Both colours are asked on the same board, so a line must not count for the other one. Ninguna
// has no winning line, not even on the empty board, where four empty cells in a row are easy to
// find.
TEST_P(CuatroEnRayaTabla, SoloUnaLineaCompletaDeUnColor) {
  const Tablero t = con(GetParam().piezas);
  EXPECT_EQ(t.cuatroEnRaya(A), GetParam().amarillas);
  EXPECT_EQ(t.cuatroEnRaya(R), GetParam().rojas);
  EXPECT_FALSE(t.cuatroEnRaya(Ficha::Ninguna));
}

// SinDarLaVuelta holds 61, 71, 12 and 22, which would be four neighbours if the cells were
// numbered row by row and the row's edge ignored. Five in a row still win, and two complete lines
// at once give the same answer as one.
INSTANTIATE_TEST_SUITE_P(
    Tabla, CuatroEnRayaTabla,
    ::testing::Values(
        CuatroCase{"TableroVacio", {}, false, false},
        CuatroCase{"FilaUnoColumnas4a7", {{4, 1, A}, {5, 1, A}, {6, 1, A}, {7, 1, A}}, true, false},
        CuatroCase{"DiagonalQueSubeArriba", {{1, 3, R}, {2, 4, R}, {3, 5, R}, {4, 6, R}}, false, true},
        CuatroCase{"DiagonalQueBajaArriba", {{7, 3, A}, {6, 4, A}, {5, 5, A}, {4, 6, A}}, true, false},
        CuatroCase{"ColumnaArriba", {{7, 3, R}, {7, 4, R}, {7, 5, R}, {7, 6, R}}, false, true},
        CuatroCase{"ConUnHueco", {{1, 1, A}, {2, 1, A}, {3, 1, A}, {5, 1, A}}, false, false},
        CuatroCase{"ColoresMezclados", {{1, 2, A}, {2, 2, A}, {3, 2, R}, {4, 2, A}}, false, false},
        CuatroCase{"SinDarLaVuelta", {{6, 1, A}, {7, 1, A}, {1, 2, A}, {2, 2, A}}, false, false},
        CuatroCase{"DosLineasALaVez", {{1, 1, R}, {2, 1, R}, {3, 1, R}, {4, 1, R}, {4, 2, R}, {4, 3, R}, {4, 4, R}},
                   false, true},
        CuatroCase{"CincoSeguidas", {{2, 6, A}, {3, 6, A}, {4, 6, A}, {5, 6, A}, {6, 6, A}}, true, false}),
    [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- full board

TEST(TableroLleno, SoloConLaUltimaRoja) {
  Tablero t;
  // Columns filled one after another, the colours taking turns as the players do.
  std::vector<Casilla> orden;
  for (int c = 1; c <= modelo::kColumnas; ++c)
    for (int r = 1; r <= modelo::kFilas; ++r) orden.push_back({c, r});
  int n = 0;
  for (const Casilla& k : orden) {
    EXPECT_FALSE(t.lleno()) << n << " pieces";
    // Even counts are yellow, so the 42nd piece, at n = 41, is red. Six pieces per column make
    // each column start with yellow again, which leaves whole rows in one colour; soltar goes on
    // placing pieces although four in a row are long since there.
    ASSERT_TRUE(t.soltar(k.columna, n % 2 == 0 ? A : R));
    ++n;
  }
  EXPECT_EQ(t.fichas(A), modelo::kFichasPorColor);
  EXPECT_EQ(t.fichas(R), modelo::kFichasPorColor);
  EXPECT_TRUE(t.lleno());
  for (int c = 1; c <= modelo::kColumnas; ++c) EXPECT_FALSE(t.soltar(c, A));

  t.vaciar();
  EXPECT_FALSE(t.lleno());
  EXPECT_EQ(piezas(t), 0);
  for (int c = 1; c <= modelo::kColumnas; ++c) EXPECT_EQ(t.altura(c), 0);
  EXPECT_EQ(t.ultimaJugada(), QString());
  EXPECT_EQ(t.jugadaLag(), QString());
}

TEST(Letras, AmarillaRojaONada) {
  EXPECT_EQ(modelo::letra(A), QStringLiteral("a"));
  EXPECT_EQ(modelo::letra(R), QStringLiteral("r"));
  EXPECT_EQ(modelo::letra(Ficha::Ninguna), QString());
  EXPECT_EQ(modelo::otra(A), R);
  EXPECT_EQ(modelo::otra(R), A);
  EXPECT_EQ(modelo::otra(Ficha::Ninguna), Ficha::Ninguna);
  const Tablero t = con({{2, 1, R}});
  // An empty cell such as 22 and a place off the board such as 01 give the same empty text, so the
  // letter alone does not tell them apart.
  EXPECT_EQ(t.letra(2, 1), QStringLiteral("r"));
  EXPECT_EQ(t.letra(2, 2), QString());
  EXPECT_EQ(t.letra(0, 1), QString()) << "outside the board is empty";
  EXPECT_EQ(t.letra(8, 7), QString());
}
