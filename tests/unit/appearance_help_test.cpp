/*
 * Checks the help from the menu entry down to the viewer program. The command tests click the
 * entry and read what a fake shell was asked to start, so no process runs there. The text tests
 * call the ayuda functions directly on a QTextDocument and read the result back as blocks marked
 * heading or plain. The last test starts the real viewer and listens to its error output.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextBlock>

#include "WindowFixture.h"
#include "appearance/viewer/TextoAyuda.h"

using testing_support::GameWindow;
using testing_support::waitFor;

namespace {

struct Bloque {
  QString texto;
  bool cabecera;
};

// Flattens the document into text and heading pairs in reading order, and checks the weight of the
// letters on the way. Any test that calls it therefore also checks that bold and heading level go
// together. An empty block has no fragments and passes.
std::vector<Bloque> bloques(const QTextDocument& doc) {
  std::vector<Bloque> v;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const bool cabecera = b.blockFormat().headingLevel() > 0;
    if (cabecera) {
      // Every fragment of a heading is bold.
      for (auto it = b.begin(); !it.atEnd(); ++it) EXPECT_EQ(it.fragment().charFormat().fontWeight(), QFont::Bold);
    } else {
      for (auto it = b.begin(); !it.atEnd(); ++it) EXPECT_NE(it.fragment().charFormat().fontWeight(), QFont::Bold);
    }
    v.push_back({b.text(), cabecera});
  }
  return v;
}

struct Ayuda {
  const char* nombre;
  // Says whether the help file is in the folder at the click; the field below is the answer the
  // fake shell gives when asked to start the viewer.
  bool existe;
  bool arranca;
};

void PrintTo(const Ayuda& a, std::ostream* os) { *os << a.nombre; }

}  // namespace

class HelpCommand : public ::testing::TestWithParam<Ayuda> {};

TEST_P(HelpCommand, StartsTheViewerWithTheHelpFileAsItsOneArgument) {
  const Ayuda a = GetParam();
  GameWindow g(true);
  // The command does not look for the help file itself. With the file gone the viewer is still
  // started with the same path and no box appears, which leaves the message to the viewer.
  if (!a.existe) QFile::remove(g.h.file(QStringLiteral("Zafrena.hlp")));
  g.h.shell.succeed = a.arranca;
  g->mnuTayuda->click();
  ASSERT_EQ(g.h.shell.started.size(), 1u);
  EXPECT_EQ(g.h.shell.started[0].program, g.h.folder() + QStringLiteral("/zafrena-ayuda"));
  EXPECT_EQ(g.h.shell.started[0].arguments, QStringList{g.h.folder() + QStringLiteral("/Zafrena.hlp")});
  EXPECT_TRUE(g.h.shell.urls.empty());
  if (a.arranca) {
    EXPECT_TRUE(g.h.boxes.shown.empty());
  } else {
    // Only a viewer that cannot be started leads to this box.
    ASSERT_EQ(g.h.boxes.shown.size(), 1u);
    EXPECT_EQ(g.h.boxes.shown[0].text, QStringLiteral("El fichero Winhlp32.EXE no se ha encontrado."));
    EXPECT_EQ(g.h.boxes.shown[0].flags, 16);
    EXPECT_EQ(g.h.boxes.shown[0].title, QStringLiteral("Error"));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, HelpCommand,
                         ::testing::Values(Ayuda{"Starts", true, true}, Ayuda{"HelpFileMissing", false, true},
                                           Ayuda{"ViewerCannotStart", true, false}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST(HelpCommand, ProgramFolderEndingWithTheSeparatorGetsNoSecondOne) {
  testing_support::Harness h;
  h.layOut(true);
  // Both the program path and the help file path are joined to the folder, so each must come out
  // with one slash.
  Zafrena w(h.services(), h.folder() + '/');
  w.mnuTayuda_Click();
  ASSERT_EQ(h.shell.started.size(), 1u);
  EXPECT_EQ(h.shell.started[0].program, h.folder() + QStringLiteral("/zafrena-ayuda"));
  EXPECT_EQ(h.shell.started[0].arguments, QStringList{h.folder() + QStringLiteral("/Zafrena.hlp")});
}

TEST(HelpText, HeadingLinesAreRecognisedExactly) {
  const struct {
    const char* linea;
    const char* titulo;  // nullptr: not a heading
  } casos[] = {{"== Zafrena ==", "Zafrena"},
               {"== 1. Conectarse con otro jugador ==", "1. Conectarse con otro jugador"},
               {"==Reglas==", "Reglas"},
               {"== Sonido ==  ", "Sonido"},
               {"= Sonido =", nullptr},
               {"== Sonido", nullptr},
               {"texto == Sonido ==", nullptr},
               {"====", nullptr},
               {"", nullptr}};
  for (const auto& c : casos) {
    // The answer is a null string when the line is no heading. "==Reglas==" shows that the inner
    // spaces are optional, and "== Sonido ==  " that spaces after the closing marks are ignored.
    const QString t = ayuda::titulo(QString::fromUtf8(c.linea));
    if (c.titulo) {
      EXPECT_EQ(t, QString::fromUtf8(c.titulo)) << c.linea;
    } else {
      // "====" belongs here as well: with both marks taken away no title is left, so it counts as
      // ordinary text.
      EXPECT_TRUE(t.isNull()) << c.linea;
    }
  }
}

TEST(HelpText, HeadingsStandOutAndEverythingElseIsPlainText) {
  QTextDocument doc;
  // The sample mixes \r\n and \n. Either must end a line without leaving a \r in the text, the
  // blank line must stay a block of its own, and leading and double spaces must survive. That
  // makes six blocks.
  ayuda::componer(doc, QStringLiteral("== Título ==\r\n<b>no es negrita</b> &amp; <a href=\"x\">y</a>\r\n\r\n"
                                      "  sangría  conservada\n== Otro ==\n<h1>tampoco</h1>"));
  const std::vector<Bloque> b = bloques(doc);
  const std::vector<std::pair<QString, bool>> esperado = {
      {QStringLiteral("Título"), true},
      {QStringLiteral("<b>no es negrita</b> &amp; <a href=\"x\">y</a>"), false},
      {QString(), false},
      {QStringLiteral("  sangría  conservada"), false},
      {QStringLiteral("Otro"), true},
      {QStringLiteral("<h1>tampoco</h1>"), false}};
  ASSERT_EQ(b.size(), esperado.size());
  for (size_t i = 0; i < b.size(); ++i) {
    EXPECT_EQ(b[i].texto, esperado[i].first) << i;
    EXPECT_EQ(b[i].cabecera, esperado[i].second) << i;
  }
  // Matching text alone would not show a link hidden in the formatting, so each fragment is asked
  // whether it is an anchor.
  for (QTextBlock blk = doc.begin(); blk.isValid(); blk = blk.next()) {
    for (auto it = blk.begin(); !it.atEnd(); ++it) EXPECT_FALSE(it.fragment().charFormat().isAnchor());
  }
}

TEST(HelpText, UnreadableFileShowsASpanishMessage) {
  for (const QString& path : {QStringLiteral("/no/existe/Zafrena.hlp"), QString()}) {
    QTextDocument doc;
    // A failed load returns false and still fills the document, so the viewer has something to
    // show.
    EXPECT_FALSE(ayuda::cargar(path, doc));
    EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("No se ha podido leer el fichero de ayuda")));
    // Every string contains the empty string, so for the empty path this check would prove
    // nothing.
    if (!path.isEmpty()) {
      EXPECT_TRUE(doc.toPlainText().contains(path));
    }
  }
}

TEST(HelpText, ShippedFileCoversThePlayersTopics) {
  QTextDocument doc;
  ASSERT_TRUE(ayuda::cargar(testing_support::programDir() + QStringLiteral("/Zafrena.hlp"), doc));
  QStringList titulos;
  for (const Bloque& b : bloques(doc)) {
    if (b.cabecera) titulos << b.texto;
    // A block that still starts with the marks is a line meant as a heading but written in a form
    // titulo() does not accept.
    EXPECT_FALSE(b.texto.startsWith(QStringLiteral("=="))) << b.texto.toStdString();
  }
  EXPECT_GE(titulos.size(), 10);
  const QString texto = doc.toPlainText();
  for (const char* tema : {"Esperar el Host", "Conectar al Host", "Nuevo juego", "Amarillas", "Rojas", "Amistoso",
                           "Reto", "cuatro", "Anular jugada", "Rehacer", "Recargar 'LAG'", "Nick", "Ranking",
                           "Apariencia", "Cuadrados", "Cargar", "Sonido"}) {
    // The search respects case and covers the whole text, headings included, so a topic may be
    // named in either.
    EXPECT_TRUE(texto.contains(QString::fromUtf8(tema))) << tema;
  }
}

TEST(HelpViewer, BuiltBesideTheProgramAndReportsAnUnreadableFile) {
  const QString viewer = testing_support::programDir() + QStringLiteral("/zafrena-ayuda");
  ASSERT_TRUE(QFileInfo(viewer).isExecutable());
  QProcess p;
  p.setProcessChannelMode(QProcess::SeparateChannels);
  p.start(viewer, {QStringLiteral("/no/existe/Zafrena.hlp")});
  ASSERT_TRUE(p.waitForStarted(10000));
  QByteArray err;
  EXPECT_TRUE(waitFor(
      [&] {
        // Error output can arrive in pieces. Adding them up finds the message even when it is
        // split between two reads.
        err += p.readAllStandardError();
        return err.contains("no se ha podido leer el fichero de ayuda");
      },
      10000));
  // The window stays open for the player to read the message.
  EXPECT_EQ(p.state(), QProcess::Running);
  // The viewer would go on running, so it is killed and waited for before the QProcess object is
  // destroyed.
  p.kill();
  p.waitForFinished(10000);
}
