// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program against the real computer opponent, from the keyboard, with what a screen
// reader hears (BusAccesible.h): a whole game at level 1 played with the hint's help, the hint's
// marks on the board where its text says; the game reviewed move by move, each move's verdict
// heard as the review's board steps with the arrows, Home and End, the review on the screen and
// closed with Escape and with "Cerrar". Against a raw peer the hint is not in the menu.

#include <gtest/gtest.h>

#include <QRect>
#include <QRegularExpression>
#include <algorithm>
#include <random>

#include "BusAccesible.h"
#include "ContraElRival.h"
#include "InfoProceso.h"

using namespace testing_support;
using rival::Posicion;

namespace {

const QString kNivel = QStringLiteral("^Jugar contra el ordenador$");
const QString kRevisar = QStringLiteral("^Revisar la partida$");
// The first own turns, where the opening book knows the answer.
constexpr int kJugadasConPista = 4;

// A line of the review's list, as its board tells it: number, side, column, verdict.
const QRegularExpression kLinea(QStringLiteral(
    "^(\\d+)\\. (Amarillas|Rojas), columna (\\d): (gana la partida|mantiene la victoria|mantiene el empate|tira la "
    "victoria: ahora es empate|tira la victoria: ahora pierde|tira el empate: ahora pierde|ya estaba perdida, nada la "
    "salvaba|ya estaba perdida, pero adelanta la derrota de la jugada \\d+ a la \\d+|aún no se sabe|en estudio)\\."));

// A window's place on the screen, or the screen itself, as the X server tells them.
QRect geometria(const Xvfb& x, const QString& ventana) {
  QRect r;
  const QString out = x.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), ventana});
  for (const QString& linea : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QString clave = linea.section(QLatin1Char('='), 0, 0);
    const int v = linea.section(QLatin1Char('='), 1).toInt();
    if (clave == QLatin1String("X")) r.moveLeft(v);
    if (clave == QLatin1String("Y")) r.moveTop(v);
    if (clave == QLatin1String("WIDTH")) r.setWidth(v);
    if (clave == QLatin1String("HEIGHT")) r.setHeight(v);
  }
  return r;
}
QRect pantalla(const Xvfb& x) {
  const QStringList t = x.run(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")}).split(QLatin1Char(' '));
  return t.size() == 2 ? QRect(0, 0, t[0].toInt(), t[1].toInt()) : QRect();
}

// The arguments of the computer opponents the game started, and only those: another game's
// opponent on the same machine is none of this test's business.
QStringList rivales(qint64 juego) {
  QStringList v;
  for (const Proceso& p : descendientesQueEjecutan(juego, QStringLiteral("zafrena-rival"))) v << p.argumentos();
  return v;
}

bool blanco(const QColor& c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; }

// The columns a hint's text names; none when it names none.
std::vector<int> columnasDe(const QString& pista) {
  std::vector<int> v;
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("columnas? ([1-7](, [1-7])*)\\.")).match(pista);
  if (m.hasMatch())
    for (const QString& c : m.captured(1).split(QStringLiteral(", "))) v.push_back(c.toInt());
  return v;
}

