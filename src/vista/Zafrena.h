// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modelo/Arranque.h"
#include "modelo/Companeros.h"
#include "modelo/Preferencias.h"
#include "modelo/Reenvio.h"
#include "modelo/Sesion.h"
#include "plataforma/Controles.h"
#include "plataforma/Form.h"
#include "plataforma/Servicios.h"
#include "plataforma/Winsock.h"
#include "vista/Menus.h"

namespace testing_support {
struct Acceso;
}
namespace plataforma {
class InstanciaUnica;
}

namespace vista {

class Pista;
class VistaTablero;
class VistaCharla;
class VistaRanking;

// The main window. It composes the board, the chat, the ranking and the menus, each a view of
// its own that shows the session and hands it what the player does; the window keeps the
// sockets, the stored files, the skins, the sounds and the dialogs (Zafrena_*.cpp, each named
// after what it deals with).
class Zafrena : public plataforma::Form, private Ordenes {
  Q_OBJECT
  // Tests arrange the model's state through it.
  friend struct ::testing_support::Acceso;

 public:
  // programFolder is where the program file lies (the stored files, sounds and skins are there).
  // Messages go through the window's own sockets unless another transport is given.
  Zafrena(const plataforma::Servicios& services, const QString& programFolder, QWidget* parent = nullptr,
          modelo::Transporte* transporte = nullptr);
  ~Zafrena() override;

  // The game's state: the connection with its board, game and ranking.
  const modelo::Sesion& sesion() const { return m_sesion; }
  const modelo::Preferencias& preferencias() const { return m_preferencias; }
  const modelo::Reenvio& reenvio() const { return m_reenvio; }

  // Runs the load step; false when the program was ended during it.
  bool Form_Load();
  bool terminado() const { return m_marcha == modelo::Marcha::Terminada; }
  // The program folder joined with a name, with exactly one separator between them.
  QString enRuta(const QString& name) const;
  // A message box through the game's service; the answer as 1, 6 or 7.
  int MsgBox(const QString& text, int flags, const QString& title);
  // The command line's --contra-ordenador: at the level given (with the pieces chosen last, in a
  // friendly game), or asked as the menu item does.
  void empezarContraOrdenador(std::optional<int> nivel);
  // SIGTERM: what the program must undo before the signal ends it.
  void Senal_Terminar();

  // What the dialogs hand back and ask for.
  void nuevoAbierto();
  void nuevoAceptado(modelo::Ficha color, modelo::Tipo tipo);
  void nuevoCancelado();
  // The connect dialog's "Conectar": false when the dialog stays open.
  bool conectarA(const QString& direccion);
  void dialogoConectarCerrado();
  // Closing the About box drops a New Game acceptance not sent yet.
  void acercaCerrado();
  // Waits on this machine only and starts the computer opponent at that level against it; once
  // it connects, the game starts with those pieces and of that kind. The opponent ends with the
  // connection. The level and the pieces are kept for the next run. Nothing while a connection
  // or a wait is under way.
  void contraOrdenador(const modelo::ContraOrdenador& eleccion, modelo::Tipo tipo);
  // A dialog that unloads: the next opening makes a new one.
  void olvidarDialogo(const plataforma::Form& dialogo);
  const plataforma::Servicios& servicios() const { return svc; }
  // This machine's addresses on the network, as "Obtener mi IP" shows them.
  QList<modelo::Direccion> direccionesLocales() const;
  // "Obtener mi IP" opened: the router's lines, once it has answered.
  std::optional<modelo::LineasIP> dialogoIPAbierto();

 private:
  class Sockets;
  class Presentador;

  // The commands the menus hand over.
  void guardarChat() override;
  void rankingACero() override;
  void abrirNuevo() override;
  void abrirConectar() override;
  void abrirOrdenador() override;
  void alternarRouter() override;
  void elegirApariencia(int index) override;
  void cargarApariencia(int index) override;
  void abrirIP() override;
  void alternarSonido() override;
  void abrirRevision() override;
  void pedirPista() override;
  void abrirAyuda() override;
  void abrirAcerca() override;

