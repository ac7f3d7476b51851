// The application object: title, forms in creation order, event delivery.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/icon.h"
#include "toolkit/services.h"

namespace runtime {
class Error;
}

namespace toolkit {

class Form;
class Timer;

class Application {
 public:
  explicit Application(Services& services) : services_(services) {}
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  Services& services() { return services_; }

  // Every icon of the program, by handle; the platform draws them from here.
  IconTable& icons() { return icons_; }
  // The program's own icon, shown where a component has none of its own.
  Icon& icon() { return icon_; }

  const std::string& title() const { return title_; }
  void set_title(std::string title);

  // The first form created is the main form; closing it ends the program.
  void add_form(Form* form);
  void remove_form(Form* form);
  const std::vector<Form*>& forms() const { return forms_; }
  Form* main_form() const { return forms_.empty() ? nullptr : forms_.front(); }

  // Runs one event: a runtime::Error thrown by it is shown in the error box
  // and the program goes on; what the event did before the throw stays done.
  // Afterwards every sleeping timer wakes: an event from outside may have
  // changed anything.
  void deliver(const std::function<void()>& event);
  // Runs one timer tick as deliver does; afterwards only the sleeping timers
  // whose inputs the tick changed wake.
  void deliver_tick(const std::function<void()>& tick);

  // Timers may sleep through ticks that cannot change anything
  // (Timer::sleep_until). Off, every tick runs, as a reference to compare
  // the sleeping with.
  bool skip_idle_ticks = true;
  void add_timer(Timer* timer);
  void remove_timer(Timer* timer);
  // Shows an error in the error box, as deliver does for an uncaught one.
  void report(const runtime::Error& error);

  // Ends the message loop after the current event.
  void terminate();
  bool terminated() const { return terminated_; }
  // Set by the front-end to leave its event loop.
  std::function<void()> on_terminate;

 private:
  Services& services_;
  IconTable icons_;
  Icon icon_{icons_};
  std::string title_;
  std::vector<Form*> forms_;
  std::vector<Timer*> timers_;
  bool terminated_ = false;
};

}  // namespace toolkit
