#pragma once
// The names of one folder's listing, one after another in one text: a
// folder of many thousand files costs the bytes of its names, not a string
// object each.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelvar {

class NameList {
 public:
  NameList() = default;
  explicit NameList(const std::vector<std::string>& names) {
    for (const std::string& name : names) Add(name);
  }

  // A file name holds no NUL: it ends each name in the text.
  void Add(std::string_view name) {
    text_.append(name);
    text_.push_back('\0');
    ++count_;
  }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::string_view Front() const { return std::string_view(text_.c_str()); }

  // Calls `f(std::string_view)` for each name, in the order added.
  template <typename F>
  void ForEach(F&& f) const {
    for (size_t at = 0; at < text_.size();) {
      const size_t end = text_.find('\0', at);
      f(std::string_view(text_).substr(at, end - at));
      at = end + 1;
    }
  }
  std::vector<std::string> ToVector() const {
    std::vector<std::string> names;
    names.reserve(count_);
    ForEach([&](std::string_view name) { names.emplace_back(name); });
    return names;
  }

 private:
  std::string text_;
  size_t count_ = 0;
};

}  // namespace pelvar
