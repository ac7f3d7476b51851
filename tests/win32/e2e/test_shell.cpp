// A notification area that starts late, for the Windows end-to-end scripts: Wine's own shell is
// there from the session's start and never announces itself, so this one plays a shell that
// starts (or restarts) while programs run.
//
// Usage: test_shell <left> <top> [starting]
// Shows a 120 x 24 window "Test Tray" there, announces itself with the "TaskbarCreated"
// broadcast as a starting shell does, then keeps the icons that Shell_NotifyIcon sends it:
// drawn 24 pixels apart from the left, each mouse button message on one posted to its owner.
// "starting" plays a shell still on its way up: no broadcast, every request refused.
// Each request is logged on standard output: "add|modify|delete <id> <result> <tip>".
// Wine's shell32 hands the requests over in its own record (below); this shell is for Wine only.
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The record Wine's Shell_NotifyIcon sends with WM_COPYDATA, followed by the icon's mask bits and
// colour bits.
struct WineNotifyData {
  LONG hwnd;
  UINT id;
  UINT flags;
  UINT callback_message;
  WCHAR tip[128];
  DWORD state;
  DWORD state_mask;
  WCHAR info[256];
  UINT timeout_or_version;
  WCHAR info_title[64];
  DWORD info_flags;
  GUID guid;
  UINT width;
  UINT height;
  UINT planes;
  UINT bpp;
};
static_assert(sizeof(WineNotifyData) == 960, "Wine's notify record");

struct Icon {
  HWND owner;
  UINT id;
  UINT callback_message = 0;
  HICON image = nullptr;
  std::wstring tip;
};

constexpr int kSlot = 24;
constexpr int kIconSize = 16;
std::vector<Icon> icons;
bool starting = false;

void log(const char* what, UINT id, BOOL result, const std::wstring& tip) {
  char text[256] = {};
  WideCharToMultiByte(CP_UTF8, 0, tip.c_str(), -1, text, sizeof text - 1, nullptr, nullptr);
  std::printf("%s %u %d %s\n", what, id, result ? 1 : 0, text);
  std::fflush(stdout);
}

Icon* find(HWND owner, UINT id) {
  for (Icon& icon : icons)
    if (icon.owner == owner && icon.id == id) return &icon;
  return nullptr;
}

HICON icon_of(const WineNotifyData& data, const COPYDATASTRUCT& cds) {
  if (!(data.flags & NIF_ICON) || cds.cbData <= sizeof data) return nullptr;
  const LONG mask_bytes = (data.width * data.height + 15) / 16 * 2;
  const LONG colour_bytes = (data.planes * data.width * data.height * data.bpp + 15) / 16 * 2;
  if (cds.cbData < sizeof data + mask_bytes + colour_bytes) return nullptr;
  const auto* bits = static_cast<const BYTE*>(cds.lpData) + sizeof data;
  return CreateIcon(nullptr, static_cast<int>(data.width), static_cast<int>(data.height),
                    static_cast<BYTE>(data.planes), static_cast<BYTE>(data.bpp), bits,
                    bits + mask_bytes);
}

// Applies one request as a shell does: an add of an icon it has, or a change of one it has not,
// is refused.
BOOL notify(HWND tray, const COPYDATASTRUCT& cds) {
  if (cds.cbData < sizeof(WineNotifyData)) return FALSE;
  WineNotifyData data;
  std::memcpy(&data, cds.lpData, sizeof data);
  HWND owner = reinterpret_cast<HWND>(static_cast<LONG_PTR>(data.hwnd));
  Icon* icon = find(owner, data.id);
  BOOL result = FALSE;
  const char* what = "other";
  switch (starting ? ~0ul : cds.dwData) {
    case NIM_ADD:
      what = "add";
      if (!icon) {
        icons.push_back(Icon{owner, data.id, 0, nullptr, {}});
        icon = &icons.back();
        result = TRUE;
      }
      break;
    case NIM_MODIFY:
      what = "modify";
      result = icon != nullptr;
      break;
    case NIM_DELETE:
      what = "delete";
      if (icon) {
        if (icon->image) DestroyIcon(icon->image);
        icons.erase(icons.begin() + (icon - icons.data()));
        icon = nullptr;
        result = TRUE;
      }
      break;
    default:
      what = cds.dwData == NIM_ADD      ? "add"
             : cds.dwData == NIM_MODIFY ? "modify"
             : cds.dwData == NIM_DELETE ? "delete"
                                        : "other";
      break;
  }
  if (result && icon && cds.dwData != NIM_DELETE) {
    if (HICON image = icon_of(data, cds)) {
      if (icon->image) DestroyIcon(icon->image);
      icon->image = image;
    }
    if (data.flags & NIF_MESSAGE) icon->callback_message = data.callback_message;
    if (data.flags & NIF_TIP) icon->tip = data.tip;
  }
  log(what, data.id, result, icon ? icon->tip : std::wstring(data.tip));
  InvalidateRect(tray, nullptr, TRUE);
  return result;
}

void paint(HWND tray) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(tray, &ps);
  RECT client;
  GetClientRect(tray, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  for (std::size_t i = 0; i < icons.size(); ++i)
    if (icons[i].image)
      DrawIconEx(dc, static_cast<int>(i) * kSlot + (kSlot - kIconSize) / 2, (kSlot - kIconSize) / 2,
                 icons[i].image, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
  EndPaint(tray, &ps);
}

LRESULT CALLBACK tray_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COPYDATA:
      return notify(hwnd, *reinterpret_cast<const COPYDATASTRUCT*>(lparam));
    case WM_PAINT:
      paint(hwnd);
      return 0;
    case WM_MOUSEACTIVATE:
      // A click must not raise the tray: Wine hands the raise to the X server only when this
      // shell next waits for input, which can be after the owner has opened its menu at the
      // pointer, and the tray then covers the menu's lower rows on the screen.
      return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
      const int slot = static_cast<short>(LOWORD(lparam)) / kSlot;
      if (slot >= 0 && slot < static_cast<int>(icons.size()) && icons[slot].callback_message)
        PostMessageW(icons[slot].owner, icons[slot].callback_message, icons[slot].id, message);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "starting") != 0)) {
    std::fprintf(stderr, "usage: %s <left> <top> [starting]\n", argv[0]);
    return 2;
  }
  starting = argc == 4;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = tray_proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The class name Shell_NotifyIcon looks for.
  wc.lpszClassName = L"Shell_TrayWnd";
  if (!RegisterClassExW(&wc)) return 1;
  HWND tray = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, wc.lpszClassName, L"Test Tray",
                              WS_POPUP, std::atoi(argv[1]), std::atoi(argv[2]), 120, kSlot, nullptr,
                              nullptr, wc.hInstance, nullptr);
  if (!tray) return 1;
  ShowWindow(tray, SW_SHOWNOACTIVATE);
  UpdateWindow(tray);
  std::printf("ready\n");
  std::fflush(stdout);
  // What a shell that is up tells every top-level window.
  if (!starting)
    SendNotifyMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
