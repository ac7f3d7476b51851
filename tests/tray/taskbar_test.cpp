// The tray component's requests to the shell: record bytes, setters, tip cut, destruction.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "toolkit/text_cut.h"
#include "tray_fixture.h"

namespace tray_test {
namespace {

using toolkit::NotifyRecord;
using toolkit::NotifyRequest;

// The tests compare what the tray bar sends to the recording shell, byte for byte where the layout
// matters. Setters update the bar's own state and, while the tray is on, pass it on as a modify;
// turning the tray on or finishing the load sends an add. The shell may refuse a request, for
// example a modify before any add, and the bar keeps its state regardless, so a later add or a
// shell restart can deliver it. Further tests cover cutting the tip, design mode, destruction and
// the handles that icons receive.
std::array<std::uint8_t, 88> record_bytes(std::uint32_t size, std::uint32_t wnd, std::uint32_t id,
                                          std::uint32_t flags, std::uint32_t callback,
                                          std::uint32_t icon, std::string_view tip) {
  std::array<std::uint8_t, 88> b{};
  const std::uint32_t fields[] = {size, wnd, id, flags, callback, icon};
  // Writes the six fields low byte first from offset 0, four bytes each. The callback value 32868
  // is 0x8064, so offsets 16 to 19 hold 64 80 00 00 in hex.
  for (int f = 0; f < 6; ++f)
    for (int i = 0; i < 4; ++i) b[f * 4 + i] = static_cast<std::uint8_t>(fields[f] >> (8 * i));
  // The tip starts after the six fields, at 24, and has 64 bytes up to the end at 88. It is not
  // cut here, so callers pass at most 63 bytes and the zero filling ends the text.
  for (std::size_t i = 0; i < tip.size(); ++i) b[24 + i] = static_cast<std::uint8_t>(tip[i]);
  return b;
}

TEST_F(TrayBar, AddFillsTheWholeRecordAndModifyRefreshesOnlyTipAndIcon) {
  // Before any add only the icon and tip are filled; the shell refuses it.
  auto icon = make_icon();
  bar.SetIcon(*icon);
  ASSERT_EQ(requests(), (std::vector{NotifyRequest::Modify}));
  const std::uint32_t h = bar.Icon().handle();
  EXPECT_EQ(last_record().bytes, record_bytes(0, 0, 0, 0, 0, h, ""));
  EXPECT_FALSE(fake.shell.calls.back().accepted);

  bar.SetEnableTaskTray(true);
  // The add fills in the fields that were zero before and carries the icon set earlier, although
  // the shell refused the modify that first brought it.
  EXPECT_EQ(last_record().bytes, record_bytes(88, 1, 1, 7, 32868, h, ""));
  EXPECT_EQ(fake.shell.calls.back().request, NotifyRequest::Add);
  EXPECT_TRUE(fake.shell.calls.back().accepted);

  bar.SetTips("Tindlewick");
  // The modify sends the complete record again, with the fields of the add unchanged and only the
  // tip new.
  EXPECT_EQ(last_record().bytes, record_bytes(88, 1, 1, 7, 32868, h, "Tindlewick"));
  EXPECT_EQ(fake.shell.calls.back().request, NotifyRequest::Modify);
  EXPECT_TRUE(fake.shell.calls.back().accepted);
}

TEST_F(TrayBar, AnEmptyIconShowsTheApplicationIcon) {
  application.icon().set_image({toolkit::Bitmap(2, 2), std::vector<std::uint8_t>(4, 255)});
  bar.SetEnableTaskTray(true);
  EXPECT_EQ(last_record().u32(NotifyRecord::kIcon), application.icon().handle());
  auto icon = make_icon();
  bar.SetIcon(*icon);
  EXPECT_EQ(last_record().u32(NotifyRecord::kIcon), bar.Icon().handle());
  EXPECT_NE(bar.Icon().handle(), icon->handle());  // a copy under its own handle
  // An empty icon returns the bar to the application's icon. The argument is a temporary, which is
  // fine because the bar keeps a copy.
  bar.SetIcon(toolkit::Icon(application.icons()));
  EXPECT_EQ(last_record().u32(NotifyRecord::kIcon), application.icon().handle());
}

TEST_F(TrayBar, WithTheTrayOffSettersSendNothingAndTurningItOnAddsTheCurrentState) {
  bar.SetEnableTaskTray(true);
  bar.SetEnableTaskTray(false);
  EXPECT_FALSE(fake.shell.icon_present);
  // Counted after the tray was turned off, so the delete request is already included.
  const std::size_t before = fake.shell.calls.size();
  auto icon = make_icon();
  bar.SetIcon(*icon);
  bar.SetTips("later");
  EXPECT_EQ(fake.shell.calls.size(), before);

  bar.SetEnableTaskTray(true);
  // One add carries both changes made while the tray was off; no modify has to follow it.
  ASSERT_EQ(fake.shell.calls.size(), before + 1);
  EXPECT_EQ(fake.shell.calls.back().request, NotifyRequest::Add);
  EXPECT_EQ(last_record().tip(), "later");
  EXPECT_EQ(last_record().u32(NotifyRecord::kIcon), bar.Icon().handle());
}

TEST_F(TrayBar, TurningTheTrayOnTwiceIsRefusedByTheShellAndChangesNothing) {
  // The tray counts as enabled from construction, so this modify goes out even though no icon has
  // been added.
  bar.SetTips("one");
  bar.SetEnableTaskTray(true);
  // The setter does not skip an unchanged value: a second add is sent, and it is the shell that
  // refuses it.
  bar.SetEnableTaskTray(true);
  ASSERT_EQ(requests(),
            (std::vector{NotifyRequest::Modify, NotifyRequest::Add, NotifyRequest::Add}));
  EXPECT_TRUE(fake.shell.calls[1].accepted);
  EXPECT_FALSE(fake.shell.calls[2].accepted);
  EXPECT_TRUE(fake.shell.icon_present);
}

TEST_F(TrayBar, TaskbarButtonFollowsEnableTaskBarAndTheAfterLoadStepAppliesItAgain) {
  bar.SetEnableTaskBar(false);
  bar.Loaded();
  // The first call comes from the setter, the second from the load.
  EXPECT_EQ(desktop.taskbar_calls, (std::vector<bool>{false, false}));
  EXPECT_EQ(requests(), std::vector{NotifyRequest::Add});
  bar.SetEnableTaskBar(true);
  EXPECT_EQ(desktop.taskbar_calls.back(), true);
}

TEST_F(TrayBar, AfterLoadWithTheTrayOffAddsNothing) {
  bar.SetEnableTaskTray(false);
  // Removes whatever turning the tray off has sent, so that only requests made by the load would
  // show.
  fake.shell.calls.clear();
  bar.Loaded();
  EXPECT_TRUE(fake.shell.calls.empty());
}

// Tips reach the shell cut to 63 bytes, never inside a character.
struct TipCase {
  std::string tips;
  // How many bytes of the text should arrive, which is also where the ending zero is expected,
  // counted from the start of the tip.
  std::size_t shell_bytes;
};

class TipCut : public TrayBar, public ::testing::WithParamInterface<TipCase> {};

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_P(TipCut, ReachesTheShellCutOnACharacterBoundary) {
  bar.SetEnableTaskTray(true);
  bar.SetTips(GetParam().tips);
  // A reference into the shell's list of calls, so no further request may be sent while it is in
  // use.
  const NotifyRecord& r = last_record();
  EXPECT_EQ(r.tip(), GetParam().tips.substr(0, GetParam().shell_bytes));
  // With 63 bytes this is offset 87, the last byte of the record, so even the longest tip keeps
  // its ending zero.
  EXPECT_EQ(r.bytes[24 + GetParam().shell_bytes], 0);
  EXPECT_EQ(bar.Tips(), GetParam().tips);  // the property keeps the whole text
}

INSTANTIATE_TEST_SUITE_P(Tips, TipCut,
                         ::testing::Values(TipCase{std::string(100, 'x'), 63},
                                           TipCase{std::string(63, 'x'), 63},
                                           TipCase{"Tindlewick", 10},
                                           // 1 + 3 * 20 = 61: the 21st あ would end at byte 64.
                                           TipCase{"a" + repeat("あ", 40), 61},
                                           // 3 * 21 = 63 exactly.
                                           TipCase{repeat("あ", 21) + "bc", 63},
                                           // Four-byte characters: 15 * 4 = 60.
                                           TipCase{repeat("😀", 30), 60}));

TEST(TipText, CutsToTheBudgetOnACharacterBoundary) {
  EXPECT_EQ(toolkit::cut_utf8("", 3), "");
  EXPECT_EQ(toolkit::cut_utf8("abc", 3), "abc");
  // The three-byte character would end at byte 5, over the budget of 3, so it is dropped whole and
  // its first byte does not remain.
  EXPECT_EQ(toolkit::cut_utf8("abあ", 3), "ab");
  // The first character takes 3 bytes and the second would reach 6, so one of the 5 allowed bytes
  // stays unused.
  EXPECT_EQ(toolkit::cut_utf8("あい", 5), "あ");
  EXPECT_EQ(toolkit::cut_utf8("あ", 0), "");
}

// A shell with an encoding of its own: the record carries what it makes of
// the tip within the record's 63 bytes.
class TwoByteShell : public fakes::RecordingShell {
 public:
  std::string tip_bytes(std::string_view utf8, std::size_t max_bytes) const override {
    budgets.push_back(max_bytes);
    std::string out;
    for (char c : utf8) {
      // Checks before appending, so a doubled character is taken whole or not at all. With 63
      // bytes, 31 characters give 62 and the next would need 64.
      if (out.size() + 2 > max_bytes) break;
      out += {c, c};
    }
    return out;
  }
  // Mutable because tip_bytes is const but still has to note the limit it was given.
  mutable std::vector<std::size_t> budgets;
};

TEST(TipEncoding, TheRecordCarriesTheTipInTheShellsEncoding) {
  fakes::FakeServices fake;
  TwoByteShell shell;
  toolkit::Services services{fake.time,    fake.time,    fake.settings, fake.sound,
                             fake.dialogs, fake.desktop, shell};
  toolkit::Application application{services};
  toolkit::Form owner{application, "Owner"};
  tray::TTaskBar bar{owner};
  bar.Loaded();
  bar.SetTips(std::string(40, 'q'));
  // Of the 40 characters 31 fit, each written twice. The bar must leave the cutting to the shell's
  // encoding, since 40 bytes of UTF-8 would have fitted uncut.
  EXPECT_EQ(shell.calls.back().record.tip(), std::string(62, 'q'));
  EXPECT_EQ(shell.budgets.back(), 63u);
  EXPECT_EQ(bar.Tips(), std::string(40, 'q'));
}

// A new shell knows no icons: the one the program wants comes back as it now
// is, whether or not the shell took the adds before.
struct RestartCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits without
  // spaces.
  std::string name;
  // Brings the bar and shell into the state that the restart will meet. The bar arrives not yet
  // loaded.
  std::function<void(tray::TTaskBar&, fakes::RecordingShell&)> before;
  bool added_again;
};

class ShellRestart : public TrayBar, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(ShellRestart, AddsTheWantedIconWithItsCurrentTipAndIcon) {
  GetParam().before(bar, fake.shell);
  // Counted after the preparation, whose own requests differ from case to case.
  const std::size_t before = fake.shell.calls.size();
  fake.shell.restart();
  if (!GetParam().added_again) {
    EXPECT_EQ(fake.shell.calls.size(), before);
    EXPECT_FALSE(fake.shell.icon_present);
    return;
  }
  ASSERT_EQ(fake.shell.calls.size(), before + 1);
  const auto& call = fake.shell.calls.back();
  EXPECT_EQ(call.request, NotifyRequest::Add);
  EXPECT_TRUE(call.accepted);
  // The expected record is built from the bar's present state, with the application's icon
  // standing in when the bar has none, so a tip changed while the shell was away must show up
  // here.
  EXPECT_EQ(call.record.bytes,
            record_bytes(88, 1, 1, 7, 32868,
                         bar.Icon().empty() ? application.icon().handle() : bar.Icon().handle(),
                         bar.Tips()));
}

// The last case prepares nothing: the tray is enabled by default, but neither the load nor the
// setter has asked for an icon yet, so a restart must not add one early.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellRestart,
    ::testing::Values(RestartCase{"StartedBeforeTheShell",
                                  [](tray::TTaskBar& bar, fakes::RecordingShell& shell) {
                                    // With the shell not running the add is refused, yet the bar
                                    // has to remember that an icon is wanted.
                                    shell.running = false;
                                    bar.Loaded();
                                    bar.SetTips("early");
                                    EXPECT_FALSE(shell.icon_present);
                                  },
                                  true},
                      RestartCase{"AfterTheShellEnded",
                                  [](tray::TTaskBar& bar, fakes::RecordingShell& shell) {
                                    bar.Loaded();
                                    bar.SetTips("shown");
                                    shell.running = false;
                                    // This change cannot reach the shell now; it is delivered by
                                    // the add after the restart.
                                    bar.SetTips("changed meanwhile");
                                  },
                                  true},
                      RestartCase{"WithTheTrayTurnedOff",
                                  [](tray::TTaskBar& bar, fakes::RecordingShell& shell) {
                                    shell.running = false;
                                    bar.Loaded();
                                    // Withdraws the wish for an icon although none was ever
                                    // accepted, so the refused add must not be made up for later.
                                    bar.SetEnableTaskTray(false);
                                  },
                                  false},
                      RestartCase{"BeforeTheAfterLoadStep",
                                  [](tray::TTaskBar&, fakes::RecordingShell&) {}, false}),
    [](const auto& info) { return info.param.name; });

