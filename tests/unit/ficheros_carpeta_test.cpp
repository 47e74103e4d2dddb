// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the stored files live: beside the program in a folder the player may write, in the
// player's own data folder for an installed copy, which is made and given the shipped files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <vector>

#include <sys/stat.h>

#include "Acceso.h"
#include "UsuarioComun.h"
#include "VentanaDePrueba.h"
#include "plataforma/CarpetaGuardada.h"
#include "ficheros/Formatos.h"

using namespace testing_support;

namespace {

// Sets (or, with a null value, removes) environment variables for the length of a test.
class Environment {
 public:
  void set(const char* name, const QString* value) {
    if (!m_old.count(name)) m_old[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    if (value) {
      qputenv(name, QFile::encodeName(*value));
    } else {
      qunsetenv(name);
    }
  }
  ~Environment() {
    for (const auto& [name, value] : m_old) {
      if (value) {
        qputenv(name.c_str(), *value);
      } else {
        qunsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<QByteArray>> m_old;
};

std::map<QString, QByteArray> contents(const QString& folder) {
  std::map<QString, QByteArray> all;
  for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
    all[fi.fileName()] = readBytes(fi.filePath());
  return all;
}

struct DataHomeCase {
  const char* what;
  const char* xdgDataHome;  // relative to the temporary home; null: unset
  bool absolute;
  const char* expected;  // relative to the temporary home
};
void PrintTo(const DataHomeCase& c, std::ostream* os) { *os << c.what; }

class PlayerDataFolder : public ::testing::TestWithParam<DataHomeCase> {};

TEST_P(PlayerDataFolder, FollowsTheDesktopsDataHome) {
  const DataHomeCase& c = GetParam();
  QTemporaryDir home;
  Environment env;
  const QString homePath = home.path();
  env.set("HOME", &homePath);
  const QString xdg = c.xdgDataHome ? (c.absolute ? QDir(home.path()).filePath(QLatin1String(c.xdgDataHome))
                                                  : QLatin1String(c.xdgDataHome))
                                    : QString();
  env.set("XDG_DATA_HOME", c.xdgDataHome ? &xdg : nullptr);
  EXPECT_EQ(plataforma::playerDataFolder(), QDir(home.path()).filePath(QLatin1String(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, PlayerDataFolder,
    ::testing::Values(DataHomeCase{"unset: the home's .local/share", nullptr, false, ".local/share/zafrena"},
                      DataHomeCase{"an absolute folder", "datos", true, "datos/zafrena"},
                      DataHomeCase{"a relative folder is not one", "datos", false, ".local/share/zafrena"}));

TEST(SeedStoredFiles, MakesThePlayersFolderAndCopiesOnlyWhatItLacks) {
  JuegoDeDobles program;
  program.layOut();
  QTemporaryDir base;
  const QString folder = QDir(base.path()).filePath(QStringLiteral("datos/zafrena"));

  ASSERT_TRUE(plataforma::seedStoredFiles(program.folder(), folder));
  EXPECT_EQ(contents(folder), contents(program.folder()));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "the player's folder is theirs alone";

  // The player's own ranking stays; a file they lost comes back from the shipped copy.
  const QByteArray played = ficheros::escribirRanking(readBytes(program.file(QStringLiteral("Ranking.dat"))), {4, 3, 1, 0});
  writeBytes(QDir(folder).filePath(QStringLiteral("Ranking.dat")), played);
  QFile::remove(QDir(folder).filePath(QStringLiteral("Nick.dat")));
  ASSERT_TRUE(plataforma::seedStoredFiles(program.folder(), folder));
  EXPECT_EQ(readBytes(QDir(folder).filePath(QStringLiteral("Ranking.dat"))), played);
  EXPECT_EQ(readBytes(QDir(folder).filePath(QStringLiteral("Nick.dat"))), readBytes(program.file(QStringLiteral("Nick.dat"))));

  // A shipped file that is missing is missing for the player too: the start asks about it.
  QTemporaryDir other;
  QFile::remove(program.file(QStringLiteral("zafrena.cfg")));
  const QString second = QDir(other.path()).filePath(QStringLiteral("zafrena"));
  ASSERT_TRUE(plataforma::seedStoredFiles(program.folder(), second));
  EXPECT_FALSE(QFile::exists(QDir(second).filePath(QStringLiteral("zafrena.cfg"))));
  EXPECT_TRUE(QFile::exists(QDir(second).filePath(QStringLiteral("Ranking.dat"))));
}

TEST(SeedStoredFiles, FailsWhereNoFolderCanBeMade) {
  JuegoDeDobles program;
  program.layOut();
  QTemporaryDir base;
  const QString plain = QDir(base.path()).filePath(QStringLiteral("fichero"));
  writeBytes(plain, "no es una carpeta");
  EXPECT_FALSE(plataforma::seedStoredFiles(program.folder(), plain));
  EXPECT_FALSE(plataforma::seedStoredFiles(program.folder(), plain + QStringLiteral("/zafrena")));
  EXPECT_EQ(readBytes(plain), QByteArray("no es una carpeta"));
}

TEST(StoredFilesFolder, AFolderThePlayerMayWriteKeepsItsFilesBesideTheProgram) {
  QTemporaryDir home;
  Environment env;
  const QString homePath = home.path();
  env.set("HOME", &homePath);
  env.set("XDG_DATA_HOME", nullptr);
  VentanaDeJuego g(false, true);
  ASSERT_TRUE(g.loaded);
  g->texto(QStringLiteral("LChat"))->setText(QStringLiteral("hola\r\n"));
  g->menu(QStringLiteral("mnuGuardar"))->click();
  ASSERT_EQ(g.h.dialogs.saveCalls.size(), 1u);
  EXPECT_TRUE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
      << "nothing is made in the player's home";
}

// The chat log is the player's document: its dialog starts in the player's documents folder, as
// the desktop names it, or in the home when that folder is not there; never in the stored files'.
TEST(StoredFilesFolder, TheChatLogsDialogStartsInThePlayersDocuments) {
  struct Caso {
    const char* nombre;
    const char* userDirs;    // the desktop's user-dirs.dirs; none when null
    const char* documentos;  // the folder made under the home; none when null
    const char* esperada;    // under the home
  };
  const Caso casos[] = {
      {"Documents", nullptr, "Documents", "Documents"},
      {"NoDocumentsFolder", nullptr, nullptr, ""},
      {"TheDesktopsName", "XDG_DOCUMENTS_DIR=\"$HOME/Mis documentos\"\n", "Mis documentos", "Mis documentos"},
      {"TheDesktopsNameNotMade", "XDG_DOCUMENTS_DIR=\"$HOME/Mis documentos\"\n", "Documents", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    QTemporaryDir home, config;
    Environment env;
    const QString homePath = home.path(), configPath = config.path();
    env.set("HOME", &homePath);
    env.set("XDG_CONFIG_HOME", &configPath);
    if (c.userDirs) writeBytes(config.filePath(QStringLiteral("user-dirs.dirs")), c.userDirs);
    if (c.documentos) {
      ASSERT_TRUE(QDir(homePath).mkpath(QString::fromUtf8(c.documentos)));
    }
    VentanaDeJuego g(false, true);
    ASSERT_TRUE(g.loaded);
    g->texto(QStringLiteral("LChat"))->setText(QStringLiteral("hola\r\n"));
    g->menu(QStringLiteral("mnuGuardar"))->click();
    ASSERT_EQ(g.h.dialogs.saveCalls.size(), 1u);
    EXPECT_EQ(QDir(g.h.dialogs.saveCalls[0].folder), QDir(QDir(homePath).filePath(QString::fromUtf8(c.esperada))));
  }
}

// A program folder the player may only read, as an installed copy's: every stored file is read,
// saved and created in the player's own folder; sounds and help stay beside the program, and
// nothing beside the program changes.
TEST(StoredFilesFolder, TheWindowKeepsEveryStoredFileInItsFolder) {
  VentanaDeJuego g(true, false);
  QTemporaryDir datos;
  Environment env;
  const QString datosPath = datos.path();
  env.set("XDG_DATA_HOME", &datosPath);
  const QString own = QDir(datos.path()).filePath(QStringLiteral("zafrena"));
  ASSERT_TRUE(QDir().mkpath(own));
  const auto mine = [&](const char* n) { return QDir(own).filePath(QLatin1String(n)); };
  writeBytes(mine("Nick.dat"), QByteArray::fromHex("000008000300" "457661"));  // "Eva"
  writeBytes(mine("Ranking.dat"), ficheros::escribirRanking(QByteArray(86, '\0'), {5, 2, 2, 1}));
  writeBytes(mine("zafrena.cfg"), "\"\",1\r\n");
  // Without a shipped nickname file, a start without the player's own asks for a new one.
  QFile::remove(g.h.file(QStringLiteral("Nick.dat")));
  const QByteArray programa = QFile::encodeName(g.h.folder());
  ASSERT_EQ(::chmod(programa.constData(), 0555), 0);
  const std::map<QString, QByteArray> shipped = contents(g.h.folder());
  {
    ComoUsuarioComun plain(datos.path());
    ASSERT_TRUE(g->Form_Load());
    EXPECT_EQ(g->texto(QStringLiteral("NChat"))->Text(), QStringLiteral("Eva"));
    EXPECT_EQ(g->etiqueta(QStringLiteral("Partidas2"))->Caption(), QStringLiteral("5"));
    EXPECT_EQ(g->preferencias().apariencia(), 1);

    // A game lost, another skin, the chat log, the help, then the way out with a new nickname.
    Acceso::sesion(*g.w).contar(modelo::Resultado::Perdida);
    g->menu(QStringLiteral("mnuSDefecto"), 2)->click();
    g->texto(QStringLiteral("LChat"))->setText(QStringLiteral("hola\r\n"));
    g->menu(QStringLiteral("mnuGuardar"))->click();
    g->menu(QStringLiteral("mnuTayuda"))->click();
    g->texto(QStringLiteral("NChat"))->setText(QStringLiteral("Ana"));
    g->menu(QStringLiteral("mnuSalir"))->click();
    EXPECT_EQ(ficheros::leerRanking(readBytes(mine("Ranking.dat"))), (ficheros::Cuentas{6, 2, 3, 1}));
    EXPECT_EQ(ficheros::leerNick(readBytes(mine("Nick.dat"))), QStringLiteral("Ana"));
    EXPECT_EQ(readBytes(mine("zafrena.cfg")), QByteArray("\"\",2\r\n"));
    ASSERT_EQ(g.h.dialogs.saveCalls.size(), 1u);
    ASSERT_EQ(g.h.shell.started.size(), 1u);
    EXPECT_EQ(g.h.shell.started[0].program, g.h.file(QStringLiteral("zafrena-ayuda")));
    // A connection made plays its sound.
    Acceso::sesion(*g.w).conectada();
    ASSERT_EQ(g.h.sound.played.size(), 1u);
    EXPECT_EQ(g.h.sound.played[0], g.h.file(QStringLiteral("Conexión.wav")));
    EXPECT_TRUE(g.h.boxes.shown.empty()) << g.h.boxes.shown[0].text.toStdString();

    // The next start, the player's nickname file lost: the new one is made in their folder.
    QFile::remove(mine("Nick.dat"));
    g.w.reset();
    g.w = std::make_unique<ZafrenaDePrueba>(g.h.services(), g.h.folder());
    g.h.boxes.answer(plataforma::mb::Yes);
    ASSERT_TRUE(g->Form_Load());
    EXPECT_EQ(g.h.boxes.texts(), std::vector<QString>{QStringLiteral("El fichero Nick.dat no se encuentra o esta "
                                                                     "defectuoso.\r\n¿Desea crear un nuevo Nick.dat?")});
    EXPECT_EQ(ficheros::leerNick(readBytes(mine("Nick.dat"))), QStringLiteral("Nick"));
  }
  ASSERT_EQ(::chmod(programa.constData(), 0700), 0);
  EXPECT_EQ(contents(g.h.folder()), shipped);
}

}  // namespace
