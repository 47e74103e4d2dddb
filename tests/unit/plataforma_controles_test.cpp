// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "ZafrenaDePrueba.h"
#include "Dobles.h"
#include "VentanaDePrueba.h"
#include "plataforma/ZonaDeClic.h"
#include "plataforma/Controles.h"
#include "plataforma/CompuertaEventos.h"
#include "plataforma/ServiciosQt.h"
#include "plataforma/Twips.h"

using testing_support::VentanaDeJuego;

// Checks the thin layer the game puts over Qt: measures kept in twips, control wrappers, the main
// window's initial state, the lock against a second copy, and modal message boxes. The control
// tests work on bare wrappers under a parent that is not shown, and reach through to the Qt widget
// to drive input or compare both sides. The window tests build a whole game over test doubles,
// which record boxes and end calls instead of acting on the desktop. Message boxes and the event
// gate are tested together, because a box must close the gate while it is open and open it again
// afterwards.
TEST(Twips, FifteenAPixelRounded) {
  const struct {
    int twips, pixels;
  } cases[] = {{0, 0}, {15, 1}, {7, 0}, {8, 1}, {492, 33}, {9510, 634}, {6195, 413}, {5292, 353}, {-15, -1}};
  // A pixel is 15 twips and the nearest pixel wins: 7 / 15 = 0.47 gives 0, 8 / 15 = 0.53 gives 1,
  // and 492 / 15 = 32.8 gives 33.
  for (const auto& c : cases) EXPECT_EQ(plataforma::twips::toPixels(c.twips), c.pixels) << c.twips;
  // The way back takes fractions of a pixel and does not round: 10.5 * 15 = 157.5.
  EXPECT_DOUBLE_EQ(plataforma::twips::fromPixels(10.5), 157.5);
}

TEST(Controls, PropertiesReadBackExactlyWhatWasWritten) {
  QWidget parent;
  plataforma::Image img(&parent, true);
  img.Move(361, 5159, 493, 491);  // values no pixel size can hold
  // The wrapper has to remember the twips it was given. Working back from the widget would give 24
  // * 15 = 360 here, not 361.
  EXPECT_EQ(img.Left(), 361);
  EXPECT_EQ(img.Top(), 5159);
  EXPECT_EQ(img.Width(), 493);
  EXPECT_EQ(img.Height(), 491);
  // Only the Qt geometry is rounded: 361 / 15 = 24.07, 5159 / 15 = 343.9, 493 / 15 = 32.9 and 491
  // / 15 = 32.7, so both sides come out as 33 pixels.
  EXPECT_EQ(img.widget()->geometry(), QRect(24, 344, 33, 33));
  // QWidget::isVisible() is false while a parent is hidden, so Visible() has to report what was
  // set on this control and not what Qt says is on screen.
  img.setVisible(true);
  EXPECT_TRUE(img.Visible());  // even though the parent is not shown
  img.setEnabled(false);
  EXPECT_FALSE(img.Enabled());

  plataforma::Label lab(&parent);
  lab.setCaption(QStringLiteral("<b>x</b>"));
  EXPECT_EQ(lab.Caption(), QStringLiteral("<b>x</b>"));
  // Qt guesses the format of a label's text by default and would draw this caption as a bold x.
  // Plain text shows the tags as they were written.
  EXPECT_EQ(lab.label()->textFormat(), Qt::PlainText);
}

TEST(Controls, TextBoxKeepsCrLfAndCountsItInSelStart) {
  QWidget parent;
  plataforma::TextBox box(&parent, true);
  box.setText(QStringLiteral("uno\r\ndos\r\n"));
  EXPECT_EQ(box.Text(), QStringLiteral("uno\r\ndos\r\n"));
  // The text has 3 + 2 + 3 + 2 = 10 characters with each line break counted as two. A Qt text
  // document counts a break as one position, so the wrapper must translate in both directions.
  box.setSelStart(static_cast<int>(box.Text().size()));
  EXPECT_EQ(box.SelStart(), 10);
  // Position 5 is the start of the second line, just past the first CR LF. Qt's own cursor
  // position there would be 4.
  box.setSelStart(5);
  EXPECT_EQ(box.SelStart(), 5);
}

