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

QAccessible::Role role_of(const toolkit::Control& c) {
  switch (c.kind()) {
    case toolkit::ControlKind::SpeedButton:
      return QAccessible::Button;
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
    if (role() != QAccessible::Button) return QAccessibleWidget::actionNames();
    return {is_toggle(control_) ? toggleAction() : pressAction()};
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

QAccessibleInterface* model_widget_factory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (toolkit::Control* control = control_of(object))
    return new ModelControlAccessible(widget, *control);
  // A plain QWidget would read as a filler, not as a window.
  if (object->property(kWindowProperty).isValid())
    return new QAccessibleWidget(widget, QAccessible::Window);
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
