// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every window of the game inside the screen and every title whole: the message boxes and the
// dialogs are as wide as their title bars need and at least their own size; a window larger than
// the screen is cut to it; a dialog is centred on the main window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QRadioButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <memory>

#include "VentanaDePrueba.h"
#include "modelo/Textos.h"
#include "plataforma/Form.h"
#include "plataforma/Pantalla.h"
#include "plataforma/ServiciosQt.h"
#include "plataforma/Twips.h"
#include "vista/dialogos/Acerca.h"
#include "vista/dialogos/IP.h"
#include "vista/dialogos/Informacion.h"
#include "vista/dialogos/Nuevo.h"
#include "vista/dialogos/Ordenador.h"
#include "vista/dialogos/TablaC.h"

using testing_support::VentanaDeJuego;
namespace mb = plataforma::mb;

namespace {

struct Caja {
  const char* texto;
  int flags;
  const char* titulo;
  QStringList botones;
};

// What the box showed, read while it was open; its default button answers it.
struct Vista {
  int ancho = 0;
  QString titulo, texto;
  QStringList botones;
};

Vista abrir(const Caja& c) {
  Vista v;
  QTimer::singleShot(0, [&v] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    v.ancho = box->width();
    v.titulo = box->windowTitle();
    v.texto = box->text();
    for (QAbstractButton* b : box->buttons()) v.botones << b->text();
    box->defaultButton()->click();
  });
  plataforma::CajasDeMensajeQt().show(QString::fromUtf8(c.texto), c.flags, QString::fromUtf8(c.titulo));
  return v;
}

}  // namespace

