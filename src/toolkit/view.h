// The link from a model object to the widget that shows it.
#pragma once

namespace toolkit {

// What changed on a model object; the bound view re-reads that property.
enum class Prop {
  Bounds,
  Visible,
  Enabled,
  Text,
  Caption,
  Down,
  Checked,
  Picture,
  Glyph,
  Color,
  Font,
  ReadOnly,
  Focus,
  StayOnTop,
  Items,
  Cells,
  // The pointer's effect on the look: over the control, or pressing it.
  Look,
};

class View {
 public:
  virtual ~View() = default;
  virtual void changed(Prop what) = 0;
};

// Something a view can be bound to. Unbinding is the view's job when it dies.
class Observable {
 public:
  void bind(View* view) { view_ = view; }
  View* view() const { return view_; }

 protected:
  void notify(Prop what) {
    if (view_) view_->changed(what);
  }

 private:
  View* view_ = nullptr;
};

}  // namespace toolkit
