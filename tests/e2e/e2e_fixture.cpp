/*
 * Drives one scenario against the live program and compares its boxes, copies and run log with
 * what the case expects. A case writes its job first, then starts the program, and then works
 * through app_, answering message boxes in the order they appear. Helpers that return an
 * AssertionResult leave it to the caller whether a failure ends the case. Those that use ASSERT
 * inside only leave themselves, so their callers wrap them in ASSERT_NO_FATAL_FAILURE.
 */
#include "tests/e2e/e2e_fixture.h"

#include <algorithm>

namespace pelvar::e2e {

std::vector<IniLine> StoredJob::Lines() const {
  std::vector<IniLine> lines = {
      {"When", "AlwaysAt", always_at},     {"When", "Each", each},
      {"When", "Default", interval_default}, {"When", "Days", days},
      {"Log", "Save", log_save},           {"Backup", "Incremental", incremental},
      {"Destiny", "Dir", dir},
  };
  // Keys count from 0 in the vector's order: two folders are stored under "0" and "1".
  for (size_t i = 0; i < entries.size(); ++i)
    lines.push_back({"Entries", std::to_string(i), entries[i]});
  if (!keep_days.empty()) lines.push_back({"Versions", "Days", keep_days});
  return lines;
}

// Cleaning comes before the case and not after it, so a case that stopped halfway cannot pass its
// files on, and its results stay on disk until the next one starts.
void AppTest::SetUp() {
  RemoveJobFiles();
  RemoveTree(kRoot);
}

void AppTest::TearDown() {
  // gtest calls TearDown after a fatal failure too, so a program left with a box open is still
  // ended here.
  app_.End();
  EXPECT_FALSE(app_.Running()) << "the program did not end";
}

void AppTest::StartApp() {
  std::string error;
  ASSERT_TRUE(app_.Start(&error)) << error;
  ASSERT_NE(app_.WaitMainWindow(kStartTimeoutMs), nullptr)
      << "no window of class " << ids::kFormClass << " within " << kStartTimeoutMs << " ms"
      << (app_.Running() ? "" : " (the program ended)");
}

void AppTest::StartHiddenAndRestore() {
  ASSERT_NO_FATAL_FAILURE(StartApp());
  // Without this wait, MainVisible below could already be true for a window that start-up has yet
  // to hide.
  ASSERT_TRUE(WaitUntil([&] { return app_.InTray(); }, 10000))
      << "a start with a settings file did not go to the tray";
  app_.Tray(514);
  ASSERT_TRUE(WaitUntil([&] { return app_.MainVisible(); }, 5000))
      << "tray click 514 did not restore the window";
}

testing::AssertionResult AppTest::ChooseFromTrayMenu(int position) {
  app_.Tray(517);
  HWND menu = nullptr;
  if (!WaitUntil([&] { return (menu = app_.PopupMenu()) != nullptr; }, 5000))
    return testing::AssertionFailure() << "tray event 517 opened no menu";
  // The first Down only moves onto the top item, hence position + 1 presses: kTrayBackupNow is 2
  // and takes three.
  for (int i = 0; i <= position; ++i) PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
  // The closed menu shows that the choice was taken, not that its action has finished; callers
  // wait for that themselves.
  if (!WaitUntil([&] { return app_.PopupMenu() == nullptr; }, 3000))
    return testing::AssertionFailure() << "the tray menu did not close";
  return testing::AssertionSuccess();
}

void AppTest::WriteJob(const StoredJob& job) {
  ASSERT_TRUE(WriteFileBytes(SettingsPath(), FormatIni(job.Lines()))) << SettingsPath();
}

void AppTest::RunByHand(const std::string& warning) {
  // An earlier run's log would satisfy WaitRunLog at once. The result is ignored because there may
  // be no log yet.
  DeleteFileA(LogPath().c_str());
  app_.Click(ids::kCommand6);
  ASSERT_TRUE(AnswerBox("This will effectuate the backup now!\n\nConfirm?", IDYES));
  if (!warning.empty()) {
    ASSERT_TRUE(AnswerBox(warning, IDOK));
  }
  ASSERT_TRUE(WaitRunLog(10000));
}

std::string AppTest::Bytes(const std::string& path) {
  std::string bytes;
  // EXPECT, since ASSERT cannot be used in a function that returns a value; the case goes on with
  // whatever was read.
  EXPECT_TRUE(ReadFileBytes(path, &bytes)) << path;
  return bytes;
}

testing::AssertionResult AppTest::AnswerBox(const std::string& text, int answer) {
  MessageBoxInfo box;
  if (!app_.WaitBox(&box, kBoxTimeoutMs))
    return testing::AssertionFailure()
           << "no message box within " << kBoxTimeoutMs << " ms; expected \"" << text << "\"";
  // Answered before it is checked, so a box with the wrong text does not stay open and block the
  // steps that follow.
  App::Answer(box, answer);
  if (box.text != text)
    return testing::AssertionFailure() << "message box says \"" << box.text << "\", expected \""
                                       << text << "\"";
  // A question must offer both buttons, and an IDOK box must have no Yes; other answers get no
  // button check.
  if ((answer == IDYES || answer == IDNO) && !(box.has_yes && box.has_no))
    return testing::AssertionFailure() << "\"" << text << "\" has no Yes/No buttons";
  if (answer == IDOK && (!box.has_ok || box.has_yes))
    return testing::AssertionFailure() << "\"" << text << "\" is not an OK box";
  return testing::AssertionSuccess();
}

testing::AssertionResult AppTest::NoBox(int ms) {
  MessageBoxInfo box;
  if (app_.NoBoxFor(ms, &box)) return testing::AssertionSuccess();
  // An unexpected question is declined where it has a No, so that nothing is started by dismissing
  // it.
  App::Answer(box, box.has_no ? IDNO : IDOK);
  return testing::AssertionFailure() << "unexpected message box \"" << box.text << "\" ("
                                     << box.caption << ")";
}

// Each poll starts again from the first file and stops at the first one that differs, so a
// half-written copy just means another round. The failure names the file the last poll stopped at.
// Extra files in `dir` go unnoticed, and an empty map succeeds at once.
testing::AssertionResult WaitCopies(const std::string& dir,
                                    const std::map<std::string, std::string>& files,
                                    int timeout_ms) {
  std::string missing;
  bool ok = WaitUntil(
      [&] {
        for (const auto& [name, content] : files) {
          std::string got;
          if (!ReadFileBytes(dir + "\\" + name, &got) || got != content) {
            missing = name;
            return false;
          }
        }
        return true;
      },
      timeout_ms);
  if (ok) return testing::AssertionSuccess();
  return testing::AssertionFailure() << dir << "\\" << missing << " missing or different after "
                                     << timeout_ms << " ms";
}

bool WaitRunLog(int timeout_ms, const std::string& log) {
  return WaitUntil(
      [&] {
        std::string bytes;
        // The start of the summary is not enough: a log read as far as "\r\nCopied 3 fi" is still
        // being written, so it must also end in CR LF.
        return ReadFileBytes(log, &bytes) && bytes.find("\r\nCopied ") != std::string::npos &&
               bytes.size() > 2 && bytes.substr(bytes.size() - 2) == "\r\n";
      },
      timeout_ms);
}

testing::AssertionResult CheckRunLog(const std::vector<std::string>& rows, int count,
                                     std::string* summary, bool utf8, const std::string& log) {
  std::string bytes;
  if (!ReadFileBytes(log, &bytes)) return testing::AssertionFailure() << "no " << log;
  const std::string mark = "\xEF\xBB\xBF";
  // The mark must agree with `utf8` both ways; a log shorter than the mark counts as unmarked.
  if ((bytes.compare(0, mark.size(), mark) == 0) != utf8)
    return testing::AssertionFailure() << "the run log " << (utf8 ? "lacks" : "has") << " the UTF-8 mark";
  if (utf8) bytes.erase(0, mark.size());
  bool bare_lf = false;
  std::vector<std::string> lines = SplitCrLf(bytes, &bare_lf);
  // Captures by reference, so it shows the log as it stands then, without the mark.
  auto fail = [&] { return testing::AssertionFailure() << "run log:\n" << bytes << "\n"; };
  if (bare_lf) return fail() << "a line ends without CR LF";
  if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n")
    return fail() << "the last line has no CR LF";
  // Header, empty line, one line per row, empty line, summary.
  if (lines.size() != rows.size() + 4) return fail() << "expected " << rows.size() + 4 << " lines";
  if (lines[0].rfind("Initializing backup at ", 0) != 0 ||
      lines[0].find(ShortDateToday()) == std::string::npos)
    return fail() << "header is \"" << lines[0] << "\", expected today " << ShortDateToday();
  // The count above guarantees at least four lines, so these indexes exist. With two rows there
  // are six: 1 and 4 are empty, 2 and 3 are the rows.
  if (!lines[1].empty() || !lines[lines.size() - 2].empty())
    return fail() << "empty lines around the rows are missing";
  std::vector<std::string> got(lines.begin() + 2, lines.end() - 2), want;
  for (const std::string& r : rows) want.push_back(r + ", status: Ok!");
  // Sorting both sides drops the order but keeps duplicates, so a row logged twice still fails.
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  if (got != want) {
    auto f = fail() << "rows differ; expected:\n";
    for (const std::string& w : want) f << "  " << w << "\n";
    return f;
  }
  const std::string& s = lines.back();
  // For a count of 3 this is "Copied 3 files, 0.00 Mb, from ", which suits only runs small enough
  // to round to 0.00. The times between head and tail are not compared.
  std::string head = "Copied " + std::to_string(count) + " files, 0.00 Mb, from ";
  std::string tail = " of " + ShortDateToday() + ".";
  if (s.rfind(head, 0) != 0 || s.size() < tail.size() ||
      s.compare(s.size() - tail.size(), tail.size(), tail) != 0 ||
      s.find(" to ") == std::string::npos)
    return fail() << "summary is \"" << s << "\", expected \"" << head << "... to ..." << tail
                  << "\"";
  // Set only when every check passed.
  if (summary) *summary = s;
  return testing::AssertionSuccess();
}

}  // namespace pelvar::e2e
