// The tray on Windows: the tip in code page 932, news of a new shell, icons grown in blocks.
#include "platform/win32/notify_shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_services.h"
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "tray/taskbar.h"

namespace platform_win32 {
namespace {

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The component on the Windows shell (no window: the shell refuses, which
// the component does not look at).
struct WindowsTray {
  fakes::FakeServices fake;
  Win32NotifyShell shell{nullptr, nullptr};
  toolkit::Services services{fake.time,    fake.time,    fake.settings, fake.sound,
                             fake.dialogs, fake.desktop, shell};
  toolkit::Application application{services};
  toolkit::Form owner{application, "Owner"};
  tray::TTaskBar bar{owner};
};

TEST(WindowsTip, TheRecordHoldsAsMuchOfTheTipAs63ShiftJisBytesTakeWhole) {
  const struct {
    std::string tips;
    std::string record;  // code page 932
  } cases[] = {
      // append(), not "a" + string: GCC 12 wrongly warns (-Wrestrict) on that form.
      {"Tindlewick", "Tindlewick"},
      {std::string(100, 'x'), std::string(63, 'x')},
      // Two bytes a kanji or kana: 31 of them, not the 21 that 63 UTF-8 bytes hold.
      {repeat("時", 40), repeat("\x8e\x9e", 31)},
      {std::string("a").append(repeat("あ", 40)), std::string("a").append(repeat("\x82\xa0", 31))},
      // The 32nd kana would end at byte 64.
      {std::string("ab").append(repeat("あ", 40)),
       std::string("ab").append(repeat("\x82\xa0", 30))},
      // Half-width katakana are one byte each.
      {repeat("ｱ", 70), std::string(63, '\xb1')},
      {"時計 Tindlewick", "\x8e\x9e\x8c\x76 Tindlewick"},
  };
  WindowsTray tray;
  tray.bar.Loaded();
  for (const auto& c : cases) {
    tray.bar.SetTips(c.tips);
    EXPECT_EQ(tray.bar.Record().tip(), c.record) << c.tips;
    EXPECT_EQ(tray.bar.Tips(), c.tips.substr(0, tray::TTaskBar::kMaxTipsBytes));
  }
}

TEST(WindowsShell, TaskbarCreatedTellsTheModelAndTrayCallbacksFollowTheRecord) {
  Win32NotifyShell shell(nullptr, nullptr);
  int restarts = 0;
  std::vector<std::uint32_t> events;
  shell.set_restart_callback([&] { ++restarts; });
  shell.set_callback([&](std::uint32_t, std::uint32_t event) { events.push_back(event); });
  const UINT taskbar_created = RegisterWindowMessageW(L"TaskbarCreated");
  EXPECT_TRUE(shell.handle(taskbar_created, 0, 0));
  EXPECT_EQ(restarts, 1);

  // Callbacks come under the message the record names, even while the shell
  // refused the add (a later shell takes it).
  EXPECT_FALSE(shell.handle(32868, 1, 517));
  toolkit::NotifyRecord record;
  record.set_u32(toolkit::NotifyRecord::kFlags, 7);
  record.set_u32(toolkit::NotifyRecord::kCallback, 32868);
  shell.notify(toolkit::NotifyRequest::Add, record);
  EXPECT_TRUE(shell.handle(32868, 1, 517));
  EXPECT_EQ(events, std::vector<std::uint32_t>{517});
  EXPECT_FALSE(shell.handle(WM_NULL, 0, 0));
}

TEST(TrayIcon, EachPixelAndItsCoverageBecomeABlockOfTheScale) {
  toolkit::Bitmap picture(2, 1);
  picture.put(0, 0, {200, 10, 20});
  picture.put(1, 0, {30, 40, 250});
  const std::vector<std::uint8_t> alpha{255, 128};
  for (const int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    HICON icon = make_icon(picture, alpha, scale);
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAPINFO format{};
    format.bmiHeader = {sizeof format.bmiHeader, 2 * scale, -scale, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint32_t> words(static_cast<std::size_t>(2 * scale * scale));
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDIBits(screen, info.hbmColor, 0, scale, words.data(), &format, DIB_RGB_COLORS),
              scale);
    ReleaseDC(nullptr, screen);
    for (int y = 0; y < scale; ++y)
      for (int x = 0; x < 2 * scale; ++x)
        EXPECT_EQ(words[static_cast<std::size_t>(y * 2 * scale + x)],
                  x < scale ? 0xFFC80A14u : 0x801E28FAu)
            << x << "," << y;
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

}  // namespace
}  // namespace platform_win32
