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

class QMenu;
class ZafrenaDePrueba;
namespace testing_support {
struct Acceso;
}
namespace plataforma {
class InstanciaUnica;
}

namespace vista {

class Zafrena;
class Pista;
namespace dialogos {
class TablaC;
class IP;
class Nuevo;
class Acerca;
}  // namespace dialogos
void Escribir_Chat(Zafrena& w, const QString& line);

// The main window. It owns every control, both sockets, both timers and the shared game
// state; the handlers are its members, each defined in the Zafrena_*.cpp file named after what
// it deals with (the board, the connection, games, the ways out, chat, stored files, skins,
// sounds, help), and each hands its event to the session.
class Zafrena : public plataforma::Form {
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

  // ---------------------------------------------------------------- start-up (Zafrena.cpp)
  // Runs the load step; false when the program was ended during it.
  bool Form_Load();
  QString Caption() const { return plataforma::Form::Caption(); }
  bool connected() const { return m_sesion.conectado(); }
  // The program folder joined with a name, with exactly one separator between them.
  QString enRuta(const QString& name) const;
  // The same for a stored file, in its folder.
  QString enRutaFicheros(const QString& name) const;
  // A message box through the game's service; the answer as 1, 6 or 7.
  int MsgBox(const QString& text, int flags, const QString& title);
  // End the program at once; callers return right after.
  void Terminar();
  bool terminado() const { return m_marcha == modelo::Marcha::Terminada; }

  // ---------------------------------------------------------------- board (Zafrena_tablero.cpp)
  void Preparar_Tablero();
  void Trans_MouseMove(double x, double y);
  void Trans_Click();
  // The board with the keyboard focus: the arrows, Home and End choose the column as the pointer
  // would, Enter and Space drop there as a click does. False for any other key.
  bool Trans_KeyDown(int tecla);

  // ------------------------------ connection (Zafrena_conexion.cpp), games (Zafrena_partida.cpp),
  // ------------------------------ ways out (Zafrena_salida.cpp)
  void Enviar(const QString& texto) { m_sesion.enviar(texto); }
  void Servidor_DataArrival(long bytesTotal);
  void Cliente_DataArrival(long bytesTotal);
  void mnuEhost_Click();
  void mnuChost_Click();
  void Servidor_ConnectionRequest(long requestID);
  void Cliente_Connect();
  void Servidor_Close();
  void Cliente_Close();
  void Servidor_Error(int number, const QString& description);
  void Cliente_Error(int number, const QString& description);
  void mnuIP_Click();
  // "Abrir el puerto en el router": the switch, stored in "Opciones.ini".
  void mnuPuerto_Click();
  // "Jugar contra el ordenador": the level dialog, then contraOrdenador with the level chosen.
  void mnuOrdenador_Click();
  // Waits as "Esperar el Host" does and starts the computer opponent at that level against it;
  // the opponent ends with the connection. Nothing while a connection or a wait is under way.
  void contraOrdenador(int nivel);
  // The command line's --contra-ordenador: at the level given, or asked as the menu item does.
  void empezarContraOrdenador(std::optional<int> nivel);
  void Form_Activate();
  void mnuNJuego_Click();
  // What the New Game and connect dialogs hand back.
  void nuevoAbierto();
  void nuevoAceptado(modelo::Ficha color, modelo::Tipo tipo);
  void nuevoCancelado();
  // The connect dialog's "Conectar": false when the dialog stays open.
  bool conectarA(const QString& direccion);
  void dialogoConectarCerrado();
  // Closing the About box drops a New Game acceptance not sent yet.
  void acercaCerrado();
  void mnuAJugada_Click();
  void mnuRehacer_Click();
  void mnuRecargar_Click();
  void mnuDesconectar_Click();
  void mnuSalir_Click();
  void Form_Unload(int& cancel);
  void Timer_Timer();
  // SIGTERM: what the program must undo before the signal ends it.
  void Senal_Terminar();

  // ---------------------------------------------------------------- chat (Zafrena_chat.cpp)
  void Chat_KeyPress(int& keyAscii);
  void Chat_Click();
  void NChat_KeyPress(int& keyAscii);
  void NChat_Click();
  void LChat_Click();
  void BChat_Click();
  void TSendas_Timer();
  void mnuGuardar_Click();
  void Guardar_Chat();

  // ---------------------------------------------------------------- stored files (Zafrena_ficheros.cpp)
  void mnuRanking_Click();
  void Cargar_Nick();
  void Cargar_Ranking();
  void Cargar_Configuracion();
  // Saves "Ranking.dat" or "Nick.dat".
  void Guardar_Ranking(modelo::Fichero fichero);
  void Guardar_Configuracion();
  // "Opciones.ini": the router switch.
  void Cargar_Opciones();
  // Creates an empty "Ranking.dat" or "Nick.dat"; ends the program when it cannot.
  void Crear_Ficheros(modelo::Fichero fichero);

  // ------------------------------ skins (Zafrena_apariencia.cpp), sounds (Zafrena_sonido.cpp),
  // ------------------------------ help and About (Zafrena_ayuda.cpp)
  void Cargar_Apariencia(int index);
  void Apariencia_Defecto();
  void mnuSDefecto_Click(int index);
  void mnuSCargar_Click(int index);
  void Sonido_Conexion();
  void Sonido_Poner();
  void Sonido_Desconectado();
  void mnuSonido_Click();
  // "Revisar la partida": the last game that ended, looked at by the engine (dialogos/Revisar).
  void mnuRevisar_Click();
  // "Pista", only against the computer opponent this window started, on the own turn: the
  // columns that keep the best result, shown and spoken.
  void mnuPista_Click();
  void mostrarPista();
  // The hint's marks on the board, over the cells where the pieces would land.
  void marcarPista(const std::vector<int>& columnas);
  void mnuTayuda_Click();
  void mnuAcerca_Click();

