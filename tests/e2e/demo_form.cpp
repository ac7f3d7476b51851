// A small form on the real Qt front-end for the end-to-end script: an edit,
// a speed-button group, a timer and a button whose handler fails.
#include <QApplication>
#include <cstdio>

#include "memory_settings_store.h"
#include "platform/linux/system_clock.h"
#include "platform/qt/frontend.h"
#include "platform/qt/notify_shell.h"
#include "platform/qt/qt_services.h"
#include "runtime/error.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/timer.h"

namespace {

using namespace toolkit;

// Puts a few controls on a form and reports what happens to them as lines on stdout. Clicking a
// speed button copies its caption into the edit and prints its name and down state, the timer
// prints one line, and the failing button throws out of its click handler. main builds the
// services, then the application, form and front-end, and prints "ready" before entering the Qt
// event loop.
struct DemoForm : Form {
  explicit DemoForm(Application& app) : Form(app, "DemoForm") {
    set_caption("Demo");
    set_bounds({100, 100, 120, 80});
    set_color(rgb_value(0, 42, 80));
    for (SpeedButton* b : {&mode1, &mode2}) {
      b->set_caption(b == &mode1 ? "A" : "B");
      // b is captured by value because the loop variable is gone by the time a click arrives.
      b->on_click = [this, b] {
        edit.set_text(b->caption());
        std::printf("click %s down=%d\n", b->name().c_str(), b->down() ? 1 : 0);
        // Stdout into a pipe is block buffered, so without the flush a waiting reader would not
        // see the line yet.
        std::fflush(stdout);
      };
    }
    fail.on_click = [] { throw runtime::Error(runtime::fill_message(runtime::kNotInteger, "x")); };
    ticker.on_timer = [this] {
      // The timer keeps ticking, but only the first tick prints.
      if (++ticks == 1) {
        std::printf("tick\n");
        std::fflush(stdout);
      }
    };
  }
  Edit edit{*this, "Edit1", {4, 4, 112, 14}, "Edit1"};
  SpeedButton mode1{*this, "SpeedButton1", {4, 30, 18, 18}, 1};
  SpeedButton mode2{*this, "SpeedButton2", {24, 30, 18, 18}, 1};
  Button fail{*this, "Fail", {60, 30, 50, 18}, "Fail"};
  Timer ticker{*this, "Timer1", 100, true};
  int ticks = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  // Closing the last window therefore does not end the event loop by itself.
  QApplication::setQuitOnLastWindowClosed(false);
  platform_linux::SystemClock clock;
  platform_qt::QtTimerHost timers;
  fakes::MemorySettingsStore settings;
  platform_qt::QtSound sound;
  platform_qt::QtDialogs dialogs;
  platform_qt::QtDesktop desktop;
  platform_qt::QtNotifyShell shell;
  Services services{clock, timers, settings, sound, dialogs, desktop, shell};
  Application app(services);
  app.set_title("TindleWick");
  DemoForm form(app);
  platform_qt::Frontend frontend(app, desktop);
  frontend.bind_forms();
  form.show();
  std::printf("ready\n");
  std::fflush(stdout);
  return QApplication::exec();
}
