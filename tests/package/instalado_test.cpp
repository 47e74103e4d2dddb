// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Debian package as a player gets it: the package this build made, unpacked into a root of
// its own, or the package installed on this machine (debian/tests); its files, menu entry and
// dependencies checked, and the program started from it by an ordinary user, for whom the
// installed program folder is read-only, as it is on a real system.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <sys/stat.h>

#include "Cuenta.h"
#include "Dobles.h"
#include "InfoProceso.h"
#include "SesionDelContrario.h"
#include "JugadorEnPantalla.h"
#include "ProgramaReal.h"
#include "ficheros/Formatos.h"

using namespace testing_support;

namespace {

const QString kAppId = QStringLiteral("org.example.zafrena");

struct Ran {
  int code = -1;
  QString out;
  QString err;  // empty unless asked apart
};
// Standard error goes with the output unless `apart`; `env` replaces the environment when given.
Ran run(const QString& program, const QStringList& args, bool apart = false,
        const std::optional<QProcessEnvironment>& env = std::nullopt) {
  QProcess p;
  p.setProcessChannelMode(apart ? QProcess::SeparateChannels : QProcess::MergedChannels);
  if (env) p.setProcessEnvironment(*env);
  p.start(program, args);
  if (!p.waitForFinished(240000)) {
    p.kill();
    p.waitForFinished(5000);
    return {};
  }
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
          apart ? QString::fromUtf8(p.readAllStandardError()) : QString()};
}

// A file's bytes, mode and owner, to show that nothing changed.
QByteArray describe(const QString& path) {
  struct stat st {};
  ::lstat(QFile::encodeName(path).constData(), &st);
  return (S_ISREG(st.st_mode) ? readBytes(path) : QByteArray("<other>")) + "|" + QByteArray::number(st.st_mode, 8) +
         "|" + QByteArray::number(st.st_uid);
}

// Every file under a folder, by its path.
void snapshot(const QString& folder, std::map<QString, QByteArray>& all) {
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    all[path] = describe(path);
  }
}

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.isValid());
    // An ordinary user must be able to reach the unpacked files and their home.
    ASSERT_EQ(::chmod(QFile::encodeName(scratch.path()).constData(), 0755), 0);
#ifdef ZAFRENA_PACKAGE
    ASSERT_TRUE(QFile::exists(QStringLiteral(ZAFRENA_PACKAGE))) << "no package was made";
    root = scratch.filePath(QStringLiteral("raiz"));
    ASSERT_TRUE(QDir().mkpath(root));
    const Ran x = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), QStringLiteral(ZAFRENA_PACKAGE), root});
    ASSERT_EQ(x.code, 0) << x.out.toStdString();
#else
    root = QStringLiteral("/");
    ASSERT_EQ(control(QStringLiteral("Status")).trimmed(), QStringLiteral("install ok installed")) << "zafrena is not installed";
#endif
  }
  QString at(const QString& rel) const { return QDir(root).filePath(rel); }
  // A field of the package's control data.
  QString control(const QString& field) const {
#ifdef ZAFRENA_PACKAGE
    return run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), QStringLiteral(ZAFRENA_PACKAGE), field}, true).out;
#else
    return run(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), QStringLiteral("--showformat=${%1}").arg(field), QStringLiteral("zafrena")},
               true).out;
#endif
  }
  // The paths the package holds, folders included, relative to the root.
  QStringList packagePaths() const {
    QStringList paths;
#ifdef ZAFRENA_PACKAGE
    const Ran list = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), QStringLiteral(ZAFRENA_PACKAGE)}, true);
    // "-rw-r--r-- root/root 1234 2026-12-16 00:00 ./usr/share/...", a link with " -> target";
    // names may hold spaces.
    static const QRegularExpression entry(QStringLiteral("^\\S+ \\S+ +\\d+ \\S+ \\S+ \\./(.+?)/?( -> .*)?$"));
#else
    const Ran list = run(QStringLiteral("dpkg-query"), {QStringLiteral("-L"), QStringLiteral("zafrena")}, true);
    static const QRegularExpression entry(QStringLiteral("^/(.+)$"));
