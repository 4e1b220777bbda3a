#pragma once
// One thread that makes the platform's slow calls for the window's thread,
// so the window keeps answering however long one call takes (the platform
// reads a big folder whole before it hands out its first name, and looks
// through it for every name it makes there). The thread is made at the
// first call and kept: starting one per folder listed costs more than
// listing most folders of a selection.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace pelvar {

class PatientWorker {
 public:
  PatientWorker() = default;
  ~PatientWorker();
  PatientWorker(const PatientWorker&) = delete;
  PatientWorker& operator=(const PatientWorker&) = delete;

  // Runs `job` on the worker's thread and returns when it is done, calling
  // `pulse` on this thread every 10 ms meanwhile. `job` must not throw.
  // False, with `job` not run, when no thread can be had or the worker is
  // busy with another caller's job (one asked for from inside a pulse).
  bool Run(const std::function<void()>& job, const std::function<void()>& pulse);

 private:
  void Serve();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;
  const std::function<void()>* job_ = nullptr;  // set while a job waits or runs
  bool done_ = false;
  bool quit_ = false;
};

}  // namespace pelvar
