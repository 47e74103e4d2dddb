// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QTest>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "JuegoEnTablero.h"
#include "Dobles.h"
#include "Jugadas.h"
#include "modelo/Descripcion.h"
#include "vista/dialogos/Revisar.h"

using namespace testing_support;
using modelo::Ficha;
using vista::dialogos::Revisar;

namespace {

// The moves of a game given as columns, yellow first, as the session keeps them.
std::vector<modelo::Jugada> jugadasDe(const std::string& columnas) {
  // Columns and rows both count from 1 and row 1 is the bottom, so "441" becomes column 4 row 1
  // yellow, column 4 row 2 red, column 1 row 1 yellow.
  std::vector<modelo::Jugada> v;
  // Indexed directly by column number, so slot 0 stays unused and the string may hold only digits
  // up to 7. Nothing limits a column to six pieces; the caller has to pass a playable game.
  int altura[8] = {};
  for (std::size_t i = 0; i < columnas.size(); ++i) {
    const int c = columnas[i] - '0';
    v.push_back({{c, ++altura[c]}, i % 2 == 0 ? Ficha::Amarilla : Ficha::Roja});
  }
  return v;
}

// A small count: the book and the endgame are known, the middle of the game is left unknown.
Revisar::Motor motorPequeno() {
  // The reviser is built inside the call, so no state passes from one review to the next. The stop
  // flag goes on by address and must outlive the call.
  return [](const std::string& columnas, const rival::Revisor::Progreso& progreso, const std::atomic<bool>& parar) {
    rival::Revisor revisor(200'000, 20);
    return revisor.revisar(columnas, progreso, &parar);
  };
}

// A review the test writes itself, given at once.
Revisar::Motor motorFijo(const rival::Revision& r) {
  // The revision is captured by value, so the engine stays valid after the test's own copy changes
  // or goes away. It never reports progress: the dialog learns the verdicts only from the returned
  // value.
  return [r](const std::string&, const rival::Revisor::Progreso&, const std::atomic<bool>&) -> std::optional<rival::Revision> {
    return r;
  };
}

// Fields not set here keep their defaults; tests that need a first mistake, kept columns or a
// later result fill them in afterwards.
rival::JugadaRevisada jugada(int columna, bool amarilla, rival::Veredicto v) {
  rival::JugadaRevisada j;
  j.columna = columna;
  j.amarilla = amarilla;
  j.veredicto = v;
  return j;
}

// The pixels of the review's board that are white, inside one cell.
int blancos(Revisar& r, int columna, int fila) {
  // The cell's rectangle is used as image coordinates without scaling, which matches when the
  // grabbed image has one pixel per widget unit.
  const QImage imagen = r.Tablero->grab().toImage();
  const QRect celda = r.casilla(columna, fila);
  int n = 0;
  // QRect's bottom and right are the last pixels inside the rectangle, hence the inclusive bounds
  // in both loops.
  for (int y = celda.top(); y <= celda.bottom(); ++y)
    for (int x = celda.left(); x <= celda.right(); ++x) {
      const QColor c = imagen.pixelColor(x, y);
      // All three channels must be bright, so a saturated yellow or red, with at least one low
      // channel, does not count as white.
      n += c.red() > 200 && c.green() > 200 && c.blue() > 200;
    }
  return n;
}

// A position of a public solved set (see rival_motor_revision_test) played on: yellow to move
// wins, throws it away at once, and red wins.
const std::string kPartida = std::string("7422341735647741166133573473242566") + "5615";

void tecla(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }

}  // namespace

// The list holds every move with its verdict, the first mistakes marked with the columns that
// kept the result; the keys and a click step the board through the game, each position told.
TEST(Revision, ListsTheMovesAndStepsThroughTheGame) {
  Revisar r(nullptr, jugadasDe(kPartida), motorPequeno());
  // The real reviser runs here over 38 moves, so the wait gets its own long limit instead of the
  // default used by the tests with scripted engines.
  ASSERT_TRUE(waitFor([&] { return r.terminada(); }, 120000));
  // Row 0 stands for the empty board and row n for the position after move n, so 38 moves give 39
  // rows and a row number equals the number of moves played.
  ASSERT_EQ(r.Lista->count(), static_cast<int>(kPartida.size()) + 1);
  // The dialog is never shown in this test, so visibility would be false regardless; isHidden
  // tells that the bar itself was hidden.
  EXPECT_TRUE(r.Progreso->isHidden());
  const auto linea = [&](int jugada) { return r.Lista->item(jugada)->text(); };
  EXPECT_EQ(linea(1), QStringLiteral("1. Amarillas, columna 7: tira la victoria: ahora pierde. Primer error de las "
                                     "amarillas. Mantenía el resultado: la columna 4."));
  // This is another thrown win by yellow, but not their first mistake, so the text ends without
  // the first-mistake sentence and the kept columns.
  EXPECT_EQ(linea(35), QStringLiteral("35. Amarillas, columna 5: tira la victoria: ahora pierde."));
  EXPECT_EQ(linea(36), QStringLiteral("36. Rojas, columna 6: mantiene la victoria."));
  EXPECT_EQ(linea(38), QStringLiteral("38. Rojas, columna 5: gana la partida."));
  EXPECT_EQ(linea(37), QStringLiteral("37. Amarillas, columna 1: ya estaba perdida, nada la salvaba."));
  // Bold follows the first mistake, not the verdict: moves 1 and 35 both throw the win away, and
  // only move 1 is bold.
  EXPECT_TRUE(r.Lista->item(1)->font().bold());
  EXPECT_FALSE(r.Lista->item(35)->font().bold());
  // Only the beginning is compared; what the summary goes on to say about red is left open.
  EXPECT_TRUE(r.Estado->text().startsWith(QStringLiteral("Ganaron las rojas con la jugada 38. Primer error de las amarillas: jugada 1.")))
      << r.Estado->text().toStdString();

  // The last position first; the keys on the board and on the list.
  EXPECT_EQ(r.mostrada(), static_cast<int>(kPartida.size()));
  tecla(r.Tablero, Qt::Key_Home);
  EXPECT_EQ(r.mostrada(), 0);
  EXPECT_EQ(r.Tablero->accessibleDescription(), QStringLiteral("Tablero vacío."));
  tecla(r.Tablero, Qt::Key_Right);
  EXPECT_EQ(r.mostrada(), 1);
  EXPECT_TRUE(r.Tablero->accessibleDescription().startsWith(linea(1)));
  // The expected text is built from a separate board holding just yellow's piece in column 7, so
  // the description must match the position after move 1 and not the final one.
  EXPECT_TRUE(r.Tablero->accessibleDescription().contains(
      modelo::describirColumna([] { modelo::Tablero t; t.soltar(7, Ficha::Amarilla); return t; }(), 7)));
  tecla(r.Lista, Qt::Key_End);
  EXPECT_EQ(r.mostrada(), static_cast<int>(kPartida.size()));
  // Already at the last position, so the step must stop at 38 instead of running past the end or
  // wrapping round to the empty board.
  tecla(r.Lista, Qt::Key_Right);
  EXPECT_EQ(r.mostrada(), static_cast<int>(kPartida.size()));
  tecla(r.Lista, Qt::Key_Left);
  EXPECT_EQ(r.mostrada(), static_cast<int>(kPartida.size()) - 1);
  // Changing the current row stands in for the mouse click, and the board has to follow the list.
  r.Lista->setCurrentRow(3);
  EXPECT_EQ(r.mostrada(), 3);
}

// Moves no game of the rules makes (a piece that floats, a colour twice) are not reviewed.
TEST(Revision, AGameOutsideTheRulesIsNotReviewed) {
  // "44" fills rows 1 and 2 of column 4; raising the second piece to row 3 leaves row 2 empty
  // beneath it.
  std::vector<modelo::Jugada> flotante = jugadasDe("44");
  flotante[1].casilla.fila = 3;
  std::vector<modelo::Jugada> dosVeces = jugadasDe("44");
  dosVeces[1].ficha = Ficha::Amarilla;
  for (const auto& j : {flotante, dosVeces}) {
    EXPECT_EQ(Revisar::columnasDe(j), std::string());
    // An engine that fails the test if it is ever called: the game has to be refused before a
    // review starts.
    Revisar r(nullptr, j, [](const std::string&, const rival::Revisor::Progreso&, const std::atomic<bool>&) -> std::optional<rival::Revision> {
      ADD_FAILURE() << "reviewed";
      return std::nullopt;
    });
    // Read straight after construction without waiting, so the refusal must be settled inside the
    // constructor.
    EXPECT_EQ(r.Estado->text(), QStringLiteral("Esta partida no se puede revisar: sus jugadas no siguen las reglas."));
  }
  // For a legal game columnasDe undoes jugadasDe, which shows that the refusals above come from
  // the altered moves.
  EXPECT_EQ(Revisar::columnasDe(jugadasDe("4453")), "4453");
}

// The window answers while the engine works, each row filled in as the engine proves it and the
// others said to be in study; closing it stops the engine.
TEST(Revision, NeverWaitsForTheEngine) {
  // The test uses seguir and soltar to hold the engine at two points, and parado reports back.
  // They are atomic because the engine runs on another thread, and declared before the dialog
  // because its engine captures them by reference.
  std::atomic<bool> seguir{false}, soltar{false}, parado{false};
  rival::Revision parcial;
  // One entry for each move of "4453", in the same order, with columns and colours that agree with
  // it.
  parcial.jugadas = {jugada(4, true, rival::Veredicto::MantuvoVictoria), jugada(4, false, rival::Veredicto::Pendiente),
                     jugada(5, true, rival::Veredicto::Pendiente), jugada(3, false, rival::Veredicto::Desconocido)};
  auto r = std::make_unique<Revisar>(nullptr, jugadasDe("4453"),
                                     [&](const std::string&, const rival::Revisor::Progreso& progreso,
                                         const std::atomic<bool>& parar) -> std::optional<rival::Revision> {
                                       while (!seguir) std::this_thread::yield();
                                       progreso(parcial, 1, 10);
                                       while (!soltar) std::this_thread::yield();
                                       while (!parar) std::this_thread::yield();
                                       // Reached only after the dialog has raised its stop flag,
                                       // so it proves that the engine was told to stop and did not
                                       // simply finish.
                                       parado = true;
                                       return std::nullopt;
                                     });
  EXPECT_FALSE(r->terminada());
  // The engine is still spinning on seguir here, so a dialog that waited for it could not handle
  // this key.
  tecla(r->Tablero, Qt::Key_Home);
  EXPECT_EQ(r->mostrada(), 0);
  seguir = true;
  // The report comes from the engine's thread and reaches the widgets later, hence the wait. The
  // rows are read right afterwards, so they must be filled in no later than the bar moves.
  ASSERT_TRUE(waitFor([&] { return r->Progreso->value() == 1; }));
  EXPECT_EQ(r->Lista->item(1)->text(), QStringLiteral("1. Amarillas, columna 4: mantiene la victoria."));
  EXPECT_EQ(r->Lista->item(2)->text(), QStringLiteral("2. Rojas, columna 4: en estudio."));
  EXPECT_EQ(r->Lista->item(4)->text(), QStringLiteral("4. Rojas, columna 3: aún no se sabe."));
  // Must come before the reset: until it is set the engine never looks at the stop flag, and a
  // destructor waiting for the engine would hang.
  soltar = true;
  r.reset();
  // Checked with no wait, so it holds only if destroying the dialog both stops the engine and
  // waits for it to return.
  EXPECT_TRUE(parado);
}

// Each row's text and the summary, from what the engine found.
TEST(Revision, TheTextsOfTheRowsAndOfTheSummary) {
  using rival::Veredicto;
  // Takes the move by value, applies the change and returns the copy, so each table row can be
  // written as a single expression.
  const auto con = [](rival::JugadaRevisada j, auto cambio) {
    cambio(j);
    return j;
  };
  struct Fila {
    rival::JugadaRevisada j;
    const char* texto;
  };
  for (const Fila& k : {
           Fila{jugada(4, true, Veredicto::Gano), "3. Amarillas, columna 4: gana la partida."},
           Fila{jugada(2, false, Veredicto::MantuvoVictoria), "3. Rojas, columna 2: mantiene la victoria."},
           Fila{jugada(2, false, Veredicto::MantuvoTablas), "3. Rojas, columna 2: mantiene el empate."},
           Fila{con(jugada(1, true, Veredicto::TiroVictoria), [](auto& j) { j.despues = rival::Resultado::Tablas; }),
                "3. Amarillas, columna 1: tira la victoria: ahora es empate."},
           Fila{con(jugada(1, true, Veredicto::TiroVictoria), [](auto& j) { j.despues = rival::Resultado::Pierde; }),
                "3. Amarillas, columna 1: tira la victoria: ahora pierde."},
           Fila{jugada(6, false, Veredicto::TiroTablas), "3. Rojas, columna 6: tira el empate: ahora pierde."},
           Fila{jugada(6, false, Veredicto::YaPerdida), "3. Rojas, columna 6: ya estaba perdida, nada la salvaba."},
           Fila{con(jugada(6, false, Veredicto::AcercoDerrota),
                    [](auto& j) {
                      // These are move numbers as the text prints them, not indexes: the loss
                      // moves up from move 41 to move 23.
                      j.derrotaAntes = 41;
                      j.derrotaDespues = 23;
                    }),
                "3. Rojas, columna 6: ya estaba perdida, pero adelanta la derrota de la jugada 41 a la 23."},
           Fila{jugada(7, true, Veredicto::Pendiente), "3. Amarillas, columna 7: en estudio."},
           Fila{jugada(7, true, Veredicto::Desconocido), "3. Amarillas, columna 7: aún no se sabe."},
           Fila{con(jugada(7, true, Veredicto::TiroTablas),
                    [](auto& j) {
                      j.primerError = true;
                      j.mantenian = {4};
                      // With the list complete and holding one column, the text uses the singular
                      // and adds no closing remark.
                      j.mantenianCompletas = true;
                    }),
                "3. Amarillas, columna 7: tira el empate: ahora pierde. Primer error de las amarillas. Mantenía el "
                "resultado: la columna 4."},
           Fila{con(jugada(7, false, Veredicto::TiroVictoria),
                    [](auto& j) {
                      j.despues = rival::Resultado::Tablas;
                      j.primerError = true;
                      j.mantenian = {2, 4, 6};
                      // An incomplete list adds the sentence about the other columns; three
                      // entries also bring the plural and the "2, 4 y 6" joining.
                      j.mantenianCompletas = false;
                    }),
                "3. Rojas, columna 7: tira la victoria: ahora es empate. Primer error de las rojas que se sabe. "
                "Mantenían el resultado: las columnas 2, 4 y 6. De otras columnas aún no se sabe."},
       }) {
    rival::Revision r;
    // Index 0 is yellow and 1 is red. Red's first mistake is uncertain here, so its text gains
    // "que se sabe" while yellow's does not.
    r.primerErrorSeguro = {true, false};
    // The index passed counts from 0, so 2 gives the "3." that starts each expected text.
    EXPECT_EQ(Revisar::textoDe(k.j, 2, r), QString::fromUtf8(k.texto));
  }

  struct Resumen {
    rival::Final final;
    // Per colour, the index from 0 of the first mistake: 3 is told as "jugada 4", and 0 is a real
    // mistake at move 1, distinct from no value.
    std::array<std::optional<std::size_t>, 2> primerError;
    // Decides what a missing mistake means: when true the colour made none, when false the text
    // says that it is not known.
    std::array<bool, 2> seguro;
    // Per colour, the index of the first move that hastened a loss already there from the start: 5
    // is told as "la 6", after the sentence saying so.
    std::array<std::optional<std::size_t>, 2> acerca;
    const char* texto;
  };
  for (const Resumen& k : {
           Resumen{rival::Final::Amarillas, {std::nullopt, 3}, {true, true}, {}, "Ganaron las amarillas con la jugada 9. Las "
                                                                              "amarillas no cometieron errores. Primer error "
                                                                              "de las rojas: jugada 4."},
           Resumen{rival::Final::Amarillas, {}, {true, true}, {std::nullopt, 5}, "Ganaron las amarillas con la jugada 9. Las "
                                                                             "amarillas no cometieron errores. Las rojas "
                                                                             "tenían la partida perdida desde el principio; "
                                                                             "la primera jugada que adelantó su derrota fue "
                                                                             "la 6."},
           Resumen{rival::Final::Rojas, {0, std::nullopt}, {true, false}, {}, "Ganaron las rojas con la jugada 9. Primer error "
                                                                         "de las amarillas: jugada 1. De las rojas no se "
                                                                         "sabe si cometieron errores."},
           Resumen{rival::Final::Empate, {}, {true, true}, {}, "Empate: el tablero se llenó. Las amarillas no cometieron "
                                                               "errores. Las rojas no cometieron errores."},
           Resumen{rival::Final::SinTerminar, {}, {true, true}, {}, "La partida quedó sin terminar tras 9 jugadas. Las "
                                                                    "amarillas no cometieron errores. Las rojas no "
                                                                    "cometieron errores."},
       }) {
    rival::Revision r;
    // The entries stay at their defaults; the summary needs only their number, for "la jugada 9"
    // and "tras 9 jugadas".
    r.jugadas.resize(9);
    r.final = k.final;
    r.primerError = k.primerError;
    r.primerErrorSeguro = k.seguro;
    r.primeraQueAcerca = k.acerca;
    EXPECT_EQ(Revisar::resumenDe(r), QString::fromUtf8(k.texto));
  }
}

// "Cerrar" and Escape, from the list or the board, close the review.
TEST(Revision, CloseAndEscapeCloseIt) {
  rival::Revision hecha;
  hecha.jugadas = {jugada(4, true, rival::Veredicto::MantuvoVictoria)};
  for (int forma = 0; forma < 3; ++forma) {
    // The dialog deletes itself on closing, so it is made with new and watched through a QPointer,
    // which turns null when the object is destroyed.
    QPointer<Revisar> r = new Revisar(nullptr, jugadasDe("4"), motorFijo(hecha));
    r->Show();
    ASSERT_TRUE(waitFor([&] { return r->terminada(); }));
    if (forma == 0) r->Cerrar->click();
    else tecla(forma == 1 ? static_cast<QWidget*>(r->Lista) : r->Tablero, Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return r.isNull(); })) << "way " << forma;
    // Does nothing when the dialog has already gone; it frees the dialog if the expectation above
    // failed, so the next way starts without it.
    delete r.data();
  }
}

