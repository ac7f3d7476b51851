// Screen readers' view of the model's forms and controls, built from toolkit/accessible.h.
#include "platform/qt/accessible_controls.h"

#include <QAccessibleWidget>
#include <QVariant>

#include "platform/qt/form_window.h"

namespace platform_qt {
namespace {

constexpr char kControlProperty[] = "twModelControl";
constexpr char kWindowProperty[] = "twModelWindow";

template <typename T>
T* model_of(QObject* object, const char* property) {
  const QVariant v = object ? object->property(property) : QVariant();
  return v.isValid() ? static_cast<T*>(v.value<void*>()) : nullptr;
}

// A widget whose pixels the model draws: everything from the model.
class ModelControlAccessible : public QAccessibleWidget {
 public:
  ModelControlAccessible(QWidget* widget, toolkit::Control& control)
      : QAccessibleWidget(widget, qt_role(toolkit::describe(control).role)), control_(control) {}

  QAccessible::Role role() const override { return qt_role(toolkit::describe(control_).role); }
  QAccessible::State state() const override {
    return qt_state(toolkit::describe(control_).state, QAccessibleWidget::state());
  }
  QStringList actionNames() const override {
    const std::string action = toolkit::describe(control_).default_action;
    if (action.empty()) return {};
    return {action == "press" ? pressAction() : toggleAction()};
  }
  void doAction(const QString& name) override {
    if (actionNames().contains(name)) toolkit::do_default_action(control_);
  }

 private:
  toolkit::Control& control_;
};

// A form's window: its children are the model's, in the model's order.
class FormAccessible : public QAccessibleWidget {
 public:
  FormAccessible(QWidget* window, const toolkit::Form& form)
      : QAccessibleWidget(window, qt_role(toolkit::describe(form).role)), form_(form) {}

  QAccessible::Role role() const override { return qt_role(toolkit::describe(form_).role); }
  int childCount() const override { return static_cast<int>(offered().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAccessibleInterface*> children = offered();
    return index >= 0 && index < children.size() ? children[index] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return static_cast<int>(offered().indexOf(const_cast<QAccessibleInterface*>(child)));
  }

 private:
  QList<QAccessibleInterface*> offered() const {
    QList<QAccessibleInterface*> children;
    const auto* window = dynamic_cast<const FormWindow*>(widget());
    if (!window) return children;
    for (const toolkit::Control* c : toolkit::accessible_children(form_))
      if (QWidget* w = window->widget_of(c))
        if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w)) children.append(i);
    return children;
  }

  const toolkit::Form& form_;
};

QAccessibleInterface* model_widget_factory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (auto* control = model_of<toolkit::Control>(object, kControlProperty))
    return new ModelControlAccessible(widget, *control);
  if (auto* form = model_of<const toolkit::Form>(object, kWindowProperty))
    return new FormAccessible(widget, *form);
  return nullptr;
}

// Qt asks the factory once per object, at the first accessibility event,
// so the widget is marked before anything about it changes.
void mark(QWidget& widget, const char* property, const void* model) {
  static const bool installed = [] {
    QAccessible::installFactory(model_widget_factory);
    return true;
  }();
  (void)installed;
  widget.setProperty(property, QVariant::fromValue(const_cast<void*>(model)));
}

}  // namespace

QAccessible::Role qt_role(toolkit::AccessibleRole role) {
  using R = toolkit::AccessibleRole;
  switch (role) {
    case R::Window:
      return QAccessible::Window;
    case R::Dialog:
      return QAccessible::Dialog;
    case R::PushButton:
      return QAccessible::Button;
    case R::RadioButton:
      return QAccessible::RadioButton;
    case R::CheckBox:
      return QAccessible::CheckBox;
    case R::Graphic:
      return QAccessible::Graphic;
    case R::StaticText:
      return QAccessible::StaticText;
    case R::Text:
      return QAccessible::EditableText;
    case R::Table:
      return QAccessible::Table;
    case R::ColumnHeader:
      return QAccessible::ColumnHeader;
    case R::Cell:
      return QAccessible::Cell;
  }
  return QAccessible::Client;
}

QAccessible::State qt_state(const toolkit::AccessibleState& s, QAccessible::State base) {
  base.checkable = s.checkable;
  base.checked = s.checked;
  base.pressed = s.pressed;
  base.focusable = s.focusable;
  base.focused = s.focused;
  base.disabled = s.unavailable;
  base.readOnly = s.read_only;
  base.invisible = s.invisible;
  base.selected = s.selected;
  return base;
}

void describe_control(QWidget& widget, toolkit::Control& control) {
  // Qt's own widgets (fields, push buttons, the grid) keep their interfaces.
  const auto kind = control.kind();
  if (kind != toolkit::ControlKind::Edit && kind != toolkit::ControlKind::Button &&
      kind != toolkit::ControlKind::StringGrid)
    mark(widget, kControlProperty, &control);
  widget.setObjectName(QString::fromStdString(control.name()));
  const toolkit::AccessibleDescription d = toolkit::describe(control);
  if (d.name.empty()) return;  // a decoration: nothing for a reader to say
  widget.setAccessibleName(QString::fromStdString(d.name));
  widget.setAccessibleDescription(QString::fromStdString(control.name()));
}

void describe_window(QWidget& window, const toolkit::Form& form) {
  mark(window, kWindowProperty, &form);
  window.setObjectName(QString::fromStdString(form.name()));
  window.setAccessibleName(QString::fromStdString(toolkit::describe(form).name));
  window.setAccessibleDescription(QString::fromStdString(form.name()));
}

void announce_change(QWidget& widget, const toolkit::Control& control, toolkit::Prop what) {
  if (!QAccessible::isActive()) return;
  switch (toolkit::accessible_event_of(control, what)) {
    case toolkit::AccessibleEvent::StateChanged: {
      QAccessible::State changed;
      changed.checked = true;
      changed.disabled = true;
      changed.readOnly = true;
      QAccessibleStateChangeEvent event(&widget, changed);
      QAccessible::updateAccessibility(&event);
      break;
    }
    case toolkit::AccessibleEvent::NameChanged: {
      QAccessibleEvent event(&widget, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&event);
      break;
    }
    default:
      // Qt tells of shown, hidden and focused widgets and of a field's text itself.
      break;
  }
}

}  // namespace platform_qt
