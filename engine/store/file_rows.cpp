#include "engine/store/file_rows.h"

#include <cstring>
#include <stdexcept>

namespace pelvar {

namespace {

// Big enough that its own overhead is nothing beside it, small enough that
// a table of a few files costs little.
constexpr size_t kBlockBytes = 64 * 1024;

}  // namespace

std::uint32_t FileRows::FolderOf(std::string_view folder) {
  // Rows come folder by folder: the last one is nearly always the one.
  if (!folders_.empty() && folders_.back() == folder) return static_cast<std::uint32_t>(folders_.size() - 1);
  if (folders_.size() >= kNoFolder) throw std::length_error("FileRows: too many folders");
  folders_.emplace_back(folder);
  return static_cast<std::uint32_t>(folders_.size() - 1);
}

FileRows::Row FileRows::Make(std::string_view folder, std::string_view name, std::int64_t length) {
  Row row;
  row.length = length;
  row.folder = FolderOf(folder);
  if (name.empty()) return row;
  if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < name.size()) {
    // A name longer than a block (no file system makes one) gets a block of its own.
    const size_t capacity = name.size() > kBlockBytes ? name.size() : kBlockBytes;
    if (blocks_.size() >= 0xFFFFFFFFu) throw std::length_error("FileRows: too many names");
    blocks_.push_back(Block{std::make_unique<char[]>(capacity), capacity, 0});
  }
  Block& block = blocks_.back();
  std::memcpy(block.bytes.get() + block.used, name.data(), name.size());
  row.block = static_cast<std::uint32_t>(blocks_.size() - 1);
  row.at = static_cast<std::uint32_t>(block.used);
  row.size = static_cast<std::uint32_t>(name.size());
  block.used += name.size();
  return row;
}

FileRows::Row FileRows::MakeOf(std::string_view folder, std::string_view name, std::int64_t length) {
  if (!name.empty()) {
    if (!folder.empty() && folder.back() == '\\' && name.find('\\') == std::string_view::npos)
      return Make(folder, name, length);
    return MakeOf(std::string(folder) + std::string(name), {}, length);
  }
  // A whole path: split where its last backslash is, as every row is.
  const size_t slash = folder.find_last_of('\\');
  if (slash == std::string_view::npos) return Make(folder, {}, length);
  return Make(folder.substr(0, slash + 1), folder.substr(slash + 1), length);
}

void FileRows::Add(std::string_view path, std::int64_t length) {
  if (path.empty()) {
    rows_.emplace_back();
    return;
  }
  rows_.push_back(MakeOf(path, {}, length));
}

void FileRows::Add(std::string_view folder, std::string_view name, std::int64_t length) {
  rows_.push_back(MakeOf(folder, name, length));
}

void FileRows::Fill(size_t row, std::string_view folder, std::string_view name, std::int64_t length) {
  rows_.at(row) = MakeOf(folder, name, length);
}

void FileRows::Clear() {
  rows_.clear();
  rows_.shrink_to_fit();
  folders_.clear();
  blocks_.clear();
}

std::string FileRows::Path(size_t row) const {
  if (Unfilled(row)) return {};
  const std::string_view folder = Folder(row), name = Name(row);
  std::string path;
  path.reserve(folder.size() + name.size());
  path.append(folder).append(name);
  return path;
}

std::string_view FileRows::Folder(size_t row) const {
  const Row& r = rows_.at(row);
  if (r.folder == kNoFolder) return {};
  return folders_[r.folder];
}

std::string_view FileRows::Name(size_t row) const {
  const Row& r = rows_.at(row);
  if (r.size == 0) return {};
  return std::string_view(blocks_[r.block].bytes.get() + r.at, r.size);
}

}  // namespace pelvar
