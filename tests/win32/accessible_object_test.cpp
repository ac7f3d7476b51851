// A form window's MSAA object, read in process: the model's roles, names and states, the
// default action, places at the window's scale, the grid's cells, and the object after its window.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fake_services.h"
#include "platform/win32/form_window.h"
#include "platform/win32/program_font.h"
#include "platform/win32/text_convert.h"
#include "platform/win32/win32_services.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/string_grid.h"

namespace platform_win32 {
namespace {

// Wraps a child number as MSAA calls expect it: CHILDID_SELF (0) means the object itself, children
// count from 1. A VT_I4 owns no memory, so the result needs no VariantClear.
VARIANT child(long id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

// Takes over the string and frees it, so the caller must not use the pointer afterwards. A null
// BSTR, which is how a getter reports no text, becomes "".
std::string take(BSTR text) {
  std::string out = text ? utf8_of(std::wstring(text, SysStringLen(text))) : "";
  SysFreeString(text);
  return out;
}

// A 100 x 60 form: a field, two mode buttons of one group, a bell that may go
// up by itself, a line (a decoration) and a grid of 2 x 3 cells.
class AccessibleObject : public ::testing::Test {
 protected:
  // COM is started and the window class registered before the window is made. The names, cells and
  // pressed button are set on the model first, so the object fetched at the end already describes
  // them.
  AccessibleObject() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    FormWindow::register_class(GetModuleHandleW(nullptr));
    form.set_bounds({100, 80, 100, 60});
    form.accessible_name = "時計";
    edit.accessible_name = "メッセージ";
    first.accessible_name = "挨拶モード";
    second.accessible_name = "日付時刻モード";
    bell.accessible_name = "アラーム";
    grid.set_cell(0, 0, "日付");
    grid.set_cell(1, 2, "誕生日");
    first.set_down(true);
    window.emplace(form, desktop, fonts);
    form.show();
    object = client_of(window->hwnd());
  }
  ~AccessibleObject() override {
    // The object goes first, then the window, and COM last. The window is reset by hand because
    // members are destroyed only after this body, which would be after CoUninitialize.
    if (object) object->Release();
    window.reset();
    CoUninitialize();
  }

  // Asks the window the way a screen reader's request reaches it. A positive answer is turned into
  // an interface whose reference the caller must release; zero or a negative answer means no
  // object, and null is returned.
  static IAccessible* client_of(HWND hwnd) {
    const LRESULT answer = SendMessageW(hwnd, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    IAccessible* out = nullptr;
    if (answer > 0) ObjectFromLresult(answer, IID_IAccessible, 0, reinterpret_cast<void**>(&out));
    return out;
  }
  // Drops the HRESULT, so a failed call and an empty name both read as "". Tests that need to tell
  // them apart call get_accName themselves.
  static std::string name(IAccessible* a, long id) {
    BSTR text = nullptr;
    a->get_accName(child(id), &text);
    return take(text);
  }
  // Serves the role and state getters, which share one signature, through a pointer to member. It
  // gives -1 when the answer holds no VT_I4, which matches none of the expected values.
  static long number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*),
                     IAccessible* a, long id) {
    VARIANT v;
    VariantInit(&v);
    (a->*get)(child(id), &v);
    return v.vt == VT_I4 ? v.lVal : -1;
  }
  static long role(IAccessible* a, long id) { return number(&IAccessible::get_accRole, a, id); }
  static long state(IAccessible* a, long id) { return number(&IAccessible::get_accState, a, id); }

