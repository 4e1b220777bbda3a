#pragma once
// The rows of a run's file table, kept small: a run of many thousand files
// holds them from the expansion to the end. A row is its folder (one text
// shared by every row of that folder), its file name (in blocks of names,
// a few bytes over the name itself) and its length.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelvar {

class FileRows {
 public:
  FileRows() = default;
  FileRows(const FileRows&) = delete;
  FileRows& operator=(const FileRows&) = delete;
  FileRows(FileRows&&) = default;
  FileRows& operator=(FileRows&&) = default;

  // Appends the row of `path`, split after its last backslash (a path with
  // none is all folder and has no file name). An empty path appends a row
  // that is reserved and never filled.
  void Add(std::string_view path, std::int64_t length);
  // Appends the row of `name` in `folder` (as a path, they are split again
  // where the last backslash is, should `folder` not end in one).
  void Add(std::string_view folder, std::string_view name, std::int64_t length);
  // Fills a row that was reserved (appended with an empty path).
  void Fill(size_t row, std::string_view folder, std::string_view name, std::int64_t length);
  void Clear();

  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  // A reserved row that was never filled: no path, the run skips it.
  bool Unfilled(size_t row) const { return rows_.at(row).folder == kNoFolder; }
  // The full path; empty for an unfilled row.
  std::string Path(size_t row) const;
  // The path up to and with its last backslash.
  std::string_view Folder(size_t row) const;
  // The text after the path's last backslash; empty when there is none.
  std::string_view Name(size_t row) const;
  std::int64_t Length(size_t row) const { return rows_.at(row).length; }

  // Every distinct folder text, for checks that need each folder once.
  const std::vector<std::string>& Folders() const { return folders_; }

 private:
  static constexpr std::uint32_t kNoFolder = 0xFFFFFFFF;
  struct Row {
    std::int64_t length = 0;
    std::uint32_t folder = kNoFolder;
    std::uint32_t block = 0;  // where the name is: block, place in it, size
    std::uint32_t at = 0;
    std::uint32_t size = 0;
  };
  std::uint32_t FolderOf(std::string_view folder);
  Row Make(std::string_view folder, std::string_view name, std::int64_t length);
  // The same for a folder that may not end in a backslash; with no name,
  // `folder` is a whole path.
  Row MakeOf(std::string_view folder, std::string_view name, std::int64_t length);

  // Blocks are never moved or grown once made, so a name stays where it is.
  struct Block {
    std::unique_ptr<char[]> bytes;
    size_t capacity = 0;
    size_t used = 0;
  };
  std::vector<Block> blocks_;
  std::vector<std::string> folders_;
  std::deque<Row> rows_;  // grows without moving what it holds
};

}  // namespace pelvar
