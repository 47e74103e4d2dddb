// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "vista/Apariencia.h"

namespace vista {

using plataforma::MenuItem;

namespace {

// Builds the menu bar, hands each click to the session or to Ordenes, and keeps the items in step
// with the program's state. The constructor creates the items in the order they appear and then
// ties each one to its handler. Some handlers ask the session first and go on only if it agrees.
// The mostrar methods work the other way: they read the session, the preferences or the router
// switch and set ticks, captions and what is enabled or visible.
std::unique_ptr<MenuItem> item(QMenu* menu, const char* name, const QString& text) {
  QAction* a = menu->addAction(text);
  a->setObjectName(QString::fromLatin1(name));
  return std::make_unique<MenuItem>(a);
}

void separator(QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(QString::fromLatin1(name)); }

}  // namespace

// A null parent puts the menu on the bar itself, otherwise it hangs under the parent. The wrapper
// in `item` holds the menu's own action, the entry that opens it, and the same name goes on both
// objects so that a search by name finds either.
QMenu* Menus::addSubMenu(QMenu* parent, std::unique_ptr<MenuItem>& item, const QString& name, const QString& text) {
  QMenu* m = parent ? parent->addMenu(text) : m_barra.addMenu(text);
  m->setObjectName(name);
  m->menuAction()->setObjectName(name);
  item = std::make_unique<MenuItem>(m->menuAction());
  return m;
}

// Ticks, captions and enabled states set here are only the starting ones, and hold until the
// matching mostrar method is called. The letter after "&" is the item's keyboard mnemonic and is
// different for each item within a menu; a new item needs a free one.
Menus::Menus(QMenuBar& barra, modelo::Sesion& sesion, Ordenes& ordenes)
    : m_barra(barra), m_sesion(sesion), m_ordenes(ordenes) {
  QMenu* archivo = addSubMenu(nullptr, mnuArchivo, QStringLiteral("mnuArchivo"), QStringLiteral("&Archivo"));
  mnuGuardar = item(archivo, "mnuGuardar", QStringLiteral("&Guardar Chat como "));
  separator(archivo, "mnuRalla1");
  mnuRanking = item(archivo, "mnuRanking", QStringLiteral("&Poner Ranking a 0"));
  separator(archivo, "mnuRallla2");
  mnuSalir = item(archivo, "mnuSalir", QStringLiteral("&Salir"));

  QMenu* conectar = addSubMenu(nullptr, mnuConectar, QStringLiteral("mnuConectar"), QStringLiteral("&Conectar"));
  mnuNJuego = item(conectar, "mnuNJuego", QStringLiteral("&Nuevo juego"));
  separator(conectar, "mnuRalla3");
  mnuEhost = item(conectar, "mnuEhost", QStringLiteral("&Esperar el Host"));
  mnuChost = item(conectar, "mnuChost", QStringLiteral("Conectar al &Host"));
  separator(conectar, "mnuRalla4");
  mnuRehacer = item(conectar, "mnuRehacer", QStringLiteral("&Rehacer"));
  separator(conectar, "mnuRalla5");
  mnuDesconectar = item(conectar, "mnuDesconectar", QStringLiteral("&Desconectar"));
  // After the others, so that each of them keeps its place.
  separator(conectar, "mnuRalla11");
  mnuOrdenador = item(conectar, "mnuOrdenador", QStringLiteral("&Jugar contra el ordenador"));
  separator(conectar, "mnuRalla12");
  mnuPuerto = item(conectar, "mnuPuerto", QStringLiteral("Abrir el &puerto en el router"));
  mnuPuerto->makeCheckable();
  mnuPuerto->setChecked(true);

  QMenu* opciones = addSubMenu(nullptr, mnuOpciones, QStringLiteral("mnuOpciones"), QStringLiteral("&Opciones"));
  QMenu* skins = addSubMenu(opciones, mnuSkins, QStringLiteral("mnuSkins"), QStringLiteral("&Apariencia"));
  mnuSDefecto[0] = item(skins, "mnuSDefecto(0)", QStringLiteral("&Por defecto"));
  mnuSDefecto[1] = item(skins, "mnuSDefecto(1)", QStringLiteral("&Cuadrados"));
  mnuSDefecto[2] = item(skins, "mnuSDefecto(2)", QStringLiteral("&Defecto - X"));
  mnuSDefecto[0]->setChecked(true);
  separator(skins, "mnuRalla9");
  // The mnemonic is the "a" because "&Cuadrados" already has the C in this menu.
  mnuSCargar[0] = item(skins, "mnuSCargar(0)", QStringLiteral("C&argar"));
  // Index 1 is a separator line that shows with the user's entry.
  QAction* sep = skins->addSeparator();
  // Built without the separator helper, which gives back no action: this line has to be wrapped so
  // that it can be shown and hidden later.
  sep->setObjectName(QStringLiteral("mnuSCargar(1)"));
  mnuSCargar[1] = std::make_unique<MenuItem>(sep);
  mnuSCargar[1]->setCaption(QStringLiteral("-"));
  mnuSCargar[1]->setVisible(false);
  // Has no text yet; mostrarApariencia gives it a caption before showing it, so the blank entry
  // stays out of sight.
  mnuSCargar[2] = item(skins, "mnuSCargar(2)", QString());
  mnuSCargar[2]->setVisible(false);
  separator(opciones, "mnuRalla8");
  mnuIP = item(opciones, "mnuIP", QStringLiteral("Obtener mi &IP"));
  separator(opciones, "mnuRalla6(2)");
  mnuRecargar = item(opciones, "mnuRecargar", QStringLiteral("Recargar '&LAG'"));
  mnuRecargar->setEnabled(false);
  mnuAJugada = item(opciones, "mnuAJugada", QStringLiteral("A&nular jugada"));
  mnuAJugada->setEnabled(false);
  separator(opciones, "mnuRalla10");
  mnuSonido = item(opciones, "mnuSonido", QStringLiteral("&Sonido Activado"));
  mnuSonido->makeCheckable();
  mnuSonido->setChecked(true);
  // Last, so that every item before it keeps its place.
  separator(opciones, "mnuRalla13");
  mnuRevisar = item(opciones, "mnuRevisar", QStringLiteral("Re&visar la partida"));
  // Nothing to look at until a game has ended; mostrarPartida enables it then.
  mnuRevisar->setEnabled(false);
  mnuPista = item(opciones, "mnuPista", QStringLiteral("&Pista"));
  mnuPista->setVisible(false);
  // One skin at a time: a screen reader hears the skins as one group of options.
  plataforma::agrupar({mnuSDefecto[0].get(), mnuSDefecto[1].get(), mnuSDefecto[2].get(), mnuSCargar[2].get()}, skins);

  QMenu* ayuda = addSubMenu(nullptr, mnuAyuda, QStringLiteral("mnuAyuda"), QStringLiteral("A&yuda"));
  mnuTayuda = item(ayuda, "mnuTayuda", QStringLiteral("&Tema de ayuda"));
  separator(ayuda, "mnuRalla7");
  mnuAcerca = item(ayuda, "mnuAcerca", QStringLiteral("A&cerca de Zafrena"));

  // Has to come last: it writes to every item through its pointer, which is null until the item is
  // made.
  conectarOrdenes();
}

Menus::~Menus() = default;

// The handlers hold `this`, so the object has to stay where it is for as long as an item can be
// clicked.
void Menus::conectarOrdenes() {
  mnuGuardar->onClick = [this] { mnuGuardar_Click(); };
  mnuRanking->onClick = [this] { mnuRanking_Click(); };
  mnuSalir->onClick = [this] { mnuSalir_Click(); };
  mnuNJuego->onClick = [this] { mnuNJuego_Click(); };
  mnuEhost->onClick = [this] { mnuEhost_Click(); };
  mnuChost->onClick = [this] { mnuChost_Click(); };
  mnuRehacer->onClick = [this] { mnuRehacer_Click(); };
  mnuDesconectar->onClick = [this] { mnuDesconectar_Click(); };
  mnuOrdenador->onClick = [this] { mnuOrdenador_Click(); };
  mnuPuerto->onClick = [this] { mnuPuerto_Click(); };
  // Both arrays have three entries, so one loop serves them. `i` is captured by value, so that
  // each handler keeps its own index: "Defecto - X" calls mnuSDefecto_Click(2).
  for (int i = 0; i < 3; ++i) {
    mnuSDefecto[i]->onClick = [this, i] { mnuSDefecto_Click(i); };
    mnuSCargar[i]->onClick = [this, i] { mnuSCargar_Click(i); };
  }
  mnuIP->onClick = [this] { mnuIP_Click(); };
  mnuRecargar->onClick = [this] { mnuRecargar_Click(); };
  mnuAJugada->onClick = [this] { mnuAJugada_Click(); };
  mnuSonido->onClick = [this] { mnuSonido_Click(); };
  mnuRevisar->onClick = [this] { mnuRevisar_Click(); };
  mnuPista->onClick = [this] { mnuPista_Click(); };
  mnuTayuda->onClick = [this] { mnuTayuda_Click(); };
  mnuAcerca->onClick = [this] { mnuAcerca_Click(); };
}

void Menus::mnuGuardar_Click() {
  // Disabled while the connect dialog is open.
  if (!m_sesion.ordenesBloqueadas()) m_ordenes.guardarChat();
}

void Menus::mnuRanking_Click() {
  // Two separate refusals: orders are blocked, or the session does not allow the reset now. Either
  // one ends the click without a message from here.
  if (m_sesion.ordenesBloqueadas() || !m_sesion.puedePonerRankingACero()) return;
  m_ordenes.rankingACero();
}

void Menus::mnuSalir_Click() { m_sesion.salir(); }

void Menus::mnuNJuego_Click() {
  // The session is asked first and its answer decides: when it says no, the window is not opened.
  // mnuChost_Click follows the same order.
  if (m_sesion.abrirNuevo()) m_ordenes.abrirNuevo();
}

void Menus::mnuEhost_Click() { m_sesion.esperar(modelo::Escucha::Red); }

void Menus::mnuChost_Click() {
  if (m_sesion.abrirConectar()) m_ordenes.abrirConectar();
}

void Menus::mnuRehacer_Click() { m_sesion.pedirRehacer(); }

void Menus::mnuDesconectar_Click() { m_sesion.desconectar(); }

void Menus::mnuOrdenador_Click() { m_ordenes.abrirOrdenador(); }

void Menus::mnuPuerto_Click() { m_ordenes.alternarRouter(); }

void Menus::mnuSDefecto_Click(int index) { m_ordenes.elegirApariencia(index); }

// The index is the place in mnuSCargar: 0 is "Cargar" and 2 the user's own skin; 1 is the
// separator, which cannot be clicked.
void Menus::mnuSCargar_Click(int index) { m_ordenes.cargarApariencia(index); }

void Menus::mnuIP_Click() {
  if (m_sesion.hayRed()) m_ordenes.abrirIP();
}

void Menus::mnuRecargar_Click() { m_sesion.pedirLag(); }

void Menus::mnuAJugada_Click() { m_sesion.pedirAnular(); }

void Menus::mnuSonido_Click() { m_ordenes.alternarSonido(); }

void Menus::mnuRevisar_Click() {
  // The same test that enables the item in mostrarPartida, made again at the click, so no review
  // opens on an empty game even if the item has not been refreshed.
  if (!m_sesion.partidaTerminada().empty()) m_ordenes.abrirRevision();
}

void Menus::mnuPista_Click() { m_ordenes.pedirPista(); }

void Menus::mnuTayuda_Click() { m_ordenes.abrirAyuda(); }

void Menus::mnuAcerca_Click() { m_ordenes.abrirAcerca(); }

void Menus::mostrarConexion(const modelo::Sesion& sesion) {
  mnuEhost->setChecked(sesion.esperaMarcada());
  mnuChost->setChecked(sesion.conectarMarcado());
  mnuEhost->setEnabled(!sesion.ordenesBloqueadas());
  // mnuOrdenador_Click makes no check of its own, so in this class only this line keeps the item
  // from being used while the session is not free.
  mnuOrdenador->setEnabled(sesion.libre());
}

void Menus::mostrarPartida(const modelo::Sesion& sesion) {
  const modelo::Partida& p = sesion.partida();
  mnuAJugada->setEnabled(p.anularPermitido());
  mnuRecargar->setEnabled(p.lagPermitido());
  mnuRevisar->setEnabled(!sesion.partidaTerminada().empty());
}

void Menus::mostrarApariencia(const modelo::Preferencias& preferencias) {
  const int marcada = preferencias.marcada();
  // Every entry is written, not just the chosen one, so the old tick goes: with marcada at 1,
  // "Cuadrados" is ticked and the other two are cleared.
  for (int i = 0; i < 3; ++i) mnuSDefecto[i]->setChecked(i == marcada);
  const bool usuario = preferencias.usuarioOfrecido();
  // Captions are set before the entries are shown. When the user's skin is not offered they are
  // left as they are, since both entries are hidden below.
  if (usuario) {
    mnuSCargar[1]->setCaption(QStringLiteral("-"));
    mnuSCargar[2]->setCaption(QStringLiteral("Definido por el &usuario"));
  }
  mnuSCargar[1]->setVisible(usuario);
  mnuSCargar[2]->setVisible(usuario);
  mnuSCargar[2]->setChecked(marcada == kUsuario);
}

void Menus::mostrarSonido(const modelo::Preferencias& preferencias) {
  // Caption and tick come from this one value, so they cannot disagree.
  const bool activado = preferencias.sonidoActivado();
  mnuSonido->setCaption(activado ? QStringLiteral("&Sonido Activado") : QStringLiteral("&Sonido Desactivado"));
  mnuSonido->setChecked(activado);
  // A sound in the Averiado state leaves the item greyed, whatever its tick says.
  mnuSonido->setEnabled(preferencias.sonido() != modelo::Preferencias::Sonido::Averiado);
}

void Menus::mostrarRouter(const modelo::Reenvio& reenvio) {
  // The tick follows the switch held in `reenvio`, not the click itself.
  mnuPuerto->setChecked(reenvio.interruptor() == modelo::Interruptor::Encendido);
}

void Menus::mostrarPista(bool visible, bool habilitada) {
  // Against a person the item is not there at all.
  mnuPista->setVisible(visible);
  mnuPista->setEnabled(habilitada);
}

}  // namespace vista
