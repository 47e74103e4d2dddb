#pragma once

#include <QPointer>
#include <QString>
#include <array>
#include <memory>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Services.h"
#include "platform/Winsock.h"

class QMenu;

namespace platform {
class SingleInstance;
}

// The five status captions; the caption is also the connection state.
namespace caption {
inline const QString Idle = QStringLiteral("Zafrena");
inline const QString Waiting = QStringLiteral("Zafrena - Esperando la Conexión.");
inline const QString Connected = QStringLiteral("Zafrena - Conexión efectuada.");
inline const QString Closed = QStringLiteral("Zafrena - Conexión cerada.");
inline const QString Disconnected = QStringLiteral("Zafrena - Desconectado.");
}  // namespace caption

// The main window. It owns every control, both sockets, both timers and the shared game
// state; the handlers of each subsystem are its members, defined in that subsystem's folder.
class Zafrena : public platform::Form {
  Q_OBJECT
 public:
  // programFolder is where the program file lies (the stored files, sounds and skins are there).
  Zafrena(const platform::Services& services, const QString& programFolder, QWidget* parent = nullptr);
  ~Zafrena() override;

  // ---------------------------------------------------------------- shared game state
  // Board and moves. Indices are 1-based: Casillas[column 1..7][row 1..6], Altura[1..7].
  QString Casillas[8][7];
  int Altura[8] = {};
  int Columna = 0;
  QString Color;
  int Top_Destino = 0;
  int Left_Destino = 0;
  std::array<int, 7> Filas_Top = {};  // [1..6]
  QString Ultima_Jugada;
  QString Jugada_Lag;

  // Messages and connection.
  QString Envio;
  QString Dato_Envio;
  QString Recibido;
  bool Servidor_Conectado = false;
  bool Cliente_Conectado = false;
  bool Conexion_Abierta = false;
  bool Conexion_Pedida = false;
  int Respuesta = 0;
  qint16 Salir_Al_Cerrar = 0;
  QString Mi_IP;
  int Longitud = 0;
  QString Primera_Letra;
  QString Texto_Chat;
  QString Caracter_Ranking;
  int Campo_Ranking = 0;

  // Game setup.
  bool Partida_En_Curso = false;
  bool Partida_Activa = false;
  bool Nuevo_Aceptado = false;
  QString Color_Elegido;
  QString Tipo_Elegido;
  int Preparacion_Recibida = 0;

  // Chat.
  QString Salto;
  QString Nick_Anterior;
  int Envios_Chat = 0;
  QString Fichero_Chat;

  // Ranking and stored files.
  qint32 Total_Partidas = 0;
  qint32 Total_Ganadas = 0;
  qint32 Total_Perdidas = 0;
  qint32 Total_Empatadas = 0;
  QString Nombre_Fichero;
  int Canal = 0;
  QString Nick;
  qint16 Ranking_A_Cero = 0;

  // Start-up, appearance and help.
  QString Ruta;
  QString Comando_Ayuda;
  QString Texto_Aviso;
  int Apariencia = 0;
  QString Directorio_Apariencia;

  // ---------------------------------------------------------------- controls
  platform::Services svc;
  platform::Winsock* Servidor = nullptr;
  platform::Winsock* Cliente = nullptr;
  std::unique_ptr<platform::Timer> TSendas;
  std::unique_ptr<platform::Timer> Timer;

  std::unique_ptr<platform::Image> Tablero;
  std::unique_ptr<platform::TransparentLabel> Trans;
  std::array<std::unique_ptr<platform::Image>, 43> Pieza;    // [1..42]
  std::array<std::unique_ptr<platform::Image>, 5> Defecto;   // [0..4]
  std::unique_ptr<platform::Label> Vertical, Orizontal;

  std::unique_ptr<platform::Frame> Ranking, Frame2, Frame3, FChat;
  std::array<std::unique_ptr<platform::Label>, 2> Labe, Label2, Label3, Label4;
  std::unique_ptr<platform::Label> Partidas2, Ganadas2, Perdidas2, Empatadas2;
  std::unique_ptr<platform::Label> Partidas3, Ganadas3, Perdidas3, Empatadas3;
  std::unique_ptr<platform::Image> FR, FA;
  std::unique_ptr<platform::Label> Partida;
  std::unique_ptr<platform::Label> Label1;
  std::unique_ptr<platform::TextBox> NChat;
  std::unique_ptr<platform::Button> BChat;
  std::unique_ptr<platform::TextBox> LChat;
  std::unique_ptr<platform::TextBox> Chat;

