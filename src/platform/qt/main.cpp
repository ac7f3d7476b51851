// Program entry on Linux: services, the model program, the Qt event loop.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <cstdio>

#include "app/program.h"
#include "platform/linux/chime_player.h"
#include "platform/linux/json_settings_store.h"
#include "platform/linux/system_clock.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/display_check.h"
#include "platform/qt/frontend.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/session_end.h"
#include "resources/resources.h"
#include "runtime/error.h"
#include "toolkit/application.h"

namespace {

QIcon window_icon() {
  QIcon icon;
  for (const char* name : {"icon_tray.png", "icon_window.png"}) {
    const resources::Picture picture = resources::load_picture_with_alpha(name);
    const toolkit::Bitmap& rgb = picture.rgb;
    if (rgb.empty()) continue;
    QImage image(rgb.width(), rgb.height(), QImage::Format_ARGB32);
    for (int y = 0; y < rgb.height(); ++y)
      for (int x = 0; x < rgb.width(); ++x) {
        const toolkit::Rgb c = rgb.at(x, y);
        image.setPixel(x, y, qRgba(c.r, c.g, c.b, picture.alpha[y * rgb.width() + x]));
      }
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto message = qtfe::missing_display_message()) {
    std::fprintf(stderr, "%s\n", message->c_str());
    return 2;
  }
  QApplication qapp(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(window_icon());

  platform_linux::SystemClock clock;
  qtfe::QtTimerHost timers;
  platform_linux::JsonSettingsStore settings(
      platform_linux::JsonSettingsStore::default_config_dir());
  platform_linux::ChimePlayer chime(resources::resource_bytes("ding.wav"));
  qtfe::QtSound sound;
  sound.chime = [&chime] { chime.play(); };
  qtfe::QtDialogs dialogs;
  qtfe::QtDesktop desktop;
  qtfe::QtNotifyShell shell;
  toolkit::Services services{clock, timers, settings, sound, dialogs, desktop, shell};

  toolkit::Application app(services);
  shell.icon_for_handle = [&app](std::uint32_t handle) {
    return qtfe::qicon_of(app.icons().find(handle));
  };
  // The model outlives the windows that show it.
  app::Program program(app);
  qtfe::Frontend frontend(app, desktop);
  program.start();
  frontend.bind_forms();
  if (auto notice = settings.take_corruption_notice())
    dialogs.error_box(app.title(), runtime::error_box_text(*notice));
  // At log-out or shutdown the main window's settings are saved too; nobody
  // would see a dialog then, so a failure goes to stderr.
  qtfe::SessionEndWatcher session_end(
      [&program] {
        if (auto failure = program.main().save_for_session_end())
          std::fprintf(stderr, "tindlewick: %s\n", failure->c_str());
      },
      [] { QCoreApplication::exit(0); });
  program.run();
  if (app.terminated()) return 0;
  return QApplication::exec();
}
