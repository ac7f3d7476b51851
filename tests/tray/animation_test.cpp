// The icon animation: idle without frames, frame cycling on simulated timers.
#include <gtest/gtest.h>

#include "tray_fixture.h"

namespace tray_test {
namespace {

using toolkit::NotifyRecord;
using toolkit::NotifyRequest;

// These tests drive the tray bar's icon animation by hand, with the fake clock standing in for
// real timers and the recording shell showing what was sent. The fixture brings the bar to its
// loaded state, so an icon is already in the tray when frames are added. Each step of the
// animation then appears as one modify request, and advancing the clock past a frame's delay
// triggers the next. The last test builds its own bar in an inner scope to check what remains
// after destruction.
class Animation : public TrayBar {
 protected:
  Animation() {
    bar.SetTips("tip");
    bar.Loaded();
    // Drops the modify sent by the tip and the add sent by the load, so call counts in the tests
    // start at zero.
    fake.shell.calls.clear();
  }
  std::uint32_t shown_icon() const { return last_record().u32(NotifyRecord::kIcon); }
  std::unique_ptr<toolkit::Icon> a = make_icon(1), b = make_icon(2);
};

TEST_F(Animation, IsCreatedIdleAndWithoutFramesNothingRuns) {
  EXPECT_TRUE(bar.Animation().Suspended());
  bar.Animation().Resume();
  EXPECT_FALSE(bar.Animation().Waiting());
  fake.time.advance(10'000);
  EXPECT_TRUE(fake.shell.calls.empty());
}

TEST_F(Animation, CyclesFromTheSecondFrameWaitingEachFramesDelay) {
  bar.AddFrame(*a, 100);
  bar.AddFrame(*b, 300);
  EXPECT_TRUE(fake.shell.calls.empty());  // added, not started
  // Resuming steps at once from index 0 to 1 and shows that frame, so the first wait is the second
  // frame's 300, and the 100 of the first frame comes after it.
  bar.Animation().Resume();
  ASSERT_EQ(fake.shell.calls.size(), 1u);
  EXPECT_EQ(fake.shell.calls[0].request, NotifyRequest::Modify);
  const std::uint32_t frame0 = fake.shell.calls[0].record.u32(NotifyRecord::kIcon);
  EXPECT_EQ(bar.Animation().FrameIndex(), 1);
  fake.time.advance(299);
  EXPECT_EQ(fake.shell.calls.size(), 1u);
  fake.time.advance(1);
  ASSERT_EQ(fake.shell.calls.size(), 2u);
  EXPECT_EQ(bar.Animation().FrameIndex(), 0);
  EXPECT_NE(shown_icon(), frame0);
  EXPECT_EQ(last_record().tip(), "tip");
  fake.time.advance(100);
  EXPECT_EQ(fake.shell.calls.size(), 3u);
  EXPECT_EQ(shown_icon(), frame0);
}

TEST_F(Animation, WaitsIdleWhileTheTrayIsOffAndGoesOnWhenItReturns) {
  bar.AddFrame(*a, 50);
  bar.Animation().Resume();
  bar.SetEnableTaskTray(false);
  fake.shell.calls.clear();
  fake.time.advance(1000);
  EXPECT_TRUE(fake.shell.calls.empty());
  EXPECT_FALSE(bar.Animation().Waiting());
  bar.SetEnableTaskTray(true);
  ASSERT_EQ(fake.shell.calls.size(), 2u);  // the add, then the next frame
  EXPECT_EQ(fake.shell.calls[1].request, NotifyRequest::Modify);
  EXPECT_TRUE(bar.Animation().Waiting());
}

TEST_F(Animation, ClearFramesSuspendsAndReleasesEveryFrame) {
  bar.AddFrame(*a, 50);
  bar.AddFrame(*b, 50);
  bar.Animation().Resume();
  bar.ClearFrames();
  EXPECT_EQ(bar.FrameCount(), 0u);
  EXPECT_TRUE(bar.Animation().Suspended());
  // Counted after clearing, so only a request from a leftover timer could change it.
  const std::size_t sent = fake.shell.calls.size();
  fake.time.advance(1000);
  EXPECT_EQ(fake.shell.calls.size(), sent);
}

TEST(AnimationLife, DestroyingARunningAnimationStopsItsTimer) {
  fakes::FakeServices fake;
  toolkit::Application application{fake.services};
  toolkit::Form owner{application, "Owner"};
  {
    tray::TTaskBar bar{owner};
    toolkit::Icon icon(application.icons());
    icon.set_image({toolkit::Bitmap(1, 1), {255}});
    bar.Loaded();
    bar.AddFrame(icon, 10);
    bar.Animation().Resume();
  }
  // Taken after the scope has ended, because destroying the bar sends a delete of its own.
  const std::size_t sent = fake.shell.calls.size();
  fake.time.advance(1000);  // a timer left behind would reach the freed component
  EXPECT_EQ(fake.shell.calls.size(), sent);
}

}  // namespace
}  // namespace tray_test
