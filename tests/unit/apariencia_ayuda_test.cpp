// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <map>

#include "Acceso.h"
#include "ModeloDobles.h"
#include "VentanaDePrueba.h"
#include "ayuda/TextoAyuda.h"
#include "ayuda/Visor.h"
#include "ZafrenaDePrueba.h"
#include "vista/Zafrena.h"

using vista::Zafrena;

using testing_support::VentanaDeJuego;
using testing_support::waitFor;

namespace {

// One text block of a composed document, cut down to what the tests compare. A block counts as a
// heading when its format carries a heading level above zero, whatever its text looks like.
struct Bloque {
  QString texto;
  bool cabecera;
};

// Lists the document's blocks in order and checks the weight of their text on the way, so a test
// that calls it also proves that headings are bold and nothing else is. The checks are EXPECTs: a
// wrong weight fails the test but the list still comes back whole. An empty line gives a block
// with no fragments, so it is listed without a weight check.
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

// One row of the table below. existe says whether the help file is left in the program folder,
// arranca what the shell double answers when asked to start the viewer. nombre becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct Ayuda {
  const char* nombre;
  bool existe;
  bool arranca;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Ayuda.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Ayuda& a, std::ostream* os) { *os << a.nombre; }

}  // namespace

class HelpCommand : public ::testing::TestWithParam<Ayuda> {};

TEST_P(HelpCommand, StartsTheViewerWithTheHelpFileAsItsOneArgument) {
  const Ayuda a = GetParam();
  VentanaDeJuego g(true);
  // The file goes after the window is built and before the click. The expectations on the started
  // program are the same in this row: the main window starts the viewer even with no file to show,
  // and puts up no box of its own.
  if (!a.existe) QFile::remove(g.h.file(QStringLiteral("Zafrena.hlp")));
  // Set before the click, which is when the shell is asked. A refused start is recorded in started
  // as well, so the size check below holds in every row.
  g.h.shell.succeed = a.arranca;
  g->menu(QStringLiteral("mnuTayuda"))->click();
  ASSERT_EQ(g.h.shell.started.size(), 1u);
  EXPECT_EQ(g.h.shell.started[0].program, g.h.folder() + QStringLiteral("/zafrena-ayuda"));
  EXPECT_EQ(g.h.shell.started[0].arguments, QStringList{g.h.folder() + QStringLiteral("/Zafrena.hlp")});
  EXPECT_TRUE(g.h.shell.urls.empty());
  if (a.arranca) {
    EXPECT_TRUE(g.h.boxes.shown.empty());
  } else {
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

// The doubles are laid out by hand here, because the window must be given a folder that already
// ends in a slash. For a folder "/x/" the program has to be "/x/zafrena-ayuda", not
// "/x//zafrena-ayuda". h is declared first so that it outlives the window that uses its services.
TEST(HelpCommand, ProgramFolderEndingWithTheSeparatorGetsNoSecondOne) {
  testing_support::JuegoDeDobles h;
  h.layOut(true);
  ZafrenaDePrueba w(h.services(), h.folder() + '/');
  w.menu(QStringLiteral("mnuTayuda"))->click();
  ASSERT_EQ(h.shell.started.size(), 1u);
  EXPECT_EQ(h.shell.started[0].program, h.folder() + QStringLiteral("/zafrena-ayuda"));
  EXPECT_EQ(h.shell.started[0].arguments, QStringList{h.folder() + QStringLiteral("/Zafrena.hlp")});
}

// Blanks inside the marks are optional and blanks after them are ignored, but both pairs of marks
// must be there, the first at the very start of the line, with some title between them.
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
    const QString t = ayuda::titulo(QString::fromUtf8(c.linea));
    if (c.titulo) {
      EXPECT_EQ(t, QString::fromUtf8(c.titulo)) << c.linea;
    } else {
      // A null string, not merely an empty one, is the answer for "no heading", so "====" must not
      // come back as a heading with an empty title.
      EXPECT_TRUE(t.isNull()) << c.linea;
    }
  }
}

