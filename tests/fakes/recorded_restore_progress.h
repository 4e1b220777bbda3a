#pragma once
// A restore's progress as a window takes it, recorded: each file shown, the
// pulses, the full disk's question, Cancel from the `cancelAfter`-th file
// shown on, and whether a call came from another thread than the window's
// (the one that made the recorder).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/restore/restore_run.h"

namespace pelvar::fakes {

class RecordedRestoreProgress : public RestoreProgress {
 public:
  void Restoring(std::size_t done, std::size_t, const std::string& source) override {
    Here();
    shown.push_back(std::to_string(done) + " " + source);
    lastShown = static_cast<int>(done);
  }
  bool Cancelled() override {
    Here();
    const bool yes = cancelAfter >= 0 && static_cast<int>(shown.size()) >= cancelAfter;
    if (yes && shownWhenCancelled < 0) {
      shownWhenCancelled = lastShown;
      if (copiesBegun) begunWhenCancelled = copiesBegun();
    }
    return yes;
  }
  bool GoOnAfterDiskFull(const std::string& message) override {
    Here();
    asked.push_back(message);
    return goOn;
  }
  void Pulse() override {
    Here();
    ++pulses;
  }

  std::vector<std::string> shown, asked;
  int cancelAfter = -1;
  bool goOn = true;
  int pulses = 0;
  int lastShown = -1, shownWhenCancelled = -1;  // the file being restored when Cancel was first seen
  // Where the file system can tell how many copies it has begun: that count
  // when Cancel was first seen (the window shows the file of its last look,
  // and the batch may be a few files on by the next).
  std::function<int()> copiesBegun;
  int begunWhenCancelled = -1;
  bool elsewhere = false;

 private:
  void Here() { elsewhere = elsewhere || std::this_thread::get_id() != window_; }
  std::thread::id window_ = std::this_thread::get_id();
};

// Cancel seen while files went in a batch: the file being written then is
// the last one restored (one more at most, for the moment between the
// window's two looks at the count), and every call stayed on its thread.
inline void ExpectEndedAfterTheFileBeingWritten(const RestoreSummary& summary,
                                                const RecordedRestoreProgress& progress) {
  EXPECT_TRUE(summary.cancelled);
  ASSERT_GE(progress.shownWhenCancelled, 1);
  EXPECT_GE(summary.restored, static_cast<std::size_t>(progress.shownWhenCancelled));
  if (progress.begunWhenCancelled >= 0) {
    // The file being written then, and one more at most: begun as Cancel was seen.
    EXPECT_LE(summary.restored, static_cast<std::size_t>(progress.begunWhenCancelled) + 1);
  } else {
    EXPECT_LE(summary.restored, static_cast<std::size_t>(progress.shownWhenCancelled) + 2);
  }
  EXPECT_FALSE(progress.elsewhere);
}

}  // namespace pelvar::fakes
