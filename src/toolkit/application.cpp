// Application title, form registry and the error-catching event delivery.
#include "toolkit/application.h"

#include <algorithm>

#include "runtime/error.h"
#include "toolkit/timer.h"

namespace toolkit {

// Holds the title, forms and timers, and runs events so that a runtime::Error ends in the error
// box. Both delivery methods go on to the timers after success or a caught error; an exception of
// another type passes through and skips them.
void Application::set_title(std::string title) {
  title_ = std::move(title);
  services_.desktop.set_application_title(title_);
}

void Application::add_form(Form* form) {
  forms_.push_back(form);
}

void Application::remove_form(Form* form) {
  std::erase(forms_, form);
}

void Application::add_timer(Timer* timer) {
  timers_.push_back(timer);
}

void Application::remove_timer(Timer* timer) {
  std::erase(timers_, timer);
}

void Application::deliver(const std::function<void()>& event) {
  try {
    event();
  } catch (const runtime::Error& e) {
    report(e);
  }
  for (Timer* t : timers_) t->wake();
}

void Application::deliver_tick(const std::function<void()>& tick) {
  try {
    tick();
  } catch (const runtime::Error& e) {
    report(e);
  }
  for (Timer* t : timers_) t->wake_if_inputs_changed();
}

void Application::report(const runtime::Error& error) {
  services_.dialogs.error_box(title_, runtime::error_box_text(error.message()));
}

void Application::terminate() {
  if (terminated_) return;
  // Set before the callback, so a terminate() called from within on_terminate returns at once.
  terminated_ = true;
  if (on_terminate) on_terminate();
}

}  // namespace toolkit
