// The destination's index, kept by the real program: a copy whose source was
// deleted keeps its name and bytes through later runs, and the index says
// where every copy came from, readable as UTF-8 by any editor.
#include <windows.h>

#include "tests/e2e/e2e_fixture.h"

namespace pelvar::e2e {
namespace {

const std::string kBom = "\xEF\xBB\xBF";
const std::string kHeader = "Backup name\tSource path\tLast copied\tXXH128\tChecked\r\n";
// C:\e2e\dé: a folder whose name is not ASCII.
const std::string kFirstFolder = "C:\\e2e\\d\xC3\xA9";
const char* const kIndex = "C:\\e2e\\dst\\Index Vuvuver.txt";

class IndexTest : public AppTest {
 protected:
  // The line of `name` in the index, cut after its source (its time and hash cut off).
  static std::string LineWithoutTime(const std::string& index, const std::string& name) {
    const size_t at = index.find("\r\n" + name + "\t");
    if (at == std::string::npos) return "";
    const size_t end = index.find("\r\n", at + 2);
    const std::string line = index.substr(at + 2, end - at - 2);
    return line.substr(0, line.find('\t', line.find('\t') + 1) + 1);
  }
  // A line's columns.
  static std::vector<std::string> Columns(const std::string& line) {
    std::vector<std::string> columns;
    size_t at = 0;
    for (size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1) columns.push_back(line.substr(at, tab - at));
    columns.push_back(line.substr(at));
    return columns;
  }
};

TEST_F(IndexTest, ACopyWhoseSourceIsDeletedKeepsItsNameAndBytesAndTheIndexSaysWhere) {
  const std::string only = "the only copy of the report\r\n";
  ASSERT_TRUE(MakeTree(kRoot, {{"d\xC3\xA9\\report.txt", only}, {"db\\", ""}, {"dst\\", ""}}));
  StoredJob job;
  job.always_at = "03:17";
  job.dir = "C:\\e2e\\dst";
  // The settings file is 8-bit here: the folder in the code page's é.
  job.entries = {"C:\\e2e\\d\xE9\\*.*", "C:\\e2e\\db\\*.*"};
  ASSERT_NO_FATAL_FAILURE(WriteJob(job));
  ASSERT_NO_FATAL_FAILURE(StartHiddenAndRestore());

  ASSERT_NO_FATAL_FAILURE(RunByHand());
  const std::string first = Bytes(kIndex);
  ASSERT_EQ(first.compare(0, kBom.size() + kHeader.size(), kBom + kHeader), 0) << first;
  EXPECT_EQ(LineWithoutTime(first, "report.txt"), "report.txt\t" + kFirstFolder + "\\report.txt\t");
  // One line of five columns, its time local and in minutes: "yyyy-mm-dd hh:mm"; a hash (32 hex
  // digits) or none, and no check yet.
  const size_t lineAt = kBom.size() + kHeader.size();
  ASSERT_EQ(first.find("\r\n", lineAt), first.size() - 2) << first;
  const std::vector<std::string> columns = Columns(first.substr(lineAt, first.size() - 2 - lineAt));
  ASSERT_EQ(columns.size(), 5u) << first;
  EXPECT_EQ(columns[2].size(), 16u) << first;
  EXPECT_TRUE(columns[3].empty() || columns[3].size() == 32u) << first;
  EXPECT_EQ(columns[4], "") << first;
  // The editor's reading: a UTF-8 text (marked), the accented folder whole.
  const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, first.data() + 3,
                                        static_cast<int>(first.size() - 3), nullptr, 0);
  ASSERT_GT(units, 0) << "not UTF-8";
  std::wstring wide(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, first.data() + 3, static_cast<int>(first.size() - 3), &wide[0],
                      units);
  EXPECT_NE(wide.find(L"C:\\e2e\\d\u00E9\\report.txt"), std::wstring::npos);

  // Deleted by mistake; another folder of the job gets a report.txt of its own.
  ASSERT_TRUE(DeleteFileW(L"C:\\e2e\\d\u00E9\\report.txt"));
  const std::string other = "another report";
  ASSERT_TRUE(WriteFileBytes("C:\\e2e\\db\\report.txt", other));
  ASSERT_NO_FATAL_FAILURE(RunByHand("1 file has the same name as another file of the backup.\n"
                                    "It was kept under a numbered name:\n\n"
                                    "C:\\e2e\\db\\report.txt -> C:\\e2e\\dst\\report (2).txt"));
  EXPECT_EQ(FilesIn("C:\\e2e\\dst"), (std::vector<std::string>{"Index Vuvuver.txt", "report (2).txt", "report.txt"}));
  EXPECT_EQ(Bytes("C:\\e2e\\dst\\report.txt"), only);
  EXPECT_EQ(Bytes("C:\\e2e\\dst\\report (2).txt"), other);
  const std::string second = Bytes(kIndex);
  const std::string keptLine = first.substr(kBom.size() + kHeader.size());
  EXPECT_EQ(second.compare(0, kBom.size() + kHeader.size(), kBom + kHeader), 0) << second;
  EXPECT_EQ(LineWithoutTime(second, "report (2).txt"), "report (2).txt\tC:\\e2e\\db\\report.txt\t");
  EXPECT_EQ(second.substr(second.size() - keptLine.size()), keptLine) << "the gone source's line, time and all";

  // A third run: nothing new, nothing told, the same bytes everywhere.
  ASSERT_NO_FATAL_FAILURE(RunByHand());
  EXPECT_TRUE(NoBox(300));
  EXPECT_EQ(Bytes("C:\\e2e\\dst\\report.txt"), only);
  EXPECT_EQ(Bytes("C:\\e2e\\dst\\report (2).txt"), other);
  const std::string third = Bytes(kIndex);
  EXPECT_EQ(LineWithoutTime(third, "report (2).txt"), LineWithoutTime(second, "report (2).txt"));
  EXPECT_EQ(third.substr(third.size() - keptLine.size()), keptLine);
  EXPECT_EQ(third.size(), second.size());
}

}  // namespace
}  // namespace pelvar::e2e
