// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <vector>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>

#include "Casillas.h"
#include "ZafrenaDePrueba.h"
#include "VentanaDePrueba.h"
#include "modelo/Cp1252.h"
#include "vista/Apariencia.h"

using testing_support::VentanaDeJuego;
using testing_support::JuegoDeDobles;
using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

const QString kErrorApariencia = QStringLiteral("Error, en la carga de la apariencia.");
// The pictures a skin folder must hold. The same list serves to copy a folder and to check the
// shipped ones.
const QStringList kFicheros = {QStringLiteral("Tablero.gif"), QStringLiteral("Rojo.gif"),
                               QStringLiteral("Amarilla.gif"), QStringLiteral("RojoT.gif"),
                               QStringLiteral("AmarillaT.gif")};

// Premultiplied, so that fully transparent pixels compare equal whatever colour they hide.
QImage comparable(const QImage& i) { return i.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// A file that is missing or cannot be decoded gives a null image, which igual then refuses to
// match.
QImage leer(const QString& path) {
  QImageReader r(path);
  return comparable(r.read());
}

// Only the pixmap is converted here, so the image must already come from leer or comparable. A
// null expected image counts as different; otherwise a missing file would match an empty picture.
bool igual(const QPixmap& p, const QImage& i) { return !i.isNull() && comparable(p.toImage()) == i; }

// Builds the exact bytes of the settings file: the quoted folder, a comma, the skin index and a
// line end. For "/x/" and 7 that is "/x/",7 followed by CR LF. The folder goes through Latin-1, so
// names with other letters need their bytes built by the test.
QByteArray cfg(const QString& folder, int index) {
  return QByteArray("\"") + folder.toLatin1() + QByteArray("\",") + QByteArray::number(index) + "\r\n";
}

// The check marks of "Por defecto", "Cuadrados", "Defecto - X" and "Definido por el usuario".
QString marcas(const ZafrenaDePrueba& w) {
  // One character for each entry, x when ticked and a dot when not: "..x." means that the third
  // alone is ticked. Comparing the whole string also catches two entries ticked at once.
  QString s;
  for (int i = 0; i < 3; ++i) s += w.menu(QStringLiteral("mnuSDefecto"), i)->Checked() ? QLatin1Char('x') : QLatin1Char('.');
  s += w.menu(QStringLiteral("mnuSCargar"), 2)->Checked() ? QLatin1Char('x') : QLatin1Char('.');
  return s;
}

// The five controls show the pictures of this folder (pieces at both ends of each pool).
void esperaCarpeta(const ZafrenaDePrueba& w, const QString& carpeta) {
  // The folder must end with a separator, because the file names are appended directly. Pieces 1
  // to 21 are the red pool and 22 to 42 the yellow one.
  const QImage tablero = leer(carpeta + QStringLiteral("Tablero.gif"));
  const QImage rojo = leer(carpeta + QStringLiteral("Rojo.gif"));
  const QImage amarilla = leer(carpeta + QStringLiteral("Amarilla.gif"));
  EXPECT_TRUE(igual(w.imagen(QStringLiteral("Tablero"))->Picture(), tablero)) << qPrintable(carpeta);
  for (int i : {1, 11, 21}) EXPECT_TRUE(igual(w.imagen(QStringLiteral("Pieza"), i)->Picture(), rojo)) << i;
  for (int i : {22, 33, 42}) EXPECT_TRUE(igual(w.imagen(QStringLiteral("Pieza"), i)->Picture(), amarilla)) << i;
  EXPECT_TRUE(igual(w.imagen(QStringLiteral("FR"))->Picture(), leer(carpeta + QStringLiteral("RojoT.gif"))));
  EXPECT_TRUE(igual(w.imagen(QStringLiteral("FA"))->Picture(), leer(carpeta + QStringLiteral("AmarillaT.gif"))));
}

// Checks all 42 pieces against the program's own pictures. The numbers in those names are 0 for
// the board, 3 and 1 for the red and yellow pieces, and 4 and 2 for the red and yellow marks.
void esperaIncorporadas(const ZafrenaDePrueba& w) {
  auto incorporada = [](int i) { return leer(QStringLiteral(":/builtin/Defecto%1.gif").arg(i)); };
  EXPECT_TRUE(igual(w.imagen(QStringLiteral("Tablero"))->Picture(), incorporada(0)));
  for (int i = 1; i <= 21; ++i) EXPECT_TRUE(igual(w.imagen(QStringLiteral("Pieza"), i)->Picture(), incorporada(3))) << i;
  for (int i = 22; i <= 42; ++i) EXPECT_TRUE(igual(w.imagen(QStringLiteral("Pieza"), i)->Picture(), incorporada(1))) << i;
  EXPECT_TRUE(igual(w.imagen(QStringLiteral("FR"))->Picture(), incorporada(4)));
  EXPECT_TRUE(igual(w.imagen(QStringLiteral("FA"))->Picture(), incorporada(2)));
}

// Adds the separator only where it is absent, so "/a" and "/a/" both give "/a/".
QString conSeparador(const QString& f) { return f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/'); }

QString carpetaPrograma(const JuegoDeDobles& h, const QString& skin) {
  return conSeparador(h.folder()) + QStringLiteral("Apariencias/") + skin + QLatin1Char('/');
}

// A skin folder of the player's, copied from one shipped with the program.
QString carpetaUsuario(const JuegoDeDobles& h, const QString& nombre, const QString& origen = QStringLiteral("Cuadrados")) {
  // Returned without a trailing separator, so callers add one when they need the form the program
  // stores.
  const QString dst = h.file(nombre);
  QDir().mkpath(dst);
  for (const QString& f : kFicheros) {
    // Copies from the source tree, so damage done to the skins in the test's program folder does
    // not reach these files. QFile::copy does not overwrite: a second call for the same name
    // leaves the files already there.
    QFile::copy(testing_support::sourceDir() + QStringLiteral("/assets/Apariencias/") + origen + QLatin1Char('/') + f,
                dst + QLatin1Char('/') + f);
  }
  return dst;
}

// Four different ways for a load to fail: a file that is absent, one that cannot be decoded, one
// with no bytes, and no folder at all.
enum class Dano { FaltaAmarillaT, TableroNoEsImagen, RojoVacio, SinCarpeta };

// Takes the folder with or without its trailing separator, since a doubled one still names the
// same file.
void danar(const QString& carpeta, Dano d) {
  switch (d) {
    case Dano::FaltaAmarillaT:
      QFile::remove(carpeta + QStringLiteral("/AmarillaT.gif"));
      break;
    case Dano::TableroNoEsImagen:
      // The bytes open with a real GIF signature, so looking at the first six would take this for
      // a picture; it fails only when decoded.
      writeBytes(carpeta + QStringLiteral("/Tablero.gif"), "GIF89a? esto no es una imagen");
      break;
    case Dano::RojoVacio:
      writeBytes(carpeta + QStringLiteral("/Rojo.gif"), QByteArray());
      break;
    case Dano::SinCarpeta:
      QDir(carpeta).removeRecursively();
      break;
  }
}

// After the failure path: built-in pictures, no user folder, skin 0 stored and ticked.
void esperaFalloRecuperado(const VentanaDeJuego& g) {
  const ZafrenaDePrueba& w = *g.w;
  // Checked without stopping, so the pictures and settings below are still examined if no box
  // came. The condition that follows keeps the index from reading an empty list.
  EXPECT_EQ(g.h.boxes.shown.size(), 1u);
  if (!g.h.boxes.shown.empty()) {
    EXPECT_EQ(g.h.boxes.shown[0].text, kErrorApariencia);
    EXPECT_EQ(g.h.boxes.shown[0].flags, 16);
    EXPECT_EQ(g.h.boxes.shown[0].title, QStringLiteral("Error"));
  }
  esperaIncorporadas(w);
  EXPECT_EQ(w.preferencias().apariencia(), 0);
  EXPECT_EQ(w.preferencias().directorio(), QString());
  // The failure must reach the disk too: an empty folder and index 0, so that the next start does
  // not try the broken skin again.
  EXPECT_EQ(readBytes(g.h.file(QStringLiteral("zafrena.cfg"))), cfg(QString(), 0));
  EXPECT_EQ(marcas(w), QStringLiteral("x..."));
  EXPECT_FALSE(w.menu(QStringLiteral("mnuSCargar"), 1)->Visible());
  EXPECT_FALSE(w.menu(QStringLiteral("mnuSCargar"), 2)->Visible());
}

}  // namespace

// ---------------------------------------------------------------- the pictures themselves

TEST(SkinBuiltInPictures, Gif89aWithAFullColourTableAndTheirSizes) {
  // The board's size follows from its grid: 7 columns of 48 pixels plus a 16-pixel border give
  // 352, and 6 rows of 48 plus 16 give 304.
  const QSize sizes[] = {{352, 304}, {32, 32}, {32, 32}, {32, 32}, {32, 32}};
  for (int i = 0; i <= 4; ++i) {
    const QPixmap p = vista::imagenIncorporada(i);
    EXPECT_EQ(p.size(), sizes[i]) << i;
    const QByteArray bytes = readBytes(QStringLiteral(":/builtin/Defecto%1.gif").arg(i));
    // A GIF opens with a 6-byte signature and a 7-byte screen descriptor, 13 bytes in all.
    // Stopping on a shorter file keeps the read of byte 10 within bounds.
    ASSERT_GE(bytes.size(), 13) << i;
    EXPECT_EQ(bytes.left(6), QByteArray("GIF89a")) << i;
    const auto packed = static_cast<unsigned char>(bytes.at(10));
    // The top bit says that a global colour table is present, and the low three bits hold its size
    // n as 2^(n+1) entries, so 7 means 256. The mask 0x87 leaves out the other bits, which may
    // have any value.
    EXPECT_EQ(packed & 0x87, 0x87) << "global table of 256 colours, picture " << i;
  }
}

TEST(SkinBuiltInPictures, BoardHolesLieUnderTheCells) {
  const QImage board = comparable(vista::imagenIncorporada(0).toImage());
  ASSERT_FALSE(board.isNull());
  const QRgb blue = qRgb(0, 0, 255), black = qRgb(0, 0, 0);
  for (int c = 0; c < 7; ++c) {
    for (int r = 0; r < 6; ++r) {
      // Top left corner of the cell in pixels: column 0, row 0 is at 16,16 and column 6, row 5 at
      // 304,256. Adding 16 to both reaches the middle of a 32-pixel hole.
      const int x = 16 + 48 * c, y = 16 + 48 * r;
      EXPECT_EQ(board.pixel(x + 16, y + 16), black) << "hole centre " << c << "," << r;
      // The cell's place in twips, at 15 twips a pixel.
      EXPECT_EQ(testing_support::cellLeft(c + 1) / 15, x);
      // 40 is the 32 pixels of the hole plus half the 16-pixel gap, so the point lies diagonally
      // between holes, or in the margin after the last column or row.
      EXPECT_EQ(board.pixel(x + 40, y + 40), blue) << "between holes " << c << "," << r;
    }
  }
  EXPECT_EQ(board.pixel(0, 0), black) << "border";
  EXPECT_EQ(board.pixel(351, 303), black) << "border";
}

TEST(SkinBuiltInPictures, DiscsOpaqueOnBlueAndMarksTransparent) {
  struct Disc {
    // Number of the built-in picture, as imagenIncorporada takes it.
    int holder;
    QRgb colour;
    bool transparent;
  };
  const Disc discs[] = {{1, qRgb(0xFF, 0xFF, 0x00), false},
                        {2, qRgb(0xFF, 0xFF, 0x00), true},
                        {3, qRgb(0xFF, 0x00, 0x33), false},
                        {4, qRgb(0xFF, 0x00, 0x33), true}};
  for (const Disc& d : discs) {
    const QImage img = comparable(vista::imagenIncorporada(d.holder).toImage());
    ASSERT_FALSE(img.isNull()) << d.holder;
    // Both are gathered over the whole picture, so one matching pixel is enough and the exact
    // place of the highlight does not matter.
    bool hasColour = false, hasWhite = false;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // qRgb gives an opaque colour, so a see-through pixel of the same shade does not count.
        hasColour |= img.pixel(x, y) == d.colour;
        const QRgb p = img.pixel(x, y);
        // Near white and opaque. The flat colours cannot pass for a highlight: the yellow has no
        // blue, the red has no green, and the blue behind the pieces has no red.
        hasWhite |= qAlpha(p) == 255 && qRed(p) >= 0xF0 && qGreen(p) >= 0xD0 && qBlue(p) >= 0xD0;
      }
    EXPECT_TRUE(hasColour) << d.holder;
    EXPECT_TRUE(hasWhite) << "highlight " << d.holder;
    // The corner lies outside the round disc, so it shows the background: blue like the board for
    // the pieces, fully transparent for the marks.
    const QRgb corner = img.pixel(0, 0);
    if (d.transparent) {
      EXPECT_EQ(qAlpha(corner), 0) << d.holder;
    } else {
      EXPECT_EQ(corner, qRgb(0, 0, 255)) << d.holder;
    }
  }
}

