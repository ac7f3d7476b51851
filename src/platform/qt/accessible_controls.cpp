// Screen readers' view of the model's forms and controls, built from toolkit/accessible.h.
#include "platform/qt/accessible_controls.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QVariant>

#include "platform/qt/form_window.h"

namespace platform_qt {
namespace {

constexpr char kControlProperty[] = "twModelControl";
constexpr char kWindowProperty[] = "twModelWindow";
constexpr char kAnnouncerProperty[] = "twAnnouncer";
constexpr char kMenuItemProperty[] = "twMenuItem";
constexpr char kMenuProperty[] = "twMenu";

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
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return QString::fromStdString(toolkit::describe(control_).name);
    // No description: the layout's names are for the code, not the user.
    return t == QAccessible::Description ? QString() : QAccessibleWidget::text(t);
  }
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

// A notice: no children, no actions, only its text.
class AnnouncerAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? widget()->property(kAnnouncerProperty).toString() : QString();
  }
};

// An item of a model menu. Qt's own item is no different from a plain one
// over AT-SPI while unchecked, so a toggle reads as a check box, which
// readers say "not checked" of too. Whether it is one is the model's (the
// action's property): the window's menus draw no box for an unchecked one.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  MenuItemAccessible(QAction* action, QMenu* menu) : action_(action), menu_(menu) {}

  bool isValid() const override { return action_ && menu_; }
  QObject* object() const override { return action_; }
  QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return menu_ ? QAccessible::queryAccessibleInterface(menu_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && action_ ? action_->text() : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = menu_->actionGeometry(action_);
    return QRect(menu_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override {
    return checkable() ? QAccessible::CheckBox : QAccessible::MenuItem;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    s.focusable = true;
    s.focused = menu_->activeAction() == action_;
    s.checkable = checkable();
    s.checked = action_->isChecked();
    s.disabled = !action_->isEnabled();
    s.invisible = !action_->isVisible() || !menu_->isVisible();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                             : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction() && action_) action_->trigger();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  bool checkable() const { return action_ && action_->property(kMenuItemProperty).toBool(); }

  QPointer<QAction> action_;
  QPointer<QMenu> menu_;
};

// A model menu: its items are its actions, found again by their actions
// whatever their roles.
class MenuAccessible : public QAccessibleWidget {
 public:
  explicit MenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}
  int childCount() const override { return static_cast<int>(actions().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAction*> list = actions();
    return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list[index])
                                             : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child ? static_cast<int>(actions().indexOf(qobject_cast<QAction*>(child->object())))
                 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    auto* menu = static_cast<QMenu*>(widget());
    QAction* a = menu->actionAt(menu->mapFromGlobal(QPoint(x, y)));
    return a ? QAccessible::queryAccessibleInterface(a) : nullptr;
  }

 private:
  QList<QAction*> actions() const { return static_cast<QMenu*>(widget())->actions(); }
};

QAccessibleInterface* model_widget_factory(const QString&, QObject* object) {
  if (auto* action = qobject_cast<QAction*>(object)) {
    auto* menu = qobject_cast<QMenu*>(action->parent());
    return menu && action->property(kMenuItemProperty).isValid()
               ? new MenuItemAccessible(action, menu)
               : nullptr;
  }
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->property(kMenuProperty).isValid())
    return new MenuAccessible(menu);
  if (widget->property(kAnnouncerProperty).isValid()) return new AnnouncerAccessible(widget);
  if (auto* control = model_of<toolkit::Control>(object, kControlProperty))
    return new ModelControlAccessible(widget, *control);
  if (auto* form = model_of<const toolkit::Form>(object, kWindowProperty))
    return new FormAccessible(widget, *form);
  return nullptr;
}

// Qt asks the factory once per object, at the first accessibility event,
// so the object is marked before anything about it changes.
void mark(QObject& object, const char* property, const void* model) {
  static const bool installed = [] {
    QAccessible::installFactory(model_widget_factory);
    return true;
  }();
  (void)installed;
  object.setProperty(property, QVariant::fromValue(const_cast<void*>(model)));
}

}  // namespace

void describe_menu(QMenu& qmenu, const toolkit::PopupMenu& menu) {
  mark(qmenu, kMenuProperty, &menu);
  qmenu.setObjectName(QString::fromStdString(menu.name()));
}

void describe_menu_item(QAction& action, const toolkit::MenuItem& item, MenuLook look) {
  mark(action, kMenuItemProperty, nullptr);
  const toolkit::AccessibleDescription d = toolkit::describe(item);
  action.setProperty(kMenuItemProperty, d.state.checkable);
  action.setObjectName(QString::fromStdString(item.name()));
  action.setCheckable(look == MenuLook::Toggles ? d.state.checkable : d.state.checked);
  action.setChecked(d.state.checked);
  action.setVisible(!d.state.invisible);
}

Announcer::Announcer(QWidget& window) {
  for (QWidget*& w : notices_) {
    w = new QWidget(&window);
    w->setGeometry(0, 0, 0, 0);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setFocusPolicy(Qt::NoFocus);
    mark(*w, kAnnouncerProperty, nullptr);
    w->setProperty(kAnnouncerProperty, QString());
    w->hide();
  }
}

void Announcer::announce(const QString& text) {
  if (!QAccessible::isActive() || text.isEmpty()) return;
  // Each notice its own object: a reader asks for the text after the fact,
  // and two notices of one click would otherwise both read the second.
  QWidget* w = notices_[next_];
  next_ = (next_ + 1) % notices_.size();
  w->hide();
  w->setProperty(kAnnouncerProperty, text);
  w->show();
}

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
    case R::MenuItem:
      return QAccessible::MenuItem;
    case R::Status:
      return QAccessible::StatusBar;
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
  // Qt's own fields and the grid keep their interfaces; a focus sink reads
  // as the model describes it.
  const toolkit::AccessibleDescription d = toolkit::describe(control);
  const auto kind = control.kind();
  // Qt's push button would name itself by its caption, which for a hidden
  // one is the layout's name: it reads by the model's rules too.
  const bool native =
      (kind == toolkit::ControlKind::Edit && d.role == toolkit::AccessibleRole::Text) ||
      kind == toolkit::ControlKind::StringGrid;
  if (!native) mark(widget, kControlProperty, &control);
  // The object name is for finding widgets in code; readers never see it.
  widget.setObjectName(QString::fromStdString(control.name()));
  widget.setAccessibleName(QString::fromStdString(d.name));
}

void describe_window(QWidget& window, const toolkit::Form& form) {
  mark(window, kWindowProperty, &form);
  window.setObjectName(QString::fromStdString(form.name()));
  window.setAccessibleName(QString::fromStdString(toolkit::describe(form).name));
}

void announce_change(QWidget& widget, const toolkit::Control& control, toolkit::Prop what,
                     const std::function<QWidget*(const toolkit::Control*)>& widget_of) {
  if (!QAccessible::isActive()) return;
  // A focus sink's name is the text of the field it stands for.
  if (what == toolkit::Prop::Text)
    for (const toolkit::Control* reader : toolkit::accessible_readers_of(control))
      if (QWidget* w = widget_of(reader)) {
        QAccessibleEvent event(w, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
      }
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