TEST(HelpText, HeadingsStandOutAndEverythingElseIsPlainText) {
  QTextDocument doc;
  // The sample mixes both line endings: a block's text must not keep the carriage return. Markup
  // and entities must come out letter for letter, the blank line must stay as a block of its own,
  // and runs of blanks must not be folded, which would happen if the text were read as HTML.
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
  // The loop indexes both lists by the same i, so a different length has to stop the test here.
  ASSERT_EQ(b.size(), esperado.size());
  for (size_t i = 0; i < b.size(); ++i) {
    EXPECT_EQ(b[i].texto, esperado[i].first) << i;
    EXPECT_EQ(b[i].cabecera, esperado[i].second) << i;
  }
  // Nothing links anywhere: no line names a heading.
  for (QTextBlock blk = doc.begin(); blk.isValid(); blk = blk.next()) {
    for (auto it = blk.begin(); !it.atEnd(); ++it) EXPECT_TRUE(it.fragment().charFormat().anchorHref().isEmpty());
  }
}

TEST(HelpText, UnreadableFileShowsASpanishMessage) {
  for (const QString& path : {QStringLiteral("/no/existe/Zafrena.hlp"), QString()}) {
    QTextDocument doc;
    // A failed load still fills the document: the caller gets false and the reader gets the
    // message, with the path in it when there is one.
    EXPECT_FALSE(ayuda::cargar(path, doc));
    EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("No se ha podido leer el fichero de ayuda")));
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
    // Catches a badly marked heading in the shipped file. A line such as "== Sonido" without its
    // closing marks is composed as plain text and would show its marks to the player.
    EXPECT_FALSE(b.texto.startsWith(QStringLiteral("=="))) << b.texto.toStdString();
  }
  EXPECT_GE(titulos.size(), 10);
  const QString texto = doc.toPlainText();
  // Each topic may stand anywhere in the text, not just in a heading, but its case must match.
  for (const char* tema : {"Esperar el Host", "Conectar al Host", "Nuevo juego", "Amarillas", "Rojas", "Amistoso",
                           "Reto", "cuatro", "Anular jugada", "Rehacer", "Recargar 'LAG'", "Nick", "Ranking",
                           "Apariencia", "Cuadrados", "Cargar", "Sonido", "Ctrl+1", "Ctrl+7"}) {
    EXPECT_TRUE(texto.contains(QString::fromUtf8(tema))) << tema;
  }
}

// Runs the built viewer as a process of its own, so the executable must already lie in the program
// folder.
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
        // The output can arrive in pieces, so it is gathered over the polls; a message split
        // between two reads would otherwise never match.
        err += p.readAllStandardError();
        return err.contains("no se ha podido leer el fichero de ayuda");
      },
      10000));
  // The window stays open for the player to read the message.
  EXPECT_EQ(p.state(), QProcess::Running);
  // The viewer does not end by itself here, so it is killed, and waited for so that the QProcess
  // is not destroyed while its process still runs.
  p.kill();
  p.waitForFinished(10000);
}

// A line that names a heading whole links to it, wherever it stands; a line that only holds a
// heading's words, or a heading itself, does not.
TEST(HelpText, LinesNamingAHeadingLinkToIt) {
  QTextDocument doc;
  // Headings are numbered from 1 in document order: "Ayuda" is 1, "1. Uno" is 2 and "2. Dos" is 3,
  // hence the targets apartado-2 and apartado-3. "vea 1. Uno" only contains a heading's words and
  // gets no link.
  ayuda::componer(doc, QStringLiteral("== Ayuda ==\nÍndice:\n  1. Uno\n 2. Dos\nvea 1. Uno\n1. Uno\n== 1. Uno ==\n== 2. Dos ==\n"));
  std::vector<std::pair<QString, QString>> enlaces, anclas;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      // A format that merely names a target is an anchor too, with an empty href, so the href is
      // what tells links from targets. The fragment's text also shows that the indentation before
      // "1. Uno" stays outside the link.
      if (f.isAnchor() && !f.anchorHref().isEmpty()) enlaces.emplace_back(it.fragment().text(), f.anchorHref());
      // The '#' is added so that a target can be compared directly with the link that leads to it.
      for (const QString& n : f.anchorNames()) anclas.emplace_back(it.fragment().text(), QLatin1Char('#') + n);
    }
  }
  const std::vector<std::pair<QString, QString>> esperados = {{QStringLiteral("1. Uno"), QStringLiteral("#apartado-2")},
                                                              {QStringLiteral("2. Dos"), QStringLiteral("#apartado-3")},
                                                              {QStringLiteral("1. Uno"), QStringLiteral("#apartado-2")}};
  EXPECT_EQ(enlaces, esperados);
  // Each of the three headings has one target. The first belongs to "Ayuda", which no line names,
  // so only the other two are compared, with the first two links.
  ASSERT_EQ(anclas.size(), 3u);
  EXPECT_EQ(anclas[1], esperados[0]);
  EXPECT_EQ(anclas[2], esperados[1]);
}

