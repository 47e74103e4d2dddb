// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Zafrena.h"

#include <QDir>
#include <QMenuBar>
#include <QVBoxLayout>

#include "modelo/Textos.h"
#include "plataforma/CarpetaGuardada.h"
#include "plataforma/InstanciaUnica.h"
#include "vista/Pista.h"
#include "vista/VistaCharla.h"
#include "vista/VistaRanking.h"
#include "vista/VistaTablero.h"
#include "vista/Zafrena_sesion.h"

namespace vista {

// Builds the main window, wires its parts together, runs the start steps and ends the program. The
// constructor makes the sockets and the presenter before the session, which is handed references
// to them, and the session before the views that show it. Socket, timer, form and router events
// then reach the window through callbacks set in conectarEventos. Form_Load is a separate, later
// stage that runs the table of start steps and gives up as soon as one of them has called
// Terminar. The state in m_marcha tells the rest of the class which stage has been reached.
Zafrena::Zafrena(const plataforma::Servicios& services, const QString& programFolder, QWidget* parent,
                 modelo::Transporte* transporte)
    : plataforma::Form(plataforma::Form::Kind::Main, parent),
      Ruta(programFolder),
      Ruta_Ficheros(programFolder),
      svc(services),
      m_sockets(std::make_unique<Sockets>(*this)),
      m_vista(std::make_unique<Presentador>(*this)),
      m_sesion(transporte ? *transporte : *m_sockets, *m_vista, *m_vista, *m_vista),
      m_reenvio(*m_vista),
      m_companeros(m_sesion, m_reenvio, *m_vista, *m_vista) {
  setObjectName(QStringLiteral("Zafrena"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setCaption(modelo::titulo(modelo::Estado::Inactivo));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The window takes its size from the layout, so the user cannot resize it; setClientSize decides
  // it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* bar = new QMenuBar(this);
  // Keeps the menu bar inside the window even on desktops that show menus in a global bar.
  bar->setNativeMenuBar(false);
  bar->setObjectName(QStringLiteral("menuBar"));
  layout->setMenuBar(bar);
  auto* cliente = new QWidget(this);
  cliente->setObjectName(QStringLiteral("client"));
  layout->addWidget(cliente);
  setClientWidget(cliente);

  Servidor = new plataforma::Winsock(this);
  Servidor->setObjectName(QStringLiteral("Servidor"));
  Cliente = new plataforma::Winsock(this);
  Cliente->setObjectName(QStringLiteral("Cliente"));
  Timer = std::make_unique<plataforma::Timer>(this, 2000);
  Timer->setName(QStringLiteral("Timer"));

  // In this order the frames cover the pointer's figures, and the click area is over them all.
  m_tablero = std::make_unique<VistaTablero>(*this, cliente, m_sesion, svc.accessibility);
  m_ranking = std::make_unique<VistaRanking>(cliente, *bar);
  m_charla = std::make_unique<VistaCharla>(*this, cliente, m_sesion, svc);
  m_tablero->ponerZona(cliente);
  // zona() dereferences the click area, which exists only once ponerZona has run.
  m_charla->tabularHacia(m_tablero->zona());
  // Ordenes is a private base, so this conversion compiles only inside the class.
  m_menus = std::make_unique<Menus>(*bar, m_sesion, static_cast<Ordenes&>(*this));
  conectarEventos();
  setClientSize(9510, 6195);
  m_tablero->describirTablero();
}

Zafrena::~Zafrena() {
  m_companeros.cerrar();
  if (svc.router) {
    // These callbacks capture this window, while the router service comes from outside and may
    // still answer after the window has gone.
    svc.router->onRespuesta = nullptr;
    svc.router->onDireccion = nullptr;
    svc.router->onRenovar = nullptr;
  }
  // Dialogs are top-level windows of their own; they go with the main window.
  for (QPointer<plataforma::Form>* dlg : {&TablaC, &IP, &Nuevo, &Acerca, &Ordenador}) delete dlg->data();
}

void Zafrena::conectarEventos() {
  Servidor->onConnectionRequest = [this](long id) { Servidor_ConnectionRequest(id); };
  Servidor->onDataArrival = [this](long n) { Servidor_DataArrival(n); };
  Servidor->onClose = [this] { Servidor_Close(); };
  Servidor->onError = [this](int n, const QString& d) { Servidor_Error(n, d); };
  Cliente->onConnect = [this] { Cliente_Connect(); };
  Cliente->onDataArrival = [this](long n) { Cliente_DataArrival(n); };
  Cliente->onClose = [this] { Cliente_Close(); };
  Cliente->onError = [this](int n, const QString& d) { Cliente_Error(n, d); };
  Timer->onTimer = [this] { Timer_Timer(); };
  onActivate = [this] { Form_Activate(); };
  onUnload = [this](int& cancel) { Form_Unload(cancel); };

  // Without a discovery service the companions get null instead of the presenter.
  m_companeros.ponerRedLocal(svc.discovery ? m_vista.get() : nullptr);
  m_reenvio.ponerRouter(svc.router);
  m_reenvio.onCambio = [this] { mostrarRouter(); };
  // The router is optional; its answers go straight to m_reenvio, which reports back through
  // onCambio.
  if (svc.router) {
    svc.router->onRespuesta = [this](modelo::Puerta p, int plazo) { m_reenvio.respuesta(p, plazo); };
    svc.router->onDireccion = [this](const modelo::Direccion& d) { m_reenvio.direccionRecibida(d); };
    svc.router->onRenovar = [this] { m_reenvio.renovar(); };
  }
}

namespace {

// Adds the separator only when it is lacking: with "/", both "/juego" and "/juego/" joined with
// "Nick.dat" give "/juego/Nick.dat". An empty folder would give "/Nick.dat", a path at the root.
QString unir(const QString& carpeta, const QString& name) {
  const QString sep = QDir::separator();
  return carpeta.endsWith(sep) ? carpeta + name : carpeta + sep + name;
}

}  // namespace

QString Zafrena::enRuta(const QString& name) const { return unir(Ruta, name); }

// Until the UnaCopia step has run, this still points into the program folder, so stored files must
// be read after that step.
QString Zafrena::enRutaFicheros(const QString& name) const { return unir(Ruta_Ficheros, name); }

int Zafrena::MsgBox(const QString& text, int flags, const QString& title) {
  return svc.messages->show(text, flags, title);
}

void Zafrena::Terminar() {
  // Set first, so that whatever runs during the shutdown, and Form_Load should endNow return,
  // already sees the program as ended.
  m_marcha = modelo::Marcha::Terminada;
  // The router's mapping and the computer opponent go first (the system would end the
  // opponent anyway).
  m_companeros.terminar();
  // The program stops without running destructors: the lock goes now, or it stays behind.
  m_instance.reset();
  svc.process->endNow();
}

bool Zafrena::Form_Load() {
  for (const modelo::PasoArranque paso : modelo::kArranque) {
    cargar(paso);
    if (terminado()) return false;
  }
  // Reached only when no step ended the program, so it never overwrites Terminada.
  m_marcha = modelo::Marcha::EnMarcha;
  return true;
}

void Zafrena::cargar(modelo::PasoArranque paso) {
  switch (paso) {
    case modelo::PasoArranque::Ventana:
      setClientSize(9510, 6195);
      centre();
      return;
    case modelo::PasoArranque::UnaCopia:
      // One copy per player: two copies on one ranking would overwrite each other's results.
      Ruta_Ficheros = plataforma::storedFilesFolder(Ruta);
      // The lock is tied to the stored files' folder, which therefore has to be settled first. It
      // is held in a member so that it lasts until Terminar or the destructor releases it.
      m_instance = std::make_unique<plataforma::InstanciaUnica>(Ruta_Ficheros);
      if (m_instance->anotherCopyRuns()) {
        MsgBox(plataforma::programBaseName() + QStringLiteral(".EXE") + QStringLiteral(" ya está en ejecución"),
               plataforma::mb::Critical, QStringLiteral("Aplicación."));
        Terminar();
      }
      return;
    case modelo::PasoArranque::Tablero: return m_tablero->Preparar_Tablero();
    case modelo::PasoArranque::Nick: return Cargar_Nick();
    case modelo::PasoArranque::Ranking: return Cargar_Ranking();
    case modelo::PasoArranque::Configuracion: return Cargar_Configuracion();
    case modelo::PasoArranque::Opciones: return Cargar_Opciones();
    case modelo::PasoArranque::Apariencia:
      // A damaged index applies no skin: the built-in pictures go up as for an unreadable file.
      if (const auto inicial = m_preferencias.aparienciaInicial()) {
        // This can write the settings file again, so the settings must have been loaded by an
        // earlier step.
        Cargar_Apariencia(*inicial);
      } else {
        Apariencia_Defecto();
      }
      return;
    case modelo::PasoArranque::Chat: return m_charla->empezar();
  }
}

// A QPointer clears itself only when its object is destroyed, and mostrarDialogo reuses a dialog
// while the pointer is set. Clearing it here makes the next opening build a new one even if the
// old dialog still exists. Nothing is deleted, and a form that is not in the list changes nothing.
void Zafrena::olvidarDialogo(const plataforma::Form& dialogo) {
  for (QPointer<plataforma::Form>* dlg : {&TablaC, &IP, &Nuevo, &Acerca, &Ordenador, &Revision}) {
    if (dlg->data() == &dialogo) *dlg = nullptr;
  }
}

}  // namespace vista
