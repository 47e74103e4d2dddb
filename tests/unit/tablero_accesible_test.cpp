// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game without a mouse and with a screen reader: Ctrl+1 to Ctrl+7 drop a piece as a click
// over that column does, every control of every window has a Spanish name a person understands,
// and the board's description follows the game, told to assistive technology once per change.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QActionGroup>
#include <QKeySequence>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include "JuegoEnTablero.h"
#include "vista/dialogos/Acerca.h"
#include "vista/dialogos/Informacion.h"
#include "vista/dialogos/IP.h"
#include "vista/dialogos/Nuevo.h"
#include "vista/dialogos/TablaC.h"
#include "plataforma/ZonaDeClic.h"

using namespace testing_support;

namespace {

QString nombreDe(QObject* o) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
  return i ? i->text(QAccessible::Name) : QString();
}

QString descripcionDe(QObject* o) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
  return i ? i->text(QAccessible::Description) : QString();
}

QWidget* control(const QWidget& ventana, const char* nombre) {
  return ventana.findChild<QWidget*>(QString::fromLatin1(nombre));
}

// The window shown and active, as the player has it: its shortcuts answer keys.
void activar(QWidget& w) {
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Ctrl and a digit, pressed where the keyboard focus is, through Qt's shortcuts.
void ctrl(QWidget* donde, int columna) {
  QTest::keyClick(donde, Qt::Key(Qt::Key_0 + columna), Qt::ControlModifier);
}

// The controls a window made: named widgets other than Qt's own parts, the menus and the
// container under the menu bar.
std::vector<QWidget*> controlesDe(const QWidget& ventana) {
  std::vector<QWidget*> v;
  for (QWidget* w : ventana.findChildren<QWidget*>()) {
    const QString n = w->objectName();
    if (n.isEmpty() || n.startsWith(QLatin1String("qt_")) || n == QLatin1String("client")) continue;
    if (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w)) continue;
    v.push_back(w);
  }
  return v;
}

::testing::AssertionResult nombresHablados(const QWidget& ventana) {
  const std::vector<QWidget*> controles = controlesDe(ventana);
  if (controles.size() < 3) return ::testing::AssertionFailure() << "only " << controles.size() << " controls";
  for (QWidget* w : controles) {
    const QString n = nombreDe(w);
    if (n.trimmed().isEmpty() || n == w->objectName())
      return ::testing::AssertionFailure() << w->objectName().toStdString() << " says \"" << n.toStdString() << "\"";
  }
  // The window says its caption.
  if (nombreDe(const_cast<QWidget*>(&ventana)) != ventana.windowTitle())
    return ::testing::AssertionFailure() << "the window says \"" << nombreDe(const_cast<QWidget*>(&ventana)).toStdString()
                                         << "\"";
  return ::testing::AssertionSuccess();
}

}  // namespace

// ---------------------------------------------------------------- spoken names

TEST(NombresHablados, CadaControlDeLaVentanaPrincipalDiceQueEs) {
  VentanaDeJuego g(true);
  ASSERT_TRUE(g.loaded);
  EXPECT_TRUE(nombresHablados(*g.w));
  const struct {
    const char* control;
    const char* nombre;
  } kNombres[] = {
      {"Trans", "Tablero"},
      {"NChat", "Nick"},
      {"LChat", "Conversación"},
      {"Chat", "Mensaje"},
      {"BChat", "Borrar Chat"},
      {"Ranking", "Tu Ranking"},
      {"Frame3", "Ranking del adversario"},
      {"FChat", "Ventana de Chat"},
      {"Label1", "Nick"},
      {"Labe(1)", "Numero de partidas jugadas"},
      {"FA", "Juegas con las amarillas"},
      // A figure says what it counts, then the number; a blank one only what it counts.
      {"Ganadas2", "Tus partidas ganadas: 0"},
      {"Ganadas3", "Partidas que ha ganado el adversario"},
      {"Partida", "Tipo de partida"},
  };
  for (const auto& k : kNombres) {
    QWidget* w = control(*g.w, k.control);
    ASSERT_NE(w, nullptr) << k.control;
    EXPECT_EQ(nombreDe(w), QString::fromUtf8(k.nombre)) << k.control;
  }
  // Every menu and item says its caption, without the access-key mark.
  QAccessibleInterface* barra = QAccessible::queryAccessibleInterface(g.w->findChild<QMenuBar*>());
  ASSERT_NE(barra, nullptr);
  QStringList menus;
  for (int i = 0; i < barra->childCount(); ++i) menus << barra->child(i)->text(QAccessible::Name);
  EXPECT_EQ(menus, (QStringList{"Archivo", "Conectar", "Opciones", "Ayuda"}));
  for (QMenu* m : g.w->findChildren<QMenu*>()) {
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(m);
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < menu->childCount(); ++i) {
      QAccessibleInterface* item = menu->child(i);
      if (item->role() == QAccessible::Separator) continue;
      const QString n = item->text(QAccessible::Name);
      EXPECT_FALSE(n.startsWith(QLatin1String("mnu"))) << n.toStdString();
      if (!item->state().invisible) {
        EXPECT_FALSE(n.isEmpty()) << m->objectName().toStdString() << " item " << i;
      }
    }
  }
}

