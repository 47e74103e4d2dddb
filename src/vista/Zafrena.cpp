// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Zafrena.h"

#include <QActionGroup>
#include <QApplication>
#include <algorithm>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QValidator>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "vista/Pista.h"
#include "vista/Zafrena_sesion.h"
#include "modelo/Descripcion.h"
#include "modelo/Textos.h"
#include "plataforma/Accesible.h"
#include "plataforma/InstanciaUnica.h"
#include "plataforma/CarpetaGuardada.h"

namespace vista {

using plataforma::MenuItem;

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
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* bar = new QMenuBar(this);
  bar->setNativeMenuBar(false);
  bar->setObjectName(QStringLiteral("menuBar"));
  layout->setMenuBar(bar);
  m_client = new QWidget(this);
  m_client->setObjectName(QStringLiteral("client"));
  layout->addWidget(m_client);
  setClientWidget(m_client);

  Servidor = new plataforma::Winsock(this);
  Servidor->setObjectName(QStringLiteral("Servidor"));
  Cliente = new plataforma::Winsock(this);
  Cliente->setObjectName(QStringLiteral("Cliente"));
  TSendas = std::make_unique<plataforma::Timer>(this, 3000);
  Timer = std::make_unique<plataforma::Timer>(this, 2000);
  TSendas->setName(QStringLiteral("TSendas"));
  Timer->setName(QStringLiteral("Timer"));

  buildControls();
  buildMenus();
  wireEvents();
  setClientSize(9510, 6195);
  describirTablero();
}

Zafrena::~Zafrena() {
  m_companeros.cerrar();
  if (svc.router) {
    svc.router->onRespuesta = nullptr;
    svc.router->onDireccion = nullptr;
    svc.router->onRenovar = nullptr;
  }
  // Dialogs are top-level windows of their own; they go with the main window.
  for (QPointer<plataforma::Form>* dlg : {&TablaC, &IP, &Nuevo, &Acerca, &Informacion, &Ordenador}) delete dlg->data();
}

namespace {

template <typename T>
std::unique_ptr<T> named(std::unique_ptr<T> c, const QString& name) {
  c->setName(name);
  return c;
}

// A nickname is one word: a text holding any blank is refused, typed or pasted.
class SinBlancos : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& texto, int&) const override {
    return std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isSpace(); }) ? Invalid : Acceptable;
  }
};

}  // namespace

