// Program entry on Linux: services, the model program, the Qt event loop.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <cstdio>

#include "app/frontend_contract.h"
#include "platform/linux/chime_player.h"
#include "platform/linux/display_check.h"
#include "platform/linux/exit_guard.h"
#include "platform/linux/json_settings_store.h"
#include "platform/linux/system_clock.h"
#include "platform/linux/termination_signals.h"
#include "platform/qt/command_line.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/frontend.h"
#include "platform/qt/notify_shell.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/session_end.h"
#include "platform/qt/wayland_loss.h"
#include "resources/resources.h"
#include "toolkit/application.h"

namespace {

// The status of a program whose display went away under it, its values stored.
constexpr int kExitDisplayLost = 3;

QIcon window_icon() {
  QIcon icon;
  for (const char* name : {"icon_tray.png", "icon_window.png"}) {
    const resources::Picture picture = resources::load_picture_with_alpha(name);
    if (!picture.rgb.empty()) icon.addPixmap(platform_qt::qpixmap_of(picture.rgb, picture.alpha));
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  // From here on SIGTERM, SIGHUP and SIGINT wait in a pipe until an event
  // loop hears them; none of them can kill the program halfway.
  const int termination_fd = platform_linux::catch_termination_signals();
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // --help and --version work without a display.
  if (auto outcome = platform_qt::read_command_line(arguments)) {
    std::fputs(outcome->out.c_str(), stdout);
    if (!outcome->err.empty()) std::fprintf(stderr, "%s\n", outcome->err.c_str());
    return outcome->status;
  }
  if (auto message = platform_linux::missing_display_message();
      message && !platform_qt::names_platform(arguments)) {
    std::fprintf(stderr, "%s\n", message->c_str());
    return 2;
  }
  if (auto platform = platform_linux::platform_to_load(
          platform_linux::display_environment(platform_qt::names_platform(arguments)),
          platform_linux::x_display_answers))
    qputenv("QT_QPA_PLATFORM", platform->c_str());
  // Whole-number device pixel ratios keep the pixel pictures sharp: each
  // picture pixel becomes an n x n block, and texts are drawn at full resolution.
  // Qt rounds the factor it takes from the screen (Xft.dpi / 96) as Windows
  // does; one set in QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS, or a
  // QT_SCALE_FACTOR_ROUNDING_POLICY, is the user's own and stays as it is.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  // The clock sends the X server a few kB a second. Through shared memory
  // Qt must wait for the server (a round trip) before each paint; plain
  // requests need no answer. A setting of the user's own stays.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  // Every pointer move reaches the window: the title strip's close mark looks
  // pressed or not by where the pointer crossed on its way there, and Qt
  // would otherwise keep only the last of the moves that queue up while the
  // program is busy, so a slow machine would change what a press shows.
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
  QApplication qapp(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(window_icon());

  platform_linux::SystemClock clock;
  platform_qt::QtTimerHost timers;
  platform_linux::JsonSettingsStore settings(
      platform_linux::JsonSettingsStore::default_config_dir());
  platform_linux::ChimePlayer chime(resources::resource_bytes("ding.wav"));
  platform_qt::QtSound sound;
  sound.chime = [&chime] { chime.play(); };
  platform_qt::QtDialogs dialogs;
  platform_qt::QtDesktop desktop;
  platform_qt::QtNotifyShell shell;
  toolkit::Services services{clock, timers, settings, sound, dialogs, desktop, shell};

  toolkit::Application app(services);
  shell.icon_for_handle = [&app](std::uint32_t handle) {
    return platform_qt::qicon_of(app.icons().find(handle));
  };
  shell.pick_item = [&app](toolkit::MenuItem& item) { app.deliver([&item] { item.click(); }); };
  // The model outlives the windows that show it.
  shell.defer_until_event_loop();
  app::Program program(app);
  platform_qt::Frontend frontend(app, desktop);
  // A session or a display that ends stores what a close stores; nobody
  // would see a dialog then, so a failure goes to stderr.
  const auto save_without_box = [&program] {
    const std::optional<std::string> failure = program.save_for_session_end();
    if (failure) std::fprintf(stderr, "tindlewick: %s\n", failure->c_str());
    return !failure;
  };
  // A termination signal, or the session manager at log-out. Made before
  // start(), so that a start-up error box hears the signals too.
  platform_qt::SessionEndWatcher session_end(termination_fd, [&frontend, &save_without_box] {
    frontend.refresh_places();
    save_without_box();
  });
  // Qt ends the program (exit(1) on X11, _exit(1) on Wayland) when its
  // display connection breaks: the guard saves first (nothing of that needs
  // the display), then ends with a status that says what happened.
  platform_linux::ExitGuard display_lost([&save_without_box] {
    return save_without_box() ? kExitDisplayLost : app::Program::kExitUnsaved;
  });
  platform_qt::end_through_guard_on_wayland_loss(display_lost);
  display_lost.arm();
  const bool started =
      app::start_up(program, [&settings] { return settings.take_corruption_notice(); }, dialogs,
                    {.stop = [&session_end] { return session_end.signalled(); },
                     .bind_views = [&frontend] { frontend.bind_forms(); }});
  const int loop_status = started ? QApplication::exec() : 0;
  display_lost.disarm();
  return loop_status != 0 ? loop_status : program.exit_status();
}