TEST(NombresHablados, LasCifrasSeDicenConSuValor) {
  VentanaDeJuego g(true);
  Acceso::sesion(*g.w).cargarRanking({7, 3, 2, 2});
  EXPECT_EQ(nombreDe(control(*g.w, "Partidas2")), QStringLiteral("Tus partidas jugadas: 7"));
  EXPECT_EQ(nombreDe(control(*g.w, "Empatadas2")), QStringLiteral("Tus empates: 2"));
  Acceso::sesion(*g.w).recibir(QStringLiteral("R12/5/6/1"), modelo::Lado::Servidor);
  EXPECT_EQ(nombreDe(control(*g.w, "Perdidas3")), QStringLiteral("Partidas que ha perdido el adversario: 6"));
}

TEST(NombresHablados, CadaControlDeLosDialogosDiceQueEs) {
  VentanaDeJuego g(true);
  vista::dialogos::TablaC tablaC(*g.w);
  vista::dialogos::IP ip(*g.w);
  vista::dialogos::Nuevo nuevo(*g.w);
  vista::dialogos::Acerca acerca(*g.w);
  vista::dialogos::Informacion informacion(g.w.get());
  for (const QWidget* d : std::initializer_list<const QWidget*>{&tablaC, &ip, &nuevo, &acerca, &informacion}) {
    SCOPED_TRACE(d->objectName().toStdString());
    EXPECT_TRUE(nombresHablados(*d));
  }
  const struct {
    const QWidget& ventana;
    const char* control;
    const char* nombre;
  } kNombres[] = {
      {tablaC, "Ip", "Dirección IP"},         {tablaC, "Label1", "Dirección IP"},
      {tablaC, "Command1", "Conectar"},       {tablaC, "Command2", "Cancelar"},
      {ip, "Text1", "Tu dirección IP"},       {ip, "Command1", "Aceptar"},
      {nuevo, "Frame1", "Fichas"},            {nuevo, "EAmarillas", "Amarillas"},
      {nuevo, "EReto", "Reto"},               {nuevo, "Command1", "Aceptar"},
      {nuevo, "Command2", "Cancelar"},        {acerca, "Image1", "Dibujo de Zafrena"},
      {acerca, "Command1", "Aceptar"},        {informacion, "Label1", "Aviso"},
      {informacion, "Command1", "Aceptar"},
  };
  for (const auto& k : kNombres) {
    QWidget* w = control(k.ventana, k.control);
    ASSERT_NE(w, nullptr) << k.control;
    EXPECT_EQ(nombreDe(w), QString::fromUtf8(k.nombre)) << k.ventana.objectName().toStdString() << " " << k.control;
  }
  // The address box says it also lists the games found on the local network.
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(control(tablaC, "Ip"))
                  ->text(QAccessible::Description)
                  .contains(QStringLiteral("partidas que esperan en la red local")));
  informacion.setAviso(QStringLiteral("No mandes mas de 2 mensajes"));
  EXPECT_EQ(nombreDe(control(informacion, "Label1")), QStringLiteral("Aviso: No mandes mas de 2 mensajes"));
}

// ---------------------------------------------------------------- the board's description