TEST(Controls, KeyPressCanSwallowOrPassKeys) {
  QWidget parent;
  plataforma::TextBox box(&parent, false);
  box.setMaxLength(3);
  std::vector<int> seen;
  // The handler gets the key by reference, and setting it to 0 drops the key before it reaches the
  // text.
  box.onKeyPress = [&](int& k) {
    seen.push_back(k);
    if (k == ' ') k = 0;
  };
  // The swallowed blank does not use up any of the three places, so "abc" fits. The handler still
  // hears 'd', although the full box then refuses it.
  box.typeText(QStringLiteral("a bcd"));
  EXPECT_EQ(box.Text(), QStringLiteral("abc"));
  EXPECT_EQ(seen, (std::vector<int>{'a', ' ', 'b', 'c', 'd'}));
}

TEST(Controls, MultiLineBoxHonoursMaxLength) {
  QWidget parent;
  plataforma::TextBox box(&parent, true);
  // Qt's multi-line editors have no maximum length of their own, unlike QLineEdit, so this limit
  // depends on the wrapper.
  box.setMaxLength(4);
  box.typeText(QStringLiteral("abcdef"));
  EXPECT_EQ(box.Text(), QStringLiteral("abcd"));
}

TEST(Controls, ValidatorRefusesATextItDoesNotAccept) {
  QWidget parent;
  plataforma::TextBox box(&parent, false);
  // The validator judges the text as it would become. "Ana " is refused, the box stays at "Ana",
  // and the letters that follow are added to that.
  box.setValidator([](const QString& t) { return !t.contains(QLatin1Char(' ')); });
  box.typeText(QStringLiteral("Ana Luis"));
  EXPECT_EQ(box.Text(), QStringLiteral("AnaLuis"));
  // This goes straight to the Qt editor and bypasses typeText(). The insertion is refused as a
  // whole: not even the 'y' gets in.
  box.lineEdit()->insert(QStringLiteral(" y"));  // as a paste
  EXPECT_EQ(box.Text(), QStringLiteral("AnaLuis"));
}

TEST(Controls, OnChangeHearsEveryChangeOfTheText) {
  // The single-line and multi-line boxes sit on different Qt editors, so each must be shown to
  // report its changes.
  for (const bool multiLine : {false, true}) {
    QWidget parent;
    plataforma::TextBox box(&parent, multiLine);
    QStringList heard;
    box.onChange = [&](const QString& t) { heard.append(t); };
    box.typeText(QStringLiteral("ab"));
    box.setText(QStringLiteral("x\r\ny"));
    ASSERT_FALSE(heard.isEmpty()) << multiLine;
    // Only the presence of "ab" is required, since the steps on the way to it may be reported too.
    EXPECT_TRUE(heard.contains(QStringLiteral("ab"))) << multiLine;
    // The last report is compared with Text() and not with a literal, so the handler and a later
    // read must agree on the line breaks in either kind of box.
    EXPECT_EQ(heard.last(), box.Text()) << multiLine;
  }
}

TEST(Controls, FrameHoldsWhatIsMadeInsideItInTabOrder) {
  QWidget parent;
  plataforma::Frame marco(&parent, QStringLiteral("Color"));
  auto uno = plataforma::dentro<plataforma::OptionButton>(marco, QStringLiteral("Rojas"));
  auto dos = plataforma::dentro<plataforma::Boton>(marco, QStringLiteral("Aceptar"));
  auto tres = plataforma::dentro<plataforma::TextBox>(marco, false);
  for (const plataforma::Control* c : std::initializer_list<const plataforma::Control*>{uno.get(), dos.get(), tres.get()})
    EXPECT_EQ(c->widget()->parentWidget(), marco.widget());
  // The buttons and the box were made in the order uno, dos, tres. Asking for tres before dos
  // shows that this call sets the order and that creation order does not decide it.
  plataforma::ordenDeTabulacion({uno.get(), tres.get(), dos.get()});
  EXPECT_EQ(uno->widget()->nextInFocusChain(), tres->widget());
  EXPECT_EQ(tres->widget()->nextInFocusChain(), dos->widget());
}

TEST(Controls, GroupedMenuItemsAreOneSetOfOptionsTickedByTheGame) {
  QMenu menu;
  std::vector<std::unique_ptr<plataforma::MenuItem>> items;
  for (const char* t : {"Por defecto", "Cuadrados", "Defecto - X"})
    items.push_back(std::make_unique<plataforma::MenuItem>(menu.addAction(QString::fromLatin1(t))));
  plataforma::agrupar({items[0].get(), items[1].get(), items[2].get()}, &menu);
  QActionGroup* grupo = items[0]->action()->actionGroup();
  ASSERT_NE(grupo, nullptr);
  EXPECT_TRUE(grupo->isExclusive());
  for (const auto& m : items) {
    EXPECT_EQ(m->action()->actionGroup(), grupo);
    EXPECT_TRUE(m->action()->isCheckable());
  }
  items[0]->setChecked(true);
  // Left to itself, Qt would tick a triggered item of an exclusive group and untick the others. No
  // handler moved the tick here, so it must stay on the first item.
  items[2]->action()->trigger();
  EXPECT_TRUE(items[0]->action()->isChecked());
  EXPECT_FALSE(items[2]->action()->isChecked());
}

