// A screen reader's view of the program, for the Windows end-to-end scripts: reads a window's
// MSAA tree, presses a control through accDoDefaultAction and listens for WinEvents.
//
// Usage:
//   msaa_client tree <title>    prints a line per object of that window's client object:
//                               "id|role|name|states|value|action|x,y,w,h|description" (role
//                               as MSAA's number, states as words, place on the window's
//                               client area); the window itself first, a grid's cells after
//                               the grid
//   msaa_client focus <title>   prints the id of the object that has the focus
//   msaa_client hit <title> <x> <y>  prints the id of the object at x,y of the client
//   msaa_client do <title> <id> [event:id ...]  listens for WinEvents of the window's
//                               program, runs the object's default action, and waits (20 s at
//                               most) until each event named (focus, statechange, namechange,
//                               valuechange, show, hide) came from the object of that id (a
//                               window's by its title, "#23" any object of that role);
//                               prints every event heard as "event id states"
// An object's id is its name, as a reader hears it; a cell's (which may have none) is its
// table's name and its child number, "自分の記念日の一覧/3". Exit status 1 when the window,
// the object or an event is missing, 2 on bad arguments, 3 when a call failed.
#include <oleacc.h>
#include <shellapi.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "utf8_text.h"

namespace {

using test_tools::utf8_of;
using test_tools::wide_of;

VARIANT child_id(long id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

// A text property (DISPID_ACC_NAME, ...), or "" for none. Read through
// IDispatch: across processes Wine's IAccessible proxy returns S_OK with a null
// BSTR from get_accName and the other text getters, while a BSTR inside
// Invoke's VARIANT arrives whole.
std::string text_of(IAccessible* object, long id, DISPID property) {
  VARIANT arg = child_id(id), result;
  VariantInit(&result);
  DISPPARAMS params{&arg, nullptr, 1, 0};
  const HRESULT hr = object->Invoke(property, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                                    &params, &result, nullptr, nullptr);
  std::string out;
  if (hr == S_OK && result.vt == VT_BSTR && result.bstrVal)
    out = utf8_of(std::wstring(result.bstrVal, SysStringLen(result.bstrVal)));
  VariantClear(&result);
  return out;
}

// An object or one of its simple children.
struct Element {
  IAccessible* object = nullptr;
  long id = CHILDID_SELF;
};

long role_of(const Element& e) {
  VARIANT role;
  VariantInit(&role);
  e.object->get_accRole(child_id(e.id), &role);
  return role.vt == VT_I4 ? role.lVal : -1;
}

std::string id_of(const Element& e) {
  const long role = role_of(e);
  if (e.id != CHILDID_SELF && (role == ROLE_SYSTEM_CELL || role == ROLE_SYSTEM_COLUMNHEADER))
    return text_of(e.object, CHILDID_SELF, DISPID_ACC_NAME) + "/" + std::to_string(e.id);
  return text_of(e.object, e.id, DISPID_ACC_NAME);
}

std::string states_of(long state) {
  static const std::pair<long, const char*> names[] = {
      {STATE_SYSTEM_CHECKED, "checked"},         {STATE_SYSTEM_PRESSED, "pressed"},
      {STATE_SYSTEM_FOCUSED, "focused"},         {STATE_SYSTEM_FOCUSABLE, "focusable"},
      {STATE_SYSTEM_UNAVAILABLE, "unavailable"}, {STATE_SYSTEM_READONLY, "readonly"},
      {STATE_SYSTEM_INVISIBLE, "invisible"},     {STATE_SYSTEM_SELECTED, "selected"},
  };
  std::string out;
  for (const auto& [bit, name] : names)
    if (state & bit) {
      if (!out.empty()) out += ',';
      out += name;
    }
  return out.empty() ? "-" : out;
}

long state_of(const Element& e) {
  VARIANT v;
  VariantInit(&v);
  e.object->get_accState(child_id(e.id), &v);
  return v.vt == VT_I4 ? v.lVal : 0;
}

std::string line_of(const Element& e, HWND window) {
  const VARIANT self = child_id(e.id);
  long x = 0, y = 0, w = 0, h = 0;
  e.object->accLocation(&x, &y, &w, &h, self);
  POINT at{x, y};
  ScreenToClient(window, &at);
  const std::string n = text_of(e.object, e.id, DISPID_ACC_NAME);
  const std::string v = text_of(e.object, e.id, DISPID_ACC_VALUE);
  const std::string a = text_of(e.object, e.id, DISPID_ACC_DEFAULTACTION);
  const std::string d = text_of(e.object, e.id, DISPID_ACC_DESCRIPTION);
  return id_of(e) + "|" + std::to_string(role_of(e)) + "|" + n + "|" + states_of(state_of(e)) +
         "|" + v + "|" + a + "|" + std::to_string(at.x) + "," + std::to_string(at.y) + "," +
         std::to_string(w) + "," + std::to_string(h) + "|" + d;
}

// The children of an object, a full child as its own object (released by the caller).
std::vector<Element> children_of(IAccessible* object) {
  long count = 0;
  object->get_accChildCount(&count);
  std::vector<VARIANT> list(static_cast<std::size_t>(count));
  long got = 0;
  std::vector<Element> out;
  if (count == 0 || FAILED(AccessibleChildren(object, 0, count, list.data(), &got))) return out;
  for (long i = 0; i < got; ++i) {
    VARIANT& v = list[static_cast<std::size_t>(i)];
    if (v.vt == VT_DISPATCH && v.pdispVal) {
      IAccessible* child = nullptr;
      v.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&child));
      v.pdispVal->Release();
      if (child) out.push_back({child, CHILDID_SELF});
    } else if (v.vt == VT_I4) {
      object->AddRef();
      out.push_back({object, v.lVal});
    }
  }
  return out;
}