TEST(SkinShippedFolders, EveryFolderHoldsFiveReadablePictures) {
  for (const char* skin : {"Cuadrados", "Defecto - X", "Alto contraste"}) {
    // These are the folders of the program itself, not a test's copy, so a picture missing from
    // its Apariencias folder is noticed here.
    const QString folder = testing_support::programDir() + QStringLiteral("/Apariencias/") + QLatin1String(skin) + '/';
    for (const QString& f : kFicheros) {
      const QImage img = leer(folder + f);
      ASSERT_FALSE(img.isNull()) << skin << " " << qPrintable(f);
      EXPECT_EQ(img.size(), f == QStringLiteral("Tablero.gif") ? QSize(352, 304) : QSize(32, 32))
          << skin << " " << qPrintable(f);
    }
    // The two pieces and the two marks must not look alike.
    EXPECT_NE(leer(folder + "Rojo.gif"), leer(folder + "Amarilla.gif")) << skin;
    EXPECT_NE(leer(folder + "RojoT.gif"), leer(folder + "AmarillaT.gif")) << skin;
  }
}

// ---------------------------------------------------------------- choosing a skin

struct Eleccion {
  const char* nombre;
  // The value kept in the settings file: 0 built-in, 1 and 2 the folders beside the program, 3 the
  // player's folder.
  int index;
  const char* marcas;
};

