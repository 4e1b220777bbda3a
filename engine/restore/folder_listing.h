#pragma once
// One folder's entries with their details, looked up by name as the file
// system compares names: a restore lists each folder once instead of asking
// after each file.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/platform.h"

namespace pelvar {

class FolderListing {
 public:
  using Fold = std::function<std::string(const std::string&)>;
  FolderListing() = default;
  // Lists `folder` (with its last backslash); a folder that is not there,
  // or cannot be listed, holds nothing.
  static FolderListing Read(FileSystem& fs, const std::string& folder, const Fold& fold,
                            const std::function<void()>& pulse = nullptr);
  // The entry of that folded name, or null.
  const FileDetails* Find(std::string_view folded) const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<FileDetails> entries_;  // each name held folded
  std::vector<std::pair<std::uint32_t, std::uint32_t>> byHash_;
};

}  // namespace pelvar
