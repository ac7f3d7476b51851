// The link from a model object to the widget that shows it.
#pragma once

#include <cstdint>
#include <utility>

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
  // A request, not a state: the field selects its whole text now.
  Selection,
  // Any other property that changes how the control looks or behaves.
  Style,
};

class View {
 public:
  virtual ~View() = default;
  virtual void changed(Prop what) = 0;
};

template <class T>
class Notifying;

// Something a view can be bound to. Unbinding is the view's job when it dies.
class Observable {
 public:
  void bind(View* view) { view_ = view; }
  View* view() const { return view_; }
  // Counts the changes told so far, view or not: equal revisions mean
  // nothing about the object changed in between.
  std::uint64_t revision() const { return revision_; }

 protected:
  void notify(Prop what) {
    ++revision_;
    if (view_) view_->changed(what);
  }
  // Sets a field and tells the view, unless the value is the same.
  template <class T>
  bool assign(T& field, T value, Prop what) {
    if (field == value) return false;
    field = std::move(value);
    notify(what);
    return true;
  }

 private:
  template <class T>
  friend class Notifying;
  View* view_ = nullptr;
  std::uint64_t revision_ = 0;
};

// A plain property of a control or form: assigning a new value tells the
// owner's view. Reads convert to the value.
template <class T>
class Notifying {
 public:
  Notifying(Observable& owner, Prop what, T initial = T{})
      : owner_(owner), what_(what), value_(std::move(initial)) {}
  Notifying(const Notifying&) = delete;
  Notifying& operator=(const Notifying& other) { return *this = other.value_; }
  Notifying& operator=(T value) {
    owner_.assign(value_, std::move(value), what_);
    return *this;
  }
  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }

 private:
  Observable& owner_;
  Prop what_;
  T value_;
};

}  // namespace toolkit
