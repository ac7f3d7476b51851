// Views of the model's controls on a form window: painted pixels or a native field.
#pragma once

#include <windows.h>

#include <memory>

#include "toolkit/control.h"

namespace platform_win32 {

class FormWindow;
class HintTip;

class ControlBinding : public toolkit::View {
 public:
  ControlBinding(toolkit::Control& control, FormWindow& window);
  ~ControlBinding() override;
  ControlBinding(const ControlBinding&) = delete;
  ControlBinding& operator=(const ControlBinding&) = delete;

  toolkit::Control& control() const { return control_; }
  // The native child (an edit field, or a grid's cell editor), if any.
  HWND child() const { return child_; }

  void changed(toolkit::Prop what) override;
  // Draws a pixel control at its place on the window's device context, at
  // the window's scale; only `area` (device pixels of the window) needs drawing.
  void paint(HDC dc, const RECT& area);
  // The window's scale changed: native children take their new rectangles
  // and fonts.
  void rescaled();
  // A notification from the native child (EN_CHANGE, ...).
  void command(WORD code);
  // The background brush for a native field, or null for the default.
  HBRUSH field_brush(HDC dc);

 private:
  void make_child();
  void sync_edit();
  void sync_grid_editor();
  void style_grid_editor();
  void sync_grid_tip();

  toolkit::Control& control_;
  FormWindow& window_;
  HWND child_ = nullptr;
  std::unique_ptr<HintTip> tip_;
  HBRUSH brush_ = nullptr;
  COLORREF brush_color_ = 0;
  HIMC saved_context_ = nullptr;
  bool ime_off_ = false;
  bool syncing_ = false;
};

// A native child of the form forwards its mouse and keys to the form first.
void forward_child_input(HWND child, FormWindow& window);

}  // namespace platform_win32