TEST(Controls, LabelClickIsALeftReleaseOnAnEnabledLabel) {
  const struct {
    Qt::MouseButton button;
    bool enabled;
    int clicks;
  } cases[] = {{Qt::LeftButton, true, 1}, {Qt::RightButton, true, 0}, {Qt::LeftButton, false, 0}};
  for (const auto& c : cases) {
    QWidget parent;
    plataforma::Label lab(&parent, QStringLiteral("enlace"));
    int clicks = 0;
    lab.onClick = [&] { ++clicks; };
    lab.setEnabled(c.enabled);
    const QPointF at(2, 2);
    // Only the release is sent, with no press before it. The last button argument is empty because
    // it holds the buttons still down after the event.
    QMouseEvent release(QEvent::MouseButtonRelease, at, lab.widget()->mapToGlobal(at), c.button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(lab.widget(), &release);
    EXPECT_EQ(clicks, c.clicks) << c.button << " " << c.enabled;
  }
}

TEST(Controls, LabelFitsItsCaptionAndReadsItBackInTwips) {
  QWidget parent;
  plataforma::Label lab(&parent, QStringLiteral("No mandes mas de 2 mensajes"));
  lab.ajustarAlTexto();
  EXPECT_GT(lab.Width(), 0);
  // The expected size is Qt's own hint, so the test does not depend on the font installed. It also
  // shows that going through twips loses no pixel.
  EXPECT_EQ(lab.widget()->width(), lab.widget()->sizeHint().width());
  EXPECT_EQ(lab.widget()->height(), lab.widget()->sizeHint().height());
}

TEST(Controls, MenuItemTickIsTheGamesNotQts) {
  VentanaDeJuego g(false, false);
  int clicks = 0;
  // This replaces the handler the window had set, so nothing in the game changes the tick during
  // the test.
  g->menu(QStringLiteral("mnuSonido"))->onClick = [&] { ++clicks; };
  g->menu(QStringLiteral("mnuSonido"))->action()->trigger();
  EXPECT_EQ(clicks, 1);
  // The item starts ticked, and Qt flips a checkable action when it is triggered. Both the wrapper
  // and the action must still say ticked, or the menu would show a state the game does not have.
  EXPECT_TRUE(g->menu(QStringLiteral("mnuSonido"))->Checked());
  EXPECT_TRUE(g->menu(QStringLiteral("mnuSonido"))->action()->isChecked());
  g->menu(QStringLiteral("mnuSonido"))->setEnabled(false);
  // A click made from code must respect the disabled state just as one from the user does.
  g->menu(QStringLiteral("mnuSonido"))->click();
  EXPECT_EQ(clicks, 1);
}

TEST(Controls, DisabledClickAreaDeliversNoClick) {
  VentanaDeJuego g(false, false);
  int clicks = 0;
  g->zona(QStringLiteral("Trans"))->onClick = [&] { ++clicks; };
  g->zona(QStringLiteral("Trans"))->setEnabled(false);
  // Calling clicked() directly skips the mouse handling, so it is the wrapper that has to hold the
  // click back while disabled.
  g->zona(QStringLiteral("Trans"))->area()->clicked();
  EXPECT_EQ(clicks, 0);
  g->zona(QStringLiteral("Trans"))->setEnabled(true);
  g->zona(QStringLiteral("Trans"))->area()->clicked();
  EXPECT_EQ(clicks, 1);
}

TEST(MainWindow, LayoutAndInitialState) {
  VentanaDeJuego g(false, false);
  EXPECT_EQ(g->Caption(), QStringLiteral("Zafrena"));
  EXPECT_EQ(g->Width(), 9510);
  EXPECT_EQ(g->Height(), 6195);
  // The client area is the twips size in pixels: 9510 / 15 = 634 and 6195 / 15 = 413.
  EXPECT_EQ(g->findChild<QWidget*>(QStringLiteral("client"))->size(), QSize(634, 413));
  EXPECT_TRUE(g->zona(QStringLiteral("Trans"))->Enabled());
  EXPECT_FALSE(g->imagen(QStringLiteral("FA"))->Visible());
  EXPECT_FALSE(g->imagen(QStringLiteral("FR"))->Visible());
  EXPECT_FALSE(g->etiqueta(QStringLiteral("Partida"))->Visible());
  EXPECT_FALSE(g->menu(QStringLiteral("mnuRecargar"))->Enabled());
  EXPECT_FALSE(g->menu(QStringLiteral("mnuAJugada"))->Enabled());
  EXPECT_TRUE(g->menu(QStringLiteral("mnuSonido"))->Checked());
  EXPECT_TRUE(g->menu(QStringLiteral("mnuSDefecto"), 0)->Checked());
  EXPECT_FALSE(g->menu(QStringLiteral("mnuSCargar"), 2)->Visible());
  // No game has ended and no computer opponent plays yet.
  EXPECT_FALSE(g->menu(QStringLiteral("mnuRevisar"))->Enabled());
  EXPECT_FALSE(g->menu(QStringLiteral("mnuPista"))->Visible());
  // The review and the hint end the Opciones menu, after a separator of their own.
  {
    const QList<QAction*> opciones = g->findChild<QMenu*>(QStringLiteral("mnuOpciones"))->actions();
    // Stops the test here on a shorter menu, where size() - 3 would give a negative index below.
    ASSERT_GE(opciones.size(), 3);
    QStringList ultimas;
    for (qsizetype i = opciones.size() - 3; i < opciones.size(); ++i) ultimas << opciones[i]->objectName();
    EXPECT_EQ(ultimas, (QStringList{"mnuRalla13", "mnuRevisar", "mnuPista"}));
  }
  EXPECT_EQ(g->texto(QStringLiteral("NChat"))->MaxLength(), 9);
  EXPECT_EQ(g->texto(QStringLiteral("Chat"))->MaxLength(), 100);
  // Every control and menu item can be found by its name.
  for (const char* name : {"Trans", "Tablero", "Pieza(1)", "Pieza(42)", "FA", "FR", "Partida", "LChat", "Chat",
                           "NChat", "BChat", "Partidas3", "Empatadas2", "Defecto(4)", "FChat", "Frame3"}) {
    EXPECT_NE(g->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
  }
  struct MenuCase {
    const char* name;
    const char* caption;
  };
  const MenuCase menus[] = {{"mnuGuardar", "&Guardar Chat como "}, {"mnuRanking", "&Poner Ranking a 0"},
                            {"mnuSalir", "&Salir"},                 {"mnuNJuego", "&Nuevo juego"},
                            {"mnuEhost", "&Esperar el Host"},       {"mnuChost", "Conectar al &Host"},
                            {"mnuRehacer", "&Rehacer"},             {"mnuDesconectar", "&Desconectar"},
                            {"mnuIP", "Obtener mi &IP"},            {"mnuRecargar", "Recargar '&LAG'"},
                            {"mnuAJugada", "A&nular jugada"},       {"mnuSonido", "&Sonido Activado"},
                            {"mnuTayuda", "&Tema de ayuda"},        {"mnuAcerca", "A&cerca de Zafrena"},
                            {"mnuSDefecto(2)", "&Defecto - X"},      {"mnuSCargar(0)", "C&argar"},
                            {"mnuOrdenador", "&Jugar contra el ordenador"},
                            {"mnuPuerto", "Abrir el &puerto en el router"}, {"mnuRevisar", "Re&visar la partida"},
                            {"mnuPista", "&Pista"}};
  for (const auto& m : menus) {
    auto* a = g->findChild<QAction*>(QString::fromLatin1(m.name));
    ASSERT_NE(a, nullptr) << m.name;
    // The comparison is exact, so the position of each '&', which marks the access key, and the
    // trailing blank of "&Guardar Chat como " both count.
    EXPECT_EQ(a->text(), QString::fromUtf8(m.caption));
  }
}

TEST(MainWindow, ProgramFolderJoinsWithOneSeparator) {
  testing_support::JuegoDeDobles h;
  EXPECT_EQ(ZafrenaDePrueba(h.services(), QStringLiteral("/juegos/zafrena")).enRuta(QStringLiteral("Nick.dat")),
            QStringLiteral("/juegos/zafrena/Nick.dat"));
  // The root folder already ends in a separator, and a second one must not be added.
  EXPECT_EQ(ZafrenaDePrueba(h.services(), QStringLiteral("/")).enRuta(QStringLiteral("Nick.dat")), QStringLiteral("/Nick.dat"));
}

TEST(MainWindow, SecondCopyFromTheSameFolderIsRefusedAndLoadsNothing) {
  // This window has to live until the end of the test: the start below is refused because it still
  // holds the lock for the folder.
  VentanaDeJuego first;
  ASSERT_TRUE(first.loaded);
  testing_support::JuegoDeDobles h2;
  ZafrenaDePrueba second(h2.services(), first.h.folder());
  EXPECT_FALSE(second.Form_Load());
  ASSERT_EQ(h2.boxes.shown.size(), 1u);
  EXPECT_TRUE(h2.boxes.shown[0].text.endsWith(QStringLiteral(".EXE ya está en ejecución")));
  EXPECT_EQ(h2.boxes.shown[0].title, QStringLiteral("Aplicación."));
  // 16 is the critical icon with a single button, as the table in the real message box test shows.
  EXPECT_EQ(h2.boxes.shown[0].flags, 16);
  EXPECT_EQ(h2.process.endCalls, 1);
  EXPECT_TRUE(second.texto(QStringLiteral("NChat"))->Text().isEmpty());  // nothing after the refusal ran
}

// Only a live copy refuses the start: a lock file that cannot be made, or one left by a copy
// that is gone, lets the program start.
TEST(MainWindow, ALockThatCannotBeTakenOrIsStaleDoesNotRefuseTheStart) {
  QTemporaryDir temp;
  // Without a session runtime folder the lock goes to the temporary folder, which TMPDIR moves.
  struct Restore {
    QByteArray tmp = qgetenv("TMPDIR");
    bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // Runs on an early exit by a failed ASSERT too, so later tests find their environment again.
    // An unset runtime folder is left unset, not made empty. Being declared after temp, this
    // object goes first, before the folder TMPDIR points to is deleted.
    ~Restore() {
      qputenv("TMPDIR", tmp);
      if (hadRuntime) qputenv("XDG_RUNTIME_DIR", runtime);
    }
  } restore;
  qunsetenv("XDG_RUNTIME_DIR");
  const QString file = temp.filePath(QStringLiteral("a-file"));
  testing_support::writeBytes(file, QByteArray("x"));
  // Two ways for the lock to fail: a folder that does not exist, and a path that is a plain file
  // and so can hold nothing.
  for (const QString& tmp : {temp.filePath(QStringLiteral("no/existe")), file}) {
    SCOPED_TRACE(tmp.toStdString());
    VentanaDeJuego g(false, false);  // its program folder made before the temporary folder goes
    qputenv("TMPDIR", QFile::encodeName(tmp));
    EXPECT_TRUE(g->Form_Load());
    // Put back at once, because the next round builds a window that needs a working temporary
    // folder.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    EXPECT_TRUE(g.h.boxes.shown.empty());
    EXPECT_EQ(g.h.process.endCalls, 0);
    EXPECT_TRUE(g->reloj(QStringLiteral("TSendas"))->Enabled());
  }
  // A lock whose owner is gone (a process that has ended) is taken over.
  qputenv("TMPDIR", QFile::encodeName(temp.path()));
  {
    VentanaDeJuego first;
    ASSERT_TRUE(first.loaded);
    // A short command that ends by itself gives a process number that was real but no longer has
    // an owner.
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted(10000));
    // Must be read while the process is known to have started: QProcess gives 0 once it has
    // finished.
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished(10000));
    const QStringList locks = QDir(temp.path()).entryList({QStringLiteral("zafrena-*.lock")}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(locks.size(), 1);
    QFile lock(temp.filePath(locks[0]));
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = lock.readAll().split('\n');
    lock.close();
    ASSERT_GE(lines.size(), 3);
    // The owner's process number is the first line. The other lines are kept, so the lock differs
    // from a live one only in its owner.
    lines[0] = QByteArray::number(deadPid);
    first.w.reset();  // its lock stays behind with the dead owner written in
    // Written after the first window has gone, so that its closing cannot remove or change the
    // altered lock. The contents had to be read while it was still open.
    testing_support::writeBytes(temp.filePath(locks[0]), lines.join('\n'));
    testing_support::JuegoDeDobles h2;
    ZafrenaDePrueba second(h2.services(), first.h.folder());
    EXPECT_TRUE(second.Form_Load());
    EXPECT_EQ(h2.boxes.texts(), std::vector<QString>{});
  }
}

// The real message box: icons, buttons, default button, answers.
TEST(RealMessageBox, FlagsGiveIconsButtonsAndAnswers) {
  struct Case {
    int flags;
    QMessageBox::Icon icon;
    int buttons;
    bool pressDefault;
    int expected;
  };
  // The flags add up. 20 is 16 + 4 and 36 is 32 + 4, where the 4 gives two buttons; 292 is 36 +
  // 256, which moves the default to the second button, so the answer is 7 and not 6.
  const Case cases[] = {{16, QMessageBox::Critical, 1, true, 1},    {64, QMessageBox::Information, 1, true, 1},
                        {20, QMessageBox::Critical, 2, true, 6},    {36, QMessageBox::Question, 2, true, 6},
                        {292, QMessageBox::Question, 2, true, 7}};
  for (const auto& c : cases) {
    plataforma::CajasDeMensajeQt boxes;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    int seenButtons = 0;
    QString seenText;
    // show() blocks until the box is answered, so the timer must be set first. It fires inside the
    // box's own event loop, where the box is the active modal widget.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(plataforma::CompuertaEventos::closed());
      // Copied out now, because the box is not available for checking once show() has returned.
      seenIcon = box->icon();
      seenButtons = static_cast<int>(box->buttons().size());
      seenText = box->text();
      box->defaultButton()->click();
    });
    EXPECT_EQ(boxes.show(QStringLiteral("uno\r\ndos"), c.flags, QStringLiteral("Zafrena")), c.expected) << c.flags;
    EXPECT_EQ(seenIcon, c.icon) << c.flags;
    EXPECT_EQ(seenButtons, c.buttons) << c.flags;
    // The CR LF of the message reaches Qt as a single line feed.
    EXPECT_EQ(seenText, QStringLiteral("uno\ndos"));
    EXPECT_FALSE(plataforma::CompuertaEventos::closed());
  }
}