// ---------------------------------------------------------------- the viewer's window

namespace {

// Opens the viewer on the shipped help and finds its parts by object name. The pointers belong to
// visor and stay null if a name is not found, so a test should check the one it needs before using
// it.
struct VisorAbierto {
  VisorAbierto() {
    EXPECT_TRUE(visor.cargar(testing_support::programDir() + QStringLiteral("/Zafrena.hlp")));
    visor.show();
    // Keys reach a window the player is in.
    QApplication::setActiveWindow(&visor);
    texto = visor.findChild<QTextBrowser*>(QStringLiteral("texto"));
    buscar = visor.findChild<QLineEdit*>(QStringLiteral("buscar"));
    aviso = visor.findChild<QLabel*>(QStringLiteral("aviso"));
  }
  // The heading's top, in the text's viewport.
  int alturaDe(const QString& titulo) const {
    for (QTextBlock b = texto->document()->begin(); b.isValid(); b = b.next())
      if (b.blockFormat().headingLevel() > 0 && b.text() == titulo) return texto->cursorRect(QTextCursor(b)).top();
    // A missing heading gets a height far off any screen, so it fails both the check that it
    // starts below the viewport and the check that it ends near the top.
    return -1000000;
  }
  // Every link of the index: its text and where it leads.
  std::vector<QTextCursor> enlaces() const {
    std::vector<QTextCursor> v;
    for (QTextBlock b = texto->document()->begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it)
        if (!it.fragment().charFormat().anchorHref().isEmpty()) {
          QTextCursor c(texto->document());
          c.setPosition(it.fragment().position());
          // KeepAnchor leaves the start where it was, so the cursor selects exactly the link:
          // selectedText is its caption and selectionStart a place to click.
          c.setPosition(it.fragment().position() + it.fragment().length(), QTextCursor::KeepAnchor);
          v.push_back(c);
        }
    return v;
  }
  ayuda::Visor visor;
  QTextBrowser* texto = nullptr;
  QLineEdit* buscar = nullptr;
  QLabel* aviso = nullptr;
};

}  // namespace

