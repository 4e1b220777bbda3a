#pragma once
// Base of the window's controls: one child HWND, subclassed so that the control
// sees its own messages (and still answers the standard query messages of its
// class, which the end-to-end tests send from outside). A control reports its
// events through std::function members; the parent forwards WM_COMMAND,
// WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM and WM_CTLCOLOR* through ControlHost.
#include <functional>
#include <string>

#include "platform/win32/win32.h"
#include "ui/display_scale.h"

namespace pelvar::win32 {

class ControlHost;

// A focus report: `other` is the window on the other side of the change (the
// one that had the focus, or the one getting it), null when there is none.
using FocusCallback = std::function<void(HWND other)>;

class Control {
 public:
  Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  // Leaves the window alone (the parent destroys its children) but unhooks it.
  virtual ~Control();

  HWND Handle() const { return hwnd_; }
  int Id() const { return id_; }

  // Window text (WM_GETTEXT).
  std::string WindowText() const;
  void Move(int x, int y, int w, int h);
  void Show(bool visible);
  void Enable(bool enabled);
  bool Visible() const;
  // Gives the keyboard focus to the control.
  void Focus();
  bool HasFocus() const;
  void SetFont(HFONT font);

  // The DPI the control is drawn at: its own margins, lines and glyphs follow
  // it. Set before Create, or after a move to another DPI (then the control
  // fits itself to its new font and size).
  int Dpi() const { return dpi_; }
  void SetDpi(int dpi);
  // Puts the control at its box in the parent's client pixels.
  virtual void Place(int x, int y, int w, int h) { Move(x, y, w, h); }

 protected:
  friend class ControlHost;

  // Creates the child window, subclasses it, gives it the default control
  // font and registers it with the parent's ControlHost (when there is one).
  // Returns false when CreateWindowExW failed.
  bool CreateChild(const char* window_class, DWORD style, DWORD ex_style, const char* text,
                   HWND parent, int id, int x, int y, int w, int h);

  // Notifications the parent received from this control (through ControlHost).
  // Return true when handled; `result` is what the parent's procedure returns.
  virtual bool OnCommand(int /*code*/) { return false; }
  virtual bool OnNotify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
  virtual bool OnDrawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }
  virtual bool OnMeasureItem(MEASUREITEMSTRUCT& /*item*/) { return false; }
  // WM_CTLCOLORSTATIC / WM_CTLCOLORBTN / WM_CTLCOLOREDIT: a brush, or nullptr
  // for the parent's default handling.
  virtual HBRUSH OnCtlColor(HDC /*dc*/) { return nullptr; }

  // After SetDpi on a live control: its font and box are already the new ones.
  virtual void OnDpiChanged() {}
  // A length designed in pixels at 96 DPI, at the control's DPI.
  int Scaled(int designed) const { return scale::Pixels(designed, dpi_); }

  // The subclassed window procedure; the default passes everything on.
  virtual LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // Only inside OnMessage: the next procedure of the chain.
  LRESULT Default(UINT message, WPARAM wparam, LPARAM lparam);
  // Anywhere: sends one message to the window class's own procedure, past OnMessage.
  LRESULT Raw(UINT message, WPARAM wparam, LPARAM lparam);

  // The text a message carries in lparam (WM_SETTEXT, EM_REPLACESEL), as
  // UTF-8. The controls are Unicode windows: the system hands their
  // procedures wide text even when the sender used the ANSI function.
  std::string MessageText(LPARAM lparam) const;

  // Calls a callback; an exception must not unwind through the system's frames.
  static void Fire(const std::function<void()>& callback);

  // For a control with focus callbacks: handles WM_SETFOCUS and WM_KILLFOCUS,
  // reporting each from inside the focus change with the window on the other
  // side (the parent decides when to react). False for any other message.
  bool ReportFocus(UINT message, WPARAM wparam, LPARAM lparam, const FocusCallback& onFocus,
                   const FocusCallback& onFocusLost, LRESULT& result);

  HWND hwnd_ = nullptr;
  int id_ = 0;
  int dpi_ = scale::kDesignDpi;

 private:
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                       UINT_PTR subclass_id, DWORD_PTR ref);
  ControlHost* host_ = nullptr;
  bool raw_ = false;
  UINT raw_message_ = 0;
};

}  // namespace pelvar::win32
