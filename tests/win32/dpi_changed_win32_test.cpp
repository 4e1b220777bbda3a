// Form1 moved to a monitor of another DPI (WM_DPICHANGED): it takes the
// suggested rectangle and lays itself out again, fonts included, keeping what
// the user had chosen and where the focus was; and back at 96 DPI every pixel
// is where it was.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/win32/form1_fixture_win32.h"
#include "tests/win32/window_measure_win32.h"
#include "ui/control_names.h"

namespace pelvar {
namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// What the user sees of each control: its text and its check.
std::map<HWND, std::string> StateOf(const std::vector<layout::Placed>& placed) {
  std::map<HWND, std::string> state;
  for (const layout::Placed& p : placed) {
    char text[512] = "";
    GetWindowTextA(p.control->Handle(), text, sizeof text);
    state[p.control->Handle()] =
        std::string(text) + "|" + std::to_string(SendMessageA(p.control->Handle(), BM_GETCHECK, 0, 0));
  }
  return state;
}

std::map<HWND, RECT> BoxesOf(HWND form, const std::vector<layout::Placed>& placed) {
  std::map<HWND, RECT> boxes;
  for (const layout::Placed& p : placed) boxes[p.control->Handle()] = testing::BoxIn(form, p.control->Handle());
  return boxes;
}

// The frame Windows would suggest for the client area at `dpi`, with the frame
// this process draws (Wine draws it at the system's DPI whatever the message says).
int TextWidth(HWND control, const char* text) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size.cx;
}

RECT FrameAt(int dpi, int left, int top) {
  const scale::PixelRect client = layout::ClientAt(dpi);
  RECT frame{0, 0, client.Width(), client.Height()};
  AdjustWindowRectEx(&frame, kStyle, FALSE, WS_EX_CONTROLPARENT);
  OffsetRect(&frame, left - frame.left, top - frame.top);
  return frame;
}

TEST_F(Form1Test, MovedToAnotherDpiItLaysItselfOutAgainAndKeepsItsState) {
  HWND window = form_->Handle();
  const std::vector<layout::Placed> placed = form_->Layout();
  ASSERT_EQ(form_->Dpi(), 96);
  // Something chosen on each kind of control, and the focus on a check box.
  SendMessageA(Control(ids::kMaskEdBox1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("07:30"));
  SendMessageA(Control(ids::CheckBox2(2)), BM_CLICK, 0, 0);
  HWND list1 = Control(ids::kList1);
  SendMessageA(list1, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("C:\\Docs\\*.*"));
  SendMessageA(list1, LB_SETSEL, TRUE, 0);
  SetFocus(Control(ids::kCheckBox1));
  Pump();
  const std::map<HWND, std::string> state = StateOf(placed);
  const std::map<HWND, RECT> boxes96 = BoxesOf(window, placed);
  RECT frame96;
  GetWindowRect(window, &frame96);

  for (int dpi : {144, 192, 120}) {
    SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
    RECT suggested = FrameAt(dpi, frame96.left - 20, frame96.top + 10);
    SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Pump();
    EXPECT_EQ(form_->Dpi(), dpi);
    RECT frame, client;
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    EXPECT_TRUE(EqualRect(&frame, &suggested)) << "the window takes the suggested rectangle";
    EXPECT_EQ(client.right, layout::ClientAt(dpi).Width());
    EXPECT_EQ(client.bottom, layout::ClientAt(dpi).Height());

    EXPECT_EQ(testing::NotAtTheirRows(window, placed, dpi), std::vector<std::string>{});
    EXPECT_EQ(testing::CaptionsThatDoNotFit(placed, dpi), std::vector<std::string>{});
    EXPECT_EQ(testing::Overlaps(window, placed), std::vector<std::string>{});
    EXPECT_EQ(testing::OutsideTheWindow(window, placed), std::vector<std::string>{});
    EXPECT_EQ(SendMessageA(Control(ids::kDir1), LB_GETITEMHEIGHT, 0, 0), scale::Pixels(16, dpi));

    EXPECT_EQ(StateOf(placed), state) << "texts and checks stay";
    EXPECT_EQ(SendMessageA(list1, LB_GETSEL, 0, 0), 1) << "the selection list's selection stays";
    EXPECT_GE(SendMessageA(list1, LB_GETHORIZONTALEXTENT, 0, 0), TextWidth(list1, "C:\\Docs\\*.*"))
        << "the list scrolls sideways as far as its paths in the new font";
    EXPECT_EQ(FocusedId(), ids::kCheckBox1) << "the focus stays";
  }

  SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&frame96));
  Pump();
  const std::map<HWND, RECT> back = BoxesOf(window, placed);
  for (const layout::Placed& p : placed) {
    const RECT& a = boxes96.at(p.control->Handle());
    const RECT& b = back.at(p.control->Handle());
    EXPECT_TRUE(EqualRect(&a, &b)) << p.row->name << " is back where it was at 96 DPI";
  }
  EXPECT_EQ(testing::NotAtTheirRows(window, placed, 96), std::vector<std::string>{});
  EXPECT_EQ(StateOf(placed), state);
}

}  // namespace
}  // namespace pelvar
