/*
 * Hands one job at a time from the calling thread to a kept thread. Run sets job_ and clears done_
 * under mutex_, Serve runs the job with the lock released and then sets done_, and Run clears job_
 * so that the next call can enter.
 */
#include "platform/win32/patient_worker.h"

#include <chrono>
#include <system_error>

namespace pelvar {

PatientWorker::~PatientWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool PatientWorker::Run(const std::function<void()>& job, const std::function<void()>& pulse) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (job_) return false;
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread([this] { Serve(); });
    } catch (const std::system_error&) {
      return false;
    }
  }
  job_ = &job;
  done_ = false;
  wake_.notify_all();
  while (!wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return done_; })) {
    // The window's events run without the lock: the worker may finish meanwhile.
    lock.unlock();
    if (pulse) pulse();
    lock.lock();
  }
  job_ = nullptr;
  return true;
}

void PatientWorker::Serve() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // Without the test of done_ a finished job could run again before Run wakes and clears job_.
    wake_.wait(lock, [this] { return quit_ || (job_ && !done_); });
    if (quit_) return;
    const std::function<void()>* job = job_;
    lock.unlock();
    (*job)();
    lock.lock();
    done_ = true;
    wake_.notify_all();
  }
}

}  // namespace pelvar
