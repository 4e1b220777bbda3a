#pragma once
// A backup folder on the fake file system whose index (and run folders'
// lists) name copies with the hash of the bytes they were written with; a
// test then damages, removes or fails what it needs.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/check/backup_check.h"
#include "engine/check/backup_lists.h"
#include "engine/store/copy_hash.h"
#include "engine/store/version_folders.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_system.h"

namespace pelvar {

class CheckFixture {
 public:
  fakes::FakeFileSystem fs;
  fakes::FakeClock clock;
  const std::string dir = "D:\\Backup\\";

  CheckFixture() {
    clock.now = DateTime{2026, 12, 17, 3, 12, 0, 5};
    fs.AddDir("D:\\Backup");
  }

  // A copy in the folder, named in the index; `hashed`: its hash recorded.
  void Copy(const std::string& name, const std::string& source, const std::string& content, bool hashed = true) {
    fs.AddFile(dir + name, content);
    Name("", name, source, content, hashed);
  }
  // A version kept in the run folder `run` ("2026-12-16 09.00").
  void Version(const std::string& run, const std::string& name, const std::string& source, const std::string& content) {
    fs.AddFile(dir + kVersionsFolderName + "\\" + run + "\\" + name, content);
    Name(run, name, source, content, true);
  }
  // Named in the list, with no file.
  void NamedOnly(const std::string& run, const std::string& name, const std::string& source) {
    Name(run, name, source, "gone", true);
  }
  // The lists written into the folder.
  void WriteLists() {
    for (const auto& [run, lines] : lines_) {
      std::string text = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\r\n";
      for (const Line& line : lines) text += line.name + "\t" + line.source + "\t2026-12-15 14:05\r\n";
      const std::string folder = run.empty() ? dir : dir + kVersionsFolderName + "\\" + run + "\\";
      fs.AddFile(folder + kIndexFileName, text);
    }
  }
  // The lists read back, each line given the hash it was written with.
  BackupLists Read() {
    WriteLists();
    BackupLists lists = BackupLists::Read(fs, dir);
    for (NamedList& list : lists.Lists())
      for (IndexLine& line : list.index.lines) {
        const auto found = hashes_.find({list.runFolder, std::string(list.index.Text(line.name))});
        if (found != hashes_.end()) line.SetHash(found->second);
      }
    return lists;
  }

 private:
  struct Line {
    std::string name, source;
  };
  void Name(const std::string& run, const std::string& name, const std::string& source, const std::string& content,
            bool hashed) {
    lines_[run].push_back({name, source});
    if (hashed) hashes_[{run, name}] = HashOfBytes(content);
  }
  std::map<std::string, std::vector<Line>> lines_;  // by run folder; "" the index
  std::map<std::pair<std::string, std::string>, CopyHash> hashes_;
};

// Watches a check; cancels once `cancelAfter` calls of Cancelled were made
// (negative: never).
class WatchedCheck : public CheckProgress {
 public:
  int cancelAfter = -1;
  std::vector<std::string> paths;
  std::vector<std::uint64_t> bytesDone;
  std::uint64_t bytesTotal = 0;

  void Checking(const std::string& path, std::size_t, std::size_t, std::uint64_t done, std::uint64_t total) override {
    if (paths.empty() || paths.back() != path) paths.push_back(path);
    bytesDone.push_back(done);
    bytesTotal = total;
  }
  bool Cancelled() override { return cancelAfter >= 0 && asked_++ >= cancelAfter; }

 private:
  int asked_ = 0;
};

}  // namespace pelvar