void Zafrena::buildControls() {
  QWidget* w = m_client;
  using plataforma::Frame;
  using plataforma::Image;
  using plataforma::Label;
  using plataforma::TextBox;

  // Under the frames, which cover them.
  Vertical = named(std::make_unique<Label>(w, QStringLiteral("Vertical")), QStringLiteral("Vertical"));
  Vertical->Move(840, 5400, 615, 255);
  Orizontal = named(std::make_unique<Label>(w, QStringLiteral("Orizontal")), QStringLiteral("Orizontal"));
  Orizontal->Move(1680, 5400, 735, 255);

  picTablero = named(std::make_unique<Image>(w, true), QStringLiteral("Tablero"));
  picTablero->Move(0, 0, 4230, 3645);
  picTablero->setEnabled(false);

  for (int i = 1; i <= 42; ++i) {
    Pieza[i] = named(std::make_unique<Image>(w, true), QStringLiteral("Pieza(%1)").arg(i));
    Pieza[i]->Move(360, 5160, 390, 390);
    Pieza[i]->setVisible(false);
  }
  // The hint's marks: over the board, under the click area made later.
  for (int c = 1; c <= modelo::kColumnas; ++c) {
    MarcaPista[c] = named(std::make_unique<Image>(w, true), QStringLiteral("MarcaPista(%1)").arg(c));
    MarcaPista[c]->Move(0, 0, 492, 492);
    MarcaPista[c]->setPicture(Pista::dibujoMarca());
    MarcaPista[c]->setVisible(false);
  }

  Defecto[0] = named(std::make_unique<Image>(w, false), QStringLiteral("Defecto(0)"));
  Defecto[0]->Move(2040, 6120, 5280, 4560);
  for (int i = 1; i <= 4; ++i) {
    Defecto[i] = named(std::make_unique<Image>(w, false), QStringLiteral("Defecto(%1)").arg(i));
    Defecto[i]->Move(1680, 6120 + 480 * (i - 1), 480, 480);
  }
  for (auto& d : Defecto) d->setVisible(false);

  fraRanking = named(std::make_unique<Frame>(w, QStringLiteral("Tu Ranking ")), QStringLiteral("Ranking"));
  fraRanking->Move(120, 4680, 3495, 1335);
  Frame2 = named(std::make_unique<Frame>(w, QString()), QStringLiteral("Frame2"));
  Frame2->Move(3960, 4680, 1215, 1335);
  Frame3 = named(std::make_unique<Frame>(w, QStringLiteral("Ranking del adversario ")), QStringLiteral("Frame3"));
  Frame3->Move(5520, 4680, 3495, 1335);
  FChat = named(std::make_unique<Frame>(w, QStringLiteral("Ventana de Chat ")), QStringLiteral("FChat"));
  FChat->Move(5335, 0, 4140, 4575);
  for (auto* frame : {fraRanking.get(), Frame2.get(), Frame3.get(), FChat.get()}) frame->widget()->setAutoFillBackground(true);

  struct Static {
    std::unique_ptr<Label>* label;
    const char* name;
    const char* text;
    int left, top, width, height;
  };
  const QString played = QStringLiteral("Numero de partidas jugadas :");
  for (int k = 0; k < 2; ++k) {
    QWidget* frame = (k == 0 ? fraRanking : Frame3)->widget();
    Labe[k] = named(std::make_unique<Label>(frame, played), QStringLiteral("Labe(%1)").arg(k));
    Labe[k]->Move(120, 240, 2172, 252);
    Label2[k] = named(std::make_unique<Label>(frame, QStringLiteral("Ganadas :")), QStringLiteral("Label2(%1)").arg(k));
    Label2[k]->Move(120, 480, k == 0 ? 750 : 852, k == 0 ? 240 : 252);
    Label3[k] = named(std::make_unique<Label>(frame, QStringLiteral("Perdidas :")), QStringLiteral("Label3(%1)").arg(k));
    Label3[k]->Move(120, 720, 735, 255);
    Label4[k] = named(std::make_unique<Label>(frame, QStringLiteral("Empates :")), QStringLiteral("Label4(%1)").arg(k));
    Label4[k]->Move(120, 960, 735, 255);
  }
  auto value = [](QWidget* frame, const char* name, int l, int t, int wd, int h) {
    auto lab = named(std::make_unique<Label>(frame), QString::fromLatin1(name));
    lab->Move(l, t, wd, h);
    return lab;
  };
  Partidas2 = value(fraRanking->widget(), "Partidas2", 2280, 240, 1092, 252);
  Ganadas2 = value(fraRanking->widget(), "Ganadas2", 960, 480, 1200, 252);
  Perdidas2 = value(fraRanking->widget(), "Perdidas2", 960, 720, 1212, 252);
  Empatadas2 = value(fraRanking->widget(), "Empatadas2", 960, 960, 1212, 252);
  Partidas3 = value(Frame3->widget(), "Partidas3", 2280, 240, 1140, 252);
  Ganadas3 = value(Frame3->widget(), "Ganadas3", 960, 480, 972, 252);
  Perdidas3 = value(Frame3->widget(), "Perdidas3", 960, 720, 1212, 252);
  Empatadas3 = value(Frame3->widget(), "Empatadas3", 960, 960, 1212, 252);

  FR = named(std::make_unique<Image>(Frame2->widget(), false), QStringLiteral("FR"));
  FR->Move(360, 240, 480, 480);
  FR->setVisible(false);
  FA = named(std::make_unique<Image>(Frame2->widget(), false), QStringLiteral("FA"));
  FA->Move(360, 240, 480, 480);
  FA->setVisible(false);
  lblPartida = value(Frame2->widget(), "Partida", 120, 840, 975, 255);
  lblPartida->label()->setAlignment(Qt::AlignCenter);
  QFont bold = lblPartida->label()->font();
  bold.setBold(true);
  bold.setPointSizeF(9.75);
  lblPartida->label()->setFont(bold);
  lblPartida->setVisible(false);

  Label1 = value(FChat->widget(), "Label1", 80, 220, 615, 255);
  Label1->setCaption(QStringLiteral("Nick :"));
  NChat = named(std::make_unique<TextBox>(FChat->widget(), false), QStringLiteral("NChat"));
  NChat->Move(600, 200, 1215, 285);
  NChat->setMaxLength(9);
  // The key handler refuses blanks as they are typed; a pasted blank is refused here.
  NChat->lineEdit()->setValidator(
      new SinBlancos(NChat->lineEdit()));
  BChat = named(std::make_unique<plataforma::Boton>(FChat->widget(), QStringLiteral("Borrar Chat")), QStringLiteral("BChat"));
  BChat->Move(2040, 180, 1095, 255);
  LChat = named(std::make_unique<TextBox>(FChat->widget(), true), QStringLiteral("LChat"));
  LChat->Move(80, 480, 3975, 3735);
  LChat->setLocked(true);
  LChat->textEdit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Chat = named(std::make_unique<TextBox>(FChat->widget(), true), QStringLiteral("Chat"));
  Chat->Move(80, 4200, 3975, 285);
  Chat->setMaxLength(100);
  Chat->textEdit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Chat->textEdit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  // Above the board picture and every piece, so it takes every click over the board.
  Trans = named(std::make_unique<plataforma::LabelTransparente>(w), QStringLiteral("Trans"));
  Trans->Move(840, 2760, 1935, 1695);
  Trans->widget()->raise();

  // What a screen reader finds: the board as a place to play, with its keys; not the pointer's
  // figures under the frames, nor the ranking's captions, which the figures' names already say.
  plataforma::exponerComo(Trans->widget(), QAccessible::Canvas);
  plataforma::ponerAyudaAccesible(Trans->widget(), modelo::kAyudaTablero);
  for (Label* l : {Vertical.get(), Orizontal.get()}) plataforma::ocultarAccesible(l->widget());
  for (int k = 0; k < 2; ++k) {
    for (Label* l : {Labe[k].get(), Label2[k].get(), Label3[k].get(), Label4[k].get()}) plataforma::ocultarAccesible(l->widget());
  }
}

