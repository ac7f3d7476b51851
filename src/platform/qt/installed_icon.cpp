// Looks up the program's hicolor icon where an install puts it.
#include "platform/qt/installed_icon.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform_qt {

namespace {
// The theme folder that holds the icon at one of its fixed sizes.
bool holds(const QString& icons_dir, const QString& name) {
  return QFileInfo::exists(icons_dir + "/hicolor/48x48/apps/" + name + ".png") ||
         QFileInfo::exists(icons_dir + "/hicolor/scalable/apps/" + name + ".svg");
}
}  // namespace

InstalledIcon installed_icon(const QString& name, const QString& program_dir) {
  for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    if (holds(dir + "/icons", name)) return {name, QString()};
  const QString beside = QDir::cleanPath(program_dir + "/../share/icons");
  if (holds(beside, name)) return {name, beside};
  return {};
}

}  // namespace platform_qt
