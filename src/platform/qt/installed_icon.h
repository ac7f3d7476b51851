// Where the program's installed theme icon is, for panels that draw icons by name.
#pragma once

#include <QString>

namespace platform_qt {

struct InstalledIcon {
  // Empty when no installed icon was found.
  QString name;
  // The icon folder to search, when it is none of the desktop's own.
  QString theme_path;
};

// The program's icon in the hicolor theme: in the desktop's data folders
// (XDG_DATA_HOME, XDG_DATA_DIRS), or in the share/icons beside the program's
// bin folder, as an install to a prefix of its own puts it.
InstalledIcon installed_icon(const QString& name, const QString& program_dir);

}  // namespace platform_qt
