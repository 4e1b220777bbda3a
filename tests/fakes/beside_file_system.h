#pragma once
// The fake file system with a patient thread, as the platform's: the work
// runs on a thread of its own while the pulse is called on the caller's
// thread, once before the work begins and then every millisecond until it
// ends. A patient call made from inside the work runs straight, as the
// platform's does when its thread is busy.
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

#include "tests/fakes/fake_file_system.h"

namespace pelvar::fakes {

class BesideFileSystem : public FakeFileSystem {
 public:
  void Patiently(const std::function<void()>& work, const std::function<void()>& pulse) override {
    if (!pulse || inWork_) return work();
    ++handOvers;
    std::exception_ptr failure;
    std::atomic<bool> finished{false};
    pulse();
    std::thread thread([&] {
      inWork_ = true;
      try {
        work();
      } catch (...) {
        failure = std::current_exception();
      }
      inWork_ = false;
      finished = true;
    });
    while (!finished) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      pulse();
    }
    thread.join();
    if (failure) std::rethrow_exception(failure);
  }

  // Each copy takes this long, as a real disk's does, so that a batch of
  // them spans the window's looks even on a machine busy elsewhere.
  void Copy(const std::string& from, const std::string& to) override {
    Begin();
    FakeFileSystem::Copy(from, to);
  }
  bool CopyIfAbsent(const std::string& from, const std::string& to) override {
    Begin();
    return FakeFileSystem::CopyIfAbsent(from, to);
  }

  int handOvers = 0;
  std::chrono::microseconds copyTakes{0};
  std::function<void()> onCopy;  // called as each copy begins, on the thread making it

 private:
  void Begin() {
    if (onCopy) onCopy();
    std::this_thread::sleep_for(copyTakes);
  }
  static inline thread_local bool inWork_ = false;  // on the thread doing the work
};

}  // namespace pelvar::fakes