// Every object under the client, depth first, the client first; each holds a reference.
void walk(const Element& e, std::vector<Element>& out) {
  e.object->AddRef();
  out.push_back(e);
  if (e.id != CHILDID_SELF) return;
  for (const Element& child : children_of(e.object)) {
    walk(child, out);
    child.object->Release();
  }
}

HWND window_titled(const char* title) {
  return FindWindowW(nullptr, wide_of(title).c_str());
}

IAccessible* client_of(HWND window) {
  IAccessible* object = nullptr;
  AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                             reinterpret_cast<void**>(&object));
  return object;
}

const char* event_name(DWORD event) {
  switch (event) {
    case EVENT_OBJECT_FOCUS:
      return "focus";
    case EVENT_OBJECT_STATECHANGE:
      return "statechange";
    case EVENT_OBJECT_NAMECHANGE:
      return "namechange";
    case EVENT_OBJECT_VALUECHANGE:
      return "valuechange";
    case EVENT_OBJECT_SHOW:
      return "show";
    case EVENT_OBJECT_HIDE:
      return "hide";
    default:
      return nullptr;
  }
}

std::set<std::string> waited_for;

void CALLBACK heard(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object_id, LONG child, DWORD,
                    DWORD) {
  const char* name = event_name(event);
  if (!name || !hwnd) return;
  std::string id, states = "-", role;
  if (object_id == OBJID_WINDOW) {
    wchar_t title[256] = L"";
    GetWindowTextW(hwnd, title, 256);
    id = utf8_of(title);
  } else if (object_id == OBJID_CLIENT) {
    IAccessible* object = nullptr;
    VARIANT v;
    VariantInit(&v);
    if (AccessibleObjectFromEvent(hwnd, object_id, child, &object, &v) != S_OK || !object) return;
    const Element e{object, v.vt == VT_I4 ? v.lVal : CHILDID_SELF};
    id = id_of(e);
    states = states_of(state_of(e));
    role = std::to_string(role_of(e));
    role.insert(role.begin(), '#');
    object->Release();
  } else {
    return;
  }
  std::printf("%s %s %s\n", name, id.c_str(), states.c_str());
  std::fflush(stdout);
  waited_for.erase(std::string(name) + ":" + id);
  if (!role.empty()) waited_for.erase(std::string(name) + ":" + role);
}

int run_action(HWND window, IAccessible* client, const std::string& id, int argc, char** argv) {
  for (int i = 0; i < argc; ++i) waited_for.insert(argv[i]);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_VALUECHANGE, nullptr, heard,
                                       process, 0, WINEVENT_OUTOFCONTEXT);
  if (!hook) return 3;
  std::vector<Element> all;
  walk({client, CHILDID_SELF}, all);
  HRESULT hr = E_INVALIDARG;
  for (const Element& e : all)
    if (id_of(e) == id) hr = e.object->accDoDefaultAction(child_id(e.id));
  for (const Element& e : all) e.object->Release();
  if (hr != S_OK) {
    std::fprintf(stderr, "accDoDefaultAction on %s: 0x%08lx\n", id.c_str(),
                 static_cast<unsigned long>(hr));
    UnhookWinEvent(hook);
    return hr == E_INVALIDARG ? 1 : 3;
  }
  // The events come as messages to this thread, in their own time.
  const ULONGLONG until = GetTickCount64() + 20000;
  while (!waited_for.empty() && GetTickCount64() < until) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  UnhookWinEvent(hook);
  for (const std::string& missing : waited_for)
    std::fprintf(stderr, "no event %s\n", missing.c_str());
  return waited_for.empty() ? 0 : 1;
}

int run(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string command = argv[1];
  HWND window = window_titled(argv[2]);
  if (!window) return 1;
  IAccessible* client = client_of(window);
  if (!client) return 3;
  int status = 0;
  if (command == "tree") {
    std::vector<Element> all;
    walk({client, CHILDID_SELF}, all);
    for (const Element& e : all) {
      std::printf("%s\n", line_of(e, window).c_str());
      e.object->Release();
    }
  } else if (command == "focus" || command == "hit") {
    VARIANT v;
    VariantInit(&v);
    HRESULT hr;
    if (command == "focus") {
      hr = client->get_accFocus(&v);
    } else if (argc == 5) {
      POINT at{std::atoi(argv[3]), std::atoi(argv[4])};
      ClientToScreen(window, &at);
      hr = client->accHitTest(at.x, at.y, &v);
    } else {
      hr = E_INVALIDARG, status = 2;
    }
    if (hr == S_OK && v.vt == VT_I4) {
      std::printf("%s\n", id_of({client, v.lVal}).c_str());
    } else if (hr == S_OK && v.vt == VT_DISPATCH && v.pdispVal) {
      IAccessible* object = nullptr;
      v.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&object));
      v.pdispVal->Release();
      if (object) {
        // A full child (the grid) may answer for its own focus or point.
        VARIANT inner;
        VariantInit(&inner);
        long id = CHILDID_SELF;
        if (command == "focus" && object->get_accFocus(&inner) == S_OK && inner.vt == VT_I4)
          id = inner.lVal;
        std::printf("%s\n", id_of({object, id}).c_str());
        object->Release();
      }
    } else if (status == 0) {
      status = 1;
    }
  } else if (command == "do" && argc >= 4) {
    status = run_action(window, client, argv[3], argc - 4, argv + 4);
  } else {
    status = 2;
  }
  client->Release();
  return status;
}

}  // namespace

int main() {
  // The ids are Japanese names: the arguments as UTF-8, not the ANSI code page's.
  int argc = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!wide) return 3;
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.push_back(utf8_of(wide[i]));
  LocalFree(wide);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const int status = run(argc, argv.data());
  CoUninitialize();
  return status;
}