  std::unique_ptr<platform::MenuItem> mnuArchivo, mnuGuardar, mnuRanking, mnuSalir;
  std::unique_ptr<platform::MenuItem> mnuConectar, mnuNJuego, mnuEhost, mnuChost, mnuRehacer, mnuDesconectar;
  std::unique_ptr<platform::MenuItem> mnuOpciones, mnuSkins, mnuIP, mnuRecargar, mnuAJugada, mnuSonido;
  std::array<std::unique_ptr<platform::MenuItem>, 3> mnuSDefecto;
  std::array<std::unique_ptr<platform::MenuItem>, 3> mnuSCargar;
  std::unique_ptr<platform::MenuItem> mnuAyuda, mnuTayuda, mnuAcerca;

  // The other windows, while they are loaded.
  QPointer<platform::Form> TablaC, IP, Nuevo, Acerca, Informacion;

  // ---------------------------------------------------------------- start-up (main)
  // Runs the load step; false when the program was ended during it.
  bool Form_Load();
  QString Caption() const { return platform::Form::Caption(); }
  bool connected() const { return Caption() == caption::Connected; }
  // The program folder joined with a name, with exactly one separator between them.
  QString enRuta(const QString& name) const;
  // A message box through the game's service; the answer as 1, 6 or 7.
  int MsgBox(const QString& text, int flags, const QString& title);
  // End the program at once; callers return right after.
  void Terminar();
  bool terminado() const { return m_ended; }

  // ---------------------------------------------------------------- board
  void Preparar_Tablero();
  void Trans_MouseMove(double x, double y);
  void Calcular_Casilla();
  void Trans_Click();
  void Poner_Ficha();
  void Poner_Ficha_Contrario();
  void Deshacer_Contrario();
  void Deshacer_Propia();
  void Comprobar_Cuatro();
  void Comprobar_Empate();
  void Partida_Ganada();
  void Reiniciar_Partida();

  // ---------------------------------------------------------------- network
  void Enviar();
  void Servidor_DataArrival(long bytesTotal);
  void Cliente_DataArrival(long bytesTotal);
  void Procesar_Mensaje();
  void mnuEhost_Click();
  void mnuChost_Click();
  void Servidor_ConnectionRequest(long requestID);
  void Cliente_Connect();
  void Servidor_Close();
  void Cliente_Close();
  void Servidor_Error(int number, const QString& description);
  void Cliente_Error(int number, const QString& description);
  void mnuIP_Click();
  void Form_Activate();
  // Set-up steps of the receive path (test the four set-up messages; post-check) and the
  // set-up part of Form_Activate after its first step.
  void Preparacion_Recibir();
  void Preparacion_Comprobar();
  void Form_Activate_Preparacion();
  void mnuNJuego_Click();
  void mnuAJugada_Click();
  void mnuRehacer_Click();
  void mnuRecargar_Click();
  void mnuDesconectar_Click();
  void mnuSalir_Click();
  void Form_Unload(int& cancel);
  void Timer_Timer();

  // ---------------------------------------------------------------- chat
  void Chat_KeyPress(int& keyAscii);
  void Chat_Click();
  void NChat_KeyPress(int& keyAscii);
  void NChat_Click();
  void LChat_Click();
  void BChat_Click();
  void TSendas_Timer();
  void mnuGuardar_Click();
  void Guardar_Chat();

  // ---------------------------------------------------------------- ranking and stored files
  void Ranking_Ganar();
  void Ranking_Perder();
  void Ranking_Empate();
  void Ranking_Contrario_0();
  void mnuRanking_Click();
  void Cargar_Nick();
  void Cargar_Ranking();
  void Cargar_Configuracion();
  void Guardar_Ranking();
  void Guardar_Configuracion();
  void Crear_Ficheros();

  // ---------------------------------------------------------------- appearance, sound, help
  void Cargar_Apariencia(int index);
  void Apariencia_Defecto();
  void mnuSDefecto_Click(int index);
  void mnuSCargar_Click(int index);
  void Elegir_Directorio(const QString& title);
  void Sonido_Conexion();
  void Sonido_Poner();
  void Sonido_Desconectado();
  void mnuSonido_Click();
  void mnuTayuda_Click();
  void mnuAcerca_Click();

 private:
  void buildControls();
  void buildMenus();
  void wireEvents();
  platform::MenuItem* addItem(QMenu* menu, const QString& name, const QString& text);
  QMenu* addSubMenu(QMenu* parent, std::unique_ptr<platform::MenuItem>& item, const QString& name, const QString& text);

  QWidget* m_client = nullptr;
  std::unique_ptr<platform::SingleInstance> m_instance;
  bool m_ended = false;
};
