#pragma once
// An in-memory file system with Windows semantics: case-insensitive paths,
// attributes (hidden, system, read-only, archive, directory), listing in the
// order entries were made, and any operation on any path made to fail with
// any number.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/numbered_error.h"
#include "engine/base/platform.h"

namespace pelvar::fakes {

enum class Op { kList, kCopy, kCopyIfAbsent, kGetAttributes, kSetAttributes, kFileLength, kRename, kReplace, kDelete, kMakeDirectory, kRemoveEmptyDirectory, kCreateText, kWrite, kReadBytes, kProbeNewFile,
              // --- a copy's source that cannot be opened or read: the copy's error says it is the source's ---
              kReadSource,
                // the restore's block
                kListDetails, kSetLastWriteTime,
                // kept copies
                kStamp, kFreeSpace, kHardLink };

class FakeFileSystem : public FileSystem {
 public:
  struct Node {
    std::string path;  // as made, e.g. "C:\Data\a.txt"
    bool directory = false;
    int attributes = kArchive;
    std::string content;
    std::int64_t length = -1;  // when >= 0, the reported length instead of content.size()
    std::uint64_t order = 0;
    FileTime lastWrite = 0;  // a copy keeps its source's; a new or written file takes `now`
    std::uint64_t file = 0;  // the names of one file (hard links) share it and all above but path and order; 0: one name
  };

  // The time new and written files take (a test moves it as a clock would).
  FileTime now = 133000000000000000ull;  // late 2022
  FileTime LastWrite(const std::string& path) const;  // 0 when missing
  void SetLastWriteDirect(const std::string& path, FileTime time);

  // Makes a directory and its missing ancestors ("C:\Data" or "C:\Data\").
  void AddDir(const std::string& path, int attributes = kDirectory);
  // Makes a file (and its directories) with a content and attributes.
  void AddFile(const std::string& path, const std::string& content = "", int attributes = kArchive);
  // A file that reports a given length without holding its bytes.
  void AddSizedFile(const std::string& path, std::int64_t length, int attributes = kArchive);
  void Remove(const std::string& path);

  bool Exists(const std::string& path) const;
  bool IsDir(const std::string& path) const;
  std::string Content(const std::string& path) const;  // "" when missing
  int Attributes(const std::string& path) const;       // -1 when missing
  void SetAttributesDirect(const std::string& path, int attributes);
  std::vector<std::string> FilesUnder(const std::string& dir) const;  // full paths, any depth
  std::vector<std::string> DirsUnder(const std::string& dir) const;   // full paths, any depth

  // The next `times` calls of `op` on `path` (any path when empty) fail with `number`.
  void FailOn(Op op, const std::string& path, int number, int times = 1000000);
  // The same, after the first `skip` matching calls went through.
  void FailAfter(Op op, const std::string& path, int number, int skip, int times = 1);
  // (Faults on kCopy apply to CopyIfAbsent as well, and are the
  // destination's; faults on kReadSource fail a copy from that path as its
  // source's.)
  // The next `times` copies from or to `path` write part of the file to
  // the destination, then fail with `number`, as a full disk does.
  void FailCopyPartWay(const std::string& path, int number, int times = 1);
  void ClearFaults() {
    faults_.clear();
    changing_.clear();
  }
  // The next `times` block copies from `path` see it written while they read
  // it: the source takes a new last-write time (and a byte more) between its
  // opening and its last block, as a log being written does.
  void ChangeWhileRead(const std::string& path, int times = 1) { changing_[Key(path)] = times; }
  // The block size of CopyInBlocks (the platform's is a MiB).
  std::size_t blockSize = 1 << 20;
  // From now on the entries directly in `dir` take no change and no new
  // entry joins them, as in a folder the user may not write: every such call
  // fails with `number` (and the profile refuses its writes there).
  void RefuseChangesIn(const std::string& dir, int number = kPermissionDenied);
  // A change to `path` is refused so.
  bool Refuses(const std::string& path) const;
  // Kept copies: the volume of drive `drive` ("D:") holds `total` bytes; its
  // free space is what the files on it leave. A drive not set holds 1 PiB.
  void SetVolume(const std::string& drive, std::uint64_t total) { volumes_[Key(drive.substr(0, 2))] = total; }
  // The volume of drive `drive` ("D:") keeps no second names, as a FAT drive: HardLink gives false there.
  void NoHardLinksOn(const std::string& drive) { noLinks_.push_back(Key(drive.substr(0, 2))); }
  // Gives a file a last-write time of its own, as a save that keeps its length does.
  void Touch(const std::string& path);

