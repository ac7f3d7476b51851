// What screen readers learn about the model's controls: names, roles, toggle states.
#include "platform/qt/accessible_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>

#include "toolkit/application.h"
#include "toolkit/controls.h"

namespace platform_qt {
namespace {

constexpr char kControlProperty[] = "twModelControl";
constexpr char kWindowProperty[] = "twModelWindow";

toolkit::Control* control_of(QObject* object) {
  const QVariant v = object ? object->property(kControlProperty) : QVariant();
  return v.isValid() ? static_cast<toolkit::Control*>(v.value<void*>()) : nullptr;
}

bool is_toggle(const toolkit::Control& c) {
  return c.kind() == toolkit::ControlKind::SpeedButton &&
         static_cast<const toolkit::SpeedButton&>(c).group_index() != 0;
}

// Lines and frames only: nothing to read or press (the model says which).
bool is_decoration(const toolkit::Control& c) {
  return c.is_decoration();
}

QAccessible::Role role_of(const toolkit::Control& c) {
  switch (c.kind()) {
    case toolkit::ControlKind::SpeedButton: {
      // From the group's rule: one of an exclusive group is a radio button,
      // one of a free group (it may go up by itself) a check box.
      const auto& b = static_cast<const toolkit::SpeedButton&>(c);
      if (b.group_index() == 0) return QAccessible::Button;
      return b.allow_all_up() ? QAccessible::CheckBox : QAccessible::RadioButton;
    }
    case toolkit::ControlKind::Label:
      // The title strip's marks are clicked like buttons.
      return c.on_click ? QAccessible::Button : QAccessible::StaticText;
    case toolkit::ControlKind::Image:
      return QAccessible::Graphic;
    case toolkit::ControlKind::Shape:
      return QAccessible::Separator;
    default:
      return QAccessible::Client;
  }
}

// A widget whose pixels the model draws: role, state and press action from its control.
class ModelControlAccessible : public QAccessibleWidget {
 public:
  ModelControlAccessible(QWidget* widget, toolkit::Control& control)
      : QAccessibleWidget(widget, role_of(control)), control_(control) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (is_toggle(control_)) {
      s.checkable = true;
      s.checked = static_cast<const toolkit::SpeedButton&>(control_).down();
    }
    return s;
  }

  QStringList actionNames() const override {
    if (is_toggle(control_)) return {toggleAction()};
    if (role() != QAccessible::Button) return QAccessibleWidget::actionNames();
    return {pressAction()};
  }

  void doAction(const QString& name) override {
    if (name != pressAction() && name != toggleAction()) return QAccessibleWidget::doAction(name);
    if (!control_.enabled() || !control_.visible()) return;
    // As a click of the mouse would: errors go to the error box.
    toolkit::Control& c = control_;
    c.owner().application().deliver([&c] { c.click(); });
  }

 private:
  toolkit::Control& control_;
};

// A form's window: its children are the controls, decorations left out, so
// screen readers neither read nor offer them.
class FormAccessible : public QAccessibleWidget {
 public:
  explicit FormAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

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
    for (int i = 0, n = QAccessibleWidget::childCount(); i < n; ++i) {
      QAccessibleInterface* c = QAccessibleWidget::child(i);
      const toolkit::Control* control = c ? control_of(c->object()) : nullptr;
      if (c && !(control && is_decoration(*control))) children.append(c);
    }
    return children;
  }
};

QAccessibleInterface* model_widget_factory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (toolkit::Control* control = control_of(object))
    return new ModelControlAccessible(widget, *control);
  // A plain QWidget would read as a filler, not as a window.
  if (object->property(kWindowProperty).isValid()) return new FormAccessible(widget);
  return nullptr;
}

// Qt asks the factory once per object, at the first accessibility event,
// so the widget is marked before anything about it changes.
void mark(QWidget& widget, const char* property, void* model) {
  static const bool installed = [] {
    QAccessible::installFactory(model_widget_factory);
    return true;
  }();
  (void)installed;
  widget.setProperty(property, QVariant::fromValue(model));
}

QString accessible_name(const std::string& name, const std::string& layout_name) {
  return QString::fromStdString(name.empty() ? layout_name : name);
}

}  // namespace

void describe_control(QWidget& widget, toolkit::Control& control) {
  // Qt's own widgets (fields, push buttons, the grid) have roles of their own.
  const auto kind = control.kind();
  if (kind != toolkit::ControlKind::Edit && kind != toolkit::ControlKind::Button &&
      kind != toolkit::ControlKind::StringGrid)
    mark(widget, kControlProperty, &control);
  widget.setObjectName(QString::fromStdString(control.name()));
  if (is_decoration(control)) return;  // no name: nothing for a reader to say
  widget.setAccessibleName(accessible_name(control.accessible_name, control.name()));
  widget.setAccessibleDescription(QString::fromStdString(control.name()));
}

void describe_window(QWidget& window, const toolkit::Form& form) {
  mark(window, kWindowProperty, const_cast<toolkit::Form*>(&form));
  window.setObjectName(QString::fromStdString(form.name()));
  window.setAccessibleName(accessible_name(form.accessible_name, form.name()));
  window.setAccessibleDescription(QString::fromStdString(form.name()));
}

void announce_checked_change(QWidget& widget) {
  if (!QAccessible::isActive()) return;
  QAccessible::State changed;
  changed.checked = true;
  QAccessibleStateChangeEvent event(&widget, changed);
  QAccessible::updateAccessibility(&event);
}

}  // namespace platform_qt
