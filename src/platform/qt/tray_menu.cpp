// Model menu items as the actions of the tray icon's exported QMenu.
#include "platform/qt/tray_menu.h"

#include <QAction>
#include <QPointer>
#include <utility>

#include "platform/qt/accessible_controls.h"

namespace platform_qt {

class TrayMenu::ItemView : public toolkit::View {
 public:
  ItemView(toolkit::MenuItem& item, QAction* action) : item_(item), action_(action) {
    item_.bind(this);
    changed(toolkit::Prop::Visible);
  }
  void unbind() {
    if (item_.view() == this) item_.bind(nullptr);
  }
  void changed(toolkit::Prop) override { describe_menu_item(*action_, item_, MenuLook::Toggles); }
  QAction* action() const { return action_; }

 private:
  toolkit::MenuItem& item_;
  QAction* action_;
};

TrayMenu::TrayMenu(QMenu& qmenu, toolkit::PopupMenu& menu,
                   std::function<void(toolkit::MenuItem&)> pick)
    : qmenu_(qmenu), menu_(&menu), pick_(std::move(pick)) {
  describe_menu(qmenu_, menu);
  for (toolkit::MenuItem* item : menu.items()) {
    QAction* action = qmenu_.addAction(QString::fromStdString(item->caption()));
    auto view = std::make_unique<ItemView>(*item, action);
    ItemView* v = view.get();
    QObject::connect(action, &QAction::triggered, [this, item, v, guard = QPointer(action)] {
      if (pick_) pick_(*item);
      // The pick may have ended this binding, and with it the action.
      if (guard) v->changed(toolkit::Prop::Checked);
    });
    views_.push_back(std::move(view));
  }
  // A menu's items go before it does, so by its notice they are gone.
  notice_ = menu.add_release_notice([this] {
    menu_ = nullptr;
    drop(false);
  });
}

TrayMenu::~TrayMenu() {
  if (menu_) menu_->remove_release_notice(notice_);
  drop(menu_ != nullptr);
}

void TrayMenu::drop(bool items_alive) {
  for (auto& view : views_) {
    if (items_alive) view->unbind();
    delete view->action();
  }
  views_.clear();
}

}  // namespace platform_qt
