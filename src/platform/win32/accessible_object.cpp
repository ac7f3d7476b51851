// The MSAA objects of a form window (the client, its controls, the grid's cells) and its WinEvents.
#include "platform/win32/accessible_object.h"

#include <oleacc.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/form_window.h"
#include "platform/win32/text_convert.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/screen_scale.h"
#include "toolkit/string_grid.h"

namespace platform_win32 {

// The objects' way to their window; empty once the window is gone.
struct AccessibleLink {
  // Shared by the host and the objects it gives out. The host's constructor sets it and its
  // destructor clears it, so an object that a reader still holds sees null here instead of a
  // dangling window.
  FormWindow* window = nullptr;
};

using toolkit::AccessibleDescription;
using toolkit::AccessibleRole;

namespace {

// MSAA's numbers for the model's roles and states.
long msaa_role(AccessibleRole role) {
  // There is no default case, so a compiler that checks enum switches can report a role left out
  // here. A value outside the list falls through to the client role.
  switch (role) {
    case AccessibleRole::Window:
      return ROLE_SYSTEM_CLIENT;
    case AccessibleRole::Dialog:
      return ROLE_SYSTEM_DIALOG;
    case AccessibleRole::PushButton:
      return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::RadioButton:
      return ROLE_SYSTEM_RADIOBUTTON;
    case AccessibleRole::CheckBox:
      return ROLE_SYSTEM_CHECKBUTTON;
    case AccessibleRole::Graphic:
      return ROLE_SYSTEM_GRAPHIC;
    case AccessibleRole::StaticText:
      return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::Text:
      return ROLE_SYSTEM_TEXT;
    case AccessibleRole::Table:
      return ROLE_SYSTEM_TABLE;
    case AccessibleRole::ColumnHeader:
      return ROLE_SYSTEM_COLUMNHEADER;
    case AccessibleRole::Cell:
      return ROLE_SYSTEM_CELL;
    case AccessibleRole::MenuItem:
      return ROLE_SYSTEM_MENUITEM;
    case AccessibleRole::Status:
      return ROLE_SYSTEM_STATUSBAR;
  }
  return ROLE_SYSTEM_CLIENT;
}

long msaa_state(const toolkit::AccessibleState& s) {
  // MSAA states are bits of one number, so several can hold at once: focusable (0x100000) with
  // focused (0x4) gives 0x100004.
  long state = 0;
  if (s.checked) state |= STATE_SYSTEM_CHECKED;
  if (s.pressed) state |= STATE_SYSTEM_PRESSED;
  if (s.focusable) state |= STATE_SYSTEM_FOCUSABLE;
  if (s.focused) state |= STATE_SYSTEM_FOCUSED;
  if (s.unavailable) state |= STATE_SYSTEM_UNAVAILABLE;
  if (s.read_only) state |= STATE_SYSTEM_READONLY;
  if (s.invisible) state |= STATE_SYSTEM_INVISIBLE;
  if (s.selected) state |= STATE_SYSTEM_SELECTED;
  return state;
}

// The caller owns the returned string. The length is passed explicitly, so the copy does not stop
// at a null character inside the text; a failed allocation gives null.
BSTR bstr_of(const std::string& text) {
  const std::wstring wide = wide_of(text);
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

// Turns a text into MSAA's answer. Empty text gives S_FALSE and a null string, meaning there is no
// such property; with even_empty it gives S_OK and a zero-length string, meaning the property
// exists and is empty. The caller frees the string.
HRESULT text_answer(const std::string& text, BSTR* out, bool even_empty = false) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (text.empty() && !even_empty) return S_FALSE;
  *out = bstr_of(text);
  return *out ? S_OK : E_OUTOFMEMORY;
}

// The common part of the objects: COM, the checks and the answers by
// element number (0 the object itself, 1..count() its children). A child
// with an object of its own (the grid) is handed out as that object.
class ModelObject : public IAccessible {
 public:
  explicit ModelObject(std::shared_ptr<AccessibleLink> link) : link_(std::move(link)) {}
  virtual ~ModelObject() = default;
  ModelObject(const ModelObject&) = delete;
  ModelObject& operator=(const ModelObject&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
        IsEqualIID(riid, IID_IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because refs_ is gone once the object has deleted itself.
    const LONG n = InterlockedDecrement(&refs_);
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }

  // IDispatch: no type information; readers call IAccessible directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  // The properties a reader reads by number, for clients that go through
  // IDispatch (their texts then travel in a VARIANT).
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO*, UINT*) override {
    // Only property reads are served here; a method call or a property write is turned down before
    // the arguments are looked at.
    if (!(flags & DISPATCH_PROPERTYGET) || !params || !result) return DISP_E_MEMBERNOTFOUND;
    VARIANT child;
    VariantInit(&child);
    // With no argument the question is about the object itself. Otherwise the argument is
    // converted to VT_I4, the one type element() accepts, so a script's 16-bit 3 arrives as a
    // 32-bit 3.
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    if (params->cArgs > 0 && FAILED(VariantChangeType(&child, &params->rgvarg[0], 0, VT_I4)))
      return DISP_E_TYPEMISMATCH;
    VariantInit(result);
    // The four text properties share one signature, so the switch picks the method and a single
    // call below handles the string. Role and state write their own VARIANT and return straight
    // from the switch.
    HRESULT (STDMETHODCALLTYPE IAccessible::*text)(VARIANT, BSTR*) = nullptr;
    switch (member) {
      case DISPID_ACC_NAME:
        text = &IAccessible::get_accName;
        break;
      case DISPID_ACC_VALUE:
        text = &IAccessible::get_accValue;
        break;
      case DISPID_ACC_DESCRIPTION:
        text = &IAccessible::get_accDescription;
        break;
      case DISPID_ACC_DEFAULTACTION:
        text = &IAccessible::get_accDefaultAction;
        break;
      case DISPID_ACC_ROLE:
        return get_accRole(child, result);
      case DISPID_ACC_STATE:
        return get_accState(child, result);
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
    BSTR out = nullptr;
    const HRESULT hr = (this->*text)(child, &out);
    // A null string leaves the result VT_EMPTY beside the S_FALSE or error code. Otherwise the
    // VARIANT takes over the string, and whoever clears the VARIANT frees it.
    if (out) {
      result->vt = VT_BSTR;
      result->bstrVal = out;
    }
    return hr;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The connection is tested before parent_object(), because the form's version of it uses the
    // window without a test of its own.
    if (!window()) return CO_E_OBJNOTCONNECTED;
    *out = parent_object();
    return *out ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* out) override {
    if (!out) return E_POINTER;
    *out = 0;
    if (!window()) return CO_E_OBJNOTCONNECTED;
    *out = count();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    long id;
    if (HRESULT hr = element(child, id); hr != S_OK) return hr;
    // An object asked for its own element hands itself out through QueryInterface, which adds the
    // reference the caller will release.
    if (id == CHILDID_SELF) return QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
    *out = element_object(id);
    return *out ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
    long id;
    // Passing out to element() clears it before the checks can fail, so a refused call leaves no
    // stale pointer with the caller. A null out is tolerated there and refused by text_answer().
    if (HRESULT hr = element(child, id, out); hr != S_OK) return hr;
    return text_answer(describe_element(id).name, out);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
    long id;
    if (HRESULT hr = element(child, id, out); hr != S_OK) return hr;
    // Role and value are taken from one description, so the test for an empty value and the value
    // itself belong to the same moment.
    const AccessibleDescription d = describe_element(id);
    // A field and a cell have a value even when empty.
    const bool has_value = d.role == AccessibleRole::Text || d.role == AccessibleRole::Cell;
    return text_answer(d.value, out, has_value);
  }
  // None: the layout's names are for the code, never for the user.
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    long id;
    if (HRESULT hr = element(child, id, out); hr != S_OK) return hr;
    return text_answer({}, out);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
    return number_answer(child, out,
                         [](const AccessibleDescription& d) { return msaa_role(d.role); });
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
    return number_answer(child, out,
                         [](const AccessibleDescription& d) { return msaa_state(d.state); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
    return no_text(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return window() ? S_FALSE : CO_E_OBJNOTCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
    return no_text(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
    if (!out) return E_POINTER;
    VariantInit(out);
    if (!window()) return CO_E_OBJNOTCONNECTED;
    const long id = focused_element();
    // The out VARIANT stays empty here, which together with S_FALSE says that nothing in this
    // object has the focus.
    if (id < 0) return S_FALSE;
    return element_variant(id, out);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
    if (!out) return E_POINTER;
    VariantInit(out);
    return window() ? S_FALSE : CO_E_OBJNOTCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
    long id;
    if (HRESULT hr = element(child, id, out); hr != S_OK) return hr;
    return text_answer(describe_element(id).default_action, out);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT child) override {
    long id;
    // The child number is still checked, so a lost window or a bad number is reported as such
    // before selection is refused.
    if (HRESULT hr = element(child, id); hr != S_OK) return hr;
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h,
                                        VARIANT child) override {
    if (!x || !y || !w || !h) return E_POINTER;
    *x = *y = *w = *h = 0;
    long id;
    if (HRESULT hr = element(child, id); hr != S_OK) return hr;
    // The box is first scaled from layout units to client pixels, then only its corner is moved to
    // the screen; width and height need no shift. With the client area at (300, 200) on the
    // screen, a scaled box at (10, 20) is reported at (310, 220).
    const toolkit::Rect box = toolkit::scaled(element_box(id), window()->scale());
    POINT origin{box.left, box.top};
    ClientToScreen(window()->hwnd(), &origin);
    *x = origin.x, *y = origin.y, *w = box.width, *h = box.height;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* out) override {
    if (!out) return E_POINTER;
    VariantInit(out);
    long id;
    if (HRESULT hr = element(start, id); hr != S_OK) return hr;
    // Stays -1 when there is nothing in that direction. With five children, next from 5 and
    // previous from 1 both end in S_FALSE, and so do next and previous from the object itself.
    long to = -1;
    switch (direction) {
      case NAVDIR_FIRSTCHILD:
        if (id == CHILDID_SELF && count() > 0) to = 1;
        break;
      case NAVDIR_LASTCHILD:
        if (id == CHILDID_SELF && count() > 0) to = count();
        break;
      case NAVDIR_NEXT:
        if (id != CHILDID_SELF && id < count()) to = id + 1;
        break;
      case NAVDIR_PREVIOUS:
        if (id > 1) to = id - 1;
        break;
      default:
        return E_NOTIMPL;  // the spatial directions
    }
    if (to < 0) return S_FALSE;
    return element_variant(to, out);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
    if (!out) return E_POINTER;
    VariantInit(out);
    if (!window()) return CO_E_OBJNOTCONNECTED;
    POINT p{x, y};
    // The reverse of accLocation: the screen point becomes client pixels first and is then
    // unscaled to layout units, which is what element_at() compares with the controls' bounds.
    ScreenToClient(window()->hwnd(), &p);
    const int n = window()->scale();
    const long id = element_at(toolkit::unscaled(toolkit::Point{p.x, p.y}, n));
    if (id < 0) return S_FALSE;
    return element_variant(id, out);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    long id;
    // act() runs only after the number has passed the check, so the overrides can index with it
    // directly.
    if (HRESULT hr = element(child, id); hr != S_OK) return hr;
    return act(id) ? S_OK : DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 protected:
  // Null once the host is gone. The overrides below rely on the public methods having tested it
  // before they are called.
  FormWindow* window() const { return link_->window; }
  const std::shared_ptr<AccessibleLink>& link() const { return link_; }

  // Asked again at each check of a child number, so the accepted range follows the model as it is
  // now, not as it was when a reader last counted.
  virtual long count() const = 0;
  virtual AccessibleDescription describe_element(long id) const = 0;
  // In the form's layout units, on the window's client area.
  virtual toolkit::Rect element_box(long id) const = 0;
  // A new reference to the element's own object, or null for a simple one.
  virtual IDispatch* element_object(long) { return nullptr; }
  // The element at a point of the form's layout; -1 outside this object.
  virtual long element_at(toolkit::Point at) const = 0;
  // The element with the keyboard focus; -1 when it is elsewhere.
  virtual long focused_element() const = 0;
  // True when the element had an action and it was done; false becomes DISP_E_MEMBERNOTFOUND for
  // the reader.
  virtual bool act(long id) = 0;
  // Returns a new reference that the caller must release, or null when there is no parent to give.
  virtual IDispatch* parent_object() = 0;

 private:
  // A number from the element's description (its role, its state) as a VT_I4.
  template <typename Number>
  HRESULT number_answer(const VARIANT& child, VARIANT* out, Number number) {
    if (!out) return E_POINTER;
    // The result is made empty before the checks, so a refused call leaves a VARIANT that can be
    // cleared.
    VariantInit(out);
    long id;
    if (HRESULT hr = element(child, id); hr != S_OK) return hr;
    out->vt = VT_I4;
    out->lVal = number(describe_element(id));
    return S_OK;
  }
  HRESULT no_text(const VARIANT& child, BSTR* out) {
    long id;
    if (HRESULT hr = element(child, id, out); hr != S_OK) return hr;
    return S_FALSE;
  }
  // Checks the connection and the child's number.
  HRESULT element(const VARIANT& child, long& id, BSTR* clear = nullptr) {
    // This comes before the checks so that it happens on the failing paths too. On those paths id
    // may be left unset, so callers must return at once on a result other than S_OK.
    if (clear) *clear = nullptr;
    if (!window()) return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    id = child.lVal;
    // Zero is the object itself and count() is the last child: with four children, 0 to 4 pass,
    // while -1 and 5 are refused.
    return id >= 0 && id <= count() ? S_OK : E_INVALIDARG;
  }
  HRESULT element_variant(long id, VARIANT* out) {
    // Zero must not reach element_object(), since the form's version would turn it into index -1.
    // The object itself is therefore answered by number.
    IDispatch* object = id == CHILDID_SELF ? nullptr : element_object(id);
    if (object) {
      // The new reference from element_object() moves into the VARIANT, so no AddRef is needed
      // here.
      out->vt = VT_DISPATCH;
      out->pdispVal = object;
    } else {
      out->vt = VT_I4;
      out->lVal = id;
    }
    return S_OK;
  }

  // Shared ownership keeps the link readable after the host has been destroyed, which is how a
  // surviving object finds out that its window is gone.
  std::shared_ptr<AccessibleLink> link_;
  // Starts at one for whoever creates the object. element_object() passes that reference on to its
  // caller, and the host keeps the one for the form's object.
  LONG refs_ = 1;
};

// The grid's object: its cells row by row, element col + row * col_count() + 1.
class GridObject : public ModelObject {
 public:
  GridObject(std::shared_ptr<AccessibleLink> link, const toolkit::StringGrid& grid,
             IAccessible* parent)
      : ModelObject(std::move(link)), grid_(grid), parent_(parent) {
    // The reference keeps the form's object alive for as long as a reader holds the grid's object,
    // so get_accParent can still hand it out. The destructor gives it back.
    parent_->AddRef();
  }
  ~GridObject() override { parent_->Release(); }

 protected:
  long count() const override { return grid_.col_count() * grid_.row_count(); }
  AccessibleDescription describe_element(long id) const override {
    if (id == CHILDID_SELF) return toolkit::describe(grid_);
    // The number must be a cell here, so the grid itself has been answered above; cell_of(0) would
    // give a negative column.
    const toolkit::GridCell cell = cell_of(id);
    return toolkit::describe_cell(grid_, cell.col, cell.row);
  }
  toolkit::Rect element_box(long id) const override {
    const toolkit::Rect g = grid_.bounds();
    if (id == CHILDID_SELF) return g;
    const toolkit::GridCell cell = cell_of(id);
    const std::optional<toolkit::Rect> box = grid_.cell_box(cell.col, cell.row);
    // A cell without a box, as reported by the grid, answers with a default rectangle instead of
    // failing the call.
    if (!box) return {};
    // Cell boxes are measured from the grid's corner, so the grid's place is added to get client
    // layout units: a cell at (16, 0) in a grid at (10, 40) lies at (26, 40).
    return {g.left + box->left, g.top + box->top, box->width, box->height};
  }
  long element_at(toolkit::Point at) const override {
    const toolkit::Rect g = grid_.bounds();
    if (!g.contains(at)) return -1;
    const std::optional<toolkit::GridCell> cell = grid_.cell_at({at.x - g.left, at.y - g.top});
    // A point inside the grid's bounds but on no cell belongs to the grid itself, not to the
    // outside.
    return cell ? id_of(*cell) : CHILDID_SELF;
  }
  // The focus is reported on the current cell, not on the grid, so a reader can follow the
  // movement from cell to cell.
  long focused_element() const override { return grid_.focused() ? id_of(grid_.current()) : -1; }
  bool act(long) override { return false; }
  IDispatch* parent_object() override {
    parent_->AddRef();
    return parent_;
  }

 private:
  toolkit::GridCell cell_of(long id) const {
    // With three columns, element 5 becomes n = 4, which is column 1 in row 1. A grid without
    // columns has count() 0, so no cell number passes element() and the division is not reached.
    const int n = static_cast<int>(id - 1);
    return {n % grid_.col_count(), n / grid_.col_count()};
  }
  // The inverse of cell_of(): column 1 in row 1 of three columns gives 1 * 3 + 1 + 1 = 5. The two
  // must change together, or hits and focus would name other cells than the descriptions.
  long id_of(toolkit::GridCell cell) const { return cell.row * grid_.col_count() + cell.col + 1; }

  // Refers to the form's own grid and does not own it, so it must not be read once the window link
  // is empty.
  const toolkit::StringGrid& grid_;
  IAccessible* parent_;
};

}  // namespace

// The window's client object: the form and its controls, in the model's order.
class FormObject : public ModelObject {
 public:
  using ModelObject::ModelObject;

 protected:
  toolkit::Form& form() const { return window()->form(); }
  // Built anew at each call, so a child number is a position in the current list and not a lasting
  // name for a control.
  std::vector<toolkit::Control*> children() const { return toolkit::accessible_children(form()); }
  // Child numbers start at one and the list at zero. The caller must already have ruled out zero
  // and numbers above count().
  toolkit::Control& child(long id) const { return *children()[static_cast<std::size_t>(id - 1)]; }

  long count() const override { return static_cast<long>(children().size()); }
  AccessibleDescription describe_element(long id) const override {
    return id == CHILDID_SELF ? toolkit::describe(form()) : toolkit::describe(child(id));
  }
  toolkit::Rect element_box(long id) const override {
    if (id == CHILDID_SELF) return {0, 0, form().width(), form().height()};
    return child(id).bounds();
  }
  IDispatch* element_object(long id) override {
    toolkit::Control& c = child(id);
    if (c.kind() != toolkit::ControlKind::StringGrid) return nullptr;
    // Each request makes a new grid object, so two requests give different pointers for the same
    // grid. Its first reference goes to the caller, and it takes one of its own on this object.
    return new GridObject(link(), static_cast<const toolkit::StringGrid&>(c), this);
  }
  long element_at(toolkit::Point at) const override {
    if (!toolkit::Rect{0, 0, form().width(), form().height()}.contains(at)) return -1;
    // The topmost shown control there, as the mouse would find it.
    const std::vector<toolkit::Control*> list = children();
    // Runs from the last control to the first, testing i before lowering it so that the unsigned
    // index cannot wrap. Of three controls, index 2 is tried first and a hit there answers 3. For
    // a grid, accHitTest then hands out the grid's object, which can be asked for the cell.
    for (std::size_t i = list.size(); i-- > 0;)
      if (list[i]->visible() && list[i]->bounds().contains(at)) return static_cast<long>(i + 1);
    return CHILDID_SELF;
  }
  long focused_element() const override {
    // While another window is active, the form still has a focused control of its own, but the
    // keys do not go there.
    if (GetActiveWindow() != window()->hwnd()) return -1;
    const std::vector<toolkit::Control*> list = children();
    // A hidden field leaves the window itself; the focus sink reads as the
    // message line, which is shown.
    const auto it = std::find(list.begin(), list.end(), form().focused());
    // The end test must come first, because the iterator cannot be dereferenced when the form has
    // no focused control or it is not among the children.
    if (it == list.end() || toolkit::describe(**it).state.invisible) return CHILDID_SELF;
    return static_cast<long>(it - list.begin() + 1);
  }
  // The test for zero comes first and stops child() from being called with a number that has no
  // list entry.
  bool act(long id) override { return id != CHILDID_SELF && toolkit::do_default_action(child(id)); }
  IDispatch* parent_object() override {
    // The parent is the system's object for the whole window, which holds this client area. If the
    // call fails, this stays null and the reader gets S_FALSE.
    IDispatch* parent = nullptr;
    AccessibleObjectFromWindow(window()->hwnd(), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                               reinterpret_cast<void**>(&parent));
    return parent;
  }
};

AccessibleHost::AccessibleHost(FormWindow& window)
    : window_(window), link_(std::make_shared<AccessibleLink>()) {
  link_->window = &window;
  // Records how the controls look at the start. Without it the first refresh() would compare with
  // an empty description and report names and values that had not changed.
  for (const toolkit::Control* c : toolkit::accessible_children(window.form()))
    told_[c] = toolkit::describe(*c);
}

AccessibleHost::~AccessibleHost() {
  // The link is emptied before the host's reference is released. Objects that readers still hold
  // live on until their own release, and answer that they are disconnected.
  link_->window = nullptr;
  if (object_) object_->Release();
}

bool AccessibleHost::answer(WPARAM wparam, LPARAM lparam, LRESULT& result) {
  // The object number is a signed 32-bit value, while lparam may be 64 bits wide. Cutting it to 32
  // bits first lets 0xFFFFFFFC compare equal to OBJID_CLIENT, which is -4, whether or not the
  // upper half was sign-extended.
  if (static_cast<LONG>(static_cast<DWORD>(lparam)) != OBJID_CLIENT) return false;
  // Made once and then reused, so later requests get the same client object. The reference it
  // starts with belongs to the host until the destructor.
  if (!object_) object_ = new FormObject(link_);
  result = LresultFromObject(IID_IAccessible, wparam, static_cast<IAccessible*>(object_));
  return true;
}

void AccessibleHost::notify(DWORD event, const toolkit::Control& control) {
  // Nothing is told while the window is hidden, although refresh() has recorded the new
  // description by then. Showing the window later does not repeat those changes.
  if (!IsWindowVisible(window_.hwnd())) return;
  const std::vector<toolkit::Control*> list = toolkit::accessible_children(window_.form());
  // The position is looked up in the same list that FormObject numbers its children by, so the
  // reader that asks for the event's child gets this control: index 2 is told as child 3.
  const auto it = std::find(list.begin(), list.end(), &control);
  // A control that is not among the accessible children has no number to tell, so its event is
  // dropped.
  if (it == list.end()) return;
  NotifyWinEvent(event, window_.hwnd(), OBJID_CLIENT, static_cast<LONG>(it - list.begin() + 1));
}

void AccessibleHost::control_changed(const toolkit::Control& control, toolkit::Prop what) {
  if (control.is_decoration()) return;
  refresh(control, toolkit::accessible_event_of(control, what));
  // The focus sink's name is the text of the line it reads.
  if (what == toolkit::Prop::Text)
    for (const toolkit::Control* reader : toolkit::accessible_readers_of(control))
      refresh(*reader, toolkit::AccessibleEvent::NameChanged);
}

void AccessibleHost::refresh(const toolkit::Control& control, toolkit::AccessibleEvent event) {
  const AccessibleDescription now = toolkit::describe(control);
  // The new description is stored while the old one is taken out, so the next call compares with
  // this one. A control not seen before gets a default description as its old state.
  const AccessibleDescription before = std::exchange(told_[&control], now);
  using toolkit::AccessibleEvent;
  if (event == AccessibleEvent::Shown) notify(EVENT_OBJECT_SHOW, control);
  if (event == AccessibleEvent::Hidden) notify(EVENT_OBJECT_HIDE, control);
  // The focus has an event of its own, from the form; any other state bit is
  // a state change (a button held down by the mouse shows only in its look).
  toolkit::AccessibleState a = before.state, b = now.state;
  // Cleared in both copies, so a control that merely gained or lost the focus compares equal and
  // sends no state change.
  a.focused = b.focused = false;
  if (a != b) notify(EVENT_OBJECT_STATECHANGE, control);
  if (now.name != before.name) notify(EVENT_OBJECT_NAMECHANGE, control);
  // A grid's value event passes even when its own description is unchanged, because the change may
  // be in a cell, which is described separately.
  if (now.value != before.value || (event == AccessibleEvent::ValueChanged &&
                                    control.kind() == toolkit::ControlKind::StringGrid))
    notify(EVENT_OBJECT_VALUECHANGE, control);
}

void AccessibleHost::form_changed(toolkit::Prop what) {
  const toolkit::Form& form = window_.form();
  // Sent directly and not through notify(), which stays silent for a hidden window and would
  // swallow the hide event. It names the window as a whole, not its client area.
  if (what == toolkit::Prop::Visible)
    NotifyWinEvent(form.visible() ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, window_.hwnd(),
                   OBJID_WINDOW, CHILDID_SELF);
  if (what != toolkit::Prop::Focus && what != toolkit::Prop::Visible) return;
  // Showing the form or moving the focus can alter several controls' descriptions at once, so they
  // are all compared again. With None, only differences found by refresh() are told.
  for (const toolkit::Control* c : toolkit::accessible_children(form))
    refresh(*c, toolkit::AccessibleEvent::None);
  // A new focus, or the window active again: the reader goes where the keys go.
  if (what != toolkit::Prop::Focus || GetActiveWindow() != window_.hwnd()) return;
  const toolkit::Control* focused = form.focused();
  // The same choice as in FormObject::focused_element() for a missing or invisible control: the
  // event names the client itself, so a reader that then asks for the focus gets a matching
  // answer.
  if (focused && !toolkit::describe(*focused).state.invisible && !focused->is_decoration())
    notify(EVENT_OBJECT_FOCUS, *focused);
  else
    NotifyWinEvent(EVENT_OBJECT_FOCUS, window_.hwnd(), OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace platform_win32
