// Menus and the tray component may go away in either order without dangling.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tray_fixture.h"

namespace tray_test {
namespace {

TEST_F(TrayBar, AMenuDestroyedFirstClearsTheReferenceAndLaterReleasesDoNothing) {
  bar.Loaded();
  auto menu = std::make_unique<toolkit::PopupMenu>("Menu");
  bar.SetPopupMenuRight(menu.get());
  bar.SetPopupMenuLeft(menu.get());  // one menu in two slots
  menu.reset();
  EXPECT_EQ(bar.PopupMenuRight(), nullptr);
  EXPECT_EQ(bar.PopupMenuLeft(), nullptr);
  fake.shell.callback(32868, 517);
  fake.shell.callback(32868, 514);
  EXPECT_EQ(desktop.brought_to_front, 0);
}

TEST(TrayMenuLifetime, TheComponentDestroyedFirstWithdrawsItsNotices) {
  fakes::FakeServices fake;
  toolkit::Application application{fake.services};
  toolkit::Form owner{application, "Owner"};
  auto menu = std::make_unique<toolkit::PopupMenu>("Menu");
  bool other_told = false;
  menu->add_release_notice([&] { other_told = true; });
  {
    tray::TTaskBar bar{owner};
    bar.SetPopupMenuRight(menu.get());
    bar.SetPopupMenuMiddle(menu.get());
  }
  // The menu's end must not reach the destroyed component (AddressSanitizer
  // reports it if it does); other holders are still told.
  menu.reset();
  EXPECT_TRUE(other_told);
}

TEST_F(TrayBar, AReplacedMenuNoLongerClearsTheSlot) {
  auto first = std::make_unique<toolkit::PopupMenu>("First");
  toolkit::PopupMenu second{"Second"};
  bar.SetPopupMenuRight(first.get());
  bar.SetPopupMenuRight(&second);
  first.reset();
  EXPECT_EQ(bar.PopupMenuRight(), &second);
  bar.SetPopupMenuRight(nullptr);
  EXPECT_EQ(bar.PopupMenuRight(), nullptr);
}

TEST_F(TrayBar, AMenuReleasedByPendingEventsIsNotShown) {
  bar.Loaded();
  auto menu = std::make_unique<toolkit::PopupMenu>("Menu");
  log_popups(*menu, log);
  bar.SetPopupMenuRight(menu.get());
  desktop.pending = [&] { menu.reset(); };
  fake.shell.callback(32868, 517);
  EXPECT_EQ(log, (Log{"front", "pending"}));
  EXPECT_EQ(bar.PopupMenuRight(), nullptr);
}

}  // namespace
}  // namespace tray_test