  fakes::FakeServices fake;
  toolkit::Application app{fake.services};
  toolkit::Form form{app, "Form9"};
  // The controls get child numbers in the order they are declared: field 1, mode buttons 2 and 3,
  // bell 4, grid 5. The line between the bell and the grid takes no number, so moving a
  // declaration changes the ids used throughout the tests.
  toolkit::Edit edit{form, "Edit1", {5, 6, 30, 12}, "こんにちは"};
  toolkit::SpeedButton first{form, "SpeedButton1", {40, 6, 18, 18}, 1};
  toolkit::SpeedButton second{form, "SpeedButton5", {60, 6, 18, 18}, 1};
  // Alone in group 2 and able to go up again, it reads as a check button, while the two sharing
  // group 1 read as radio buttons.
  toolkit::SpeedButton bell{form, "SpeedButton2", {80, 6, 18, 18}, 2, true};
  toolkit::Shape line{form, "Shape1", {0, 28, 100, 1}};
  toolkit::StringGrid grid{form, "Grid1", {5, 30, 90, 28}, 2, 3};
  Win32Desktop desktop{nullptr};
  FontCache fonts;
  // Optional so that a test can destroy the window while the form and the object live on.
  std::optional<FormWindow> window;
  IAccessible* object = nullptr;
};

// Reads the tree as the fixture leaves it: the first mode button is down, so only child 2 is
// checked.
TEST_F(AccessibleObject, TheChildrenReadAsTheModelDescribesThem) {
  ASSERT_NE(object, nullptr);
  long count = 0;
  ASSERT_EQ(object->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 5);  // the line is no child
  const struct {
    long id;
    long role;
    const char* name;
    long state;
  } rows[] = {
      {CHILDID_SELF, ROLE_SYSTEM_CLIENT, "時計", STATE_SYSTEM_FOCUSABLE},
      {1, ROLE_SYSTEM_TEXT, "メッセージ", STATE_SYSTEM_FOCUSABLE},
      {2, ROLE_SYSTEM_RADIOBUTTON, "挨拶モード", STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSABLE},
      {3, ROLE_SYSTEM_RADIOBUTTON, "日付時刻モード", STATE_SYSTEM_FOCUSABLE},
      {4, ROLE_SYSTEM_CHECKBUTTON, "アラーム", STATE_SYSTEM_FOCUSABLE},
      // No name of its own: it says nothing, not its layout name.
      {5, ROLE_SYSTEM_TABLE, "", STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_READONLY},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(role(object, row.id), row.role);
    EXPECT_EQ(name(object, row.id), row.name);
    // Focus follows the window's activation, which a test cannot hold.
    EXPECT_EQ(state(object, row.id) & ~STATE_SYSTEM_FOCUSED, row.state);
  }
  // One pointer serves all the getters below; take() frees each string before the next call
  // overwrites it.
  BSTR text = nullptr;
  ASSERT_EQ(object->get_accValue(child(1), &text), S_OK);
  EXPECT_EQ(take(text), "こんにちは");
  // No description: the layout name stays in the code.
  EXPECT_EQ(object->get_accDescription(child(3), &text), S_FALSE);
  // Even with S_FALSE the getter has to set the pointer to null: it still holds the address freed
  // above, and take() would free it a second time.
  EXPECT_EQ(take(text), "");
  ASSERT_EQ(object->get_accDefaultAction(child(4), &text), S_OK);
  // The bell is up, so its action is named for what a click would do.
  EXPECT_EQ(take(text), "check");
  // 6 is the first number past the five children.
  EXPECT_EQ(object->get_accName(child(6), &text), E_INVALIDARG);
}

TEST_F(AccessibleObject, TheDefaultActionClicksAndTheStatesFollow) {
  ASSERT_NE(object, nullptr);
  // Child 3 is the second mode button. The action has to reach the model, not only the object's
  // answer, hence the check on the button itself.
  EXPECT_EQ(object->accDoDefaultAction(child(3)), S_OK);
  EXPECT_TRUE(second.down());
  // The state bits of a mode button besides the focus's.
  const auto mode = [this](long id) {
    return state(object, id) & ~(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED);
  };
  // Only one button of a group is down at a time, so pressing the second has cleared the first's
  // checked bit.
  EXPECT_EQ(mode(2), 0);
  EXPECT_EQ(mode(3), STATE_SYSTEM_CHECKED);
  // The grid and the window itself have nothing to do.
  EXPECT_EQ(object->accDoDefaultAction(child(5)), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(object->accDoDefaultAction(child(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
  // Disabling takes the action away but not the state: the button stays checked and gains the
  // unavailable bit.
  second.set_enabled(false);
  EXPECT_EQ(object->accDoDefaultAction(child(3)), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(mode(3), STATE_SYSTEM_CHECKED | STATE_SYSTEM_UNAVAILABLE);
}

// What a reader listening to this process heard: "event child" a line.
std::vector<std::string> heard;
// The hook passes no user data, so the callback writes to a variable at namespace scope. The
// hooked range also covers events such as focus and location changes; those get no name here and
// are dropped, as is whatever does not concern the client object.
void CALLBACK hear(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG id, DWORD, DWORD) {
  if (object != OBJID_CLIENT) return;
  const char* name = event == EVENT_OBJECT_STATECHANGE   ? "state"
                     : event == EVENT_OBJECT_VALUECHANGE ? "value"
                     : event == EVENT_OBJECT_NAMECHANGE  ? "name"
                     : event == EVENT_OBJECT_HIDE        ? "hide"
                                                         : nullptr;
  if (name) heard.push_back(std::string(name) + " " + std::to_string(id));
}

TEST_F(AccessibleObject, TheModelsChangesAreToldAsWinEvents) {
  // Limited to this process. Out of context means that events are queued and reach hear() only
  // when this thread handles its messages.
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_HIDE, EVENT_OBJECT_VALUECHANGE, nullptr, hear,
                                       GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  // Runs the queue until it is empty, which delivers the waiting events to hear().
  const auto drain = [] {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  };
  drain();
  const struct {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> events;
  } cases[] = {
      // Both buttons of the group change; the one going up first.
      {"a mode button goes down", [&] { second.click(); }, {"state 2", "state 3"}},
      {"the bell goes down", [&] { bell.click(); }, {"state 4"}},
      {"the field's text", [&] { edit.set_text("こんばんは"); }, {"value 1"}},
      {"a new name",
       [&] {
         // Both changes are made in one step. The state is told before the name although the name
         // is set first, so the events do not follow the order of the assignments.
         bell.accessible_name = "ベル";
         bell.set_enabled(false);
       },
       {"state 4", "name 4"}},
      {"the grid hides", [&] { grid.set_visible(false); }, {"hide 5", "state 5"}},
      {"nothing a reader reads", [&] { form.set_color(toolkit::rgb_value(1, 2, 3)); }, {}},
  };
  // The cases run on one form and build on each other, so their order counts: the first click
  // finds the first mode button still down.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared just before the change, so events from the earlier case or the setup are not
    // counted.
    heard.clear();
    c.change();
    drain();
    // Compares order and number as well: an extra or repeated event fails the case, and the colour
    // change must give none.
    EXPECT_EQ(heard, c.events);
  }
  UnhookWinEvent(hook);
}

TEST_F(AccessibleObject, PlacesAndHitsAreOnTheScreenAtTheWindowsScale) {
  ASSERT_NE(object, nullptr);
  // The first round takes the window at scale 1, the second after a move to twice the resolution.
  for (const int n : {1, 2}) {
    SCOPED_TRACE(n);
    if (n == 2) {
      // 192 is twice the standard 96 dots per inch, and the suggested box of 200 x 120 is twice
      // the form's 100 x 60. The message is sent, not posted, so it has been handled before the
      // places are read.
      RECT suggested{300, 200, 500, 320};
      SendMessageW(window->hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                   reinterpret_cast<LPARAM>(&suggested));
    }
    // Asked anew in each round, since the DPI change may move the window.
    POINT origin{0, 0};
    ClientToScreen(window->hwnd(), &origin);
    long x, y, w, h;
    ASSERT_EQ(object->accLocation(&x, &y, &w, &h, child(3)), S_OK);
    // The second mode button lies at 60,6 and measures 18 x 18; at scale 2 that is 120,12 and 36 x
    // 36 from the client's corner.
    EXPECT_EQ(x, origin.x + 60 * n);
    EXPECT_EQ(y, origin.y + 6 * n);
    EXPECT_EQ(w, 18 * n);
    EXPECT_EQ(h, 18 * n);
    VARIANT hit;
    // Aims at the button's last device row: at scale 1 that is 23, at scale 2 it is 46 + 1 = 47,
    // just inside its end at 48. A hit test that rounds wrongly when scaling back would miss it.
    ASSERT_EQ(object->accHitTest(origin.x + 61 * n, origin.y + 23 * n + n - 1, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, 3);
    // On the line, which is no child: the window itself.
    ASSERT_EQ(object->accHitTest(origin.x + 50 * n, origin.y + 28 * n, &hit), S_OK);
    EXPECT_EQ(hit.lVal, CHILDID_SELF);
    // One pixel left of the client area nothing is hit, and the answer is S_FALSE, not the window
    // itself.
    EXPECT_EQ(object->accHitTest(origin.x - 1, origin.y, &hit), S_FALSE);
  }
}

TEST_F(AccessibleObject, TheGridIsAnObjectOfCellsRowByRow) {
  ASSERT_NE(object, nullptr);
  IDispatch* dispatch = nullptr;
  // Unlike the other children, the grid is asked for as an object of its own, with its own child
  // numbers.
  ASSERT_EQ(object->get_accChild(child(5), &dispatch), S_OK);
  IAccessible* table = nullptr;
  // The query adds a reference of its own, so the first pointer can be released at once; table is
  // released at the end.
  dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&table));
  dispatch->Release();
  ASSERT_NE(table, nullptr);
  long count = 0;
  table->get_accChildCount(&count);
  EXPECT_EQ(count, 6);
  // Cells of the top row read as column headers, those below as plain cells.
  EXPECT_EQ(role(table, 1), ROLE_SYSTEM_COLUMNHEADER);
  EXPECT_EQ(name(table, 1), "日付");
  EXPECT_EQ(role(table, 6), ROLE_SYSTEM_CELL);
  // Numbers run along each row from 1: column 1, row 2 in a grid two columns wide is 2 * 2 + 1 + 1
  // = 6, the last cell.
  EXPECT_EQ(name(table, 6), "誕生日");
  IDispatch* parent = nullptr;
  ASSERT_EQ(table->get_accParent(&parent), S_OK);
  // The way up has to lead back to the very object the grid came from. get_accParent hands out a
  // reference, released below.
  EXPECT_EQ(parent, static_cast<IDispatch*>(object));
  parent->Release();
  table->Release();
}

TEST_F(AccessibleObject, AReaderHoldingTheObjectPastItsWindowIsToldItIsGone) {
  ASSERT_NE(object, nullptr);
  IDispatch* dispatch = nullptr;
  // Fetched while the window lives, so that the grid's object is outlived by nothing but this
  // reference.
  ASSERT_EQ(object->get_accChild(child(5), &dispatch), S_OK);
  // Only the window goes; the references held here keep both objects in memory, and the form still
  // exists.
  window.reset();
  BSTR text = nullptr;
  // The calls must answer with an error instead of reaching for the window that is gone.
  EXPECT_EQ(object->get_accName(child(CHILDID_SELF), &text), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(object->accDoDefaultAction(child(3)), CO_E_OBJNOTCONNECTED);
  long count = 0;
  EXPECT_EQ(object->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  IAccessible* table = nullptr;
  // Asking for the interface still works, as it needs only the object; it is the questions about
  // content that are refused.
  dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&table));
  EXPECT_EQ(table->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  // Both references to the grid's object are given back here; the fixture releases the window's
  // object.
  table->Release();
  dispatch->Release();
}

}  // namespace
}  // namespace platform_win32
