// A line's state from its copy and its source.
#include <gtest/gtest.h>

#include <optional>

#include "engine/restore/line_state.h"

namespace pelvar {
namespace {

TEST(LineStateTest, FromLengthsAndLastWriteTimes) {
  // FileTime counts steps of 100 nanoseconds, so ten million make a second.
  constexpr FileTime t = 133800000000000000ull, second = 10000000ull;
  const FileDetails copy{"a.txt", 10, t, kArchive};
  struct Case {
    const char* what;
    std::optional<FileDetails> copy, source;
    LineState state;
  };
  // One second apart still counts as the same, three seconds do not. Attributes such as kReadOnly
  // make no difference, a folder does not count as the source, and a missing copy outweighs a
  // missing source.
  const Case cases[] = {
      {"same", copy, FileDetails{"a.txt", 10, t, kArchive | kReadOnly}, LineState::kSame},
      {"a second apart, as FAT keeps times", copy, FileDetails{"a.txt", 10, t + second, 0}, LineState::kSame},
      {"newer", copy, FileDetails{"a.txt", 10, t + 3 * second, 0}, LineState::kNewerAtSource},
      {"older", copy, FileDetails{"a.txt", 10, t - 3 * second, 0}, LineState::kOlderAtSource},
      {"same time, another length", copy, FileDetails{"a.txt", 11, t, 0}, LineState::kNewerAtSource},
      {"source gone", copy, std::nullopt, LineState::kMissingAtSource},
      {"a folder at the source", copy, FileDetails{"a.txt", 0, t, kDirectory}, LineState::kMissingAtSource},
      {"copy gone", std::nullopt, FileDetails{"a.txt", 10, t, 0}, LineState::kCopyMissing},
      {"both gone", std::nullopt, std::nullopt, LineState::kCopyMissing},
  };
  // An absent side is passed as a null pointer; otherwise the pointer goes to the details inside
  // the case itself, which outlives the call.
  for (const Case& c : cases)
    EXPECT_EQ(StateOf(c.copy ? &*c.copy : nullptr, c.source ? &*c.source : nullptr), c.state) << c.what;
}

}  // namespace
}  // namespace pelvar
