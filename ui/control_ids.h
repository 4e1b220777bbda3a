#pragma once
// Window class, caption and control identifiers of the main window. The
// end-to-end tests find the window and its controls by these from outside.

namespace pelvar::ids {

inline constexpr const char* kFormClass = "PelvarBackupForm1";
inline constexpr const char* kFormCaption = "Pelvar Backup";
inline constexpr const char* kMutexName = "Local\\PelvarBackup.SingleInstance";

// Tray callback: the mouse-move message, event code in lParam.
inline constexpr unsigned kTrayCallbackMessage = 0x0200;  // WM_MOUSEMOVE
inline constexpr unsigned kTrayIconId = 1;

inline constexpr unsigned kTimer1 = 1;

enum ControlId : int {
  kSSTab1 = 1000,
  kCommand1 = 1101,  // "&Exclude"
  kCommand2 = 1102,  // "&Quit"
  kCommand3 = 1103,  // "&Save and minimize"
  kCommand4 = 1104,  // "+Directory"
  kCommand5 = 1105,  // "+Files(s)"
  kCommand6 = 1106,  // "&Backup Now"
  kCommand7 = 1107,  // "View &Log File"
  kLabel1 = 1201,    // Label1 .. Label16 are kLabel1 + n - 1
  kCheckBox1 = 1301,  // "Save log file"
  kCheckBox2Base = 1310,  // CheckBox2(i) is kCheckBox2Base + i, i = 1 (Sunday) .. 7 (Saturday)
  kCheckBox3 = 1303,  // "Include Subdirs"
  kCheckBox4 = 1304,  // "Incremental backup"
  kOptionButton1 = 1401,  // Always at
  kOptionButton2 = 1402,  // Or each
  kOptionButton3 = 1403,  // Daily
  kMaskEdBox1 = 1501,  // start time
  kMaskEdBox2 = 1502,  // interval
  kDrive1 = 1601,
  kDrive2 = 1602,
  kDir1 = 1701,
  kDir2 = 1702,
  kFile1 = 1801,
  kList1 = 1901,
  kText1 = 2001,
  // The Where tab's note while the destination is one of the selection's folders.
  kOwnFolderNote = 2901,
  // 2700-2799: what stands after a scheduled run that met trouble.
  kLabel17 = 2700,  // on the Progress tab, below Label14
  // Kept copies (2800-2899): "Keep replaced copies for [30] days".
  kKeepDaysLabel = 2801,
  kKeepDaysBox = 2802,
  kKeepDaysUnit = 2803,
  // Tray pop-up menu items.
  kMnuRestore = 3001,
  kMnuBackup = 3002,
  kMnuQuit = 3003,
};

inline constexpr int Label(int n) { return kLabel1 + n - 1; }
inline constexpr int CheckBox2(int weekday) { return kCheckBox2Base + weekday; }

}  // namespace pelvar::ids