namespace {

const QString kSinPartida = QStringLiteral("No hay ninguna partida en curso.");

// Whose turn, the move that made it so, then the rest of a friendly game played with yellow.
QString estado(const char* turno, const char* noticia, const char* otra) {
  QStringList frases{QString::fromUtf8(turno), QString::fromUtf8(noticia), QStringLiteral("Juegas con las amarillas."),
                     QStringLiteral("Partida amistosa."), QString::fromUtf8(otra)};
  frases.removeAll(QString());
  return frases.join(QLatin1Char(' '));
}

}  // namespace

// Moves of both sides, a take-back, a refused key and a lost game: after each, the board says
// the new state through the accessibility interface, told once.
TEST(DescripcionDelTablero, SigueLaPartidaYSeAnunciaUnaVezPorCambio) {
  Ventana v;
  activar(v.w());
  QWidget* tablero = control(v.w(), "Trans");
  const auto& dichas = v.g.h.accessibility.described;
  EXPECT_EQ(descripcionDe(tablero), kSinPartida);
  ASSERT_FALSE(dichas.empty());
  EXPECT_EQ(dichas.back().control, QStringLiteral("Trans"));
  v.elegir(QStringLiteral("A"), QStringLiteral("A"));
  v.red.olvidar();

  const struct {
    const char* paso;     // "c4": Ctrl+4 on the board; anything else is received
    QStringList dichos;  // what is told, in order, the last one staying as the description; none: as it was
  } kPasos[] = {
      {"c4", {estado("Le toca al adversario.", "Tu última jugada: columna 4, fila 1.", "")}},
      // Not this side's turn: nothing happens, nothing is told.
      {"c5", {}},
      {"42", {estado("Te toca mover.", "Última jugada del adversario: columna 4, fila 2.", "Tu última jugada: columna 4, fila 1.")}},
      {"c4", {estado("Le toca al adversario.", "Tu última jugada: columna 4, fila 3.", "Última jugada del adversario: columna 4, fila 2.")}},
      // What happened, then the board it left.
      {"AnularOK",
       {QStringLiteral("Tu última jugada se ha anulado."),
        estado("Te toca mover.", "Última jugada del adversario: columna 4, fila 2.", "Tu última jugada: columna 4, fila 1.")}},
      {"Pierdes", {QStringLiteral("Ha ganado el adversario."), kSinPartida}},
  };
  for (const auto& p : kPasos) {
    SCOPED_TRACE(p.paso);
    const QString antes = descripcionDe(tablero);
    const std::size_t contadas = dichas.size();
    const QString paso = QString::fromLatin1(p.paso);
    if (paso.startsWith(QLatin1Char('c'))) ctrl(control(v.w(), "Chat"), paso.mid(1).toInt());
    else v.recibir(paso);
    if (p.dichos.isEmpty()) {
      EXPECT_EQ(descripcionDe(tablero), antes);
      EXPECT_EQ(dichas.size(), contadas);
      continue;
    }
    EXPECT_EQ(descripcionDe(tablero), p.dichos.last());
    ASSERT_EQ(dichas.size(), contadas + p.dichos.size()) << "told " << dichas.size() - contadas << " times";
    for (qsizetype i = 0; i < p.dichos.size(); ++i) {
      EXPECT_EQ(dichas[contadas + i].control, QStringLiteral("Trans"));
      EXPECT_EQ(dichas[contadas + i].text, p.dichos[i]);
    }
  }
  // The two own moves went out; the refused key sent nothing.
  EXPECT_EQ(v.red.textos(), (QStringList{"41", "43"}));
}

// ---------------------------------------------------------------- keyboard play