class RevisarYPista : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(buses.ok()) << buses.problem.toStdString();
    oyente = std::make_unique<Oyente>(buses.usar());
    ASSERT_TRUE(oyente->listo) << "the listener did not start";
    s = std::make_unique<SesionDelContrario>();
    ASSERT_TRUE(s->ready) << s->problem.toStdString();
    // The keys go to the program once its window is heard with the focus.
    s->player->focusMain();
    ASSERT_GE(oyente->foco(QStringLiteral("Nick")), 0) << "the nickname box never had the focus:\n" << oyente->todo();
  }

  JugadorEnPantalla& player() { return *s->player; }
  Shown at(int column, int row) { return shownAt(*s, column, row); }
  void apartarCajas() { testing_support::apartarCajas(*s); }

  // The first line heard from `desde` on that matches.
  int oir(const std::function<bool(const QStringList&)>& cumple, int desde, int timeoutMs = 15000) {
    return oyente->espera(cumple, timeoutMs, desde);
  }
  static std::function<bool(const QStringList&)> descripcion(const std::function<bool(const QString&)>& texto) {
    return [texto](const QStringList& l) { return l.size() >= 4 && l[0] == QLatin1String("descripcion") && texto(l[3]); };
  }

  // The last item of "Opciones" as the keyboard reaches it, heard: Up from the first item.
  QString ultimoDeOpciones() {
    player().focusMain();
    const int desde = oyente->size();
    player().key(QStringLiteral("alt+o"));
    const auto item = [](const QStringList& l) {
      return l.size() >= 3 && l[0] == QLatin1String("foco") && l[1] == QLatin1String("menu item");
    };
    // The menu's first item, not one of an earlier menu heard late.
    const int primero = oir([&](const QStringList& l) { return item(l) && l[2] == QLatin1String("Apariencia"); }, desde);
    if (primero < 0) return QStringLiteral("(no menu item heard)");
    player().key(QStringLiteral("Up"));
    const int ultimo = oir(item, primero + 1);
    player().key(QStringLiteral("Escape"));
    return ultimo < 0 ? QStringLiteral("(nothing heard after Up)") : oyente->lineas[ultimo][2];
  }

  // A menu item chosen from the keyboard: on a busy machine the keys may come before the main
  // window is active (just started, or just after another window closed), so they are sent
  // again until the window the item opens shows. Its id; empty when it never did.
  QString elegir(const QString& menu, const QString& item, const QString& ventana) {
    QString id;
    for (int intento = 0; intento < 3 && id.isEmpty(); ++intento) {
      player().focusMain();
      player().menu(menu, item);
      id = player().waitWindow(ventana, 5000);
    }
    return id;
  }

  // "Opciones > Pista" on the own turn: the hint is heard; the columns it names are marked on
  // the board where the piece would land, and no other; one with nothing to mark comes in a box.
  void pedirPista(const Posicion& p, std::vector<int>& columnas) {
    const int desde = oyente->size();
    int oida = -1;
    // On a busy machine the item's key may be lost after its menu shows: the menu is closed and
    // the item chosen again, which a hint already being worked on ignores.
    for (int intento = 0; intento < 3 && oida < 0; ++intento) {
      if (intento > 0) {
        player().key(QStringLiteral("Escape"));
        player().key(QStringLiteral("Escape"));
      }
      player().focusMain();
      player().menu(QStringLiteral("o"), QStringLiteral("p"));
      oida = oir(descripcion([](const QString& t) { return t.startsWith(QLatin1String("Pista: ")); }), desde, 20000);
    }
    ASSERT_GE(oida, 0) << "no hint heard after " << p.jugadas() << " moves:\n" << oyente->todo();
    const QString texto = oyente->lineas[oida][3];
    columnas = columnasDe(texto);
    if (columnas.empty()) {
      ASSERT_TRUE(player().answer(titles::Box, QStringLiteral("Return"))) << "no box for " << texto.toStdString();
      return;
    }
    for (int k = 1; k <= Posicion::kColumnas; ++k) {
      if (!p.puedeJugar(k)) continue;
      const bool marcada = std::find(columnas.begin(), columnas.end(), k) != columnas.end();
      EXPECT_TRUE(waitFor([&] { return blanco(player().cellColour(k, p.filaLibre(k))) == marcada; }))
          << "column " << k << " after " << p.jugadas() << " moves, " << texto.toStdString();
    }
  }

  Buses buses;
  std::unique_ptr<Oyente> oyente;
  std::unique_ptr<SesionDelContrario> s;
};

}  // namespace