TEST(CompuertaEventos, EventsWaitWhileClosedAndRunInOrderAfter) {
  std::vector<int> ran;
  {
    plataforma::CompuertaEventos::Retencion hold;
    plataforma::CompuertaEventos::deliver([&] { ran.push_back(1); });
    plataforma::CompuertaEventos::deliver([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
  }
  // The held events may come through the event loop after the gate opens, so the test waits for
  // both before it checks their order.
  EXPECT_TRUE(testing_support::waitFor([&] { return ran.size() == 2; }, 2000));
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  plataforma::CompuertaEventos::deliver([&] { ran.push_back(3); });
  EXPECT_EQ(ran.back(), 3);  // an open gate delivers at once
}

TEST(ScriptedBoxes, AnswersFromTheScriptThenByTheDefaultButton) {
  testing_support::CajasConGuion boxes;
  // One scripted answer serves one box. The first show() takes the 7; the second finds the script
  // empty and gives the default for 36, which is 6.
  boxes.answer(7);
  EXPECT_EQ(boxes.show(QStringLiteral("a"), 36, QStringLiteral("t")), 7);
  EXPECT_EQ(boxes.show(QStringLiteral("b"), 36, QStringLiteral("t")), 6);
  // The same default answers as the real box gives for these flags, so a test without a script
  // behaves like a player pressing Enter.
  EXPECT_EQ(boxes.show(QStringLiteral("c"), 292, QStringLiteral("t")), 7);
  EXPECT_EQ(boxes.show(QStringLiteral("d"), 64, QStringLiteral("t")), 1);
  ASSERT_EQ(boxes.shown.size(), 4u);
  EXPECT_EQ(boxes.shown[2].flags, 292);
}

TEST(MainWindow, NicknameBoxRefusesAPastedBlank) {
  VentanaDeJuego g(false, false);
  g->texto(QStringLiteral("NChat"))->setText(QStringLiteral("Ana"));
  // Puts the cursor after "Ana", so the paste goes at the end.
  g->texto(QStringLiteral("NChat"))->lineEdit()->setCursorPosition(3);
  // "Ana Luis" has 8 characters and the box takes 9, so only the blank can be the reason for the
  // refusal.
  g->texto(QStringLiteral("NChat"))->lineEdit()->insert(QStringLiteral(" Luis"));
  EXPECT_EQ(g->texto(QStringLiteral("NChat"))->Text(), QStringLiteral("Ana"));
  g->texto(QStringLiteral("NChat"))->lineEdit()->insert(QStringLiteral("Luis"));
  EXPECT_EQ(g->texto(QStringLiteral("NChat"))->Text(), QStringLiteral("AnaLuis"));
}
