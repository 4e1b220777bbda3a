// Lines found by their folded names: each by its own, none by a name not
// among them, two names of one hash told apart by their text.
#include <gtest/gtest.h>

#include "engine/restore/folded_lookup.h"
#include "engine/store/source_line_choice.h"

namespace pelvar {
namespace {

TEST(FoldedLookupTest, EachLineIsFoundByItsFoldedNameAndNoneByAnother) {
  // Lines 2 and 5 share one hash.
  const std::vector<std::string> names = {"NOTES.TXT", "", "F0137786.TXT", "A", "NOTES (2).TXT", "F1276240.TXT"};
  ASSERT_EQ(FoldedHash(names[2]), FoldedHash(names[5]));
  const std::vector<std::uint32_t> lines = {0, 2, 3, 4, 5};
  int pulses = 0;
  const FoldedLookup lookup(lines, [&](std::uint32_t line) { return names.at(line); }, [&] { ++pulses; });
  EXPECT_GE(pulses, 1);
  struct Case {
    const char* folded;
    std::uint32_t line;
  };
  const Case cases[] = {{"NOTES.TXT", 0},
                        {"F0137786.TXT", 2},
                        {"F1276240.TXT", 5},
                        {"A", 3},
                        {"NOTES (2).TXT", 4},
                        {"notes.txt", FoldedLookup::kNone},  // the lookup takes names folded already
                        {"", FoldedLookup::kNone},           // line 1 is not among the lines
                        {"NOTES", FoldedLookup::kNone}};
  for (const Case& c : cases) EXPECT_EQ(lookup.Find(c.folded), c.line) << c.folded;
}

}  // namespace
}  // namespace pelvar
