// Program entry on Windows: the hidden application window, services, the model, the message loop.
#include <windows.h>
// commctrl.h uses windows.h types without including it; the comment keeps
// clang-format from sorting it first.
#include <commctrl.h>
#include <objbase.h>

#include <map>

#include "app/frontend_contract.h"
#include "platform/win32/dpi.h"
#include "platform/win32/form_window.h"
#include "platform/win32/frontend.h"
#include "platform/win32/message_count.h"
#include "platform/win32/notify_shell.h"
#include "platform/win32/registry_settings_store.h"
#include "platform/win32/win32_services.h"
#include "toolkit/application.h"

namespace {

using namespace platform_win32;

// What the hidden application window hands on: timer ticks, tray callbacks,
// the end of the session.
struct AppWindowTargets {
  Win32TimerHost* timers = nullptr;
  Win32NotifyShell* shell = nullptr;
  std::function<void()> session_end;
};

LRESULT CALLBACK app_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* targets = reinterpret_cast<AppWindowTargets*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (targets) {
    if (message == WM_TIMER && targets->timers) {
      targets->timers->fire(wparam);
      return 0;
    }
    if (targets->shell && targets->shell->handle(message, wparam, lparam)) return 0;
    if (message == WM_ENDSESSION && wparam && targets->session_end) {
      targets->session_end();
      return 0;
    }
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

HWND make_app_window(HINSTANCE instance) {
  // An ANSI window: its other messages go to DefWindowProcA.
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = app_window_proc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, "MAINICON");
  wc.lpszClassName = "TindleWickApp";
  RegisterClassExA(&wc);
  // A hidden top-level window, not a message-only one: only top-level windows
  // hear the shell's "TaskbarCreated" broadcast.
  return CreateWindowExA(WS_EX_TOOLWINDOW, wc.lpszClassName, "TindleWick", WS_POPUP, 0, 0, 0, 0,
                         nullptr, nullptr, instance, nullptr);
}

// COM for the window's accessible objects, which screen readers reach across
// processes; it ends after every window and object of the program.
struct ComApartment {
  ComApartment() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComApartment() { CoUninitialize(); }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  ComApartment com;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  FormWindow::register_class(instance);
  HWND app_window = make_app_window(instance);
  AppWindowTargets targets;
  SetWindowLongPtrW(app_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&targets));

  Win32Clock clock;
  Win32TimerHost timers(app_window);
  RegistrySettingsStore settings;
  Win32Sound sound;
  Win32Dialogs dialogs;
  Win32Desktop desktop(app_window);
  std::map<std::uint32_t, HICON> icons;
  toolkit::Application* application = nullptr;
  Win32NotifyShell shell(app_window, [&](std::uint32_t handle) -> HICON {
    if (auto it = icons.find(handle); it != icons.end()) return it->second;
    const toolkit::IconImage* image = application ? application->icons().find(handle) : nullptr;
    // The notification area draws its icons at the system DPI.
    const int scale = toolkit::scale_for_dpi(system_dpi());
    HICON icon = image ? make_icon(image->rgb, image->alpha, scale) : nullptr;
    if (!icon)
      return static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                           GetSystemMetrics(SM_CXSMICON),
                                           GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    icons[handle] = icon;
    return icon;
  });
  toolkit::Services services{clock, timers, settings, sound, dialogs, desktop, shell};
  toolkit::Application app(services);
  application = &app;
  targets.timers = &timers;
  targets.shell = &shell;

  int exit_code = 0;
  {
    // The model outlives the windows that show it.
    app::Program program(app);
    Frontend frontend(app, desktop, app_window);
    // At log-off or shutdown the main window's settings are saved too; nobody
    // would see a dialog then, so a failure is dropped.
    targets.session_end = [&program] { (void)program.save_for_session_end(); };
    // The registry keeps no notice of damaged settings: each value is read
    // on its own, so none is asked for.
    app::StartUpHooks hooks;
    hooks.bind_views = [&] {
      frontend.bind_forms();
      if (FormWindow* main_window = frontend.window_of(&program.main()))
        dialogs.owner = main_window->hwnd();
    };
    const bool started = app::start_up(program, nullptr, dialogs, hooks);
    if (started) {
      MessageCount count;
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        count.note(msg);
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      exit_code = static_cast<int>(msg.wParam);
    }
    if (exit_code == 0) exit_code = program.exit_status();
    targets.session_end = nullptr;
  }
  targets.timers = nullptr;
  targets.shell = nullptr;
  for (auto& [handle, icon] : icons) DestroyIcon(icon);
  DestroyWindow(app_window);
  return exit_code;
}
