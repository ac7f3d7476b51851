// Control registration with its form and the shared properties.
#include "toolkit/control.h"

#include "toolkit/form.h"

namespace toolkit {

// Ties a control to its form: the constructor registers it and the destructor removes it, so the
// form must outlive the control. Focus is kept by the form alone, and focused() compares against
// it.
Control::Control(Form& owner, std::string name, Rect bounds)
    : owner_(owner), name_(std::move(name)), bounds_(bounds) {
  owner_.add_control(this);
}

Control::~Control() {
  owner_.remove_control(this);
}

void Control::set_bounds(const Rect& r) {
  assign(bounds_, std::move(r), Prop::Bounds);
}

void Control::set_visible(bool v) {
  assign(visible_, std::move(v), Prop::Visible);
}

void Control::set_enabled(bool v) {
  assign(enabled_, std::move(v), Prop::Enabled);
}

void Control::click() {
  if (on_click) on_click();
}

void Control::set_focus() {
  owner_.set_focused(this);
}

bool Control::focused() const {
  return owner_.focused() == this;
}

}  // namespace toolkit
