// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys a desktop player expects: in every dialog Enter presses the default button from any
// control and Escape cancels or closes; in every menu each item has an access key of its own.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <functional>
#include <map>
#include <utility>

#include "Acceso.h"
#include "ModeloDobles.h"
#include "VentanaDePrueba.h"
#include "vista/dialogos/IP.h"
#include "vista/dialogos/Informacion.h"
#include "vista/dialogos/Nuevo.h"
#include "vista/dialogos/Ordenador.h"
#include "vista/dialogos/TablaC.h"

using namespace testing_support;

namespace {

// A window over a recording transport, connected as the host or not connected at all.
struct Juego {
  explicit Juego(bool conectada) {
    if (conectada) alojarCon(Acceso::sesion(*g.w), red);
  }
  TransporteGrabado red;
  VentanaDeJuego g{true, true, &red};
};

plataforma::Form* porMenu(Juego& j, const char* menu, const char* dialogo) {
  j.g->menu(QString::fromLatin1(menu))->click();
  return j.g->dialogo(QString::fromLatin1(dialogo));
}

template <typename D, typename Dueno>
plataforma::Form* mostrado(Dueno&& dueno) {
  auto* d = new D(std::forward<Dueno>(dueno));
  d->Form_Load();
  d->Show();
  return d;
}

struct Caso {
  const char* nombre;
  bool conectada;
  std::function<plataforma::Form*(Juego&)> abrir;
  // The control with the focus, after the choice the player made there.
  const char* foco;
  std::function<void(plataforma::Form&)> elegir;
  Qt::Key tecla;
  // What the default button does, seen in the game; none for a dialog with one button.
  std::function<bool(Juego&)> aceptado;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

const auto kNuevo = [](Juego& j) { return porMenu(j, "mnuNJuego", "Nuevo"); };
const auto kRojas = [](plataforma::Form& d) { static_cast<vista::dialogos::Nuevo&>(d).ERojas->setValue(true); };
const auto kNuevoAceptado = [](Juego& j) {
  const modelo::Partida& p = j.g->sesion().partida();
  return p.aceptacionPendiente() && p.colorElegido() == modelo::Ficha::Roja;
};
const auto kConectar = [](Juego& j) { return porMenu(j, "mnuChost", "TablaC"); };
const auto kDireccion = [](plataforma::Form& d) {
  static_cast<vista::dialogos::TablaC&>(d).Ip->setText(QStringLiteral("10.0.0.1"));
};
const auto kConectado = [](Juego& j) { return j.red.conexiones == QStringList{"10.0.0.1"}; };
const auto kOrdenador = [](Juego& j) { return porMenu(j, "mnuOrdenador", "Ordenador"); };
const auto kNivel5 = [](plataforma::Form& d) { static_cast<vista::dialogos::Ordenador&>(d).Nivel[4]->setValue(true); };
const auto kRivalEmpezado = [](Juego& j) { return !j.g.h.shell.children.empty(); };
const auto kIP = [](Juego& j) { return mostrado<vista::dialogos::IP>(*j.g.w); };
const auto kAcerca = [](Juego& j) { return porMenu(j, "mnuAcerca", "Acerca"); };
const auto kInformacion = [](Juego& j) { return mostrado<vista::dialogos::Informacion>(j.g.w.get()); };
const auto kNada = [](plataforma::Form&) {};

const Caso kCasos[] = {
    {"NuevoIntroDesdeUnaOpcion", true, kNuevo, "ERojas", kRojas, Qt::Key_Return, kNuevoAceptado},
    {"NuevoIntroDelTecladoNumerico", true, kNuevo, "EReto", kRojas, Qt::Key_Enter, kNuevoAceptado},
    {"NuevoEscape", true, kNuevo, "ERojas", kRojas, Qt::Key_Escape, kNuevoAceptado},
    {"NuevoEscapeSobreAceptar", true, kNuevo, "Command1", kRojas, Qt::Key_Escape, kNuevoAceptado},
    {"ConectarIntro", false, kConectar, "Ip", kDireccion, Qt::Key_Return, kConectado},
    {"ConectarEscape", false, kConectar, "Ip", kDireccion, Qt::Key_Escape, kConectado},
    {"OrdenadorIntro", false, kOrdenador, "Nivel(5)", kNivel5, Qt::Key_Return, kRivalEmpezado},
    {"OrdenadorEscape", false, kOrdenador, "Nivel(5)", kNivel5, Qt::Key_Escape, kRivalEmpezado},
    {"IPIntro", false, kIP, "Text1", kNada, Qt::Key_Return, nullptr},
    {"IPEscape", false, kIP, "Text1", kNada, Qt::Key_Escape, nullptr},
    {"AcercaIntro", false, kAcerca, "Command1", kNada, Qt::Key_Return, nullptr},
    {"AcercaEscape", false, kAcerca, "Command1", kNada, Qt::Key_Escape, nullptr},
    {"InformacionIntro", false, kInformacion, "Command1", kNada, Qt::Key_Return, nullptr},
    {"InformacionEscape", false, kInformacion, "Command1", kNada, Qt::Key_Escape, nullptr},
};

}  // namespace

class TeclasDeDialogo : public ::testing::TestWithParam<Caso> {};

// Enter does what the default button does and Escape what the cancel button (or the close box)
// does; either way the dialog closes.
TEST_P(TeclasDeDialogo, IntroAceptaYEscapeCancela) {
  const Caso& c = GetParam();
  Juego j(c.conectada);
  QPointer<plataforma::Form> dialogo = c.abrir(j);
  ASSERT_NE(dialogo, nullptr);
  ASSERT_TRUE(dialogo->isVisible());
  c.elegir(*dialogo);
  QWidget* foco = dialogo->findChild<QWidget*>(QString::fromLatin1(c.foco));
  ASSERT_NE(foco, nullptr);
  foco->setFocus();
  QTest::keyClick(foco, c.tecla, c.tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
  EXPECT_TRUE(!dialogo || dialogo->isHidden());
  if (c.aceptado) {
    EXPECT_EQ(c.aceptado(j), c.tecla != Qt::Key_Escape);
  }
  EXPECT_TRUE(j.g.h.boxes.shown.empty());
  delete dialogo.data();
}

INSTANTIATE_TEST_SUITE_P(Dialogos, TeclasDeDialogo, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Other keys leave a dialog as it was.
TEST(TeclasDeDialogo, OtraTeclaNoCierra) {
  Juego j(true);
  QPointer<plataforma::Form> dialogo = kNuevo(j);
  ASSERT_NE(dialogo, nullptr);
  QWidget* rojas = dialogo->findChild<QWidget*>(QStringLiteral("ERojas"));
  QTest::keyClick(rojas, Qt::Key_Escape, Qt::ShiftModifier);
  QTest::keyClick(rojas, Qt::Key_A);
  EXPECT_TRUE(dialogo && dialogo->isVisible());
  EXPECT_FALSE(j.g->sesion().partida().aceptacionPendiente());
  delete dialogo.data();
}

namespace {

// The access key of a caption, lower case; none without one.
QChar teclaDeAcceso(const QString& texto) {
  for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
    if (texto[i] != QLatin1Char('&')) continue;
    if (texto[i + 1] != QLatin1Char('&')) return texto[i + 1].toLower();
    ++i;
  }
  return {};
}

// Each item of each menu, and each menu of the bar, has an access key no other item of that menu
// has; every item the menus can show is looked at, hidden or not.
::testing::AssertionResult teclasUnicas(const ZafrenaDePrueba& z) {
  std::vector<std::pair<QString, QList<QAction*>>> menus{{QStringLiteral("menuBar"), z.findChild<QMenuBar*>()->actions()}};
  for (const QMenu* m : z.findChildren<QMenu*>()) menus.emplace_back(m->objectName(), m->actions());
  for (const auto& [menu, acciones] : menus) {
    std::map<QChar, QString> usadas;
    for (const QAction* a : acciones) {
      // An entry with no caption yet shows only once it has one.
      if (a->isSeparator() || (a->text().isEmpty() && !a->isVisible())) continue;
      const QChar tecla = teclaDeAcceso(a->text());
      if (tecla.isNull())
        return ::testing::AssertionFailure() << menu.toStdString() << ": \"" << a->text().toStdString() << "\" has no access key";
      const auto [donde, nueva] = usadas.emplace(tecla, a->text());
      if (!nueva)
        return ::testing::AssertionFailure() << menu.toStdString() << ": \"" << a->text().toStdString() << "\" and \""
                                             << donde->second.toStdString() << "\" share " << QString(tecla).toStdString();
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

// At the start, with the sounds off, and with the player's own skin offered.
TEST(TeclasDeAcceso, UnaPorElementoYDistintaEnCadaMenu) {
  VentanaDeJuego g(true);
  ASSERT_TRUE(g.loaded);
  const struct {
    const char* estado;
    std::function<void()> llegar;
  } kEstados[] = {
      {"al empezar", [] {}},
      {"sin sonido", [&g] { g->menu(QStringLiteral("mnuSonido"))->click(); }},
      {"con la apariencia propia",
       [&g] {
         g.h.dialogs.folders.push_back(g.h.folder() + QStringLiteral("/Apariencias/Cuadrados/"));
         g->menu(QStringLiteral("mnuSCargar"), 0)->click();
       }},
  };
  for (const auto& e : kEstados) {
    SCOPED_TRACE(e.estado);
    e.llegar();
    EXPECT_TRUE(teclasUnicas(*g.w));
  }
  EXPECT_TRUE(g->menu(QStringLiteral("mnuSCargar"), 2)->Visible());
  EXPECT_EQ(g->menu(QStringLiteral("mnuSonido"))->Caption(), QStringLiteral("&Sonido Desactivado"));
}