TEST(HelpViewer, EveryHeadingHasItsLineInTheIndexThatLeadsToIt) {
  VisorAbierto v;
  ASSERT_NE(v.texto, nullptr);
  const std::vector<QTextCursor> enlaces = v.enlaces();
  QStringList titulos;
  for (QTextBlock b = v.texto->document()->begin(); b.isValid(); b = b.next())
    if (b.blockFormat().headingLevel() > 0) titulos << b.text();
  // Every section but the first, which holds the index.
  ASSERT_EQ(int(enlaces.size()), titulos.size() - 1);
  // Link i goes with heading i + 1, as the first heading is that of the index itself and has no
  // line in it.
  for (size_t i = 0; i < enlaces.size(); ++i) EXPECT_EQ(enlaces[i].selectedText(), titulos[qsizetype(i) + 1]);
  // The ". " before the word asks for a numbered heading with exactly that title; a longer title
  // that merely ends in "Pista" does not count.
  for (const char* tema : {"Revisar la partida", "Pista"})
    EXPECT_TRUE(std::any_of(titulos.cbegin(), titulos.cend(), [&](const QString& t) { return t.endsWith(QLatin1String(". ") + QString::fromUtf8(tema)); }))
        << tema << " has no section of its own";

  // A click on a line of the index, and Tab from link to link then Intro, bring its section to the top.
  struct Camino {
    const char* nombre;
    size_t enlace;
    bool teclado;
  };
  for (const Camino& c : {Camino{"Click", enlaces.size() - 2, false}, Camino{"TabAndEnter", enlaces.size() / 2, true}}) {
    SCOPED_TRACE(c.nombre);
    // Heights are measured from the top of the viewport, and the round before leaves the text
    // scrolled, so each round starts from the top.
    v.texto->verticalScrollBar()->setValue(0);
    const QString destino = enlaces[c.enlace].selectedText();
    ASSERT_GT(v.alturaDe(destino), v.texto->viewport()->height()) << "in sight already";
    if (c.teclado) {
      v.texto->setFocus();
      v.texto->moveCursor(QTextCursor::Start);
      // The first Tab from the start reaches link 0, so link n takes n + 1 presses.
      for (size_t i = 0; i <= c.enlace; ++i) QTest::keyClick(v.texto, Qt::Key_Tab);
      QTest::keyClick(v.texto, Qt::Key_Return);
    } else {
      QTextCursor dentro(v.texto->document());
      // One character into the link, so that the click lands on its text and not on its edge. It
      // goes to the viewport, where the text widget takes its mouse events.
      dentro.setPosition(enlaces[c.enlace].selectionStart() + 1);
      QTest::mouseClick(v.texto->viewport(), Qt::LeftButton, {}, v.texto->cursorRect(dentro).center());
    }
    // Polled, with some pixels allowed, since the heading need not sit exactly on the viewport's
    // edge.
    EXPECT_TRUE(waitFor([&] { return std::abs(v.alturaDe(destino)) < 20; })) << destino.toStdString() << " at "
                                                                              << v.alturaDe(destino);
  }
}

