// A popup menu's release notices: every holder told once, withdrawn ones never.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/menu.h"

namespace {

TEST(MenuReleaseNotice, EveryHolderIsToldOnceWhenTheMenuGoes) {
  std::vector<std::string> told;
  auto menu = std::make_unique<toolkit::PopupMenu>("Menu");
  menu->add_release_notice([&] { told.push_back("a"); });
  const auto b = menu->add_release_notice([&] { told.push_back("b"); });
  menu->add_release_notice([&] { told.push_back("c"); });
  menu->remove_release_notice(b);
  menu->remove_release_notice(b);  // twice is harmless
  menu.reset();
  EXPECT_EQ(told, (std::vector<std::string>{"a", "c"}));
}

TEST(MenuReleaseNotice, ANoticeMayWithdrawOneNotYetCalled) {
  std::vector<std::string> told;
  auto menu = std::make_unique<toolkit::PopupMenu>("Menu");
  toolkit::PopupMenu::NoticeId second = 0;
  toolkit::PopupMenu* raw = menu.get();
  menu->add_release_notice([&] {
    told.push_back("first");
    raw->remove_release_notice(second);  // its holder goes away with the first
  });
  second = menu->add_release_notice([&] { told.push_back("second"); });
  menu.reset();
  EXPECT_EQ(told, (std::vector<std::string>{"first"}));
}

}  // namespace