  // Every call made, as "Op path" lines, for tests that check the order of calls.
  std::vector<std::string> calls;
  // Text files made by CreateText and not closed (a file dropped unclosed stays counted).
  int openTextFiles = 0;

  // FileSystem
  std::vector<std::string> List(const std::string& pattern, ListFilter filter) override;
  void Copy(const std::string& from, const std::string& to) override;
  bool CopyIfAbsent(const std::string& from, const std::string& to) override;
  // Made as Copy (overwrite) or CopyIfAbsent makes it, and told so in
  // `calls`, the same faults applying; then handed over in blocks.
  bool CopyInBlocks(const std::string& from, const std::string& to, bool overwrite,
                    const std::function<void(const char* bytes, std::size_t size)>& written,
                    SourceStamps* source) override;
  int GetAttributes(const std::string& path) override;
  void SetAttributes(const std::string& path, int attributes) override;
  std::int64_t FileLength(const std::string& path) override;
  void Rename(const std::string& from, const std::string& to) override;
  void Replace(const std::string& from, const std::string& to) override;
  void Delete(const std::string& path) override;
  void MakeDirectory(const std::string& path) override;
  void RemoveEmptyDirectory(const std::string& path) override;
  std::unique_ptr<TextFile> CreateText(const std::string& path) override;
  std::string ReadBytes(const std::string& path) override;
  void ProbeNewFile(const std::string& dir) override;
  // The fake's ANSI code page is Latin-1: U+0000 to U+00FF are one byte each.
  AnsiText ToAnsi(const std::string& text) override;
  // As its paths are compared: ASCII letters without case.
  std::string FoldCase(const std::string& name) override;
  std::vector<FileDetails> ListDetails(const std::string& pattern, ListFilter filter) override;
  void SetLastWriteTime(const std::string& path, FileTime time) override;
  // Kept copies.
  FileStamp Stamp(const std::string& path) override;
  VolumeSpace FreeSpace(const std::string& dir) override;
  bool HardLink(const std::string& existing, const std::string& link) override;

  // Used by the fake text file.
  void AppendText(const std::string& path, const std::string& text);

 private:
  struct Fault { Op op; std::string key; int number; int times; int skip = 0; bool partWay = false; };
  static std::string Key(const std::string& path);
  static std::string Parent(const std::string& key);
  // The entries a listing gives, in order ("." and ".." counted in `dots`).
  std::vector<const Node*> Matching(const std::string& pattern, ListFilter filter, bool* dots) const;
  std::vector<std::string> Under(const std::string& dir, bool directories) const;
  // `partWay` runs before a part-way fault throws.
  void MaybeFail(Op op, const std::string& path, const std::function<void()>& partWay = nullptr);
  void CopyBytes(const std::string& from, const std::string& to, bool sourceRead = false);
  // The source of a copy opened and read, as the platform does first.
  void ReadSource(const std::string& from);
  Node* Find(const std::string& path);
  const Node* Find(const std::string& path) const;
  void RequireParent(const std::string& path) const;
  // Throws the refusal of a change to `path`.
  void RequireChangeable(const std::string& path) const;
  // What the node's change did to its file reaches the file's other names.
  void Share(const Node& node);

  std::map<std::string, Node> nodes_;  // by lower-cased path without trailing backslash
  std::vector<Fault> faults_;
  std::map<std::string, int> refused_;  // folder key -> number
  std::uint64_t nextOrder_ = 0;
  std::map<std::string, std::uint64_t> volumes_;  // drive key ("d:") -> bytes
  std::vector<std::string> noLinks_;               // drive keys
  std::uint64_t nextFile_ = 0;
  std::map<std::string, int> changing_;  // source key -> block copies left that see it written
};

// Windows wildcard match of one name: '*' any run, '?' one character, case-insensitive;
// "*.*" matches every name.
bool WildcardMatch(const std::string& pattern, const std::string& name);

// The fake code page's bytes back as UTF-8.
std::string FromAnsi(const std::string& bytes);

}  // namespace pelvar::fakes
