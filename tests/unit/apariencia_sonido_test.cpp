// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFile>

#include "vista/Celdas.h"
#include "ZafrenaDePrueba.h"
#include "Acceso.h"
#include "ModeloDobles.h"
#include "VentanaDePrueba.h"

using testing_support::Acceso;
using testing_support::VentanaDeJuego;
using testing_support::JuegoDeDobles;

namespace {

// Compared as a whole, line breaks included, so any change to the message in the program must be
// made here too.
const QString kErrorSonido = QStringLiteral(
    "Error, en la configuración del sonido, puede ser debido a: \r\nNo hay tarjeta de sonido, el fichero winmm.dll "
    "no a sido hallado\r\no  no asido hallado el fichero del sonido.");

// One row per sound: the value handed to sonar() and the file name it must lead to. The same table
// drives the parameterised tests and the loop that tries every sound after a failure.
struct Rutina {
  const char* nombre;
  modelo::Sonido sonido;
  const char* fichero;
};

const Rutina kRutinas[] = {{"Conexion", modelo::Sonido::Conexion, "Conexión.wav"},
                           {"Poner", modelo::Sonido::Poner, "Poner.wav"},
                           {"Desconectado", modelo::Sonido::Desconectado, "Desconectado.wav"}};

void PrintTo(const Rutina& r, std::ostream* os) { *os << r.nombre; }

// The disabled menu entry is what sets a failure apart. A player who switches the sounds off gets
// the same caption and no check mark, but can still click the entry.
void esperaApagadoParaSiempre(const ZafrenaDePrueba& w) {
  EXPECT_EQ(w.menu(QStringLiteral("mnuSonido"))->Caption(), QStringLiteral("&Sonido Desactivado"));
  EXPECT_FALSE(w.menu(QStringLiteral("mnuSonido"))->Checked());
  EXPECT_FALSE(w.menu(QStringLiteral("mnuSonido"))->Enabled());
}

}  // namespace

TEST(SoundSwitch, StartsOnAndEachClickTurnsIt) {
  VentanaDeJuego g(true);
  EXPECT_EQ(g->menu(QStringLiteral("mnuSonido"))->Caption(), QStringLiteral("&Sonido Activado"));
  EXPECT_TRUE(g->menu(QStringLiteral("mnuSonido"))->Checked());
  EXPECT_TRUE(g->menu(QStringLiteral("mnuSonido"))->Enabled());
  // Three clicks cover off, on and off again, so a switch that only worked in one direction would
  // fail on the second row.
  const struct {
    const char* caption;
    bool checked;
  } after[] = {{"&Sonido Desactivado", false}, {"&Sonido Activado", true}, {"&Sonido Desactivado", false}};
  for (const auto& a : after) {
    g->menu(QStringLiteral("mnuSonido"))->click();
    EXPECT_EQ(g->menu(QStringLiteral("mnuSonido"))->Caption(), QString::fromUtf8(a.caption));
    EXPECT_EQ(g->menu(QStringLiteral("mnuSonido"))->Checked(), a.checked);
    EXPECT_TRUE(g->menu(QStringLiteral("mnuSonido"))->Enabled());
  }
  // Turning the switch is itself silent: it neither plays a sample sound nor warns.
  EXPECT_TRUE(g.h.sound.played.empty());
  EXPECT_TRUE(g.h.boxes.shown.empty());
}

class SoundRoutine : public ::testing::TestWithParam<Rutina> {};

TEST_P(SoundRoutine, PlaysItsFileFromTheProgramFolder) {
  VentanaDeJuego g(true);
  Acceso::pantalla(*g.w).sonar(GetParam().sonido);
  const QString path = g.h.folder() + '/' + QString::fromUtf8(GetParam().fichero);
  // Comparing the whole list proves both the full path and that one call plays the file only once.
  EXPECT_EQ(g.h.sound.played, std::vector<QString>{path});
  EXPECT_TRUE(g.h.boxes.shown.empty());
  EXPECT_TRUE(g->menu(QStringLiteral("mnuSonido"))->Checked());
}

