// The installed icon's name for panels: in the desktop's data folders, beside the program, or none.
#include "platform/qt/installed_icon.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt_app.h"

namespace {

constexpr const char* kName = "org.example.Clock";

// The file is created but left empty, so a lookup can only go by its path. A failed ASSERT returns
// from this helper alone; the calling test goes on.
void put_icon(const QString& share) {
  const QString dir = share + "/icons/hicolor/48x48/apps";
  ASSERT_TRUE(QDir().mkpath(dir));
  QFile file(dir + "/" + kName + ".png");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

struct Case {
  const char* what;
  bool in_data_dirs, beside_program;
  // Whether a name is expected, and whether a folder must come with it: only an icon found solely
  // beside the program needs one.
  bool named, theme_path;
};

TEST(InstalledIcon, NamesTheIconWhereAnInstallPutsIt) {
  qt_app();
  const Case cases[] = {
      {"in the data folders: found by the theme", true, false, true, false},
      {"in both: the data folders win", true, true, true, false},
      {"beside the program only: its folder named", false, true, true, true},
      {"nowhere (a build tree): no name", false, false, false, false},
  };
  // qgetenv gives an empty array for unset and empty variables alike, so being set is recorded
  // separately for the restore.
  const bool had_home = qEnvironmentVariableIsSet("XDG_DATA_HOME");
  const bool had_dirs = qEnvironmentVariableIsSet("XDG_DATA_DIRS");
  const QByteArray saved_home = qgetenv("XDG_DATA_HOME"), saved_dirs = qgetenv("XDG_DATA_DIRS");
  for (const Case& c : cases) {
    QTemporaryDir root;
    const QString data = root.path() + "/data", prefix = root.path() + "/prefix";
    QDir().mkpath(data);
    QDir().mkpath(prefix + "/bin");
    if (c.in_data_dirs) put_icon(data);
    if (c.beside_program) put_icon(prefix + "/share");
    qputenv("XDG_DATA_HOME", data.toUtf8());
    // This folder is never created. Leaving the variable unset would mean the system's default
    // data folders, where an installed icon could upset the "nowhere" case.
    qputenv("XDG_DATA_DIRS", (root.path() + "/none").toUtf8());
    const platform_qt::InstalledIcon icon = platform_qt::installed_icon(kName, prefix + "/bin");
    EXPECT_EQ(icon.name, c.named ? QString(kName) : QString()) << c.what;
    // From prefix/bin the expected folder is its sibling, prefix/share/icons.
    EXPECT_EQ(icon.theme_path, c.theme_path ? prefix + "/share/icons" : QString()) << c.what;
  }
  had_home ? qputenv("XDG_DATA_HOME", saved_home) : qunsetenv("XDG_DATA_HOME");
  had_dirs ? qputenv("XDG_DATA_DIRS", saved_dirs) : qunsetenv("XDG_DATA_DIRS");
}

}  // namespace
