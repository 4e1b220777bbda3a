/*
 * Saves the Checked column by writing each list that holds a checked line anew to a temporary file
 * and putting that in the list's place. WriteCheckedBack picks the lists and WriteListBack handles
 * one. A NumberedError is returned, not thrown, so one list that fails does not keep the others
 * from being written.
 */
#include "engine/check/checked_write_back.h"

#include <memory>
#include <numeric>

#include "engine/store/fail_safe_copy.h"
#include "engine/store/file_rows.h"

namespace pelvar {

namespace {

constexpr const char* kTempInFolder = "checked.tmp";

}  // namespace

std::optional<NumberedError> WriteListBack(FileSystem& fs, const std::string& backupDir, const NamedList& list,
                                           const std::function<void()>& pulse) {
  const std::string folder = backupDir + kPrivateFolderName;
  bool made = false;
  try {
    fs.MakeDirectory(folder);
    made = true;
  } catch (const NumberedError&) {
    // There already (a run killed, say): used as it is, and left.
  }
  const std::string temp = folder + "\\" + kTempInFolder;
  std::optional<NumberedError> failure;
  try {
    // The order 0, 1, 2 and so on keeps the lines where they were.
    std::vector<std::uint32_t> order(list.index.lines.size());
    std::iota(order.begin(), order.end(), 0u);
    const FileRows noRows;
    std::unique_ptr<TextFile> file = fs.CreateText(temp);
    WriteIndexText(list.index, order, noRows, [&](const std::string& piece) {
      file->Write(piece);
      if (pulse) pulse();
    });
    // Closed inside the try and before the replace: if closing fails, the old list stays in place.
    file->Close();
    fs.Patiently([&] { fs.Replace(temp, list.path); }, pulse);
  } catch (const NumberedError& e) {
    failure = e;
    DiscardFile(fs, temp);
  }
  if (made) {
    try {
      fs.RemoveEmptyDirectory(folder);
    } catch (const NumberedError&) {
    }
  }
  return failure;
}

std::optional<NumberedError> WriteCheckedBack(FileSystem& fs, const BackupLists& lists,
                                              const std::vector<CheckItem>& checked,
                                              const std::function<void()>& pulse) {
  // Items from lists 0, 2 and 2 mark two lists: list 2 is written once and list 1 not at all.
  std::vector<bool> touched(lists.Lists().size(), false);
  for (const CheckItem& item : checked) touched[item.list] = true;
  std::optional<NumberedError> first;
  for (std::size_t l = 0; l < touched.size(); ++l) {
    if (!touched[l]) continue;
    std::optional<NumberedError> failure = WriteListBack(fs, lists.BackupDir(), lists.Lists()[l], pulse);
    if (failure && !first) first = failure;
  }
  return first;
}

}  // namespace pelvar