void PrintTo(const Eleccion& e, std::ostream* os) { *os << e.nombre; }

class SkinChoice : public ::testing::TestWithParam<Eleccion> {};

TEST_P(SkinChoice, TicksOneEntryStoresItAndShowsItsPictures) {
  const Eleccion e = GetParam();
  VentanaDeJuego g(true);
  ASSERT_TRUE(g.loaded);
  // Made from "Alto contraste", which none of the three fixed entries offers, so the user's skin
  // is not just a copy of one of theirs.
  const QString usuario = carpetaUsuario(g.h, QStringLiteral("mio"), QStringLiteral("Alto contraste"));
  // Start from another skin so that every choice is a change.
  g->menu(QStringLiteral("mnuSDefecto"), e.index == 2 ? 1 : 2)->click();
  // Only boxes caused by the choice under test are to be judged below.
  g.h.boxes.clear();

  // folderEsperada is where the pictures must come from, carpetaGuardada what the settings file
  // must name. They differ for 1 and 2: the pictures come from the program's folder, but the
  // stored folder stays empty.
  QString folderEsperada;
  QString carpetaGuardada;
  switch (e.index) {
    case 0:
      g->menu(QStringLiteral("mnuSDefecto"), 0)->click();
      break;
    case 1:
      g->menu(QStringLiteral("mnuSDefecto"), 1)->click();
      folderEsperada = carpetaPrograma(g.h, QStringLiteral("Cuadrados"));
      break;
    case 2:
      g->menu(QStringLiteral("mnuSDefecto"), 2)->click();
      folderEsperada = carpetaPrograma(g.h, QStringLiteral("Defecto - X"));
      break;
    case 3:
      // Queued before the click, because the dialog double answers while the click is handled. It
      // is given without a trailing separator, and the program is expected to store it with one.
      g.h.dialogs.folders.push_back(usuario);
      g->menu(QStringLiteral("mnuSCargar"), 0)->click();
      folderEsperada = usuario + '/';
      carpetaGuardada = folderEsperada;
      EXPECT_EQ(g.h.dialogs.folderTitles.back(), QStringLiteral("Seleccione el directorio..."));
      break;
  }
  EXPECT_TRUE(g.h.boxes.shown.empty());
  EXPECT_EQ(g->preferencias().apariencia(), e.index);
  EXPECT_EQ(marcas(*g.w), QString::fromLatin1(e.marcas));
  EXPECT_EQ(readBytes(g.h.file(QStringLiteral("zafrena.cfg"))), cfg(carpetaGuardada, e.index));
  if (e.index == 0) {
    esperaIncorporadas(*g.w);
  } else {
    esperaCarpeta(*g.w, folderEsperada);
  }
  // No user folder was chosen before in this test, so the entry and the separator above it appear
  // for choice 3 alone.
  EXPECT_EQ(g->menu(QStringLiteral("mnuSCargar"), 2)->Visible(), e.index == 3);
  EXPECT_EQ(g->menu(QStringLiteral("mnuSCargar"), 1)->Visible(), e.index == 3);
  if (e.index == 3) {
    EXPECT_EQ(g->menu(QStringLiteral("mnuSCargar"), 2)->Caption(), QStringLiteral("Definido por el &usuario"));
    EXPECT_EQ(g->menu(QStringLiteral("mnuSCargar"), 1)->Caption(), QStringLiteral("-"));
    // Drawn as a plain line, with no "-" printed on it.
    EXPECT_TRUE(g->menu(QStringLiteral("mnuSCargar"), 1)->action()->isSeparator());
    EXPECT_EQ(g->menu(QStringLiteral("mnuSCargar"), 1)->action()->text(), QString());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SkinChoice,
                         ::testing::Values(Eleccion{"PorDefecto", 0, "x..."}, Eleccion{"Cuadrados", 1, ".x.."},
                                           Eleccion{"DefectoX", 2, "..x."}, Eleccion{"Usuario", 3, "...x"}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST(SkinChoice, BoardAndPiecesStretchedMarksNot) {
  VentanaDeJuego g(true);
  g->menu(QStringLiteral("mnuSDefecto"), 1)->click();
  // The board and the pieces are scaled to fill their controls, while the marks are drawn at the
  // picture's own size. The casts rely on a QLabel being the widget behind each of these controls.
  EXPECT_TRUE(static_cast<QLabel*>(g->imagen(QStringLiteral("Tablero"))->widget())->hasScaledContents());
  EXPECT_TRUE(static_cast<QLabel*>(g->imagen(QStringLiteral("Pieza"), 1)->widget())->hasScaledContents());
  EXPECT_TRUE(static_cast<QLabel*>(g->imagen(QStringLiteral("Pieza"), 42)->widget())->hasScaledContents());
  EXPECT_FALSE(static_cast<QLabel*>(g->imagen(QStringLiteral("FR"))->widget())->hasScaledContents());
  EXPECT_FALSE(static_cast<QLabel*>(g->imagen(QStringLiteral("FA"))->widget())->hasScaledContents());
}

TEST(SkinChoice, DisabledBoardIsDrawnInItsOwnColours) {
  VentanaDeJuego g(true);
  // A condition for the rest: on an enabled board the colours below would prove nothing.
  ASSERT_FALSE(g->imagen(QStringLiteral("Tablero"))->Enabled());
  // Qt normally greys the picture of a disabled label when it paints it. Grabbing the widget shows
  // what is painted, whereas Picture() would return the stored image untouched.
  const QImage drawn = g->imagen(QStringLiteral("Tablero"))->widget()->grab().toImage();
  ASSERT_FALSE(drawn.isNull());
  // The first cell starts at 16, so 16 + 40 = 56 falls between holes and 16 + 16 = 32 in the
  // middle of the first hole.
  EXPECT_EQ(drawn.pixel(56, 56), qRgb(0, 0, 255)) << "between holes";
  EXPECT_EQ(drawn.pixel(32, 32), qRgb(0, 0, 0)) << "first hole";
}

TEST(SkinChoice, UserEntryStaysShownUncheckedAndBringsTheFolderBack) {
  VentanaDeJuego g(true);
  // The separator is added here so that the same string can be compared with the stored folder and
  // used to read the pictures.
  const QString usuario = carpetaUsuario(g.h, QStringLiteral("mio")) + '/';
  g.h.dialogs.folders.push_back(usuario);
  g->menu(QStringLiteral("mnuSCargar"), 0)->click();
  g->menu(QStringLiteral("mnuSDefecto"), 2)->click();
  EXPECT_EQ(marcas(*g.w), QStringLiteral("..x."));
  EXPECT_TRUE(g->menu(QStringLiteral("mnuSCargar"), 2)->Visible());
  // Skins 1 and 2 leave the user folder in the file.
  EXPECT_EQ(readBytes(g.h.file(QStringLiteral("zafrena.cfg"))), cfg(usuario, 2));
  // No further answer is queued for the folder dialog, so the pictures can come back only from the
  // remembered folder.
  g->menu(QStringLiteral("mnuSCargar"), 2)->click();
  EXPECT_EQ(marcas(*g.w), QStringLiteral("...x"));
  esperaCarpeta(*g.w, usuario);
  EXPECT_EQ(readBytes(g.h.file(QStringLiteral("zafrena.cfg"))), cfg(usuario, 3));
  g->menu(QStringLiteral("mnuSDefecto"), 0)->click();
  EXPECT_EQ(marcas(*g.w), QStringLiteral("x..."));
  // Going back to the built-in skin by choice keeps the user's entry on show; it is a failed load
  // that hides it.
  EXPECT_TRUE(g->menu(QStringLiteral("mnuSCargar"), 2)->Visible());
  EXPECT_TRUE(g.h.boxes.shown.empty());
}

TEST(SkinChoice, CheckedEntriesAndTheSeparatorDoNothing) {
  VentanaDeJuego g(true);
  const QString usuario = carpetaUsuario(g.h, QStringLiteral("mio")) + '/';
  // A marker the program would never write: any store would replace it.
  const QByteArray marca = "\"marca\",0\r\n";
  writeBytes(g.h.file(QStringLiteral("zafrena.cfg")), marca);
  // Skin 0 is already ticked, so this click is on the current choice. The two that follow are on
  // the separator.
  g->menu(QStringLiteral("mnuSDefecto"), 0)->click();
  g->menu(QStringLiteral("mnuSCargar"), 1)->click();
  g->menu(QStringLiteral("mnuSCargar"), 1)->click();
  EXPECT_EQ(readBytes(g.h.file(QStringLiteral("zafrena.cfg"))), marca);

  g.h.dialogs.folders.push_back(usuario);
  g->menu(QStringLiteral("mnuSCargar"), 0)->click();
  // Choosing the user's skin has just stored the settings, so the marker has to be put back.
  writeBytes(g.h.file(QStringLiteral("zafrena.cfg")), marca);
  // Delete the pictures: a reload would fail loudly.
  QFile::remove(usuario + QStringLiteral("Tablero.gif"));
  // The user's entry is ticked, so the click must not read the folder again, even though its board
  // is now gone.
  g->menu(QStringLiteral("mnuSCargar"), 2)->click();
  // This one is a real change, to skin 1; the later clicks on the same entry find it ticked and
  // must leave it so.
  g->menu(QStringLiteral("mnuSDefecto"), 1)->click();
  g->menu(QStringLiteral("mnuSDefecto"), 1)->click();
  EXPECT_EQ(marcas(*g.w), QStringLiteral(".x.."));
  g->menu(QStringLiteral("mnuSDefecto"), 1)->click();
  EXPECT_TRUE(g.h.boxes.shown.empty());
  // The folder was asked for once, when it was chosen; none of the other clicks opened the dialog.
  EXPECT_EQ(g.h.dialogs.folderTitles.size(), 1u);
}

// ---------------------------------------------------------------- cancelling the folder choice

TEST(SkinCancelledChoice, KeepsPicturesMarksFileAndTheRememberedFolder) {
  VentanaDeJuego g(true);
  const QString usuario = carpetaUsuario(g.h, QStringLiteral("mio")) + '/';
  g.h.dialogs.folders.push_back(usuario);
  g->menu(QStringLiteral("mnuSCargar"), 0)->click();
  g->menu(QStringLiteral("mnuSDefecto"), 1)->click();
  // At this point the user's folder is remembered but skin 1 is in use, so a cancel that confused
  // the two would show in the file, the ticks or the pictures.
  const QByteArray antes = readBytes(g.h.file(QStringLiteral("zafrena.cfg")));

  g->menu(QStringLiteral("mnuSCargar"), 0)->click();  // cancelled: the dialog double answers nothing
  // The second title shows that the dialog did open, so what follows is the result of cancelling
  // and not of a click with no effect.
  EXPECT_EQ(g.h.dialogs.folderTitles.size(), 2u);
  EXPECT_EQ(g->preferencias().directorio(), usuario);
  EXPECT_EQ(g->preferencias().apariencia(), 1);
  EXPECT_EQ(marcas(*g.w), QStringLiteral(".x.."));
  EXPECT_TRUE(g->menu(QStringLiteral("mnuSCargar"), 2)->Visible());
  EXPECT_EQ(readBytes(g.h.file(QStringLiteral("zafrena.cfg"))), antes);
  esperaCarpeta(*g.w, carpetaPrograma(g.h, QStringLiteral("Cuadrados")));

  // The remembered folder still comes back with one click.
  g->menu(QStringLiteral("mnuSCargar"), 2)->click();
  EXPECT_TRUE(g.h.boxes.shown.empty());
  EXPECT_EQ(marcas(*g.w), QStringLiteral("...x"));
  esperaCarpeta(*g.w, usuario);
}

TEST(SkinCancelledChoice, WithNoFolderBeforeLeavesNoneAndTheEntryHidden) {
  VentanaDeJuego g(true);
  // The double has no answer queued, which counts as a cancel.
  g->menu(QStringLiteral("mnuSCargar"), 0)->click();
  EXPECT_EQ(g->preferencias().directorio(), QString());
  EXPECT_EQ(g->preferencias().apariencia(), 0);
  EXPECT_FALSE(g->menu(QStringLiteral("mnuSCargar"), 2)->Visible());
  EXPECT_EQ(readBytes(g.h.file(QStringLiteral("zafrena.cfg"))), cfg(QString(), 0));
  EXPECT_TRUE(g.h.boxes.shown.empty());
}

// ---------------------------------------------------------------- a folder the settings cannot hold

// Its name would not read back from zafrena.cfg: refused when chosen, the previous choice kept.
TEST(SkinUnstorableFolder, RefusedWithABoxAndThePreviousChoiceKept) {
  // A quote would end the quoted field early, and the Japanese letters have no place in
  // Windows-1252. In the last name the euro sign could be stored, so the quote alone is the reason
  // to refuse it.
  for (const QString& nombre : {QStringLiteral("con\"comillas"), QStringLiteral("日本"), QStringLiteral("a\"b€")}) {
    SCOPED_TRACE(nombre.toStdString());
    // A fresh window and folder for each name, so the single box expected below belongs to this
    // name.
    VentanaDeJuego g(true);
    const QString anterior = carpetaUsuario(g.h, QStringLiteral("mio")) + '/';
    g.h.dialogs.folders.push_back(anterior);
    g->menu(QStringLiteral("mnuSCargar"), 0)->click();
    ASSERT_EQ(marcas(*g.w), QStringLiteral("...x"));
    const QByteArray antes = readBytes(g.h.file(QStringLiteral("zafrena.cfg")));

    // The folder exists and holds good pictures, so its name is the one thing that can be refused.
    const QString rara = carpetaUsuario(g.h, nombre, QStringLiteral("Cuadrados")) + '/';
    g.h.dialogs.folders.push_back(rara);
    g->menu(QStringLiteral("mnuSCargar"), 0)->click();
    ASSERT_EQ(g.h.boxes.shown.size(), 1u);
    EXPECT_EQ(g.h.boxes.shown[0].text, vista::kCarpetaNoValida);
    EXPECT_EQ(g.h.boxes.shown[0].flags, 16);
    EXPECT_EQ(g.h.boxes.shown[0].title, QStringLiteral("Error"));
    EXPECT_EQ(g->preferencias().directorio(), anterior);
    EXPECT_EQ(g->preferencias().apariencia(), 3);
    EXPECT_EQ(marcas(*g.w), QStringLiteral("...x"));
    EXPECT_EQ(readBytes(g.h.file(QStringLiteral("zafrena.cfg"))), antes);
    // The pictures must still be the earlier folder's: the refusal comes without leaving any of
    // the new ones on the board.
    esperaCarpeta(*g.w, anterior);
  }
}

TEST(SkinUnstorableFolder, WindowsLettersAndBlanksAreStored) {
  VentanaDeJuego g(true);
  // The comma is harmless because the folder is quoted, and ñ and € both exist in Windows-1252.
  const QString carpeta = carpetaUsuario(g.h, QStringLiteral("Señor €uro, año 1"), QStringLiteral("Cuadrados")) + '/';
  g.h.dialogs.folders.push_back(carpeta);
  g->menu(QStringLiteral("mnuSCargar"), 0)->click();
  EXPECT_TRUE(g.h.boxes.shown.empty());
  EXPECT_EQ(marcas(*g.w), QStringLiteral("...x"));
  // The bytes are built here because cfg goes through Latin-1, which has no euro sign; in
  // Windows-1252 it is the single byte 0x80.
  EXPECT_EQ(readBytes(g.h.file(QStringLiteral("zafrena.cfg"))),
            QByteArray("\"") + modelo::cp1252::encode(carpeta) + QByteArray("\",3\r\n"));
}

// ---------------------------------------------------------------- the folder picker's answer

struct Respuesta {
  const char* nombre;
  // What the dialog answers. A null string means that no answer is queued, while an empty one is
  // queued and returned as such.
  QString elegida;
  // What the function must return: the folder with its separator, or the text that stands for a
  // cancel.
  QString guardada;
};

void PrintTo(const Respuesta& r, std::ostream* os) { *os << r.nombre; }

class SkinFolderAnswer : public ::testing::TestWithParam<Respuesta> {};

TEST_P(SkinFolderAnswer, EndsWithOneSeparatorOrMeansCancelled) {
  VentanaDeJuego g(true, false);
  if (!GetParam().elegida.isNull()) g.h.dialogs.folders.push_back(GetParam().elegida);
  // Called directly, without a menu click, so the answer is seen before any skin is loaded from
  // it; these folders need not exist.
  EXPECT_EQ(vista::Elegir_Directorio(*g.h.services().files, g.w.get(), QStringLiteral("Título")), GetParam().guardada);
  EXPECT_EQ(g.h.dialogs.folderTitles, std::vector<QString>{QStringLiteral("Título")});
}

// Null and empty both come back as "Cancelar...". "/a" gains a separator, while "/" and
// "/home/p/skins/" already have theirs. The text is cut at the first NUL before the separator is
// added, so "/home/p", NUL, "xx" gives "/home/p/".
INSTANTIATE_TEST_SUITE_P(
    Table, SkinFolderAnswer,
    ::testing::Values(Respuesta{"Cancelled", QString(), QStringLiteral("Cancelar...")},
                      Respuesta{"Empty", QStringLiteral(""), QStringLiteral("Cancelar...")},
                      Respuesta{"Root", QStringLiteral("/"), QStringLiteral("/")},
                      Respuesta{"ShortName", QStringLiteral("/a"), QStringLiteral("/a/")},
                      Respuesta{"Plain", QStringLiteral("/home/p/skins"), QStringLiteral("/home/p/skins/")},
                      Respuesta{"AlreadyEnds", QStringLiteral("/home/p/skins/"), QStringLiteral("/home/p/skins/")},
                      Respuesta{"TextAfterNul", QStringLiteral("/home/p") + QChar(0) + QStringLiteral("xx"),
                                QStringLiteral("/home/p/")}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST(SkinFolderAnswer, AFolderEndingWithTheSeparatorIsUsedAsItIs) {
  VentanaDeJuego g(true);
  const QString usuario = carpetaUsuario(g.h, QStringLiteral("raiz")) + '/';
  g.h.dialogs.folders.push_back(usuario);
  g->menu(QStringLiteral("mnuSCargar"), 0)->click();
  EXPECT_EQ(g->preferencias().directorio(), usuario);
  // For index 3 the folder is the stored one as it stands, so it must already carry its separator
  // when it is kept.
  EXPECT_EQ(vista::carpetaApariencia(*g.w, 3), usuario);
  EXPECT_EQ(readBytes(g.h.file(QStringLiteral("zafrena.cfg"))), cfg(usuario, 3));
  EXPECT_TRUE(g.h.boxes.shown.empty());
  esperaCarpeta(*g.w, usuario);
}

TEST(SkinFolderAnswer, ProgramFolderEndingWithTheSeparatorGetsNoSecondOne) {
  JuegoDeDobles h;
  h.layOut(true);
  // Built by hand to give the program folder a trailing separator. Joining it blindly would give
  // "//Apariencias/", which opens the same files but fails the comparisons of text below.
  ZafrenaDePrueba w(h.services(), h.folder() + '/');
  EXPECT_EQ(vista::carpetaApariencia(w, 1), h.folder() + QStringLiteral("/Apariencias/Cuadrados/"));
  EXPECT_EQ(vista::carpetaApariencia(w, 2), h.folder() + QStringLiteral("/Apariencias/Defecto - X/"));
  w.menu(QStringLiteral("mnuSDefecto"), 1)->click();
  EXPECT_TRUE(h.boxes.shown.empty());
  esperaCarpeta(w, h.folder() + QStringLiteral("/Apariencias/Cuadrados/"));
}

// ---------------------------------------------------------------- failing skin folders

struct Fallo {
  const char* nombre;
  Dano dano;
  int index;  // 1 or 2: a damaged folder beside the program; 3: the player's folder
};

void PrintTo(const Fallo& f, std::ostream* os) { *os << f.nombre; }

class SkinFailing : public ::testing::TestWithParam<Fallo> {
 protected:
  // Gives the folder with its trailing separator. "mio" is only named here; the test must create
  // it before damaging it.
  static QString carpeta(const JuegoDeDobles& h, int index) {
    return index == 1 ? carpetaPrograma(h, QStringLiteral("Cuadrados"))
           : index == 2 ? carpetaPrograma(h, QStringLiteral("Defecto - X"))
                        : h.file(QStringLiteral("mio")) + '/';
  }
};

TEST_P(SkinFailing, FromTheMenuFallsBackToTheBuiltInSkin) {
  const Fallo f = GetParam();
  VentanaDeJuego g(true);
  const QString otra = carpetaUsuario(g.h, QStringLiteral("otra")) + '/';
  // A user skin in use before, so the failure must also forget it and hide its entry.
  g.h.dialogs.folders.push_back(otra);
  g->menu(QStringLiteral("mnuSCargar"), 0)->click();
  ASSERT_EQ(marcas(*g.w), QStringLiteral("...x"));
  if (f.index == 3) carpetaUsuario(g.h, QStringLiteral("mio"));
  // Damage comes after the other skin was applied and after "mio" was filled, or the copy would
  // put back what was removed. "otra" stays whole, so the failure can only come from the new
  // choice.
  danar(carpeta(g.h, f.index), f.dano);

  if (f.index == 3) {
    g.h.dialogs.folders.push_back(carpeta(g.h, 3));
    g->menu(QStringLiteral("mnuSCargar"), 0)->click();
  } else {
    g->menu(QStringLiteral("mnuSDefecto"), f.index)->click();
  }
  esperaFalloRecuperado(g);

  // The built-in skin is what the next start applies.
  g.w.reset();
  // Without this the box of the failure would still be in the list and hide whether the second
  // start was quiet.
  g.h.boxes.clear();
  // The same doubles and folder are used again, so the new window reads the settings file that the
  // failure left behind.
  g.w = std::make_unique<ZafrenaDePrueba>(g.h.services(), g.h.folder());
  ASSERT_TRUE(g.w->Form_Load());
  EXPECT_TRUE(g.h.boxes.shown.empty());
  esperaIncorporadas(*g.w);
  EXPECT_EQ(marcas(*g.w), QStringLiteral("x..."));
}

TEST_P(SkinFailing, AtStartFallsBackToTheBuiltInSkin) {
  const Fallo f = GetParam();
  JuegoDeDobles h;
  h.layOut(true);
  if (f.index == 3) carpetaUsuario(h, QStringLiteral("mio"));
  // The folder and the settings file have to be ready before the window exists, since Form_Load
  // reads them.
  danar(carpeta(h, f.index), f.dano);
  // For 1 and 2 the file also names "/x/", a user folder that plays no part in the failure. It
  // must be forgotten all the same, as the empty folder expected below shows.
  writeBytes(h.file(QStringLiteral("zafrena.cfg")), cfg(f.index == 3 ? carpeta(h, 3) : QStringLiteral("/x/"), f.index));
  ZafrenaDePrueba w(h.services(), h.folder());
  // A broken skin does not stop the program: loading still succeeds, after one box.
  ASSERT_TRUE(w.Form_Load());
  EXPECT_EQ(h.boxes.texts(), std::vector<QString>{kErrorApariencia});
  esperaIncorporadas(w);
  EXPECT_EQ(w.preferencias().apariencia(), 0);
  EXPECT_EQ(w.preferencias().directorio(), QString());
  EXPECT_EQ(readBytes(h.file(QStringLiteral("zafrena.cfg"))), cfg(QString(), 0));
  EXPECT_EQ(marcas(w), QStringLiteral("x..."));
  EXPECT_FALSE(w.menu(QStringLiteral("mnuSCargar"), 2)->Visible());
}

// The player's folder goes through all four kinds of damage; the two folders beside the program
// share three of them, enough to reach both indexes.
INSTANTIATE_TEST_SUITE_P(Table, SkinFailing,
                         ::testing::Values(Fallo{"UserMissingAmarillaT", Dano::FaltaAmarillaT, 3},
                                           Fallo{"UserBoardNoPicture", Dano::TableroNoEsImagen, 3},
                                           Fallo{"UserEmptyRedPiece", Dano::RojoVacio, 3},
                                           Fallo{"UserNoFolder", Dano::SinCarpeta, 3},
                                           Fallo{"CuadradosMissingAmarillaT", Dano::FaltaAmarillaT, 1},
                                           Fallo{"CuadradosBoardNoPicture", Dano::TableroNoEsImagen, 1},
                                           Fallo{"DefectoXNoFolder", Dano::SinCarpeta, 2}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// The pictures already read are on the board when the box shows; the built-in ones after.
class SnapshotBoxes : public testing_support::CajasConGuion {
 public:
  // Takes the pictures before passing the call on, while the failing load is halted at its box.
  // Once show returns, the built-in skin replaces them.
  int show(const QString& text, int flags, const QString& title) override {
    if (window) {
      tableroAlMostrar = window->imagen(QStringLiteral("Tablero"))->Picture();
      piezaAlMostrar = window->imagen(QStringLiteral("Pieza"), 42)->Picture();
    }
    return CajasConGuion::show(text, flags, title);
  }
  // Not owned, and null until the test sets it: the double has to exist before the window that
  // uses it, and a box shown in between takes no snapshot.
  ZafrenaDePrueba* window = nullptr;
  QPixmap tableroAlMostrar, piezaAlMostrar;
};

TEST(SkinFailing, MissingMarkFailsAfterTheBoardAndPiecesChanged) {
  JuegoDeDobles h;
  h.layOut(true);
  SnapshotBoxes boxes;
  plataforma::Servicios s = h.services();
  // Replaced before the window is built from these services; the other doubles stay those of h.
  s.messages = &boxes;
  ZafrenaDePrueba w(s, h.folder());
  boxes.window = &w;
  ASSERT_TRUE(w.Form_Load());
  const QString usuario = carpetaUsuario(h, QStringLiteral("mio"), QStringLiteral("Defecto - X")) + '/';
  // The missing file is the yellow mark, so the board and both kinds of piece can be read before
  // the load fails.
  danar(usuario, Dano::FaltaAmarillaT);
  h.dialogs.folders.push_back(usuario);
  w.menu(QStringLiteral("mnuSCargar"), 0)->click();
  ASSERT_EQ(boxes.texts(), std::vector<QString>{kErrorApariencia});
  EXPECT_TRUE(igual(boxes.tableroAlMostrar, leer(usuario + QStringLiteral("Tablero.gif"))));
  // Piece 42 is the last of the yellow pool, so finding its new picture means that the pieces had
  // been changed to the end before the box.
  EXPECT_TRUE(igual(boxes.piezaAlMostrar, leer(usuario + QStringLiteral("Amarilla.gif"))));
  esperaIncorporadas(w);
}

// A damaged index (3 without a folder, or outside 0 to 3) shows the built-in skin, as an
// unreadable file does, and leaves the file as it is.
TEST(SkinAtStart, StoredChoiceIsAppliedAndADamagedOneShowsTheBuiltInSkin) {
  struct Caso {
    QByteArray fichero;
    int apariencia;
    const char* marcas;
    // True when the index cannot be used. The built-in skin is then expected on the board, with
    // the file left byte for byte as it was.
    bool danado;
  };
  // Index 3 is damaged here because no folder goes with it. 7 and 4 are above the range and -1
  // below it; their folder "/x/" does not help them.
  const Caso casos[] = {{cfg(QString(), 2), 2, "..x.", false},
                        {cfg(QString(), 1), 1, ".x..", false},
                        {cfg(QString(), 0), 0, "x...", false},
                        {cfg(QString(), 3), 3, "x...", true},
                        {cfg(QStringLiteral("/x/"), 7), 7, "x...", true},
                        {cfg(QStringLiteral("/x/"), 4), 4, "x...", true},
                        {cfg(QStringLiteral("/x/"), -1), -1, "x...", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero.constData());
    JuegoDeDobles h;
    h.layOut(true);
    writeBytes(h.file(QStringLiteral("zafrena.cfg")), c.fichero);
    ZafrenaDePrueba w(h.services(), h.folder());
    ASSERT_TRUE(w.Form_Load());
    // A bad index is passed over in silence, unlike a valid one whose pictures fail to load, which
    // brings a box.
    EXPECT_TRUE(h.boxes.shown.empty());
    // The setting keeps the number read, such as 7 or -1, although the tick and the pictures are
    // those of skin 0.
    EXPECT_EQ(w.preferencias().apariencia(), c.apariencia);
    EXPECT_EQ(marcas(w), QString::fromLatin1(c.marcas));
    EXPECT_FALSE(w.imagen(QStringLiteral("Tablero"))->Picture().isNull());
    EXPECT_FALSE(w.imagen(QStringLiteral("FA"))->Picture().isNull());
    if (c.apariencia == 1) esperaCarpeta(w, carpetaPrograma(h, QStringLiteral("Cuadrados")));
    if (c.danado) {
      esperaIncorporadas(w);
      EXPECT_EQ(readBytes(h.file(QStringLiteral("zafrena.cfg"))), c.fichero) << "the file is not rewritten";
    }
  }
}