namespace {

struct Jugada {
  const char* name;
  bool empezada;      // a friendly game set up, this side yellow
  const char* guion;  // then: "c4" an own click over column 4, any other text received
  int columna;
};

void PrintTo(const Jugada& j, std::ostream* os) { *os << j.name; }

const Jugada kJugadas[] = {
    {"PrimeraJugada", true, "", 4},
    {"EncimaDeOtra", true, "c3 32 c2 22", 3},
    {"LaQueGana", true, "c1 21 c1 22 c1 23", 1},
    {"ColumnaLlena", true, "c6 62 c6 64 c6 66", 6},
    {"TurnoDelAdversario", true, "c5", 2},
    {"SinPartida", false, "", 7},
    {"TrasElEmpate", true, "c1 12 Empate", 1},
};

// What one side shows and sends after the move.
struct Resultado {
  QStringList enviado;
  std::vector<QString> sonidos;
  std::vector<QString> cajas;
  TableroMostrado tablero;
  QString descripcion;
};

Resultado resultado(Ventana& v) {
  // Each window has a program folder of its own: the sounds by their file names.
  std::vector<QString> sonidos;
  for (const QString& s : v.g.h.sound.played) sonidos.push_back(QFileInfo(s).fileName());
  return {v.red.textos(), sonidos, v.g.h.boxes.texts(), viewOf(v.w()), descripcionDe(control(v.w(), "Trans"))};
}

// A click over column c, the pointer brought there first (a disabled board takes neither).
void clic(Zafrena& z, int c) {
  auto* tablero = z.findChild<plataforma::ZonaDeClic*>(QStringLiteral("Trans"));
  ASSERT_NE(tablero, nullptr);
  tablero->moved(cellLeft(c) + 246, 2000);
  tablero->clicked();
}

void preparar(Ventana& v, const Jugada& j) {
  activar(v.w());
  if (j.empezada) empezar(v, modelo::Ficha::Amarilla, false);
  seguir(v, j.guion);
  v.g.h.sound.played.clear();
  v.g.h.boxes.clear();
}

}  // namespace

class Teclado : public ::testing::TestWithParam<Jugada> {};