TEST_P(SoundRoutine, ProgramFolderEndingWithTheSeparatorGetsNoSecondOne) {
  JuegoDeDobles h;
  h.layOut(true);
  // The window is built by hand here because its folder must end in a slash, while the expected
  // path still has a single one before the file name.
  ZafrenaDePrueba w(h.services(), h.folder() + '/');
  Acceso::pantalla(w).sonar(GetParam().sonido);
  EXPECT_EQ(h.sound.played, std::vector<QString>{h.folder() + '/' + QString::fromUtf8(GetParam().fichero)});
  EXPECT_TRUE(h.boxes.shown.empty());
}

TEST_P(SoundRoutine, MissingFileWarnsOnceAndTurnsTheSoundsOffForTheRun) {
  VentanaDeJuego g(true);
  // The file goes away after the window is set up, so the loss has to be noticed when the sound is
  // asked for, not at start.
  QFile::remove(g.h.file(QString::fromUtf8(GetParam().fichero)));
  Acceso::pantalla(*g.w).sonar(GetParam().sonido);
  ASSERT_EQ(g.h.boxes.shown.size(), 1u);
  EXPECT_EQ(g.h.boxes.shown[0].text, kErrorSonido);
  EXPECT_EQ(g.h.boxes.shown[0].flags, 16);
  EXPECT_EQ(g.h.boxes.shown[0].title, QStringLiteral("Error"));
  // The missing file is found before the player is called, so the fake has recorded no attempt.
  EXPECT_TRUE(g.h.sound.played.empty());
  esperaApagadoParaSiempre(*g.w);

  // Nothing brings the sounds back in this run: every routine and the menu stay silent.
  g->menu(QStringLiteral("mnuSonido"))->click();
  // One missing file silences all three sounds, although the other two files are still in the
  // folder. The counts below therefore must not move.
  for (const Rutina& r : kRutinas) Acceso::pantalla(*g.w).sonar(r.sonido);
  EXPECT_EQ(g.h.boxes.shown.size(), 1u);
  EXPECT_TRUE(g.h.sound.played.empty());
  esperaApagadoParaSiempre(*g.w);
}

TEST_P(SoundRoutine, PlayerFailureCountsAsAMissingFile) {
  VentanaDeJuego g(true);
  // The file is present this time, so the call gets as far as the player, which then answers
  // false.
  g.h.sound.succeed = false;
  Acceso::pantalla(*g.w).sonar(GetParam().sonido);
  Acceso::pantalla(*g.w).sonar(GetParam().sonido);
  EXPECT_EQ(g.h.boxes.texts(), std::vector<QString>{kErrorSonido});
  // The fake records the failed attempt too. The second sonar() call adds neither an attempt nor a
  // box, so both lists stay at one entry.
  EXPECT_EQ(g.h.sound.played.size(), 1u);
  esperaApagadoParaSiempre(*g.w);
}

TEST_P(SoundRoutine, SoundsOffTouchNoFile) {
  VentanaDeJuego g(true);
  g->menu(QStringLiteral("mnuSonido"))->click();
  // With the file gone, any look at it would end in the failure box.
  QFile::remove(g.h.file(QString::fromUtf8(GetParam().fichero)));
  Acceso::pantalla(*g.w).sonar(GetParam().sonido);
  EXPECT_TRUE(g.h.boxes.shown.empty());
  EXPECT_TRUE(g.h.sound.played.empty());
  // Switching off by hand is not a failure: the entry stays enabled, so the player can turn the
  // sounds on again.
  EXPECT_TRUE(g->menu(QStringLiteral("mnuSonido"))->Enabled());
  EXPECT_EQ(g->menu(QStringLiteral("mnuSonido"))->Caption(), QStringLiteral("&Sonido Desactivado"));
}

// GoogleTest allows only ASCII letters, digits and underscores in these suffixes, which is why the
// names carry no accent although the file "Conexión.wav" does.
INSTANTIATE_TEST_SUITE_P(Table, SoundRoutine, ::testing::ValuesIn(kRutinas),
                         [](const auto& i) { return std::string(i.param.nombre); });

// The window as a connected host that has chosen yellow in a friendly game.
void jugarAmarillas(ZafrenaDePrueba& w, testing_support::TransporteGrabado& red) {
  modelo::Sesion& s = testing_support::Acceso::sesion(w);
  // The connection comes first, since the colour and the kind of game are chosen over it.
  testing_support::alojarCon(s, red);
  testing_support::elegirCon(s, QStringLiteral("A"), QStringLiteral("A"));
}