// Boxes the game shows, the narrow ones the title bar cut among them.
TEST(TitlesWhole, EveryBoxIsAsWideAsItsTitleBarNeeds) {
  const QStringList aceptar{QStringLiteral("Aceptar")};
  const QStringList siNo{QStringLiteral("&Sí"), QStringLiteral("&No")};
  const Caja cajas[] = {
      {"Ud. gana.", mb::Information, "Zafrena", aceptar},
      {"Ud. pierde.", mb::Information, "Zafrena", aceptar},
      {"Empate.", mb::Information, "Zafrena", aceptar},
      {"Chat guardado.", mb::Information, "Zafrena", aceptar},
      {"Conexión cerada.", mb::Information, "Zafrena", aceptar},
      {"El fichero Winhlp32.EXE no se ha encontrado.", mb::Critical, "Error", aceptar},
      {"El contrincate quiere anular la jugada. ¿Acepta?", mb::QuestionYesNo, "Zafrena", siNo},
      {"/home/jugador/charla.txt ya existe.\r\n¿Desea reemplazarlo?", mb::QuestionYesNoDefaultNo, "Guardar archivo",
       siNo},
  };
  for (const Caja& c : cajas) {
    SCOPED_TRACE(c.texto);
    const Vista v = abrir(c);
    ASSERT_GT(v.ancho, 0) << "no box";
    EXPECT_GE(v.ancho, plataforma::anchoDelTitulo(QString::fromUtf8(c.titulo)));
    // Its title, text and buttons stay as they were.
    EXPECT_EQ(v.titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(v.texto, QString::fromUtf8(c.texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(v.botones, c.botones);
  }
}

// The title bar's need grows with the title and holds its buttons beside the text.
TEST(TitlesWhole, ATitleBarNeedsItsTextAndItsButtons) {
  const int vacio = plataforma::anchoDelTitulo(QString());
  EXPECT_GT(vacio, 0) << "room for the buttons";
  EXPECT_GT(plataforma::anchoDelTitulo(QStringLiteral("Jugar contra el ordenador")),
            plataforma::anchoDelTitulo(QStringLiteral("Zafrena")));
  EXPECT_GE(plataforma::anchoDelTitulo(QStringLiteral("Obtener mi IP")),
            vacio + QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Obtener mi IP")) / 2);
}

TEST(TitlesWhole, EveryDialogIsAsWideAsItsTitleAndAtLeastItsOwnSize) {
  VentanaDeJuego g(false, false);
  struct Dialogo {
    const char* nombre;
    std::function<plataforma::Form*()> hacer;
  };
  Zafrena& w = *g.w;
  const Dialogo dialogos[] = {
      {"TablaC", [&] { return new vista::dialogos::TablaC(w); }},
      {"IP", [&] { return new vista::dialogos::IP(w); }},
      {"Nuevo", [&] { return new vista::dialogos::Nuevo(w); }},
      {"Acerca", [&] { return new vista::dialogos::Acerca(w); }},
      {"Ordenador", [&] { return new vista::dialogos::Ordenador(w); }},
      {"Informacion", [&] { return new vista::dialogos::Informacion(&w); }},
  };
  for (const Dialogo& d : dialogos) {
    SCOPED_TRACE(d.nombre);
    const std::unique_ptr<plataforma::Form> f(d.hacer());
    EXPECT_GE(f->width(), plataforma::anchoDelTitulo(f->windowTitle()));
    const QSize propio = plataforma::twips::toPixels(f->Width(), f->Height());
    EXPECT_GE(f->width(), propio.width());
    EXPECT_EQ(f->height(), propio.height());
    EXPECT_EQ(f->minimumSize(), f->maximumSize()) << "fixed size";
  }
}

// A frame's border and caption, drawn alone, leave the place of each option button in it blank.
TEST(TitlesWhole, OptionButtonsStandClearOfTheirFramesBorder) {
  VentanaDeJuego g(false, false);
  vista::dialogos::Nuevo nuevo(*g.w);
  vista::dialogos::Ordenador ordenador(*g.w);
  int vistos = 0;
  for (const QWidget* dialogo : {static_cast<QWidget*>(&nuevo), static_cast<QWidget*>(&ordenador)}) {
    for (QGroupBox* marco : dialogo->findChildren<QGroupBox*>()) {
      QImage dibujo(marco->size(), QImage::Format_RGB32);
      dibujo.fill(Qt::magenta);
      marco->render(&dibujo, QPoint(), QRegion(), QWidget::DrawWindowBackground);
      const QRgb fondo = dibujo.pixel(marco->width() / 2, marco->height() / 2);
      for (const QRadioButton* opcion : marco->findChildren<QRadioButton*>()) {
        ++vistos;
        const QRect r = opcion->geometry();
        int tocados = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
          for (int x = r.left(); x <= r.right(); ++x) tocados += dibujo.pixel(x, y) != fondo;
        EXPECT_EQ(tocados, 0) << dialogo->objectName().toStdString() << " " << opcion->objectName().toStdString();
      }
    }
  }
  // "Nuevo Juego": colour and kind; the computer's dialog: level, pieces and kind.
  EXPECT_EQ(vistos, 4 + 5 + 3 + 2);
}

// ---------------------------------------------------------------- inside the screen

namespace {

// A 1280 x 1024 screen at scale 2, as Qt sees it, with a panel of 30 pixels at the bottom.
const QRect kArea(0, 0, 640, 497);
const QMargins kMarco(4, 24, 4, 4);

}  // namespace

TEST(InsideTheScreen, AWindowIsCutToTheAreaWithItsFrame) {
  struct Caso {
    const char* nombre;
    QSize pedido, dado;
  };
  const Caso casos[] = {
      {"Fits", QSize(300, 200), QSize(300, 200)},
      {"TheHelpViewer", QSize(640, 560), QSize(632, 469)},
      {"TooWide", QSize(900, 100), QSize(632, 100)},
      {"Exactly", QSize(632, 469), QSize(632, 469)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(plataforma::cabe(c.pedido, kMarco, kArea), c.dado);
  }
}

TEST(InsideTheScreen, AWindowIsCentredOnItsOwnerAndKeptInside) {
  struct Caso {
    const char* nombre;
    QSize tamano;
    std::optional<QRect> dueno;  // its frame
    QPoint sitio;                // of the window's frame
  };
  const Caso casos[] = {
      {"OnTheScreen", QSize(192, 76), std::nullopt, QPoint(220, 197)},
      {"OnItsOwner", QSize(192, 76), QRect(100, 50, 400, 300), QPoint(200, 148)},
      {"OwnerAtTheRightEdge", QSize(192, 76), QRect(500, 50, 400, 300), QPoint(440, 148)},
      {"OwnerAboveTheTop", QSize(192, 76), QRect(100, -280, 400, 300), QPoint(200, 0)},
      {"OwnerBelowTheBottom", QSize(192, 76), QRect(100, 400, 400, 300), QPoint(200, 393)},
      {"AsLargeAsTheArea", QSize(632, 469), QRect(300, 300, 100, 100), QPoint(0, 0)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const QPoint p = plataforma::centrado(c.tamano, kMarco, kArea, c.dueno);
    EXPECT_EQ(p, c.sitio);
    EXPECT_TRUE(kArea.contains(QRect(p, c.tamano.grownBy(kMarco)))) << "inside the screen";
  }
}

// The toolkit's forms: a dialog larger than the screen is cut to it and centred there; one that
// fits is centred on the main window in sight, and a place given later stays inside the screen.
TEST(InsideTheScreen, TheGamesDialogsAreCutAndCentred) {
  VentanaDeJuego g(false, true);
  g->show();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const auto fuera = [](const QWidget& w) { return QRect(w.pos(), w.size().grownBy(plataforma::marcoDe(w))); };

  plataforma::Form grande(plataforma::Form::Kind::Dialog, g.w.get());
  grande.setCaption(QStringLiteral("Grande"));
  grande.setClientSize(int(plataforma::twips::fromPixels(area.width() * 2)), int(plataforma::twips::fromPixels(area.height() * 3)));
  grande.centre();
  EXPECT_TRUE(area.contains(fuera(grande))) << "cut to the screen";
  EXPECT_EQ(fuera(grande).size(), area.size()) << "as large as the screen lets it";

  plataforma::Form chico(plataforma::Form::Kind::Dialog, g.w.get());
  chico.setCaption(QStringLiteral("Chico"));
  chico.setClientSize(3225, 1050);
  chico.centre();
  const QRect principal = g->frameGeometry();
  EXPECT_LE((fuera(chico).center() - principal.center()).manhattanLength(), 2) << "centred on the main window";
  chico.setTop(int(plataforma::twips::fromPixels(area.bottom() + 100)));
  EXPECT_TRUE(area.contains(fuera(chico))) << "a place below the screen";
  EXPECT_EQ(chico.Top(), int(plataforma::twips::fromPixels(area.bottom() + 100))) << "the property keeps what was asked";
}
