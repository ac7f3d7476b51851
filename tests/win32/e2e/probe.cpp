// Reads what the Windows end-to-end scripts check from inside the Wine session: a window's
// place and state, and the text a control shows, as a screen reader would read it.
//
// Usage:
//   probe window <title>      prints "left top width height client_left client_top topmost
//                             foreground" of the visible top-level window with that title
//   probe text <title> <x> <y>  prints the text of the control at x,y of that window's client
//                             area, in UTF-8
//   probe controls <title>    prints "class left top width height" of each visible child
//                             window of that window, its client area's pixels, one a line
//   probe zorder              prints "topmost title" of each visible top-level window, front
//                             to back
//   probe class <class>       prints the title of a top-level window of that class, shown or
//                             not
//   probe caret <title>       prints "caret focus_shown": 1 when the thread of that window has
//                             a caret (blinking or not), and 1 when its focus window is shown
//   probe workarea            prints "left top width height" of the work area twice: as
//                             SPI_GETWORKAREA gives it, and as the primary monitor's rcWork
//   probe desktop             asks for the desktop window, which starts Wine's shell (with its
//                             notification area) in a session that has none yet
// Exit status 1 when there is no such window or control, 2 on bad arguments.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring wide_of(const char* text) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring out(n > 0 ? n - 1 : 0, L'\0');
  if (n > 1) MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), n);
  return out;
}

std::string utf8_of(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

void print_utf8(const std::wstring& text) {
  const std::string out = utf8_of(text);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fputc('\n', stdout);
}

struct Search {
  std::wstring title;
  HWND found = nullptr;
};

BOOL CALLBACK match_title(HWND hwnd, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  if (!IsWindowVisible(hwnd)) return TRUE;
  wchar_t text[256] = {};
  GetWindowTextW(hwnd, text, 256);
  if (search->title != text) return TRUE;
  search->found = hwnd;
  return FALSE;
}

// Hidden windows of the same title (the program's own application window) do not count.
HWND visible_window(const char* title) {
  Search search{wide_of(title)};
  EnumWindows(match_title, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

int window_state(const char* title) {
  HWND hwnd = visible_window(title);
  if (!hwnd) return 1;
  RECT r;
  GetWindowRect(hwnd, &r);
  POINT client{0, 0};
  ClientToScreen(hwnd, &client);
  const bool topmost = (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  std::printf("%ld %ld %ld %ld %ld %ld %d %d\n", r.left, r.top, r.right - r.left, r.bottom - r.top,
              client.x, client.y, topmost ? 1 : 0, GetForegroundWindow() == hwnd ? 1 : 0);
  return 0;
}

int control_text(const char* title, int x, int y) {
  HWND hwnd = visible_window(title);
  if (!hwnd) return 1;
  HWND control = ChildWindowFromPointEx(hwnd, {x, y}, CWP_SKIPINVISIBLE);
  if (!control || control == hwnd) return 1;
  // WM_GETTEXT crosses the process boundary; GetWindowText would not for a control.
  // One read, never WM_GETTEXTLENGTH first: the text may change in between, and
  // a longer one would come back cut to the old length. A text that fills the
  // buffer may have been cut, so it is read again into a larger one.
  std::wstring text;
  LRESULT got = 0;
  for (std::size_t size = 256;; size *= 2) {
    text.assign(size, L'\0');
    got = SendMessageW(control, WM_GETTEXT, size, reinterpret_cast<LPARAM>(text.data()));
    if (got < 0 || static_cast<std::size_t>(got) + 1 < size) break;
  }
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  print_utf8(text);
  return 0;
}

BOOL CALLBACK print_control(HWND control, LPARAM data) {
  if (!IsWindowVisible(control)) return TRUE;
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, reinterpret_cast<HWND>(data), reinterpret_cast<POINT*>(&r), 2);
  wchar_t name[64] = {};
  GetClassNameW(control, name, 64);
  std::printf("%s %ld %ld %ld %ld\n", utf8_of(name).c_str(), r.left, r.top, r.right - r.left,
              r.bottom - r.top);
  return TRUE;
}

int controls(const char* title) {
  HWND hwnd = visible_window(title);
  if (!hwnd) return 1;
  EnumChildWindows(hwnd, print_control, reinterpret_cast<LPARAM>(hwnd));
  return 0;
}

int work_area() {
  RECT spi{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &spi, 0)) return 1;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) return 1;
  for (const RECT& r : {spi, info.rcWork})
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  return 0;
}

int caret_state(const char* title) {
  HWND hwnd = visible_window(title);
  if (!hwnd) return 1;
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info)) return 1;
  std::printf("%d %d\n", info.hwndCaret ? 1 : 0,
              info.hwndFocus && IsWindowVisible(info.hwndFocus) ? 1 : 0);
  return 0;
}

BOOL CALLBACK print_window(HWND hwnd, LPARAM) {
  if (!IsWindowVisible(hwnd)) return TRUE;
  wchar_t text[256] = {};
  GetWindowTextW(hwnd, text, 256);
  std::printf("%d ", (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0);
  print_utf8(text);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "window" && argc == 3) return window_state(argv[2]);
  if (command == "text" && argc == 5)
    return control_text(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  if (command == "caret" && argc == 3) return caret_state(argv[2]);
  if (command == "controls" && argc == 3) return controls(argv[2]);
  if (command == "zorder") return EnumWindows(print_window, 0) ? 0 : 1;
  if (command == "workarea") return work_area();
  if (command == "desktop") return GetDesktopWindow() ? 0 : 1;
  if (command == "class" && argc == 3) {
    HWND hwnd = FindWindowW(wide_of(argv[2]).c_str(), nullptr);
    if (!hwnd) return 1;
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    print_utf8(text);
    return 0;
  }
  std::fprintf(
      stderr,
      "usage: %s window <title> | text <title> <x> <y> | controls <title> | caret <title> | zorder "
      "| class <class> | workarea | desktop\n",
      argv[0]);
  return 2;
}
