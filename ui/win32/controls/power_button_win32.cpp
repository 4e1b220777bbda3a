/*
 * Runs and paints an owner-drawn push button with its own hand cursor. Mouse, Space and the
 * BM_CLICK sent for Enter all arrive in OnCommand, which fires onClick. Mouse moves set hot_ and
 * WM_MOUSELEAVE clears it; a change of it invalidates the window, and OnDrawItem then reads
 * caption, font, hot_ and item state afresh.
 */
#include "ui/win32/controls/power_button_win32.h"

#include <cstring>

#include "ui/win32/controls/fonts.h"
#include "ui/win32/controls/wide_text_win32.h"

namespace pelvar::win32 {

namespace {

// A 32 x 32 pointing hand: '#' black, '.' white, ' ' transparent. Hot spot at
// the tip of the finger (column 5, row 0).
const char* const kHand[] = {
    "    ##                          ",
    "   #..#                         ",
    "   #..#                         ",
    "   #..#                         ",
    "   #..#                         ",
    "   #..###                       ",
    "   #..#..###                    ",
    "   #..#..#..##                  ",
    "   #..#..#..#.#                 ",
    "## #........#..#                ",
    "#..#...........#                ",
    "#...#..........#                ",
    " #.............#                ",
    "  #............#                ",
    "  #...........#                 ",
    "   #..........#                 ",
    "   #.........#                  ",
    "    #........#                  ",
    "    #........#                  ",
    "    ##########                  ",
};

// Translates kHand into the two masks CreateCursor takes. A pixel starts as AND 1, XOR 0, which
// leaves the screen as it is; '#' clears the AND bit (black), and '.' also sets the XOR bit
// (white). A cursor size larger than the drawing stays transparent around it, a smaller one cuts
// it off.
HCURSOR MakeHandCursor() {
  int width = GetSystemMetrics(SM_CXCURSOR);
  int height = GetSystemMetrics(SM_CYCURSOR);
  if (width <= 0 || height <= 0) width = height = 32;
  // A width of 32 gives 4 bytes a row, a width of 33 gives 6.
  int row_bytes = ((width + 15) / 16) * 2;  // rows are whole 16-bit words
  std::string and_mask(static_cast<size_t>(row_bytes * height), '\xFF');
  std::string xor_mask(static_cast<size_t>(row_bytes * height), '\0');
  const int rows = static_cast<int>(sizeof kHand / sizeof kHand[0]);
  for (int y = 0; y < rows && y < height; ++y) {
    int length = static_cast<int>(std::strlen(kHand[y]));
    for (int x = 0; x < length && x < width; ++x) {
      char c = kHand[y][x];
      if (c == ' ') continue;
      // The leftmost pixel is the highest bit. With 4 bytes a row, x = 10, y = 2 is byte 9, bit
      // 0x20.
      size_t byte = static_cast<size_t>(y * row_bytes + x / 8);
      unsigned char bit = static_cast<unsigned char>(0x80u >> (x % 8));
      and_mask[byte] = static_cast<char>(static_cast<unsigned char>(and_mask[byte]) & ~bit);
      if (c == '.') xor_mask[byte] = static_cast<char>(static_cast<unsigned char>(xor_mask[byte]) | bit);
    }
  }
  HCURSOR cursor = CreateCursor(GetModuleHandleA(nullptr), 5, 0, width, height, and_mask.data(),
                                xor_mask.data());
  return cursor != nullptr ? cursor : LoadCursor(nullptr, IDC_ARROW);
}

}  // namespace

// Built on the first call and kept from then on, so callers must not destroy it.
HCURSOR PowerButtonCursor() {
  static HCURSOR cursor = MakeHandCursor();
  return cursor;
}

bool PowerButton::Create(HWND parent, int id, int x, int y, int w, int h, const std::string& caption) {
  if (!CreateChild("BUTTON", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_OWNERDRAW, 0, caption.c_str(), parent, id,
                   x, y, w, h)) {
    return false;
  }
  SetFont(ButtonFont(dpi_));
  return true;
}

void PowerButton::SetCaption(const std::string& caption) {
  SetWindowTextUtf8(hwnd_, caption);
  // No erasing needed: OnDrawItem fills the whole rectangle itself.
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void PowerButton::SetHot(bool hot) {
  // Without this, repeated calls with the same state would repaint for nothing.
  if (hot == hot_) return;
  hot_ = hot;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// An owner-drawn button reports the second click of a double click as
// BN_DOUBLECLICKED only; it is a click all the same.
bool PowerButton::OnCommand(int code) {
  if (code != BN_CLICKED && code != BN_DOUBLECLICKED) return false;
  Fire(onClick);
  return true;
}

LRESULT PowerButton::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_MOUSEMOVE:
      // A TME_LEAVE request ends once WM_MOUSELEAVE is delivered, so it is made anew at each
      // entry, while hot_ is still false.
      if (!hot_) {
        TRACKMOUSEEVENT track = {};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = hwnd_;
        TrackMouseEvent(&track);
        SetHot(true);
      }
      return Default(message, wparam, lparam);
    case WM_MOUSELEAVE:
      SetHot(false);
      return Default(message, wparam, lparam);
    case WM_SETCURSOR:
      // The parent decides first, as for any child: its busy pointer wins.
      if (SendMessageA(GetParent(hwnd_), WM_SETCURSOR, wparam, lparam)) return TRUE;
      if (LOWORD(lparam) == HTCLIENT) {
        SetCursor(PowerButtonCursor());
        return TRUE;
      }
      return Default(message, wparam, lparam);
    case WM_GETDLGCODE: {
      // Enter clicks the focused button; Tab and the rest stay the dialog's.
      const MSG* key = reinterpret_cast<const MSG*>(lparam);
      const bool enter = key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN;
      // DLGC_WANTMESSAGE makes the dialog manager pass Enter on as WM_KEYDOWN instead of pressing
      // the default button.
      return Default(message, wparam, lparam) | (enter ? DLGC_WANTMESSAGE : 0);
    }
    case WM_KEYDOWN:
      if (wparam == VK_RETURN) {
        SendMessageA(hwnd_, BM_CLICK, 0, 0);
        return 0;
      }
      return Default(message, wparam, lparam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      LRESULT result = Default(message, wparam, lparam);
      InvalidateRect(hwnd_, nullptr, FALSE);
      return result;
    }
    default:
      return Default(message, wparam, lparam);
  }
}

// Paints from back to front: face, border, caption, focus rectangle. The caption goes through the
// button's own WM_GETFONT font, as the DC comes with whatever font it had.
bool PowerButton::OnDrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT rect = item.rcItem;
  bool pressed = (item.itemState & ODS_SELECTED) != 0;
  bool disabled = (item.itemState & ODS_DISABLED) != 0;
  bool focused = (item.itemState & ODS_FOCUS) != 0;

  FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
  // Flat 3D: a single raised (or, pressed, sunken) line, as thick as the DPI makes one pixel.
  RECT edge = rect;
  // Where Scaled(1) is 2, two rings are drawn, the second one pixel further in.
  for (int line = 0; line < Scaled(1); ++line) {
    DrawEdge(dc, &edge, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    InflateRect(&edge, -1, -1);
  }

  std::string caption = WindowText();
  RECT text = rect;
  InflateRect(&text, -Scaled(4), -Scaled(2));
  // The caption moves with the press, right and down.
  if (pressed) OffsetRect(&text, Scaled(1), Scaled(1));
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ old_font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(hwnd_, WM_GETFONT, 0, 0)));
  UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (disabled) {
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  } else {
    // Hot red applies to an enabled button only; a disabled one stays grey under the mouse.
    SetTextColor(dc, hot_ ? kHotColour : GetSysColor(COLOR_BTNTEXT));
  }
  DrawTextUtf8(dc, caption, &text, format);
  // The DC is only lent for this call, so its old font goes back in.
  SelectObject(dc, old_font);

  if (focused) {
    // Always shown, also before the keyboard has been used.
    RECT focus = rect;
    InflateRect(&focus, -Scaled(3), -Scaled(3));
    // DrawFocusRect inverts the pixels below it, so it needs the freshly filled face: drawn twice,
    // it would vanish.
    DrawFocusRect(dc, &focus);
  }
  return true;
}

}  // namespace pelvar::win32