// It opens over its owner's window and wholly inside the screen, however near the screen's edge
// the owner is and however small the screen.
TEST(Revision, OpensOverItsOwnerInsideTheScreen) {
  QWidget dueno;
  dueno.resize(200, 150);
  dueno.show();
  const QRect area = dueno.screen()->availableGeometry();
  // Half of the 200 by 150 owner is taken off the centre to centre it; the whole size is taken off
  // the bottom right to push it into that corner.
  for (const QPoint esquina : {area.center() - QPoint(100, 75), area.topLeft(), area.bottomRight() - QPoint(200, 150)}) {
    dueno.move(esquina);
    // Only placement matters here, so the review is empty and its end is not awaited.
    Revisar r(&dueno, jugadasDe("4453"), motorFijo({}));
    r.Show();
    EXPECT_TRUE(area.contains(r.frameGeometry())) << "owner at " << esquina.x() << "," << esquina.y();
    // Centred over the owner where the screen lets it be.
    if (esquina == area.center() - QPoint(100, 75)) {
      // Centring an even size against an odd one can be off by a pixel on each axis, hence the
      // tolerance of 2.
      EXPECT_LE((r.frameGeometry().center() - dueno.frameGeometry().center()).manhattanLength(), 2);
    }
  }
}

// The board marks the move just made with a ring, and at a mistake an arrow where each column
// that kept the result would have dropped its piece; nothing else on it is white.
TEST(Revision, TheBoardMarksTheLastMoveAndTheColumnsThatKeptTheResult) {
  rival::Revision hecha;
  hecha.jugadas = {jugada(4, true, rival::Veredicto::MantuvoVictoria), jugada(4, false, rival::Veredicto::YaPerdida),
                   jugada(1, true, rival::Veredicto::TiroVictoria)};
  hecha.jugadas[2].primerError = true;
  hecha.jugadas[2].mantenian = {3, 4};
  hecha.jugadas[2].mantenianCompletas = true;
  // Index 2 is the third move, the same one flagged as primerError above; the two have to agree.
  hecha.primerError[0] = 2;
  Revisar r(nullptr, jugadasDe("441"), motorFijo(hecha));
  r.resize(400, 600);
  r.Show();
  ASSERT_TRUE(waitFor([&] { return r.terminada(); }));
  struct Caso {
    int mostrada;
    std::vector<std::pair<int, int>> marcadas;  // column, row
  };
  // After two moves only the ring at column 4, row 2 is expected. After the third the ring is at
  // 1,1, and the arrows sit where pieces would have landed before that move: row 1 in empty column
  // 3, row 3 above the two pieces in column 4.
  for (const Caso& k : {Caso{0, {}}, Caso{2, {{4, 2}}}, Caso{3, {{1, 1}, {3, 1}, {4, 3}}}}) {
    r.mostrar(k.mostrada);
    for (int c = 1; c <= 7; ++c)
      for (int f = 1; f <= 6; ++f) {
        const bool marcada = std::find(k.marcadas.begin(), k.marcadas.end(), std::pair{c, f}) != k.marcadas.end();
        // Compared as equality over all 42 cells, so a stray white pixel fails as surely as a
        // missing mark.
        EXPECT_EQ(blancos(r, c, f) > 0, marcada) << "after " << k.mostrada << " moves, cell " << c << "," << f;
      }
  }
}

// "Revisar la partida" is offered once a game has ended, on both sides.
TEST(Revision, OfferedOnceAGameEnded) {
  Pareja<Ventana> game{false};
  for (Ventana* v : {&game.amarilla, &game.roja}) EXPECT_FALSE((*v)->menu(QStringLiteral("mnuRevisar"))->Enabled());
  // Yellow stacks four pieces in column 4 and wins on the seventh move, which ends the game for
  // both windows.
  game.jugar({4, 3, 4, 3, 4, 3, 4});
  for (Ventana* v : {&game.amarilla, &game.roja}) {
    EXPECT_TRUE((*v)->menu(QStringLiteral("mnuRevisar"))->Enabled());
    (*v)->menu(QStringLiteral("mnuRevisar"))->click();
    // Looked up right after the click, so the handler must create the review at once, as a child
    // of the window, and return without waiting for it to close.
    auto* r = (*v)->findChild<Revisar*>();
    ASSERT_NE(r, nullptr);
    // Seven moves and the row for the empty board, present before any verdict is awaited.
    EXPECT_EQ(r->Lista->count(), 8);
  }
}
