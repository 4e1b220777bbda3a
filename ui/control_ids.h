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

// The restore window, a top-level window of its own.
inline constexpr const char* kRestoreClass = "PelvarBackupRestore";
inline constexpr const char* kRestoreCaption = "Restore files";
inline constexpr const char* kVersionsClass = "PelvarBackupVersions";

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
  // 2710-2719: how far a run is, on the Progress tab below Label14.
  kRunProgressBar = 2710,
  kRunProgressLine = 2711,  // "1,234 of 40,000 files, 512.3 of 2,048.0 Mb"
  kRunTimeLeft = 2712,      // "About 3 minutes left"
  // The Where tab's "&Restore files..." and the tray menu's "Restore files...".
  kRestoreFiles = 2600,
  kMnuRestoreFiles = 2601,
  // The restore window's controls.
  kRestoreFolderLabel = 2610,
  kRestoreFolder = 2611,
  kRestoreBrowseFolder = 2612,
  kRestoreMessage = 2613,
  kRestoreFilterLabel = 2614,
  kRestoreFilter = 2615,
  kRestoreList = 2616,
  kRestoreSelectAll = 2617,
  kRestoreSelectNone = 2618,
  kRestoreCount = 2619,
  kRestorePutLabel = 2620,
  kRestoreWhereCame = 2621,
  kRestoreIntoFolder = 2622,
  kRestoreInto = 2623,
  kRestoreBrowseInto = 2624,
  kRestoreExistingLabel = 2625,
  kRestoreLeaveIt = 2626,
  kRestoreReplaceNewer = 2627,
  kRestoreStart = 2630,
  kRestoreProgress = 2631,
  kRestoreCurrent = 2632,
  kRestoreCancel = 2633,
  kRestoreSummary = 2634,
  kRestoreNotRestored = 2635,
  // Kept copies (2800-2899): "Keep replaced copies for [30] days".
  kKeepDaysLabel = 2801,
  kKeepDaysBox = 2802,
  kKeepDaysUnit = 2803,
  // The restore window's "As it was on:" box and a line's versions.
  kRestoreAsOfLabel = 2804,
  kRestoreAsOf = 2805,
  kRestoreVersions = 2806,
  kVersionsSource = 2807,
  kVersionsList = 2808,
  kVersionsRestore = 2809,
  kVersionsClose = 2810,
  // The restore window's check of the backup (2900-2919).
  kRestoreCheck = 2901,
  // Tray pop-up menu items.
  kMnuRestore = 3001,
  kMnuBackup = 3002,
  kMnuQuit = 3003,
};

inline constexpr int Label(int n) { return kLabel1 + n - 1; }
inline constexpr int CheckBox2(int weekday) { return kCheckBox2Base + weekday; }

}  // namespace pelvar::ids
