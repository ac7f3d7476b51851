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
//   probe resources <class>   prints "gdi user gdi_table windows" of the process of the
//                             top-level window of that class: GetGuiResources' GDI and USER
//                             objects, the GDI objects in its handle table, its windows
//   probe endsession <class>  sends WM_ENDSESSION (the session ends) to the top-level window
//                             of that class and waits until it was handled
//   probe keywrite <key> deny|allow  takes from everyone the right to write values into that
//                             key under HKEY_CURRENT_USER, or gives it back
// Exit status 1 when there is no such window or control, 2 on bad arguments.
#include <windows.h>
// after windows.h
#include <sddl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "utf8_text.h"

namespace {

using test_tools::utf8_of;
using test_tools::wide_of;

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

HWND window_of_class(const char* name) {
  return FindWindowW(wide_of(name).c_str(), nullptr);
}

// GDI objects in use in a process's handle table, read from its memory: Wine's
// GetGuiResources is a stub that answers 0. The table is an array of 24-byte entries,
// pointed at from the process's PEB (GdiSharedHandleTable, 0x94 on 32-bit); an entry's
// type byte is 0 while it is free. -1 when the table cannot be read.
long gdi_table_count(HANDLE process) {
  using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  struct {
    LONG exit_status;
    void* peb;
    ULONG_PTR affinity;
    LONG priority;
    ULONG_PTR pid;
    ULONG_PTR parent;
  } basic{};
  if (!query || query(process, 0, &basic, sizeof basic, nullptr) != 0) return -1;
  std::uint32_t table = 0;
  if (!ReadProcessMemory(process, static_cast<char*>(basic.peb) + 0x94, &table, sizeof table,
                         nullptr) ||
      !table)
    return -1;
  constexpr std::size_t kEntries = 0x10000, kEntrySize = 24, kTypeAt = 14;
  std::string bytes(kEntries * kEntrySize, '\0');
  if (!ReadProcessMemory(process, reinterpret_cast<void*>(static_cast<ULONG_PTR>(table)),
                         bytes.data(), bytes.size(), nullptr))
    return -1;
  long used = 0;
  for (std::size_t i = 0; i < kEntries; ++i)
    if (bytes[i * kEntrySize + kTypeAt] != 0) ++used;
  return used;
}

struct WindowCount {
  DWORD pid;
  long count = 0;
};

BOOL CALLBACK count_child(HWND hwnd, LPARAM data) {
  auto* count = reinterpret_cast<WindowCount*>(data);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == count->pid) ++count->count;
  return TRUE;
}

BOOL CALLBACK count_top(HWND hwnd, LPARAM data) {
  count_child(hwnd, data);
  EnumChildWindows(hwnd, count_child, data);
  return TRUE;
}

// Prints "gdi user gdi_table windows": GetGuiResources' two counts, then what Wine can
// tell in their place: the GDI handle table's count and the process's windows.
int gui_resources(const char* name) {
  HWND hwnd = window_of_class(name);
  if (!hwnd) return 1;
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!process) return 1;
  WindowCount windows{pid};
  EnumWindows(count_top, reinterpret_cast<LPARAM>(&windows));
  std::printf("%lu %lu %ld %ld\n", GetGuiResources(process, GR_GDIOBJECTS),
              GetGuiResources(process, GR_USEROBJECTS), gdi_table_count(process), windows.count);
  CloseHandle(process);
  return 0;
}

int end_session(const char* name) {
  HWND hwnd = window_of_class(name);
  if (!hwnd) return 1;
  // The program may be inside a message box's loop; that loop handles sent messages too.
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(hwnd, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 20'000,
                             &result)
             ? 0
             : 1;
}

// A deny entry for setting values and making subkeys, before the entry that allows the rest.
int key_write(const char* key, const std::string& how) {
  if (how != "deny" && how != "allow") return 2;
  const wchar_t* text = how == "deny" ? L"D:(D;;0x6;;;WD)(A;;KA;;;WD)" : L"D:(A;;KA;;;WD)";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text, SDDL_REVISION_1, &descriptor,
                                                            nullptr))
    return 1;
  HKEY opened = nullptr;
  LONG result = RegOpenKeyExW(HKEY_CURRENT_USER, wide_of(key).c_str(), 0, WRITE_DAC, &opened);
  if (result == ERROR_SUCCESS) {
    result = RegSetKeySecurity(opened, DACL_SECURITY_INFORMATION, descriptor);
    RegCloseKey(opened);
  }
  LocalFree(descriptor);
  return result == ERROR_SUCCESS ? 0 : 1;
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
  if (command == "resources" && argc == 3) return gui_resources(argv[2]);
  if (command == "endsession" && argc == 3) return end_session(argv[2]);
  if (command == "keywrite" && argc == 4) return key_write(argv[2], argv[3]);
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
      "| class <class> | workarea | desktop | resources <class> | endsession <class> "
      "| keywrite <key> deny|allow\n",
      argv[0]);
  return 2;
}