MenuItem* Zafrena::addItem(QMenu* menu, const QString& name, const QString& text) {
  QAction* a = menu->addAction(text);
  a->setObjectName(name);
  return new MenuItem(a);
}

QMenu* Zafrena::addSubMenu(QMenu* parent, std::unique_ptr<MenuItem>& item, const QString& name, const QString& text) {
  QMenu* m = parent ? parent->addMenu(text) : findChild<QMenuBar*>(QStringLiteral("menuBar"))->addMenu(text);
  m->setObjectName(name);
  m->menuAction()->setObjectName(name);
  item = std::make_unique<MenuItem>(m->menuAction());
  item->action()->setCheckable(false);
  return m;
}

void Zafrena::buildMenus() {
  auto item = [this](QMenu* m, const char* name, const QString& text) {
    return std::unique_ptr<MenuItem>(addItem(m, QString::fromLatin1(name), text));
  };
  auto separator = [](QMenu* m, const char* name) { m->addSeparator()->setObjectName(QString::fromLatin1(name)); };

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
  mnuSDefecto[0] = item(skins, "mnuSDefecto(0)", QStringLiteral("Por defecto"));
  mnuSDefecto[1] = item(skins, "mnuSDefecto(1)", QStringLiteral("Cuadrados"));
  mnuSDefecto[2] = item(skins, "mnuSDefecto(2)", QStringLiteral("Defecto - X"));
  mnuSDefecto[0]->setChecked(true);
  separator(skins, "mnuRalla9");
  mnuSCargar[0] = item(skins, "mnuSCargar(0)", QStringLiteral("Cargar"));
  // Index 1 is a separator line that shows with the user's entry.
  QAction* sep = skins->addSeparator();
  sep->setObjectName(QStringLiteral("mnuSCargar(1)"));
  mnuSCargar[1] = std::make_unique<MenuItem>(sep);
  mnuSCargar[1]->action()->setCheckable(false);
  mnuSCargar[1]->setCaption(QStringLiteral("-"));
  mnuSCargar[1]->setVisible(false);
  mnuSCargar[2] = item(skins, "mnuSCargar(2)", QString());
  mnuSCargar[2]->setVisible(false);
  separator(opciones, "mnuRalla8");
  mnuIP = item(opciones, "mnuIP", QStringLiteral("Obtener mi &IP"));
  separator(opciones, "mnuRalla6(2)");
  mnuRecargar = item(opciones, "mnuRecargar", QStringLiteral("Rec&argar 'LAG'"));
  mnuRecargar->setEnabled(false);
  mnuAJugada = item(opciones, "mnuAJugada", QStringLiteral("A&nular jugada"));
  mnuAJugada->setEnabled(false);
  separator(opciones, "mnuRalla10");
  mnuSonido = item(opciones, "mnuSonido", QStringLiteral("Sonido Activado"));
  mnuSonido->makeCheckable();
  mnuSonido->setChecked(true);
  // Last, so that every item before it keeps its place.
  separator(opciones, "mnuRalla13");
  mnuRevisar = item(opciones, "mnuRevisar", QStringLiteral("Re&visar la partida"));
  mnuRevisar->setEnabled(false);
  mnuPista = item(opciones, "mnuPista", QStringLiteral("&Pista"));
  mnuPista->setVisible(false);
  // One skin at a time: a screen reader hears the skins as one group of options.
  auto* apariencias = new QActionGroup(skins);
  for (MenuItem* m : {mnuSDefecto[0].get(), mnuSDefecto[1].get(), mnuSDefecto[2].get(), mnuSCargar[2].get()}) {
    m->makeCheckable();
    apariencias->addAction(m->action());
  }

  QMenu* ayuda = addSubMenu(nullptr, mnuAyuda, QStringLiteral("mnuAyuda"), QStringLiteral("A&yuda"));
  mnuTayuda = item(ayuda, "mnuTayuda", QStringLiteral("&Tema de ayuda"));
  separator(ayuda, "mnuRalla7");
  mnuAcerca = item(ayuda, "mnuAcerca", QStringLiteral("A&cerca de Zafrena"));

}