#endif
    for (const QString& line : list.out.split(QLatin1Char('\n'))) {
      const QRegularExpressionMatch m = entry.match(line);
      if (m.hasMatch()) paths << m.captured(1);
    }
    return paths;
  }
  // The package's files and the game's own folders, whatever they hold now.
  std::map<QString, QByteArray> installedFiles() const {
    std::map<QString, QByteArray> all;
    for (const QString& p : packagePaths()) all[at(p)] = describe(at(p));
    snapshot(dataFolder(), all);
    snapshot(QFileInfo(helpViewer()).path(), all);
    return all;
  }
  // What the game reads: skins, sounds, help and the first-run stored files.
  QString dataFolder() const { return at(QStringLiteral("usr/share/games/zafrena")); }
  QString command(const char* name = "zafrena") const { return at(QStringLiteral("usr/games/") + QLatin1String(name)); }
  QString helpViewer() const { return at(QStringLiteral("usr/libexec/zafrena/zafrena-ayuda")); }

  QTemporaryDir scratch;
  QString root;  // where the package's files lie
};

const char* const kCommands[] = {"zafrena", "zafrena-rival", "zafrena-contra-ordenador"};

TEST_F(Installed, HoldsTheCommandsTheDataAndTheMenuEntry) {
  // The commands are programs in the games' folder; the help viewer the game starts lies with
  // the architecture-dependent files, out of the PATH (HoldsTheSameFilesInTheSamePlaces shows
  // that nothing else is there).
  for (const char* name : kCommands) {
    const QFileInfo cmd(command(name));
    EXPECT_TRUE(cmd.isFile() && !cmd.isSymLink() && cmd.isExecutable()) << name;
  }
  EXPECT_TRUE(QFileInfo(helpViewer()).isExecutable());

  // Every asset lies in the data folder as it is in the source: skins, sounds, help and
  // the first-run stored files.
  const QString assets = sourceDir() + QStringLiteral("/assets");
  int n = 0;
  for (QDirIterator it(assets, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); ++n) {
    const QString src = it.next();
    const QString rel = QDir(assets).relativeFilePath(src);
    EXPECT_EQ(readBytes(dataFolder() + QLatin1Char('/') + rel), readBytes(src)) << rel.toStdString();
  }
  EXPECT_GE(n, 22);

  // The licence, the upstream and the package's changelogs, and a manual page per command.
  const QString doc = at(QStringLiteral("usr/share/doc/zafrena/"));
  EXPECT_TRUE(QString::fromUtf8(readBytes(doc + QStringLiteral("copyright")))
                  .contains(QStringLiteral("\nLicense: GPL-3+\n")));
  for (const char* f : {"changelog.gz", "changelog.Debian.gz"})
    EXPECT_TRUE(readBytes(doc + QLatin1String(f)).startsWith("\x1f\x8b")) << f;
  for (const char* name : kCommands)
    EXPECT_TRUE(QFile::exists(at(QStringLiteral("usr/share/man/man6/%1.6.gz").arg(QLatin1String(name))))) << name;

  const QString desktop = at(QStringLiteral("usr/share/applications/") + kAppId + QStringLiteral(".desktop"));
  const Ran entry = run(QStringLiteral("desktop-file-validate"), {desktop});
  EXPECT_EQ(entry.code, 0) << entry.out.toStdString();
  EXPECT_TRUE(entry.out.trimmed().isEmpty()) << entry.out.toStdString();
  const QString text = QString::fromUtf8(readBytes(desktop));
  EXPECT_TRUE(text.contains(QStringLiteral("\nExec=zafrena\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\nActions=contra-ordenador;\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\n[Desktop Action contra-ordenador]\nName=Jugar contra el ordenador\n"
                                           "Exec=zafrena-contra-ordenador\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\nCategories=Game;BoardGame;\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=") + kAppId + QLatin1Char('\n')));
  // The class of the game's window (WindowClass below shows it).
  EXPECT_TRUE(text.contains(QStringLiteral("\nStartupWMClass=Zafrena\n")));
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString icon = at(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/").arg(size) + kAppId + QStringLiteral(".png"));
    const Ran identify = run(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%w %h"), icon});
    EXPECT_EQ(identify.out.trimmed(), QStringLiteral("%1 %1").arg(size)) << icon.toStdString();
  }
  // The scalable icon draws at any size.
  const QString svg = at(QStringLiteral("usr/share/icons/hicolor/scalable/apps/") + kAppId + QStringLiteral(".svg"));
  const QString drawn = scratch.filePath(QStringLiteral("icono-512.png"));
  const Ran render = run(QStringLiteral("rsvg-convert"), {QStringLiteral("-w"), QStringLiteral("512"), QStringLiteral("-o"), drawn, svg});
  EXPECT_EQ(render.code, 0) << render.out.toStdString();
  const Ran scalable = run(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%w %h"), drawn});
  EXPECT_EQ(scalable.out.trimmed(), QStringLiteral("512 512")) << svg.toStdString();

  const QString metainfo = at(QStringLiteral("usr/share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml"));
  const Ran appstream = run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
  EXPECT_EQ(appstream.code, 0) << appstream.out.toStdString();
  const QString meta = QString::fromUtf8(readBytes(metainfo));
  EXPECT_TRUE(meta.contains(QStringLiteral(">") + kAppId + QStringLiteral(".desktop<")));
  for (const char* part : {"<project_license>GPL-3.0-or-later</project_license>", "<developer_name>",
                           "<content_rating type=\"oars-1.1\">"})
    EXPECT_TRUE(meta.contains(QLatin1String(part))) << part;

  // Qt 6 from the program's libraries, SDL2 from the library it opens for the sounds.
  const QString depends = control(QStringLiteral("Depends"));
  for (const char* pkg : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libsdl2-2.0-0"})
    EXPECT_TRUE(depends.contains(QLatin1String(pkg) + QLatin1Char(' '))) << pkg << " in " << depends.toStdString();
  // The font the windows are laid out for.
  EXPECT_TRUE(depends.contains(QStringLiteral("fonts-liberation2"))) << depends.toStdString();
}

// The files the game has always installed, and no others: the menu, the manual and other
// packages may rely on each path.
TEST_F(Installed, HoldsTheSameFilesInTheSamePlaces) {
  QStringList expected{
      "usr/games/zafrena",
      "usr/games/zafrena-contra-ordenador",
      "usr/games/zafrena-rival",
      "usr/libexec/zafrena/zafrena-ayuda",
      "usr/share/applications/org.example.zafrena.desktop",
      "usr/share/doc/zafrena/changelog.Debian.gz",
      "usr/share/doc/zafrena/changelog.gz",
      "usr/share/doc/zafrena/copyright",
      "usr/share/icons/hicolor/128x128/apps/org.example.zafrena.png",
      "usr/share/icons/hicolor/16x16/apps/org.example.zafrena.png",
      "usr/share/icons/hicolor/22x22/apps/org.example.zafrena.png",
      "usr/share/icons/hicolor/24x24/apps/org.example.zafrena.png",
      "usr/share/icons/hicolor/256x256/apps/org.example.zafrena.png",
      "usr/share/icons/hicolor/32x32/apps/org.example.zafrena.png",
      "usr/share/icons/hicolor/48x48/apps/org.example.zafrena.png",
      "usr/share/icons/hicolor/64x64/apps/org.example.zafrena.png",
      "usr/share/icons/hicolor/scalable/apps/org.example.zafrena.svg",
      "usr/share/man/man6/zafrena-contra-ordenador.6.gz",
      "usr/share/man/man6/zafrena-rival.6.gz",
      "usr/share/man/man6/zafrena.6.gz",
      "usr/share/metainfo/org.example.zafrena.metainfo.xml",
  };
  // The data folder holds the assets as the source lays them out.
  const QString assets = sourceDir() + QStringLiteral("/assets");
  for (QDirIterator it(assets, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
    expected << QStringLiteral("usr/share/games/zafrena/") + QDir(assets).relativeFilePath(it.next());
  QStringList files;
  for (const QString& p : packagePaths())
    if (!QFileInfo(at(p)).isDir() || QFileInfo(at(p)).isSymLink()) files << p;
  expected.sort();
  files.sort();
  EXPECT_EQ(files, expected);
}

#ifdef ZAFRENA_PACKAGE
// What was built, the source package and the binary ones: an installed package is past these.
TEST_F(Installed, LintianFindsNoErrorAndNoWarning) {
  const Ran lintian = run(QStringLiteral("lintian"), {QStringLiteral("--no-tag-display-limit"), QStringLiteral(ZAFRENA_CHANGES)});
  EXPECT_EQ(lintian.code, 0) << lintian.out.toStdString();
  for (const QString& line : lintian.out.split(QLatin1Char('\n')))
    EXPECT_FALSE(line.startsWith(QStringLiteral("E: ")) || line.startsWith(QStringLiteral("W: "))) << line.toStdString();
}

#endif

TEST_F(Installed, EveryProgramIsHardened) {
  QStringList programs{helpViewer()};
  for (const char* name : kCommands) programs << command(name);
  for (const QString& program : programs) {
    // Stack protector, fortified calls, read-only relocations bound at start, PIE. Not the
    // processor's control-flow marks: Debian 12's C start files lack them, so no program built
    // there has them (/usr/bin/ls neither), though the game's own code is compiled for them.
    const Ran check = run(QStringLiteral("hardening-check"), {QStringLiteral("--nocfprotection"), program});
    EXPECT_EQ(check.code, 0) << check.out.toStdString();
  }
}

TEST_F(Installed, EveryManualPageRenders) {
  for (const char* name : kCommands) {
    const QString page = at(QStringLiteral("usr/share/man/man6/%1.6.gz").arg(QLatin1String(name)));
    // As lintian reads a page: any complaint of groff's is on standard error.
    const Ran man = run(QStringLiteral("man"), {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                                                QStringLiteral("-l"), page},
                        true, [] {
                          QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
                          e.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
                          e.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
                          e.insert(QStringLiteral("MAN_KEEP_FORMATTING"), QString());
                          e.remove(QStringLiteral("MANROFFSEQ"));
                          return e;
                        }());
    EXPECT_EQ(man.code, 0) << name;
    EXPECT_TRUE(man.err.isEmpty()) << name << ": " << man.err.toStdString();
    EXPECT_TRUE(man.out.contains(QStringLiteral("NOMBRE"))) << name;
    EXPECT_TRUE(man.out.contains(QLatin1String(name) + QStringLiteral(" - "))) << name << ": " << man.out.toStdString();
  }
}

// The processes this test started, directly or through the programs it ran (adoptarHuerfanos()
// first), that run one of the programs, found by their program files; a player's game on the
// same machine is left out.
QStringList runningOf(const QStringList& programs) {
  QStringList found;
  for (const Proceso& p : descendientes(::getpid()))
    if (const QString exe = p.ejecutable(); programs.contains(exe)) found << exe;
  return found;
}

TEST_F(Installed, EveryCommandAnswersItsLineWithoutADisplay) {
  adoptarHuerfanos();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QLatin1String(v));
  // The help viewer too, where the package puts it.
  std::vector<std::pair<const char*, QString>> programs{{"zafrena-ayuda", helpViewer()}};
  for (const char* name : kCommands) programs.emplace_back(name, command(name));
  for (const auto& [name, cmd] : programs) {
    const Ran help = run(cmd, {QStringLiteral("--help")}, true, env);
    EXPECT_EQ(help.code, 0) << name << ": " << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Uso: ") + QLatin1String(name) + QLatin1Char(' ')))
        << name << ": " << help.out.toStdString();

    const Ran version = run(cmd, {QStringLiteral("--version")}, true, env);
    EXPECT_EQ(version.code, 0) << name << ": " << version.err.toStdString();
    EXPECT_TRUE(version.out.startsWith(QLatin1String(name) + QStringLiteral(" 1.9\n"))) << version.out.toStdString();
    EXPECT_TRUE(version.out.contains(QStringLiteral("GNU GPL versión 3 o posterior"))) << version.out.toStdString();

    const Ran unknown = run(cmd, {QStringLiteral("--sin-ventana")}, true, env);
    EXPECT_EQ(unknown.code, 2) << name;
    EXPECT_TRUE(unknown.out.isEmpty()) << name << ": " << unknown.out.toStdString();
    EXPECT_TRUE(unknown.err.startsWith(QLatin1String(name) + QStringLiteral(": opción desconocida «--sin-ventana»\n")))
        << name << ": " << unknown.err.toStdString();
  }
  // Neither answering nor refusing started a rival or a game.
  QStringList files;
  for (const auto& [name, cmd] : programs) files << QFileInfo(cmd).canonicalFilePath();
  EXPECT_EQ(runningOf(files), QStringList());
}

#ifdef ZAFRENA_PACKAGE
// The sources, the pictures and the sounds each carry their licence and copyright.
TEST(Sources, AreEachLicensed) {
  const Ran lint = run(QStringLiteral("reuse"), {QStringLiteral("--root"), sourceDir(), QStringLiteral("lint")});
  EXPECT_EQ(lint.code, 0) << lint.out.toStdString();
}
#endif

// An ordinary player starting the installed program: the environment a desktop session gives,
// with a home of the player's own and nothing of root's.
class AsAPlayer : public Installed {
 protected:
  void SetUp() override {
    Installed::SetUp();
    if (HasFatalFailure()) return;
    const std::optional<Cuenta> a = ordinaryAccount();
    if (!a) {
      GTEST_SKIP() << "needs root, to start the program as an ordinary user";
    }
    player = *a;
    home = scratch.filePath(QStringLiteral("home/jugador"));
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_TRUE(giveTo(home, player));
    installed = installedFiles();
  }

  struct Copy {
    std::unique_ptr<ProgramaEnMarcha> program;
    std::unique_ptr<JugadorEnPantalla> player;
    JugadorEnPantalla* operator->() const { return player.get(); }
  };

  // Starts the installed command as the player and waits until shown(player) holds. A start that could
  // not reach its X server (another server elsewhere on the machine may hold the same display
  // and go away) is tried again on a new one; copies already running keep theirs.
  Copy start(const std::function<bool(JugadorEnPantalla&)>& shown, const QString& dataHome = QString()) {
    Copy c;
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (servers.empty() || attempt > 0) servers.push_back(std::make_unique<Xvfb>());
      const Xvfb& x = *servers.back();
      if (!x.ok()) continue;
      QProcessEnvironment env = x.environment();
      for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"})
        env.remove(QLatin1String(v));
      env.insert(QStringLiteral("HOME"), home);
      if (!dataHome.isEmpty()) env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
      if (!runtime.isEmpty()) env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
      c.player.reset();
      c.program = std::make_unique<ProgramaEnMarcha>(env, command(), player);
      c.player = std::make_unique<JugadorEnPantalla>(x, *c.program);
      JugadorEnPantalla& p = *c.player;
      QProcess& proc = c.program->process();
      if (waitFor([&] { return shown(p) || proc.state() != QProcess::Running; }, 20000) &&
          proc.state() == QProcess::Running)
        return c;
      if (shown(p)) return c;
    }
    return c;
  }
  // The installed files are as they were; dpkg finds each as the package put it.
  ::testing::AssertionResult unchanged() const {
    if (installedFiles() != installed) return ::testing::AssertionFailure() << "the installed files changed";
#ifndef ZAFRENA_PACKAGE
    const Ran verify = run(QStringLiteral("dpkg"), {QStringLiteral("--verify"), QStringLiteral("zafrena")});
    if (verify.code != 0 || !verify.out.isEmpty())
      return ::testing::AssertionFailure() << "dpkg --verify: " << verify.out.toStdString();
#endif
    return ::testing::AssertionSuccess();
  }

  // What start waits for: looked at once each time.
  static bool mainWindow(JugadorEnPantalla& p) { return p.findMainWindow(0); }

  QString own(const char* name) const { return home + QStringLiteral("/.local/share/zafrena/") + QLatin1String(name); }

  Cuenta player{};
  QString home;
  QString runtime;  // the session's XDG_RUNTIME_DIR, none when empty
  std::map<QString, QByteArray> installed;
  std::vector<std::unique_ptr<Xvfb>> servers;
};

const QString kBoxes = QStringLiteral("^(Zafrena|Error|Aplicación\\.)$");

TEST_F(AsAPlayer, KeepsTheirRankingAndNicknameInTheirOwnFolder) {
  const QByteArray shippedNick = readBytes(dataFolder() + QStringLiteral("/Nick.dat"));
  {
    // The first start asks nothing and gives the player their own copies of the stored files.
    Copy first = start(mainWindow);
    ASSERT_FALSE(first->mainWindow().isEmpty()) << "no main window";
    EXPECT_TRUE(first->otherWindows(kBoxes).isEmpty());
    for (const char* name : {"Nick.dat", "Ranking.dat", "zafrena.cfg"}) {
      EXPECT_EQ(readBytes(own(name)), readBytes(dataFolder() + QLatin1Char('/') + QLatin1String(name))) << name;
      struct stat st {};
      ASSERT_EQ(::stat(QFile::encodeName(own(name)).constData(), &st), 0) << name;
      EXPECT_EQ(st.st_uid, player.uid) << name;
    }
    // A new nickname, stored when the player leaves.
    first->clickClient(5335 + 600 + 600, 200 + 142);
    first->key(QStringLiteral("ctrl+a"));
    first->type(QStringLiteral("Ana"));
    first->key(QStringLiteral("Return"));
    first->menu(QStringLiteral("a"), QStringLiteral("s"));
    ASSERT_TRUE(first.program->finished(20000))
        << "the program did not end: " << first->otherWindows(kBoxes).join(' ').toStdString();
  }
  EXPECT_EQ(readBytes(own("Nick.dat")), QByteArray::fromHex("000008000300" "416e616b"));

  // A ranking played meanwhile; the second start reads it and the player resets it.
  writeBytes(own("Ranking.dat"), ficheros::escribirRanking(readBytes(own("Ranking.dat")), {3, 1, 1, 1}));
  {
    Copy second = start(mainWindow);
    ASSERT_FALSE(second->mainWindow().isEmpty()) << "no main window";
    second->menu(QStringLiteral("a"), QStringLiteral("p"));
    // "El ranking ya esta a 0." would come instead had the start read another ranking.
    ASSERT_TRUE(second->answer(QStringLiteral("^Zafrena$"), QStringLiteral("alt+s"))) << "no question before the reset";
    EXPECT_TRUE(waitFor([&] {
      const ficheros::Cuentas c = ficheros::leerRanking(readBytes(own("Ranking.dat")));
      return c.partidas == 0 && c.ganadas == 0 && c.perdidas == 0 && c.empatadas == 0;
    }, 15000)) << "the reset was not stored in the player's folder";
    second->menu(QStringLiteral("a"), QStringLiteral("s"));
    ASSERT_TRUE(second.program->finished(20000))
        << "the program did not end: " << second->otherWindows(kBoxes).join(' ').toStdString();
  }
  // The second start read the new nickname back and stored it again on leaving.
  EXPECT_EQ(readBytes(own("Nick.dat")), QByteArray::fromHex("000008000300" "416e616b"));
  EXPECT_EQ(readBytes(dataFolder() + QStringLiteral("/Nick.dat")), shippedNick);
  EXPECT_TRUE(unchanged());
}

TEST_F(AsAPlayer, OneCopyRunsPerPlayersFolder) {
  const QString a = home + QStringLiteral("/a"), b = home + QStringLiteral("/b");
  Copy first = start(mainWindow, a);
  ASSERT_FALSE(first->mainWindow().isEmpty());
  // Another folder: a second player on the same installed program.
  Copy other = start(mainWindow, b);
  ASSERT_FALSE(other->mainWindow().isEmpty());
  EXPECT_TRUE(QFile::exists(a + QStringLiteral("/zafrena/Ranking.dat")));
  EXPECT_TRUE(QFile::exists(b + QStringLiteral("/zafrena/Ranking.dat")));
  EXPECT_TRUE(other->otherWindows(kBoxes).isEmpty());

  // The same folder again is refused.
  const QString refusal = QStringLiteral("^Aplicación\\.$");
  Copy again = start([&](JugadorEnPantalla& p) { return !p.otherWindows(refusal).isEmpty(); }, a);
  ASSERT_TRUE(again->answer(refusal, QStringLiteral("Return"))) << "the second copy was not refused";
  EXPECT_TRUE(again.program->finished(15000));
  EXPECT_EQ(first.program->process().state(), QProcess::Running);
  EXPECT_EQ(other.program->process().state(), QProcess::Running);
  EXPECT_TRUE(unchanged());
}

// The computer opponent joins the installed game over loopback, as the menu starts it, and
// answers the player's move; it ends with the game when the player leaves.
TEST_F(AsAPlayer, PlaysAShortGameAgainstTheRival) {
  adoptarHuerfanos();
  const QStringList rival{QFileInfo(command("zafrena-rival")).canonicalFilePath()};
  Copy game = start(mainWindow);
  ASSERT_FALSE(game->mainWindow().isEmpty()) << "no main window";
  const QColor empty = game->cellColour(1, 1);
  game->menu(QStringLiteral("c"), QStringLiteral("j"));
  const QString levels = game->waitWindow(QStringLiteral("^Jugar contra el ordenador$"));
  ASSERT_FALSE(levels.isEmpty()) << "no level dialog";
  game->click(levels, 120 + 240 + 300, 120 + 300 + 127);  // level 1
  game->click(levels, 360 + 607, 2040 + 187);             // "Aceptar"
  // It tries once a second; the ports of an earlier connection may still be held for a minute.
  ASSERT_TRUE(game->waitTitle(titles::Connected, 90000)) << game->title().toStdString();
  ASSERT_TRUE(waitFor([&] { return game->transcriptShowsLine(2); }, 15000)) << "no greeting from the rival";
  EXPECT_EQ(runningOf(rival).size(), 1);

  // The game starts by itself, friendly with yellow, the level dialog's own choice: the player
  // moves first.
  ASSERT_TRUE(waitFor([&] { return judge(game->pixel(kMarkX, kMarkY), empty) == Shown::Yellow; }, 15000));
  game->clickColumn(4);
  ASSERT_TRUE(waitFor([&] { return judge(game->cellColour(4, 1), empty) == Shown::Yellow; }, 15000));
  // The rival's piece, on the bottom row or on the player's.
  EXPECT_TRUE(waitFor([&] {
    for (int c = 1; c <= 7; ++c)
      if (judge(game->cellColour(c, c == 4 ? 2 : 1), empty) == Shown::Red) return true;
    return false;
  }, 30000)) << "the rival did not answer";

  game->menu(QStringLiteral("a"), QStringLiteral("s"));
  ASSERT_TRUE(game->answer(titles::Box, QStringLiteral("alt+s"))) << "no confirmation for leaving a connection";
  EXPECT_TRUE(game.program->finished(20000));
  EXPECT_TRUE(waitFor([&] { return runningOf(rival).isEmpty(); }, 20000)) << "the rival outlived the game";
  EXPECT_TRUE(unchanged());
}

// Root is a player like any other: the installed game writes nothing beside itself, whoever runs
// it, and what it leaves in the session's runtime folder goes when it ends.
TEST_F(AsAPlayer, RootKeepsTheirFilesInTheirOwnFolderAndLeavesNoLock) {
  player = Cuenta{0, 0};
  home = scratch.filePath(QStringLiteral("root"));
  runtime = scratch.filePath(QStringLiteral("run/0"));
  ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(runtime));
  // As a session's runtime folder is made: its owner's alone.
  ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
  // Others (the session bus's) may put their files there too.
  const auto locks = [&] { return QDir(runtime).entryList({QStringLiteral("zafrena*")}, QDir::AllEntries | QDir::Hidden); };
  {
    Copy game = start(mainWindow);
    ASSERT_FALSE(game->mainWindow().isEmpty()) << "no main window";
    EXPECT_TRUE(game->otherWindows(kBoxes).isEmpty());
    // The class docks match with the desktop entry's StartupWMClass.
    const QString wmClass =
        servers.back()->run(QStringLiteral("xprop"), {QStringLiteral("-id"), game->mainWindow(), QStringLiteral("WM_CLASS")});
    EXPECT_TRUE(wmClass.contains(QStringLiteral("\"Zafrena\""))) << wmClass.toStdString();
    const QStringList held = locks();
    ASSERT_EQ(held.size(), 1) << held.join(' ').toStdString();
    EXPECT_TRUE(held.first().startsWith(QStringLiteral("zafrena-")) && held.first().endsWith(QStringLiteral(".lock")))
        << held.first().toStdString();

    game->clickClient(5335 + 600 + 600, 200 + 142);
    game->key(QStringLiteral("ctrl+a"));
    game->type(QStringLiteral("Ana"));
    game->key(QStringLiteral("Return"));
    game->menu(QStringLiteral("a"), QStringLiteral("s"));
    ASSERT_TRUE(game.program->finished(20000))
        << "the program did not end: " << game->otherWindows(kBoxes).join(' ').toStdString();
    EXPECT_EQ(game.program->process().exitCode(), 0);
  }
  EXPECT_EQ(readBytes(own("Nick.dat")), QByteArray::fromHex("000008000300" "416e616b"));
  EXPECT_EQ(locks(), QStringList());
  EXPECT_TRUE(unchanged());
}

}  // namespace
