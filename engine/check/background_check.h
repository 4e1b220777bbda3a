#pragma once
// A check on a thread of its own: the window keeps answering, shows how far
// it is, and anything that needs the backup (a run, a restore, the end of
// the program) stops it at once. Stopping waits only for the block being
// read and the Checked column written back.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/platform.h"
#include "engine/check/check_run.h"

namespace pelvar {

class BackgroundCheck {
 public:
  // Runs the check's work on its thread; the platform lowers that thread's
  // priority around it. Empty: the work is run as it is.
  using Around = std::function<void(const std::function<void()>& work)>;

  // `fs` and `clock` are used on the check's thread only while it runs:
  // give it a file system of its own.
  BackgroundCheck(FileSystem& fs, Clock& clock, Around around = nullptr);
  ~BackgroundCheck();
  BackgroundCheck(const BackgroundCheck&) = delete;
  BackgroundCheck& operator=(const BackgroundCheck&) = delete;

  // Starts a check of `backupDir` (ending in a backslash); false, starting
  // nothing, while one runs or its outcome has not been taken yet.
  bool Start(const std::string& backupDir, CheckScope scope, const std::string& dataDir);
  // Started and its outcome not taken yet.
  bool Busy() const;
  // Asks the check to stop after the block it reads, without waiting.
  void Cancel() { stop_ = true; }
  // Stops the check and returns once it has ended (its lists written back).
  void Stop();

  struct Progress {
    std::string path;
    std::size_t done = 0, count = 0;
    std::uint64_t bytesDone = 0, bytesTotal = 0;
  };
  // Where the check is now; cheap enough to ask every few milliseconds.
  Progress Now() const;
  // The outcome of a check that has ended, once; none while it runs.
  std::optional<CheckOutcome> TakeEnded();
  // The backup folder of the check started last.
  const std::string& BackupDir() const { return backupDir_; }

 private:
  class Watch;
  void Join();

  FileSystem& fs_;
  Clock& clock_;
  Around around_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> ended_{false};
  bool started_ = false;
  std::string backupDir_;
  mutable std::mutex mutex_;
  Progress progress_;
  std::optional<CheckOutcome> outcome_;
};

}  // namespace pelvar
