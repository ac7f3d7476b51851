// The tray adapter: the shell's refusals, the record's flags, icons, Qt's activations.
#include "platform/qt/notify_shell.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QSystemTrayIcon>
#include <QWidget>
#include <ostream>
#include <string>
#include <vector>

#include "platform/qt/qt_pictures.h"
#include "qt_app.h"
#include "toolkit/icon.h"
#include "toolkit/menu.h"

namespace {

using toolkit::NotifyRecord;
using toolkit::NotifyRequest;

// Size, window and id are the same in every record, so Add, Modify and Delete all speak of one
// icon. The flags are bits: 1 asks for callbacks, 2 makes the icon count and 4 the tip, so 7 is
// all three. The callback number 32868 comes back as the message in the recorded events.
NotifyRecord record(std::uint32_t flags, std::uint32_t icon, std::string_view tip) {
  NotifyRecord r;
  r.set_u32(NotifyRecord::kCbSize, 88);
  r.set_u32(NotifyRecord::kWnd, 1);
  r.set_u32(NotifyRecord::kId, 1);
  r.set_u32(NotifyRecord::kFlags, flags);
  r.set_u32(NotifyRecord::kCallback, 32868);
  r.set_u32(NotifyRecord::kIcon, icon);
  r.set_tip(tip);
  return r;
}

// One pixel is enough to tell the icons apart, since each test icon is a single flat colour.
QRgb top_left(const QIcon& icon) {
  return icon.pixmap(16, 16).toImage().pixel(0, 0);
}

class NotifyShell : public ::testing::Test {
 protected:
  NotifyShell() {
    qt_app();
    red.set_image({toolkit::Bitmap(16, 16, {255, 0, 0}), std::vector<std::uint8_t>(256, 255)});
    QImage blue(16, 16, QImage::Format_ARGB32);
    blue.fill(qRgb(0, 0, 255));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(blue)));
    shell.icon_for_handle = [this](std::uint32_t h) {
      return platform_qt::qicon_of(icons.find(h));
    };
    shell.set_callback([this](std::uint32_t message, std::uint32_t event) {
      events.push_back(std::to_string(message) + ":" + std::to_string(event));
    });
  }
  toolkit::IconTable icons;
  toolkit::Icon red{icons};
  platform_qt::QtNotifyShell shell{platform_qt::QtNotifyShell::Fallback::Always};
  std::vector<std::string> events;
};

// The order of calls is the test: Modify and Delete fail until an Add has made the icon, a second
// Add fails while it exists, and after Delete the shell refuses again as at the start.
TEST_F(NotifyShell, RefusesAsTheShellDoes) {
  EXPECT_FALSE(shell.notify(NotifyRequest::Modify, record(7, 0, "")));
  EXPECT_FALSE(shell.notify(NotifyRequest::Delete, record(7, 0, "")));
  // Accepted whether or not a tray runs now: Qt docks the icon when one comes.
  EXPECT_TRUE(shell.notify(NotifyRequest::Add, record(7, 0, "")));
  EXPECT_NE(shell.tray_icon(), nullptr);
  EXPECT_FALSE(shell.notify(NotifyRequest::Add, record(7, 0, "")));
  EXPECT_TRUE(shell.notify(NotifyRequest::Modify, record(7, 0, "")));
  EXPECT_TRUE(shell.notify(NotifyRequest::Delete, record(7, 0, "")));
  EXPECT_EQ(shell.tray_icon(), nullptr);
  EXPECT_FALSE(shell.notify(NotifyRequest::Delete, record(7, 0, "")));
}

TEST_F(NotifyShell, ShowsTheTipAndTheIconOfTheHandleOrTheWindowIcon) {
  shell.notify(NotifyRequest::Add, record(7, red.handle(), "時計 Tindlewick"));
  EXPECT_EQ(shell.tray_icon()->toolTip(), QString::fromUtf8("時計 Tindlewick"));
  EXPECT_EQ(top_left(shell.tray_icon()->icon()), qRgb(255, 0, 0));
  // A handle that names no icon (released, or never given) shows the window icon.
  shell.notify(NotifyRequest::Modify, record(7, 999, "x"));
  EXPECT_EQ(top_left(shell.tray_icon()->icon()), qRgb(0, 0, 255));
}

// Each Modify also carries a value that its flags leave out. With flags 2 the tip "second" is
// ignored while handle 999 turns the icon blue; with flags 4 the red handle is ignored, so the
// icon stays blue under the tip "third".
TEST_F(NotifyShell, ChangesOnlyTheFieldsTheFlagsName) {
  shell.notify(NotifyRequest::Add, record(7, red.handle(), "first"));
  shell.notify(NotifyRequest::Modify, record(2, 999, "second"));  // icon only
  EXPECT_EQ(shell.tray_icon()->toolTip(), "first");
  EXPECT_EQ(top_left(shell.tray_icon()->icon()), qRgb(0, 0, 255));
  shell.notify(NotifyRequest::Modify, record(4, red.handle(), "third"));  // tip only
  EXPECT_EQ(shell.tray_icon()->toolTip(), "third");
  EXPECT_EQ(top_left(shell.tray_icon()->icon()), qRgb(0, 0, 255));
}

struct ActivationCase {
  QSystemTrayIcon::ActivationReason reason;
  std::vector<std::string> events;
};

std::string reason_name(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      return "Trigger";
    case QSystemTrayIcon::Context:
      return "Context";
    case QSystemTrayIcon::MiddleClick:
      return "MiddleClick";
    case QSystemTrayIcon::DoubleClick:
      return "DoubleClick";
    default:
      return "Unknown";
  }
}

// A failing case names its reason and the events it expects, not its bytes.
void PrintTo(const ActivationCase& c, std::ostream* os) {
  *os << reason_name(c.reason) << " -> " << ::testing::PrintToString(c.events);
}

