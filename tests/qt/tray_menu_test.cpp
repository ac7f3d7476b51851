// The menu panels are handed: the model menu's items as actions, kept in step, picks run the items.
#include "platform/qt/tray_menu.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <memory>
#include <string>
#include <vector>

#include "qt_app.h"

namespace {

// One action as a panel reads it: label|visible|toggle|checked.
std::vector<std::string> rows(const QMenu& qmenu) {
  std::vector<std::string> out;
  for (const QAction* a : qmenu.actions())
    out.push_back(a->text().toStdString() + "|" + (a->isVisible() ? "shown" : "hidden") + "|" +
                  (a->isCheckable() ? "toggle" : "plain") + "|" +
                  (a->isChecked() ? "checked" : "clear"));
  return out;
}

QAction* action(const QMenu& qmenu, const char* name) {
  return qmenu.findChild<QAction*>(name);
}

// A menu shaped as the clock's: a toggle, a plain item, a hidden toggle.
class TrayMenu : public ::testing::Test {
 protected:
  void SetUp() override { qt_app(); }
  void bind() {
    binding =
        std::make_unique<platform_qt::TrayMenu>(*qmenu, menu, [this](toolkit::MenuItem& item) {
          picked.push_back(item.name());
          item.click();
        });
  }
  std::unique_ptr<QMenu> qmenu = [] {
    qt_app();
    return std::make_unique<QMenu>();
  }();
  toolkit::PopupMenu menu{"Menu"};
  toolkit::MenuItem top{menu, "Top", "Stay on TOP"};
  toolkit::MenuItem colour{menu, "Colour", "秒針色"};
  toolkit::MenuItem real{menu, "Real", "Real Mode", /*visible=*/false};
  std::vector<std::string> picked;
  std::unique_ptr<platform_qt::TrayMenu> binding;
};

TEST_F(TrayMenu, ListsEveryItemInOrderWithItsToggleAndHiddenItemsHidden) {
  top.set_toggle(true);
  real.set_toggle(true);
  real.set_checked(true);
  bind();
  EXPECT_EQ(rows(*qmenu),
            (std::vector<std::string>{"Stay on TOP|shown|toggle|clear", "秒針色|shown|plain|clear",
                                      "Real Mode|hidden|toggle|checked"}));
  // The model's changes show at once, and a checked plain item shows its mark.
  top.set_checked(true);
  real.set_visible(true);
  colour.set_checked(true);
  EXPECT_EQ(rows(*qmenu), (std::vector<std::string>{"Stay on TOP|shown|toggle|checked",
                                                    "秒針色|shown|toggle|checked",
                                                    "Real Mode|shown|toggle|checked"}));
}

// What a reader is told of the items: a toggle is a check box, checked or
// not (Qt's own item says nothing of an unchecked toggle over AT-SPI); a
// plain item stays a menu item; the menu finds each again by its index.
TEST_F(TrayMenu, ReadersHearEveryToggleAsCheckableInBothStates) {
  top.set_toggle(true);
  bind();
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(qmenu.get());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->childCount(), 3);
  QAccessibleInterface* item = list->child(0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->role(), QAccessible::CheckBox);
  EXPECT_EQ(item->text(QAccessible::Name), "Stay on TOP");
  EXPECT_TRUE(item->state().checkable);
  EXPECT_FALSE(item->state().checked);
  EXPECT_EQ(list->indexOfChild(item), 0);
  top.set_checked(true);
  EXPECT_TRUE(item->state().checked);
  QAccessibleInterface* plain = list->child(1);
  EXPECT_EQ(plain->role(), QAccessible::MenuItem);
  EXPECT_FALSE(plain->state().checkable);
  EXPECT_EQ(list->indexOfChild(plain), 1);
  // The reader's press picks the item.
  ASSERT_NE(item->actionInterface(), nullptr);
  item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(picked, (std::vector<std::string>{"Top"}));
}

// Qt flips a checkable action's mark before it reports the pick; what shows
// afterwards is the model's mark, whether the handler changed it or not.
TEST_F(TrayMenu, APickRunsTheItemAndLeavesTheModelsCheckMark) {
  top.set_toggle(true);
  top.on_click = [this] { top.set_checked(!top.checked()); };
  real.set_toggle(true);  // no handler: its mark stays
  bind();
  action(*qmenu, "Top")->trigger();
  EXPECT_TRUE(top.checked());
  EXPECT_TRUE(action(*qmenu, "Top")->isChecked());
  action(*qmenu, "Real")->trigger();
  EXPECT_FALSE(real.checked());
  EXPECT_FALSE(action(*qmenu, "Real")->isChecked());
  action(*qmenu, "Colour")->trigger();
  EXPECT_EQ(picked, (std::vector<std::string>{"Top", "Real", "Colour"}));
}

TEST_F(TrayMenu, TheActionsGoWithTheBindingAndTheItemsAreFreeForAnotherView) {
  bind();
  binding.reset();
  EXPECT_TRUE(qmenu->actions().isEmpty());
  EXPECT_EQ(top.view(), nullptr);
  bind();
  EXPECT_EQ(qmenu->actions().size(), 3);
}

// A model menu's items go before the menu, and its release notice comes
// last: the binding drops its actions then without touching the items.
TEST(TrayMenuLife, TheActionsGoWithTheModelMenu) {
  qt_app();
  QMenu qmenu;
  std::unique_ptr<platform_qt::TrayMenu> binding;
  {
    toolkit::PopupMenu menu{"Menu"};
    auto item = std::make_unique<toolkit::MenuItem>(menu, "Quit", "QUIT");
    binding = std::make_unique<platform_qt::TrayMenu>(qmenu, menu, nullptr);
    item.reset();
  }
  EXPECT_EQ(binding->menu(), nullptr);
  EXPECT_TRUE(qmenu.actions().isEmpty());
  binding.reset();  // nothing left to withdraw (AddressSanitizer tells otherwise)
}

}  // namespace
