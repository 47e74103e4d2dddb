// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a sighted player sees of the game besides the pieces: whose turn it is, at the end of the
// menu bar, told from the same state as the board's description, and the mark round the column
// a key or a click would drop into.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QTest>

#include "JuegoEnTablero.h"

using namespace testing_support;

namespace {

QString descripcionDe(QObject* o) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
  return i ? i->text(QAccessible::Description) : QString();
}

// The colour of the turn's mark, by the colour marks of the game frame: "a", "r", or "" hidden.
QString colorDeLaMarca(const ZafrenaDePrueba& z) {
  const plataforma::Image* marca = z.imagen(QStringLiteral("MarcaTurno"));
  if (!marca->Visible()) return {};
  const QImage dibujo = marca->Picture().toImage();
  if (dibujo == z.imagen(QStringLiteral("FA"))->Picture().toImage()) return kYellow;
  if (dibujo == z.imagen(QStringLiteral("FR"))->Picture().toImage()) return kRed;
  return QStringLiteral("?");
}

// A cell of the board in the click area's own twips.
QRect celdaEnZona(const ZafrenaDePrueba& z, int columna, int fila) {
  const plataforma::LabelTransparente* zona = z.zona(QStringLiteral("Trans"));
  return QRect(cellLeft(columna) - zona->Left(), cellTop(fila) - zona->Top(), 492, 492);
}

// The mark is round every cell of the column and touches no cell of another.
::testing::AssertionResult marcaEn(const ZafrenaDePrueba& z, int columna) {
  const std::optional<QRect> marca = z.zona(QStringLiteral("Trans"))->Marca();
  if (!marca) return ::testing::AssertionFailure() << "no mark";
  for (int c = 1; c <= 7; ++c) {
    for (int f = 1; f <= 6; ++f) {
      const QRect celda = celdaEnZona(z, c, f);
      if (c == columna && !marca->contains(celda))
        return ::testing::AssertionFailure() << "the cell " << c << "," << f << " lies outside the mark";
      if (c != columna && marca->intersects(celda))
        return ::testing::AssertionFailure() << "the mark covers the cell " << c << "," << f;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

// Yours, theirs, and nothing without a game, for either colour; the label says what the
// board's description starts with, and the mark has the colour that moves.
TEST(TurnoALaVista, SigueLaPartidaComoLaDescripcionDelTablero) {
  const struct {
    const char* paso;   // "A": this side chooses yellow; "c4" a click over column 4; else received
    const char* texto;  // what the label says
    const char* color;  // the mark's colour; "" hidden
  } kPasos[] = {
      {"", "", ""},
      {"A", "Te toca mover", "a"},
      {"c4", "Le toca al adversario", "r"},
      {"42", "Te toca mover", "a"},
      {"Pierdes", "", ""},
      // The other colour: yellow moves first.
      {"EAmarillas", "Le toca al adversario", "a"},
      {"EAmistoso", "Le toca al adversario", "a"},
      {"31", "Te toca mover", "r"},
      {"c3", "Le toca al adversario", "a"},
      {"RehacerOK", "", ""},
  };
  Ventana v;
  const plataforma::Label* turno = v->etiqueta(QStringLiteral("lblTurno"));
  QWidget* tablero = v->zona(QStringLiteral("Trans"))->widget();
  for (const auto& p : kPasos) {
    SCOPED_TRACE(p.paso);
    const QString paso = QString::fromLatin1(p.paso);
    if (paso == QLatin1String("A")) v.elegir(QStringLiteral("A"), QStringLiteral("A"));
    else if (paso.startsWith(QLatin1Char('c'))) v.pulsar(paso.mid(1).toInt());
    else if (!paso.isEmpty()) v.recibir(paso);
    EXPECT_EQ(turno->Caption(), QString::fromUtf8(p.texto));
    EXPECT_EQ(colorDeLaMarca(v.w()), QString::fromLatin1(p.color));
    const QString descripcion = descripcionDe(tablero);
    if (turno->Caption().isEmpty()) {
      EXPECT_EQ(descripcion, QStringLiteral("No hay ninguna partida en curso."));
    } else {
      EXPECT_TRUE(descripcion.startsWith(turno->Caption() + QLatin1Char('.'))) << descripcion.toStdString();
    }
  }
}

// The mark keeps the colour of the turn when the skin changes under it.
TEST(TurnoALaVista, LaMarcaTomaLaApariencia) {
  Ventana v;
  v.elegir(QStringLiteral("A"), QStringLiteral("A"));
  v->menu(QStringLiteral("mnuSDefecto"), 1)->click();
  EXPECT_EQ(colorDeLaMarca(v.w()), kYellow);
  v->menu(QStringLiteral("mnuSDefecto"), 0)->click();
  EXPECT_EQ(colorDeLaMarca(v.w()), kYellow);
}

// With the board focused the arrows, Home and End move the mark from column to column, the
// pointer moves the same mark, and Enter drops into the marked column.
TEST(MarcaDeColumna, SigueALasFlechasYAlPunteroEIntroEchaAhi) {
  Ventana v;
  v->show();
  v->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v.w()));
  empezar(v, modelo::Ficha::Amarilla, false);
  plataforma::LabelTransparente* zona = v->zona(QStringLiteral("Trans"));
  QWidget* tablero = zona->widget();
  tablero->setFocus();
  ASSERT_TRUE(tablero->hasFocus());
  // No column chosen yet: nothing marked.
  EXPECT_FALSE(zona->Marca().has_value());
  EXPECT_FALSE(zona->marcaVisible());

  const struct {
    Qt::Key tecla;
    int columna;
  } kTeclas[] = {{Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_End, 7}, {Qt::Key_Left, 6},
                 {Qt::Key_Home, 1},  {Qt::Key_Left, 1},  {Qt::Key_Right, 2}, {Qt::Key_Right, 3}};
  std::optional<QRect> enLaTres;
  for (const auto& k : kTeclas) {
    SCOPED_TRACE(QKeySequence(k.tecla).toString().toStdString());
    QTest::keyClick(tablero, k.tecla);
    EXPECT_TRUE(marcaEn(v.w(), k.columna));
    EXPECT_TRUE(zona->marcaVisible());
    if (k.columna == 3) enLaTres = zona->Marca();
  }
  // The pointer over column 5 moves it there, and back over column 3 to where the keys put it.
  zona->area()->moved(cellCentreX(5), 2000);
  EXPECT_TRUE(marcaEn(v.w(), 5));
  zona->area()->moved(cellCentreX(3), 2000);
  EXPECT_EQ(zona->Marca(), enLaTres);
  QTest::keyClick(tablero, Qt::Key_Right);
  QTest::keyClick(tablero, Qt::Key_Return);
  EXPECT_EQ(v.red.textos(), QStringList{"41"});

  // On the opponent's turn the keys still move it, and a new game takes it away.
  QTest::keyClick(tablero, Qt::Key_Left);
  EXPECT_TRUE(marcaEn(v.w(), 3));
  EXPECT_TRUE(zona->marcaVisible());
  v.recibir(QStringLiteral("RehacerOK"));
  EXPECT_FALSE(zona->Marca().has_value());
  EXPECT_FALSE(zona->marcaVisible());
}