class Activation : public NotifyShell, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(Activation, ReplaysQtsPressAsPressAndRelease) {
  shell.notify(NotifyRequest::Add, record(7, 0, ""));
  emit shell.tray_icon()->activated(GetParam().reason);
  // The callbacks are posted, not made inside the signal, so they must be delivered before events
  // is compared.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, Activation,
    ::testing::Values(ActivationCase{QSystemTrayIcon::Trigger, {"32868:513", "32868:514"}},
                      ActivationCase{QSystemTrayIcon::Context, {"32868:516", "32868:517"}},
                      ActivationCase{QSystemTrayIcon::MiddleClick, {"32868:519", "32868:520"}},
                      ActivationCase{QSystemTrayIcon::DoubleClick, {"32868:515", "32868:514"}},
                      ActivationCase{QSystemTrayIcon::Unknown, {}}),
    [](const ::testing::TestParamInfo<ActivationCase>& info) {
      return reason_name(info.param.reason);
    });

// Qt hands its icon window a second press soon after the first as a double
// click only; for the right and middle buttons the shell's double-click
// event and the release stand for it, so a menu can open again at once.
TEST_F(NotifyShell, ReportsQtsIconWindowDoubleClicksOfEveryButton) {
  shell.notify(NotifyRequest::Add, record(7, 0, ""));
  QWidget icon_window;
  icon_window.setObjectName("QSystemTrayIconSys");
  QWidget other_window;
  const struct {
    QWidget* window;
    Qt::MouseButton button;
    std::vector<std::string> events;
  } cases[] = {
      {&icon_window, Qt::RightButton, {"32868:518", "32868:517"}},
      {&icon_window, Qt::MiddleButton, {"32868:521", "32868:520"}},
      // Qt reports the left one as an activation of its own.
      {&icon_window, Qt::LeftButton, {}},
      {&other_window, Qt::RightButton, {}},
  };
  for (const auto& c : cases) {
    events.clear();
    QMouseEvent double_click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), c.button,
                             c.button, Qt::NoModifier);
    QApplication::sendEvent(c.window, &double_click);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(events, c.events) << "button " << c.button << " on " << (c.window == &icon_window);
  }
  // Without our icon nothing is watched.
  shell.notify(NotifyRequest::Delete, record(7, 0, ""));
  events.clear();
  QMouseEvent double_click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5),
                           Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(&icon_window, &double_click);
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(events.empty());
}

// The model's menu is the one the item exports, whichever of the two comes
// first; Qt's icon gets none, so that a right press there is the model's
// (Qt reports it as a context activation). A pick goes to pick_item.
TEST_F(NotifyShell, TheMenuForPanelsIsTheItemsAndNeverQtsContextMenu) {
  toolkit::PopupMenu menu{"Menu"};
  toolkit::MenuItem quit{menu, "Quit", "QUIT"};
  std::vector<std::string> picked;
  shell.pick_item = [&](toolkit::MenuItem& item) { picked.push_back(item.name()); };
  shell.notify(NotifyRequest::Add, record(7, 0, ""));
  shell.set_menu(&menu);
  ASSERT_NE(shell.panel_menu(), nullptr);
  EXPECT_EQ(shell.tray_icon()->contextMenu(), nullptr);
  shell.notify(NotifyRequest::Delete, record(7, 0, ""));
  shell.notify(NotifyRequest::Add, record(7, 0, ""));
  EXPECT_EQ(shell.tray_icon()->contextMenu(), nullptr);
  ASSERT_EQ(shell.panel_menu()->actions().size(), 1);
  shell.panel_menu()->actions().front()->trigger();
  EXPECT_EQ(picked, std::vector<std::string>{"Quit"});
  shell.set_menu(nullptr);
  EXPECT_TRUE(shell.panel_menu()->actions().isEmpty());
}

TEST_F(NotifyShell, WithoutTheMessageFlagNothingIsCalledBack) {
  // Flags 6 are 2 + 4: icon and tip without the message bit, so the icon exists and can be
  // activated.
  shell.notify(NotifyRequest::Add, record(6, 0, ""));
  emit shell.tray_icon()->activated(QSystemTrayIcon::Context);
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(events.empty());
}

// The callback may open a menu with an event loop of its own; Qt's icon
// window must not be inside its press handler then, for a tray that goes
// away meanwhile takes that window with it.
TEST_F(NotifyShell, CallsBackAfterQtsHandlerHasReturned) {
  shell.notify(NotifyRequest::Add, record(7, 0, ""));
  shell.set_callback([this](std::uint32_t, std::uint32_t event) {
    events.push_back(std::to_string(event));
    // This runs for both events. The first Delete removes the icon, yet the release, 517, must
    // still arrive; the Delete made then is refused, as no icon is left.
    shell.notify(NotifyRequest::Delete, record(7, 0, ""));
  });
  emit shell.tray_icon()->activated(QSystemTrayIcon::Context);
  // Still empty although emit has returned, which shows that the callback waits for the event
  // loop.
  EXPECT_TRUE(events.empty());
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(events, (std::vector<std::string>{"516", "517"}));
  EXPECT_EQ(shell.tray_icon(), nullptr);
}

TEST(NotifyShellLife, APostedCallbackDiesWithTheShell) {
  qt_app();
  int calls = 0;
  {
    platform_qt::QtNotifyShell shell{platform_qt::QtNotifyShell::Fallback::Always};
    shell.set_callback([&](std::uint32_t, std::uint32_t) { ++calls; });
    shell.notify(NotifyRequest::Add, record(7, 0, ""));
    emit shell.tray_icon()->activated(QSystemTrayIcon::Trigger);
  }
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(calls, 0);
}

}  // namespace