TEST_F(RevisarYPista, AGameAgainstTheComputerWithHintsThenReviewedFromTheKeyboard) {
  // "Conectar > Jugar contra el ordenador", level 1, accepted with Enter.
  const QString nivel = elegir(QStringLiteral("c"), QStringLiteral("j"), kNivel);
  ASSERT_FALSE(nivel.isEmpty()) << "no level dialog";
  player().click(nivel, 120 + 240 + 300, 120 + 300 + 127);  // "1 - Muy fácil"
  player().focus(nivel);
  player().key(QStringLiteral("Return"));
  ASSERT_TRUE(player().waitNoWindow(kNivel));
  const qint64 juego = s->program->pid();
  EXPECT_TRUE(waitFor([&] { return rivales(juego) == QStringList{QStringLiteral("--nivel 1")}; }))
      << rivales(juego).join(QLatin1Char('|')).toStdString();
  // It tries once a second; the ports of the last connection may still be held for a minute.
  ASSERT_TRUE(player().waitTitle(titles::Connected, 90000)) << player().title().toStdString();

  // The game starts by itself, friendly with yellow, the level dialog's own choice: the player
  // moves first.
  player().focusMain();
  ASSERT_TRUE(waitFor([&] { return judge(player().pixel(kMarkX, kMarkY), s->empty) == Shown::Yellow; }, 15000));
  EXPECT_EQ(ultimoDeOpciones(), QStringLiteral("Pista"));

  // In the first own turns the hint is asked for, and the player drops into the first column it
  // marks with Ctrl and its number; later, or with nothing marked, into a column picked at random.
  Posicion p;
  std::vector<int> jugadas;
  std::mt19937 azar(7);
  int marcadas = 0;
  while (!p.ganoElUltimo() && !p.llena()) {
    int c = 0;
    std::vector<int> columnas;
    // The opening book answers at once; later in the game a search may take its time.
    if (p.jugadas() < kJugadasConPista) {
      pedirPista(p, columnas);
      if (HasFatalFailure()) return;
      if (!columnas.empty()) {
        ++marcadas;
        c = columnas.front();
      }
    }
    if (c == 0) {
      std::vector<int> libres;
      for (int k = 1; k <= Posicion::kColumnas; ++k)
        if (p.puedeJugar(k)) libres.push_back(k);
      c = libres[azar() % libres.size()];
    }
    const int fila = p.filaLibre(c);
    player().focusMain();
    player().key(QStringLiteral("ctrl+%1").arg(c));
    ASSERT_TRUE(waitFor([&] {
      apartarCajas();
      return at(c, fila) == Shown::Yellow;
    })) << "Ctrl+" << c << " placed nothing";
    p.jugar(c);
    jugadas.push_back(c);
    // The move takes the marks away.
    for (const int k : columnas) {
      if (k == c) continue;
      EXPECT_TRUE(waitFor([&] { return !blanco(player().cellColour(k, p.filaLibre(k))); })) << k;
    }
    if (p.ganoElUltimo() || p.llena()) break;
    const int r = rivalDrop(*s, p);
    ASSERT_NE(r, 0) << "the rival's move did not show after " << p.jugadas() << " moves";
    p.jugar(r);
    jugadas.push_back(r);
  }
  EXPECT_GT(marcadas, 0) << "no hint marked a column in the whole game";
  ASSERT_TRUE(player().answer(titles::Box, QStringLiteral("Return"))) << "no result box";

  // "Opciones > Revisar la partida": the review's board, with the focus, tells the last move
  // with its verdict once the engine is done.
  const int n = static_cast<int>(jugadas.size());
  player().focusMain();
  int desde = oyente->size();
  player().menu(QStringLiteral("o"), QStringLiteral("v"));
  const QString revision = player().waitWindow(kRevisar);
  ASSERT_FALSE(revision.isEmpty()) << "no review window";
  player().focus(revision);
  const auto linea = [&](int k) {
    return descripcion([&, k](const QString& t) {
      const QRegularExpressionMatch m = kLinea.match(t);
      return m.hasMatch() && m.captured(1).toInt() == k;
    });
  };
  const auto hecha = [&](int k) {
    return [&, k](const QStringList& l) { return linea(k)(l) && !l[3].contains(QStringLiteral(": en estudio.")); };
  };
  int oida = oir(hecha(n), desde, 150000);
  ASSERT_GE(oida, 0) << "the last move was never proven:\n" << oyente->todo();
  // Over the game's window, wholly on the screen.
  const QRect area = pantalla(*s->x);
  EXPECT_TRUE(area.contains(geometria(*s->x, revision)))
      << geometria(*s->x, revision).x() << "," << geometria(*s->x, revision).y() << " "
      << geometria(*s->x, revision).width() << "x" << geometria(*s->x, revision).height();

  // Home: the empty board; then each move with the right arrow, its side, its column and its
  // verdict, and the column it went into read as the main board reads it. The last moves are
  // proven first: an early one may still be in study.
  player().key(QStringLiteral("Home"));
  oida = oir(descripcion([](const QString& t) { return t == QStringLiteral("Tablero vacío."); }), oida + 1);
  ASSERT_GE(oida, 0) << oyente->todo();
  for (int k = 1; k <= n; ++k) {
    SCOPED_TRACE(k);
    player().key(QStringLiteral("Right"));
    oida = oir(linea(k), oida + 1);
    ASSERT_GE(oida, 0) << oyente->todo();
    const QString t = oyente->lineas[oida][3];
    const QRegularExpressionMatch m = kLinea.match(t);
    EXPECT_EQ(m.captured(2), k % 2 == 1 ? QStringLiteral("Amarillas") : QStringLiteral("Rojas")) << t.toStdString();
    EXPECT_EQ(m.captured(3).toInt(), jugadas[k - 1]) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Columna %1,").arg(jugadas[k - 1]))) << t.toStdString();
  }
  // Past the last move nothing moves; Home and End go to either end.
  player().key(QStringLiteral("Home"));
  oida = oir(descripcion([](const QString& t) { return t == QStringLiteral("Tablero vacío."); }), oida + 1);
  ASSERT_GE(oida, 0) << oyente->todo();
  player().key(QStringLiteral("End"));
  oida = oir(linea(n), oida + 1);
  ASSERT_GE(oida, 0) << oyente->todo();
  player().key(QStringLiteral("Left"));
  ASSERT_GE(oir(linea(n - 1), oida + 1), 0) << oyente->todo();

  // Escape closes it; opened again, still reviewing, a click on "Cerrar", in its bottom right
  // corner, does.
  player().key(QStringLiteral("Escape"));
  ASSERT_TRUE(player().waitNoWindow(kRevisar)) << "Escape left the review open";
  const QString otra = elegir(QStringLiteral("o"), QStringLiteral("v"), kRevisar);
  ASSERT_FALSE(otra.isEmpty()) << "no review window the second time";
  const QRect donde = geometria(*s->x, otra);
  player().click(otra, (donde.width() - 40) * 15, (donde.height() - 20) * 15);
  ASSERT_TRUE(player().waitNoWindow(kRevisar)) << "\"Cerrar\" left the review open";

  // The computer's connection ends; a person on a raw peer is not offered the hint.
  ASSERT_FALSE(elegir(QStringLiteral("c"), QStringLiteral("d"), titles::Box).isEmpty())
      << "no confirmation for leaving a connection";
  ASSERT_TRUE(player().answer(titles::Box, QStringLiteral("alt+s"))) << "no confirmation for leaving a connection";
  ASSERT_TRUE(waitFor([&] { return rivales(juego).isEmpty(); }, 20000)) << "the rival outlived its connection";
  ASSERT_TRUE(s->hostAndGreet());
  ASSERT_TRUE(s->programPlaysYellow(false));
  const QString ultimo = ultimoDeOpciones();
  EXPECT_NE(ultimo, QStringLiteral("Pista"));
  EXPECT_FALSE(ultimo.startsWith(QLatin1Char('('))) << ultimo.toStdString();
}