// The same game twice: one side clicks over the column, the other presses Ctrl and its digit
// with the keyboard focus in the chat box. Both send, sound, ask and show the same.
TEST_P(Teclado, CtrlYLaColumnaHaceLoQueUnClic) {
  const Jugada& j = GetParam();
  Ventana raton, teclado;
  preparar(raton, j);
  clic(raton.w(), j.columna);
  const Resultado conRaton = resultado(raton);

  preparar(teclado, j);
  QWidget* chat = control(teclado.w(), "Chat");
  chat->setFocus();
  ctrl(chat, j.columna);
  const Resultado conTeclado = resultado(teclado);

  EXPECT_EQ(conTeclado.enviado, conRaton.enviado);
  EXPECT_EQ(conTeclado.sonidos, conRaton.sonidos);
  EXPECT_EQ(conTeclado.cajas, conRaton.cajas);
  EXPECT_TRUE(conTeclado.tablero == conRaton.tablero) << describe(conTeclado.tablero) << "vs\n" << describe(conRaton.tablero);
  EXPECT_EQ(conTeclado.descripcion, conRaton.descripcion);
  // The key was no text for the chat box.
  EXPECT_EQ(static_cast<QPlainTextEdit*>(chat)->toPlainText(), QString());

  // The board with the focus: the column chosen from the left edge, then Enter.
  Ventana enElTablero;
  preparar(enElTablero, j);
  QWidget* tablero = control(enElTablero.w(), "Trans");
  tablero->setFocus();
  ASSERT_TRUE(tablero->hasFocus());
  QTest::keyClick(tablero, Qt::Key_Home);
  for (int c = 1; c < j.columna; ++c) QTest::keyClick(tablero, Qt::Key_Right);
  QTest::keyClick(tablero, Qt::Key_Return);
  const Resultado conTablero = resultado(enElTablero);
  EXPECT_EQ(conTablero.enviado, conRaton.enviado);
  EXPECT_EQ(conTablero.sonidos, conRaton.sonidos);
  EXPECT_EQ(conTablero.cajas, conRaton.cajas);
  EXPECT_TRUE(conTablero.tablero == conRaton.tablero) << describe(conTablero.tablero) << "vs\n" << describe(conRaton.tablero);
  // A drop leaves the board's state told; a key that dropped nothing leaves the column told.
  if (!conRaton.enviado.isEmpty()) {
    EXPECT_EQ(conTablero.descripcion, conRaton.descripcion);
  } else {
    EXPECT_TRUE(conTablero.descripcion.startsWith(QStringLiteral("Columna %1,").arg(j.columna))) << conTablero.descripcion.toStdString();
  }
  // The board keeps the focus, whoever's turn it is now.
  EXPECT_TRUE(tablero->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Jugadas, Teclado, ::testing::ValuesIn(kJugadas),
                         [](const auto& info) { return std::string(info.param.name); });

// What each case does, so that the comparison above compares moves that happen.
TEST(TecladoJuega, LasJugadasDeLaTablaPonenFichaDondeDebenONada) {
  const struct {
    const char* name;
    QStringList enviado;
  } kEsperado[] = {
      {"PrimeraJugada", {"41"}},  {"EncimaDeOtra", {"33"}},     {"LaQueGana", {"14", "Pierdes"}},
      {"ColumnaLlena", {}},       {"TurnoDelAdversario", {}}, {"SinPartida", {}},
      {"TrasElEmpate", {}},
  };
  for (const Jugada& j : kJugadas) {
    SCOPED_TRACE(j.name);
    Ventana v;
    preparar(v, j);
    ctrl(control(v.w(), "Chat"), j.columna);
    for (const auto& e : kEsperado) {
      if (QString::fromLatin1(e.name) == QString::fromLatin1(j.name)) {
        EXPECT_EQ(v.red.textos(), e.enviado);
      }
    }
  }
}

// The chat boxes keep their keys: typed text and Enter go on as before, with a drop in between,
// and the nickname box takes no digit from Ctrl either.
TEST(TecladoJuega, LasCajasDeChatConservanSusTeclas) {
  Ventana v;
  activar(v.w());
  empezar(v, modelo::Ficha::Amarilla, false);
  QWidget* chat = control(v.w(), "Chat");
  chat->setFocus();
  QTest::keyClicks(chat, QStringLiteral("ho"));
  ctrl(chat, 2);
  QTest::keyClicks(chat, QStringLiteral("la"));
  QTest::keyClick(chat, Qt::Key_Return);
  EXPECT_EQ(v.red.textos(), (QStringList{"21", "Chat<Nick>hola"}));
  // Select all and delete still work in the box.
  QTest::keyClicks(chat, QStringLiteral("xyz"));
  QTest::keyClick(chat, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(chat, Qt::Key_Delete);
  EXPECT_EQ(static_cast<QPlainTextEdit*>(chat)->toPlainText(), QString());

  QWidget* nick = control(v.w(), "NChat");
  nick->setFocus();
  v.recibir(QStringLiteral("31"));
  ctrl(nick, 3);
  EXPECT_EQ(static_cast<QLineEdit*>(nick)->text(), QStringLiteral("Nick"));
  EXPECT_EQ(v.sesion().tablero().letra(3, 2), kYellow);
}

// ---------------------------------------------------------------- the board's keys

// With the focus on the board, the arrows, Home and End choose the column as the pointer does and
// tell it; Space drops there; other keys are not the board's.
TEST(TableroConFoco, LasFlechasEligenLaColumnaYLaDicen) {
  Ventana v;
  activar(v.w());
  empezar(v, modelo::Ficha::Amarilla, false);
  seguir(v, "c3 32");
  v.red.olvidar();
  auto* tablero = static_cast<plataforma::ZonaDeClic*>(control(v.w(), "Trans"));
  tablero->setFocus();
  const struct {
    Qt::Key tecla;
    const char* dicho;
  } kTeclas[] = {
      {Qt::Key_Home, "Columna 1, vacía."},
      {Qt::Key_Left, "Columna 1, vacía."},  // the edge holds
      {Qt::Key_End, "Columna 7, vacía."},
      {Qt::Key_Left, "Columna 6, vacía."},
      {Qt::Key_Right, "Columna 7, vacía."},
      {Qt::Key_Right, "Columna 7, vacía."},
      {Qt::Key_Home, "Columna 1, vacía."},
      {Qt::Key_Right, "Columna 2, vacía."},
      {Qt::Key_Right, "Columna 3, 2 fichas, desde abajo: amarilla, roja."},
  };
  for (const auto& k : kTeclas) {
    SCOPED_TRACE(QKeySequence(k.tecla).toString().toStdString());
    QTest::keyClick(tablero, k.tecla);
    EXPECT_EQ(descripcionDe(tablero), QString::fromUtf8(k.dicho));
  }
  EXPECT_EQ(v.red.textos(), QStringList());
  QTest::keyClick(tablero, Qt::Key_Space);
  EXPECT_EQ(v.red.textos(), QStringList{"33"});
  // Keys the board does not use go on to the window, as on any control.
  bool tomada = tablero->keyPressed(Qt::Key_X);
  EXPECT_FALSE(tomada);
}

// Tab and Shift+Tab go round every control that takes the focus, from the nickname box on, and
// neither chat box takes a tab character.
TEST(TableroConFoco, TabRecorreLaVentanaSinQuedarseEnLasCajas) {
  Ventana v;
  activar(v.w());
  QWidget* nick = control(v.w(), "NChat");
  nick->setFocus();
  const char* kOrden[] = {"BChat", "LChat", "Chat", "Trans", "NChat"};
  for (const char* siguiente : kOrden) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(siguiente));
  }
  for (const char* anterior : {"Trans", "Chat"}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(anterior));
  }
  EXPECT_EQ(static_cast<QLineEdit*>(nick)->text(), QStringLiteral("Nick"));
  EXPECT_EQ(static_cast<QPlainTextEdit*>(control(v.w(), "Chat"))->toPlainText(), QString());
}