void Zafrena::wireEvents() {
  Servidor->onConnectionRequest = [this](long id) { Servidor_ConnectionRequest(id); };
  Servidor->onDataArrival = [this](long n) { Servidor_DataArrival(n); };
  Servidor->onClose = [this] { Servidor_Close(); };
  Servidor->onError = [this](int n, const QString& d) { Servidor_Error(n, d); };
  Cliente->onConnect = [this] { Cliente_Connect(); };
  Cliente->onDataArrival = [this](long n) { Cliente_DataArrival(n); };
  Cliente->onClose = [this] { Cliente_Close(); };
  Cliente->onError = [this](int n, const QString& d) { Cliente_Error(n, d); };
  TSendas->onTimer = [this] { TSendas_Timer(); };
  Timer->onTimer = [this] { Timer_Timer(); };

  Trans->onClick = [this] { Trans_Click(); };
  Trans->onMouseMove = [this](double x, double y) { Trans_MouseMove(x, y); };
  Trans->onKeyDown = [this](int tecla) { return Trans_KeyDown(tecla); };
  // Tab goes round the chat frame and then to the board.
  QWidget::setTabOrder(NChat->widget(), BChat->widget());
  QWidget::setTabOrder(BChat->widget(), LChat->widget());
  QWidget::setTabOrder(LChat->widget(), Chat->widget());
  QWidget::setTabOrder(Chat->widget(), Trans->widget());
  // Ctrl+1 to Ctrl+7 drop a piece into that column from anywhere in the window, as a click over
  // it would. Held down, a key drops once: the opponent may have answered before it repeats.
  for (int columna = 1; columna <= modelo::kColumnas; ++columna) {
    auto* tecla = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + columna)), this);
    tecla->setObjectName(QStringLiteral("Columna%1").arg(columna));
    tecla->setAutoRepeat(false);
    connect(tecla, &QShortcut::activated, this, [this, columna] { m_sesion.pulsarTablero(columna); });
  }
  Chat->onKeyPress = [this](int& k) { Chat_KeyPress(k); };
  Chat->onClick = [this] { Chat_Click(); };
  NChat->onKeyPress = [this](int& k) { NChat_KeyPress(k); };
  NChat->onClick = [this] { NChat_Click(); };
  // The nickname is the session's: every edit goes to it.
  connect(NChat->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& t) { m_sesion.nickEditado(t); });
  LChat->onClick = [this] { LChat_Click(); };
  BChat->onClick = [this] { BChat_Click(); };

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

  onActivate = [this] { Form_Activate(); };

  m_companeros.ponerRedLocal(svc.discovery ? m_vista.get() : nullptr);
  m_reenvio.ponerRouter(svc.router);
  m_reenvio.onCambio = [this] { mostrarRouter(); };
  if (svc.router) {
    svc.router->onRespuesta = [this](modelo::Puerta p, int plazo) { m_reenvio.respuesta(p, plazo); };
    svc.router->onDireccion = [this](quint32 ip) { m_reenvio.direccionRecibida(ip); };
    svc.router->onRenovar = [this] { m_reenvio.renovar(); };
  }
  onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