TEST(TrayBarLife, InDesignModeAShellRestartAddsNothing) {
  fakes::FakeServices fake;
  toolkit::Application application{fake.services};
  toolkit::Form owner{application, "Owner"};
  tray::TTaskBar bar{owner, /*designing=*/true};
  bar.Loaded();
  // Loading in design mode asks for no icon, and the restart must not bring one in by another way.
  fake.shell.restart();
  EXPECT_FALSE(fake.shell.icon_present);
}

TEST_F(TrayBar, TipsKeepsAtMost255Bytes) {
  // The last character would take the text from 254 to 257 bytes. A plain cut at 255 would keep
  // its first byte alone, so the whole character goes.
  bar.SetTips(std::string(254, 'x') + "あ");
  EXPECT_EQ(bar.Tips(), std::string(254, 'x'));
}

TEST(TrayBarLife, DestructionDeletesTheIconAndReleasesTheCallback) {
  fakes::FakeServices fake;
  toolkit::Application application{fake.services};
  toolkit::Form owner{application, "Owner"};
  {
    tray::TTaskBar bar{owner};
    bar.Loaded();
    EXPECT_TRUE(fake.shell.icon_present);
    EXPECT_TRUE(fake.shell.callback);
  }
  EXPECT_EQ(fake.shell.calls.back().request, NotifyRequest::Delete);
  EXPECT_TRUE(fake.shell.calls.back().accepted);
  EXPECT_FALSE(fake.shell.icon_present);
  EXPECT_FALSE(fake.shell.callback);
  // Both callbacks have to be released, since a later mouse event or shell restart would otherwise
  // call into the destroyed bar.
  EXPECT_FALSE(fake.shell.restart_callback);
}