TEST(HelpViewer, CtrlFSearchesForwardBackAndRoundTheEnd) {
  VisorAbierto v;
  ASSERT_NE(v.buscar, nullptr);
  const QString palabra = QStringLiteral("Pista");
  std::vector<int> sitios;
  // The document's own search gives the expected places. It ignores case by default, and each
  // search goes on from the match before, so the places come in ascending order.
  for (QTextCursor c = v.texto->document()->find(palabra); !c.isNull(); c = v.texto->document()->find(palabra, c))
    sitios.push_back(c.selectionStart());
  // With three places the steps below can be told apart. For places 0, 1 and 2, the Returns visit
  // 0, 1, 2 and then 0 again, Shift+Return goes back to 2, Shift+F3 to 1, and F3 to 2.
  ASSERT_GE(sitios.size(), 3u);
  const auto seleccion = [&] { return v.texto->textCursor().selectionStart(); };

  v.texto->setFocus();
  QTest::keyClick(v.texto, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(v.buscar->hasFocus());
  QTest::keyClicks(v.buscar, palabra);
  for (size_t i = 0; i < sitios.size(); ++i) {
    QTest::keyClick(v.buscar, Qt::Key_Return);
    // Whatever its case, as the text's own search finds it.
    EXPECT_EQ(v.texto->textCursor().selectedText().toLower(), palabra.toLower());
    EXPECT_EQ(seleccion(), sitios[i]) << i;
  }
  QTest::keyClick(v.buscar, Qt::Key_Return);
  EXPECT_EQ(seleccion(), sitios.front()) << "round the end";
  QTest::keyClick(v.buscar, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(seleccion(), sitios.back()) << "back round the start";
  // F3 is sent to the text and not to the search field: repeating a search must work from there
  // too.
  QTest::keyClick(v.texto, Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(seleccion(), sitios[sitios.size() - 2]);
  QTest::keyClick(v.texto, Qt::Key_F3);
  EXPECT_EQ(seleccion(), sitios.back());
  // Going round the end is not a failed search, so no notice may be left by it.
  EXPECT_TRUE(v.aviso->text().isEmpty());

  v.buscar->setFocus();
  // Typing replaces the selected word; without this the search would be for "Pistazzzz".
  v.buscar->selectAll();
  QTest::keyClicks(v.buscar, QStringLiteral("zzzz"));
  QTest::keyClick(v.buscar, Qt::Key_Return);
  EXPECT_EQ(v.aviso->text(), QStringLiteral("No se encuentra «zzzz»."));
  EXPECT_EQ(seleccion(), sitios.back()) << "the selection stays";
}

TEST(HelpViewer, EscapeClosesIt) {
  for (const char* desde : {"texto", "buscar"}) {
    SCOPED_TRACE(desde);
    // Each round needs a viewer of its own, because the key closes it. Both widgets are tried
    // since the one with the focus gets the key first.
    VisorAbierto v;
    QWidget* foco = v.visor.findChild<QWidget*>(QString::fromLatin1(desde));
    ASSERT_NE(foco, nullptr);
    foco->setFocus();
    QTest::keyClick(foco, Qt::Key_Escape);
    EXPECT_FALSE(v.visor.isVisible());
  }
}

// ---------------------------------------------------------------- captions the help quotes

namespace {

// A caption as the player reads it: without its access-key mark and the blanks around it.
QString leida(QString c) {
  // A doubled mark stands for a real ampersand. It is parked as a control character while the
  // single marks are removed, so "&Uno && dos" is read as "Uno & dos".
  c.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  c.remove(QLatin1Char('&'));
  c.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return c.trimmed();
}

// Every caption a window shows: its buttons, option buttons, labels and frames.
QSet<QString> captionsOf(const QWidget& window) {
  // findChildren goes down through all levels and takes hidden controls as well, so a caption
  // counts even while its control is not shown. Menu items are actions, not widgets with a text,
  // and are gathered by menusOf.
  QSet<QString> all;
  for (const QAbstractButton* b : window.findChildren<QAbstractButton*>()) all.insert(leida(b->text()));
  for (const QLabel* l : window.findChildren<QLabel*>()) all.insert(leida(l->text()));
  for (const QGroupBox* f : window.findChildren<QGroupBox*>()) all.insert(leida(f->title()));
  return all;
}

// The main window's menus: each top menu by its caption, with the captions of its items.
std::map<QString, QSet<QString>> menusOf(const ZafrenaDePrueba& w) {
  std::map<QString, QSet<QString>> menus;
  // A std::function, because the lambda calls itself by name. Items of a submenu go into the set
  // of their top menu, next to the submenu's own caption, so the help can write «Menu > Item» at
  // any depth.
  const std::function<void(const QMenu*, QSet<QString>&)> items = [&](const QMenu* m, QSet<QString>& into) {
    for (const QAction* a : m->actions()) {
      if (a->isSeparator()) continue;
      into.insert(leida(a->text()));
      if (a->menu()) items(a->menu(), into);
    }
  };
  const QMenuBar* bar = w.findChild<QMenuBar*>(QStringLiteral("menuBar"));
  for (const QAction* top : bar->actions()) items(top->menu(), menus[leida(top->text())]);
  return menus;
}

// Joins the window's controls, its top menus and their items, as a caption quoted alone may be any
// of them.
QSet<QString> mainCaptions(const ZafrenaDePrueba& w) {
  QSet<QString> all = captionsOf(w);
  for (const auto& [menu, items] : menusOf(w)) {
    all.insert(menu);
    all.unite(items);
  }
  return all;
}

// Taken before and after a command, so that the difference is the window the command opened.
QSet<const QWidget*> shownWindows() {
  QSet<const QWidget*> shown;
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) shown.insert(w);
  return shown;
}

}  // namespace

// The help quotes every caption of a control as «...»: a menu command as «Menu > Item», or a
// caption alone. A caption alone names a control of the window that the section's last quoted
// command opens, or of the main window when that command opens none (or there is none yet).
// Each command is chosen on a connected main window of its own, as the player would.
TEST(HelpText, EveryQuotedCaptionIsInTheProgram) {
  VentanaDeJuego g(true);
  const QString folder = g.h.folder() + QStringLiteral("/Apariencias/Alto contraste/");
  // "Definido por el usuario" is shown once a folder of the player's is in use.
  g.h.dialogs.folders.push_back(folder);
  g->menu(QStringLiteral("mnuSCargar"), 0)->click();
  ASSERT_TRUE(g->menu(QStringLiteral("mnuSCargar"), 2)->Visible());

  QFile f(testing_support::programDir() + QStringLiteral("/Zafrena.hlp"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString help = QString::fromUtf8(f.readAll());
  // The pattern also matches across line ends, so a caption wrapped in the file is found;
  // simplified() below turns the break and the indentation into one blank.
  const QRegularExpression quoted(QStringLiteral("«([^»]+)»"));
  int commands = 0, captions = 0;
  // The split takes away the opening marks, so a section begins with the rest of its heading line.
  // The command, its window and the dialog are declared inside the loop, so none carries over to
  // the next section.
  for (const QString& section : help.split(QRegularExpression(QStringLiteral("^== "), QRegularExpression::MultilineOption))) {
    const QString heading = section.section(QLatin1Char('\n'), 0, 0);
    SCOPED_TRACE(heading.toStdString());
    QString command;                     // the section's last quoted command
    // A connected main window the command was chosen on.
    struct Elegida {
      // Declared before the window that is given its address, so it is made first and destroyed
      // last.
      testing_support::TransporteGrabado red;
      VentanaDeJuego g{true, true, &red};
    };
    std::unique_ptr<Elegida> opened;
    const QWidget* dialog = nullptr;     // what it opened there
    // Chooses the command when a caption follows it (so none opens a port for nothing).
    const auto choose = [&] {
      // The first caption after a command opens the window and later ones reuse it, until another
      // command resets it.
      if (command.isEmpty() || opened) return;
      const QString item = command.section(QStringLiteral(" > "), 1);
      opened = std::make_unique<Elegida>();
      testing_support::alojarCon(testing_support::Acceso::sesion(*opened->g.w), opened->red);
      // Taken once the new main window is up, so only what the command itself shows counts as its
      // dialog.
      const QSet<const QWidget*> before = shownWindows();
      for (QAction* a : opened->g.w->findChildren<QAction*>()) {
        // Only the item's caption is compared, not its menu's. An action that holds a submenu is
        // skipped, as it opens nothing but that submenu.
        if (leida(a->text()) == item && !a->menu()) a->trigger();
      }
      QApplication::processEvents();
      for (const QWidget* w : shownWindows())
        if (!before.contains(w)) dialog = w;
    };
    for (const auto& m : quoted.globalMatch(section)) {
      const QString q = QString(m.captured(1)).simplified();
      const QStringList path = q.split(QStringLiteral(" > "));
      if (path.size() == 2) {
        ++commands;
        const auto menus = menusOf(*g.w);
        const auto menu = menus.find(path[0]);
        ASSERT_TRUE(menu != menus.end()) << "no menu " << q.toStdString();
        EXPECT_TRUE(menu->second.contains(path[1])) << "no item " << q.toStdString();
        command = q;
        // Forgotten together with the main window it was opened from, so the next caption is never
        // looked up in a window of the earlier command.
        dialog = nullptr;
        opened.reset();
        continue;
      }
      ++captions;
      // A path with more than two parts ends up here and fails: the help must name items by their
      // top menu alone.
      ASSERT_EQ(path.size(), 1) << q.toStdString();
      choose();
      if (dialog) {
        EXPECT_TRUE(captionsOf(*dialog).contains(q))
            << "«" << q.toStdString() << "» is not in the window «" << command.toStdString() << "» opens";
      } else {
        // Both main windows count: g has the player's folder in use, while the other one is
        // connected and has had the command chosen on it.
        const bool inMain = mainCaptions(*g.w).contains(q) || (opened && mainCaptions(*opened->g.w).contains(q));
        EXPECT_TRUE(inMain) << "«" << q.toStdString() << "» is not in the main window";
      }
    }
  }
  // The help names the commands and the controls it tells the player to use.
  EXPECT_GE(commands, 15);
  EXPECT_GE(captions, 15);
}