namespace {

QString unir(const QString& carpeta, const QString& name) {
  const QString sep = QDir::separator();
  return carpeta.endsWith(sep) ? carpeta + name : carpeta + sep + name;
}

}  // namespace

QString Zafrena::enRuta(const QString& name) const { return unir(Ruta, name); }

QString Zafrena::enRutaFicheros(const QString& name) const { return unir(Ruta_Ficheros, name); }

int Zafrena::MsgBox(const QString& text, int flags, const QString& title) {
  return svc.messages->show(text, flags, title);
}

void Zafrena::Terminar() {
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
      m_instance = std::make_unique<plataforma::InstanciaUnica>(Ruta_Ficheros);
      if (m_instance->anotherCopyRuns()) {
        MsgBox(plataforma::programBaseName() + QStringLiteral(".EXE") + QStringLiteral(" ya está en ejecución"),
               plataforma::mb::Critical, QStringLiteral("Aplicación."));
        Terminar();
      }
      return;
    case modelo::PasoArranque::Tablero: return Preparar_Tablero();
    case modelo::PasoArranque::Nick: return Cargar_Nick();
    case modelo::PasoArranque::Ranking: return Cargar_Ranking();
    case modelo::PasoArranque::Configuracion: return Cargar_Configuracion();
    case modelo::PasoArranque::Opciones: return Cargar_Opciones();
    case modelo::PasoArranque::Apariencia:
      // A damaged index applies no skin: the built-in pictures go up as for an unreadable file.
      if (const auto inicial = m_preferencias.aparienciaInicial()) {
        Cargar_Apariencia(*inicial);
      } else {
        Apariencia_Defecto();
      }
      return;
    case modelo::PasoArranque::Chat: return TSendas->setEnabled(true);
  }
}

}  // namespace vista