TEST(TrayBarLife, InDesignModeNoIconIsAddedAndTheTaskbarIsLeftAlone) {
  fakes::FakeServices fake;
  toolkit::Application application{fake.services};
  toolkit::Form owner{application, "Owner"};
  tray::TTaskBar bar{owner, /*designing=*/true};
  bar.SetEnableTaskBar(false);
  bar.SetEnableTaskTray(true);
  bar.SetTips("tip");
  bar.Loaded();
  EXPECT_TRUE(fake.desktop.taskbar_calls.empty());
  EXPECT_FALSE(fake.shell.icon_present);
  // Only the modify of the tip went out, and the shell refused it.
  ASSERT_EQ(fake.shell.calls.size(), 1u);
  EXPECT_EQ(fake.shell.calls[0].request, NotifyRequest::Modify);
  EXPECT_FALSE(fake.shell.calls[0].accepted);
}

TEST(IconHandles, AreNeverGivenTwice) {
  toolkit::IconTable table;
  toolkit::IconHandle first;
  {
    toolkit::Icon icon(table);
    icon.set_image({toolkit::Bitmap(1, 1), {255}});
    // Copied out as a plain number, so it can still be looked up after the icon has gone.
    first = icon.handle();
    ASSERT_NE(table.find(first), nullptr);
  }
  EXPECT_EQ(table.find(first), nullptr);
  toolkit::Icon next(table);
  next.set_image({toolkit::Bitmap(1, 1), {255}});
  EXPECT_NE(next.handle(), first);
  const toolkit::IconHandle second = next.handle();
  // Setting a picture again gives a new handle even when the picture is the same, and the old
  // handle can no longer be found in the table.
  next.set_image({toolkit::Bitmap(1, 1), {255}});
  EXPECT_NE(next.handle(), second);
  EXPECT_EQ(table.find(second), nullptr);
  next.clear();
  EXPECT_TRUE(next.empty());
  // Zero is the handle of an empty icon, so it can serve as the sign that there is no picture.
  EXPECT_EQ(next.handle(), 0u);
}

}  // namespace
}  // namespace tray_test