 private:
  // The window's own dialogs and its chat transcript work on its controls.
  friend class dialogos::TablaC;
  friend class dialogos::IP;
  friend class dialogos::Nuevo;
  friend class dialogos::Acerca;
  friend void Escribir_Chat(Zafrena& w, const QString& line);
  // Tests read the controls through it.
  friend class ::ZafrenaDePrueba;

  class Sockets;
  class Presentador;
  void mostrarPartida();
  void mostrarConexion();
  void mostrarRanking();
  void mostrarApariencia();
  void mostrarNick();
  void cargar(modelo::PasoArranque paso);
  // A stored file the start could not read: false once the program has ended.
  bool recuperar(modelo::Fichero fichero);
  void guardar(modelo::Fichero fichero);
  // The router switch's tick and the my-IP dialog's lines.
  void mostrarRouter();
  // The warning of the third line sent within one TSendas interval.
  void Aviso_Envios();
  void mostrarSonido();
  // Plays one of the program's wave files while the sounds are on.
  void tocar(const QString& fichero);
  void describirTablero();
  // Tells assistive technology through the board, once for each new text.
  void decirDelTablero(const QString& texto);
  void buildControls();
  void buildMenus();
  void wireEvents();
  plataforma::MenuItem* addItem(QMenu* menu, const QString& name, const QString& text);
  QMenu* addSubMenu(QMenu* parent, std::unique_ptr<plataforma::MenuItem>& item, const QString& name, const QString& text);

  // ---------------------------------------------------------------- view state
  // What the board last told assistive technology.
  QString m_descripcionTablero;

  const QString Ruta;
  // The folder of the stored files: Ruta, or the player's own folder for an installed copy.
  QString Ruta_Ficheros;

  // ---------------------------------------------------------------- controls
  plataforma::Servicios svc;
  plataforma::Winsock* Servidor = nullptr;
  plataforma::Winsock* Cliente = nullptr;
  std::unique_ptr<plataforma::Timer> TSendas;
  std::unique_ptr<plataforma::Timer> Timer;

  std::unique_ptr<plataforma::Image> picTablero;
  std::unique_ptr<plataforma::LabelTransparente> Trans;
  std::array<std::unique_ptr<plataforma::Image>, 43> Pieza;    // [1..42]
  std::array<std::unique_ptr<plataforma::Image>, 5> Defecto;   // [0..4]
  std::array<std::unique_ptr<plataforma::Image>, 8> MarcaPista;  // [1..7]
  std::unique_ptr<plataforma::Label> Vertical, Orizontal;

  std::unique_ptr<plataforma::Frame> fraRanking, Frame2, Frame3, FChat;
  std::array<std::unique_ptr<plataforma::Label>, 2> Labe, Label2, Label3, Label4;
  std::unique_ptr<plataforma::Label> Partidas2, Ganadas2, Perdidas2, Empatadas2;
  std::unique_ptr<plataforma::Label> Partidas3, Ganadas3, Perdidas3, Empatadas3;
  std::unique_ptr<plataforma::Image> FR, FA;
  std::unique_ptr<plataforma::Label> lblPartida;
  std::unique_ptr<plataforma::Label> Label1;
  std::unique_ptr<plataforma::TextBox> NChat;
  std::unique_ptr<plataforma::Boton> BChat;
  std::unique_ptr<plataforma::TextBox> LChat;
  std::unique_ptr<plataforma::TextBox> Chat;

  std::unique_ptr<plataforma::MenuItem> mnuArchivo, mnuGuardar, mnuRanking, mnuSalir;
  std::unique_ptr<plataforma::MenuItem> mnuConectar, mnuNJuego, mnuEhost, mnuChost, mnuRehacer, mnuDesconectar;
  std::unique_ptr<plataforma::MenuItem> mnuOrdenador, mnuPuerto;
  std::unique_ptr<plataforma::MenuItem> mnuOpciones, mnuSkins, mnuIP, mnuRecargar, mnuAJugada, mnuSonido;
  std::unique_ptr<plataforma::MenuItem> mnuRevisar, mnuPista;
  std::array<std::unique_ptr<plataforma::MenuItem>, 3> mnuSDefecto;
  std::array<std::unique_ptr<plataforma::MenuItem>, 3> mnuSCargar;
  std::unique_ptr<plataforma::MenuItem> mnuAyuda, mnuTayuda, mnuAcerca;

  // The other windows, while they are loaded.
  QPointer<plataforma::Form> TablaC, IP, Nuevo, Acerca, Informacion, Ordenador, Revision;
  // The computer opponent's program, held while m_companeros says it runs.
  std::unique_ptr<plataforma::ProgramaHijo> m_rival;
  Pista* m_pista = nullptr;
  // The moves of the position the board's hint marks are for, while they show.
  std::optional<std::string> m_pistaMarcada;

  QWidget* m_client = nullptr;
  std::unique_ptr<plataforma::InstanciaUnica> m_instance;
  std::unique_ptr<Sockets> m_sockets;
  std::unique_ptr<Presentador> m_vista;
  modelo::Sesion m_sesion;
  modelo::Preferencias m_preferencias;
  modelo::Reenvio m_reenvio;
  modelo::Companeros m_companeros;
  modelo::Marcha m_marcha = modelo::Marcha::Cargando;
};

}  // namespace vista