TEST(SoundOnDrop, MissingPonerWavWarnsOnceAndThePiecesAreStillPlaced) {
  testing_support::TransporteGrabado red;
  VentanaDeJuego g(true, true, &red);
  jugarAmarillas(*g.w, red);
  // Sounds played while connecting are dropped from the record, so the empty list at the end
  // speaks for the moves alone.
  g.h.sound.played.clear();
  QFile::remove(g.h.file(QStringLiteral("Poner.wav")));
  // The move selects the column and the click drops the piece there. onClick() takes no position,
  // so the order of the two calls matters. The offset 246 puts the pointer inside column 4 rather
  // than on its left edge.
  g->zona(QStringLiteral("Trans"))->onMouseMove(vista::leftDe(4) + 246, 2000);
  g->zona(QStringLiteral("Trans"))->onClick();
  EXPECT_EQ(g.h.boxes.texts(), std::vector<QString>{kErrorSonido});
  esperaApagadoParaSiempre(*g.w);
  EXPECT_TRUE(g->imagen(QStringLiteral("Pieza"), 22)->Visible());
  EXPECT_EQ(g->imagen(QStringLiteral("Pieza"), 22)->Left(), 2400);
  // Row 1 is the lowest and has the largest Top. Piece 23 lands in row 3 at 2400, so rows are
  // (3840 - 2400) / 2 = 720 apart and the opponent's piece lies between them at 3120.
  EXPECT_EQ(g->imagen(QStringLiteral("Pieza"), 22)->Top(), 3840);
  EXPECT_EQ(g->sesion().tablero().letra(4, 1), QStringLiteral("a"));

  // The opponent's piece and the next own piece come silently.
  testing_support::Acceso::sesion(*g.w).recibir(QStringLiteral("42"), modelo::Lado::Servidor);
  EXPECT_TRUE(g->imagen(QStringLiteral("Pieza"), 1)->Visible());
  g->zona(QStringLiteral("Trans"))->onMouseMove(vista::leftDe(4) + 246, 2000);
  g->zona(QStringLiteral("Trans"))->onClick();
  EXPECT_TRUE(g->imagen(QStringLiteral("Pieza"), 23)->Visible());
  EXPECT_EQ(g->imagen(QStringLiteral("Pieza"), 23)->Top(), 2400);
  EXPECT_EQ(g.h.boxes.shown.size(), 1u);
  EXPECT_TRUE(g.h.sound.played.empty());
}

TEST(SoundOnDrop, PlaysBeforeThePieceIsShown) {
  // The sound is synchronous: the piece must not be on the board yet while it plays.
  struct Watching : testing_support::AltavozGrabado {
    bool play(const QString& path) override {
      // The pointer stays null until the game is set up, so sounds from connecting are passed on
      // but not sampled.
      if (w) shownWhilePlaying.push_back(w->imagen(QStringLiteral("Pieza"), 22)->Visible());
      return AltavozGrabado::play(path);
    }
    ZafrenaDePrueba* w = nullptr;
    std::vector<bool> shownWhilePlaying;
  } sound;
  JuegoDeDobles h;
  h.layOut(true);
  plataforma::Servicios s = h.services();
  // Only the sound service is replaced. This has to happen before the window is built from these
  // services.
  s.sound = &sound;
  testing_support::TransporteGrabado red;
  // The player, the services and the transport are declared before the window, so they are
  // destroyed after it.
  ZafrenaDePrueba w(s, h.folder(), nullptr, &red);
  ASSERT_TRUE(w.Form_Load());
  jugarAmarillas(w, red);
  sound.w = &w;
  w.zona(QStringLiteral("Trans"))->onMouseMove(vista::leftDe(2) + 246, 2000);
  w.zona(QStringLiteral("Trans"))->onClick();
  // A single false means one sound was played and the piece was still hidden at that moment. The
  // next line shows that it did appear afterwards.
  EXPECT_EQ(sound.shownWhilePlaying, std::vector<bool>{false});
  EXPECT_TRUE(w.imagen(QStringLiteral("Pieza"), 22)->Visible());
}