// ---------------------------------------------------------------- roles

// What a screen reader is told each window and control is.
TEST(Roles, VentanasDialogosTableroYMenus) {
  VentanaDeJuego g(true);
  activar(*g.w);
  vista::dialogos::Nuevo nuevo(*g.w);
  vista::dialogos::Acerca acerca(*g.w);
  auto rol = [](QObject* o) { return QAccessible::queryAccessibleInterface(o)->role(); };
  EXPECT_EQ(rol(g.w.get()), QAccessible::Window);
  EXPECT_EQ(rol(&nuevo), QAccessible::Dialog);
  EXPECT_EQ(rol(&acerca), QAccessible::Dialog);

  QWidget* tablero = control(*g.w, "Trans");
  QAccessibleInterface* t = QAccessible::queryAccessibleInterface(tablero);
  EXPECT_EQ(t->role(), QAccessible::Canvas);
  EXPECT_EQ(t->text(QAccessible::Name), QStringLiteral("Tablero"));
  EXPECT_TRUE(t->state().focusable);
  for (const char* tecla : {"Flechas", "Intro", "Espacio", "Inicio", "Fin", "1 al 7"})
    EXPECT_TRUE(t->text(QAccessible::Help).contains(QString::fromUtf8(tecla))) << tecla;

  // The pointer's figures under the frames, the ranking's bare captions, and the board's picture
  // and pieces, which the canvas reads, are not shown.
  for (const char* oculto : {"Vertical", "Orizontal", "Labe(0)", "Label2(0)", "Label3(1)", "Label4(1)", "Tablero", "Pieza(1)",
                             "Pieza(42)"})
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(control(*g.w, oculto))->state().invisible) << oculto;
  for (const char* visible : {"Ganadas2", "NChat", "BChat"})
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(control(*g.w, visible))->state().invisible) << visible;

  // Options are checkable ticked or not; the skins are one exclusive group.
  QAction* sonido = g.w->findChild<QAction*>(QStringLiteral("mnuSonido"));
  ASSERT_NE(sonido, nullptr);
  EXPECT_TRUE(sonido->isCheckable());
  QActionGroup* grupo = nullptr;
  for (const char* piel : {"mnuSDefecto(0)", "mnuSDefecto(1)", "mnuSDefecto(2)", "mnuSCargar(2)"}) {
    QAction* a = g.w->findChild<QAction*>(QString::fromLatin1(piel));
    ASSERT_NE(a, nullptr) << piel;
    EXPECT_TRUE(a->isCheckable()) << piel;
    ASSERT_NE(a->actionGroup(), nullptr) << piel;
    if (!grupo) grupo = a->actionGroup();
    EXPECT_EQ(a->actionGroup(), grupo) << piel;
  }
  EXPECT_TRUE(grupo->isExclusive());
  // Choosing a skin ticks it alone.
  g.w->findChild<QAction*>(QStringLiteral("mnuSDefecto(1)"))->trigger();
  EXPECT_EQ(grupo->checkedAction()->objectName(), QStringLiteral("mnuSDefecto(1)"));
  EXPECT_FALSE(g.w->findChild<QAction*>(QStringLiteral("mnuSDefecto(0)"))->isChecked());
}