  QString enRutaFicheros(const QString& name) const;
  // End the program at once; callers return right after.
  void Terminar();

  // The sockets' and the form's events (Zafrena_conexion.cpp, Zafrena_partida.cpp).
  void Servidor_ConnectionRequest(long requestID);
  void Servidor_DataArrival(long bytesTotal);
  void Servidor_Close();
  void Servidor_Error(int number, const QString& description);
  void Cliente_Connect();
  void Cliente_DataArrival(long bytesTotal);
  void Cliente_Close();
  void Cliente_Error(int number, const QString& description);
  void Timer_Timer();
  void Form_Activate();
  void Form_Unload(int& cancel);
  // Stored files (Zafrena_ficheros.cpp).
  void Cargar_Nick();
  void Cargar_Ranking();
  void Cargar_Configuracion();
  // "Opciones.ini": the router switch and the choice against the computer.
  void Cargar_Opciones();
  // Saves "Ranking.dat" or "Nick.dat".
  void Guardar_Ranking(modelo::Fichero fichero);
  void Guardar_Configuracion();
  // Creates an empty "Ranking.dat" or "Nick.dat"; ends the program when it cannot.
  void Crear_Ficheros(modelo::Fichero fichero);
  // Skins (Zafrena_apariencia.cpp) and sounds (Zafrena_sonido.cpp).
  void Cargar_Apariencia(int index);
  void Apariencia_Defecto();
  void Sonido_Conexion();
  void Sonido_Poner();
  void Sonido_Desconectado();

  void mostrarPartida();
  void mostrarConexion();
  void mostrarApariencia();
  void mostrarPista();
  void cargar(modelo::PasoArranque paso);
  // A stored file the start could not read: false once the program has ended.
  bool recuperar(modelo::Fichero fichero);
  void guardar(modelo::Fichero fichero);
  // The router switch's tick and the my-IP dialog's lines.
  void mostrarRouter();
  void mostrarSonido();
  // Plays one of the program's wave files while the sounds are on.
  void tocar(const QString& fichero);
  void conectarEventos();
  // Shows a dialog of the window, made by hacer unless one is loaded.
  template <typename Hacer>
  void mostrarDialogo(QPointer<plataforma::Form>& dialogo, Hacer hacer);

  const QString Ruta;
  // The folder of the stored files: Ruta, or the player's own folder for an installed copy.
  QString Ruta_Ficheros;

  plataforma::Servicios svc;
  plataforma::Winsock* Servidor = nullptr;
  plataforma::Winsock* Cliente = nullptr;
  std::unique_ptr<plataforma::Timer> Timer;

  std::unique_ptr<VistaTablero> m_tablero;
  std::unique_ptr<VistaRanking> m_ranking;
  std::unique_ptr<VistaCharla> m_charla;
  std::unique_ptr<Menus> m_menus;

  // The other windows, while they are loaded.
  QPointer<plataforma::Form> TablaC, IP, Nuevo, Acerca, Ordenador, Revision;
  // The computer opponent's program, held while m_companeros says it runs.
  std::unique_ptr<plataforma::ProgramaHijo> m_rival;
  Pista* m_pista = nullptr;

  std::unique_ptr<plataforma::InstanciaUnica> m_instance;
  std::unique_ptr<Sockets> m_sockets;
  std::unique_ptr<Presentador> m_vista;
  modelo::Sesion m_sesion;
  modelo::Preferencias m_preferencias;
  modelo::Reenvio m_reenvio;
  modelo::Companeros m_companeros;
  modelo::Marcha m_marcha = modelo::Marcha::Cargando;
};

template <typename Hacer>
inline void Zafrena::mostrarDialogo(QPointer<plataforma::Form>& dialogo, Hacer hacer) {
  if (!dialogo) {
    auto* dlg = hacer();
    dialogo = dlg;
    dlg->Form_Load();
  }
  dialogo->Show();
}

}  // namespace vista
