// A form window's MSAA server: IAccessible objects over the model's accessible description.
#pragma once

#include <windows.h>

#include <map>
#include <memory>

#include "toolkit/accessible.h"
#include "toolkit/view.h"

namespace toolkit {
class Control;
}

namespace platform_win32 {

class FormWindow;
class FormObject;
struct AccessibleLink;

// Owned by a form window: answers WM_GETOBJECT with the client object, and
// turns the model's changes into WinEvents. The object a reader holds may
// outlive the window; from then on it answers CO_E_OBJNOTCONNECTED.
class AccessibleHost {
 public:
  explicit AccessibleHost(FormWindow& window);
  ~AccessibleHost();
  AccessibleHost(const AccessibleHost&) = delete;
  AccessibleHost& operator=(const AccessibleHost&) = delete;

  // WM_GETOBJECT; false when the system's own object should answer.
  bool answer(WPARAM wparam, LPARAM lparam, LRESULT& result);
  void control_changed(const toolkit::Control& control, toolkit::Prop what);
  void form_changed(toolkit::Prop what);

 private:
  void notify(DWORD event, const toolkit::Control& control);
  // Tells what changed since the control was last told of.
  void refresh(const toolkit::Control& control, toolkit::AccessibleEvent event);

  FormWindow& window_;
  std::shared_ptr<AccessibleLink> link_;
  FormObject* object_ = nullptr;  // one reference held, made on the first request
  // What each control last told a reader: only real changes become events.
  std::map<const toolkit::Control*, toolkit::AccessibleDescription> told_;
};

}  // namespace platform_win32
