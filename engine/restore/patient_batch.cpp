/*
 * Wraps the step loop in a single Patiently call and counts the steps that finished.
 */
#include "engine/restore/patient_batch.h"

#include <thread>

namespace pelvar {

std::size_t RunBatch(FileSystem& fs, const std::function<bool()>& more, const std::function<void()>& step,
                     const std::function<void()>& pulse, std::chrono::milliseconds budget) {
  const std::thread::id caller = std::this_thread::get_id();
  std::size_t taken = 0;
  fs.Patiently(
      [&] {
        const auto end = std::chrono::steady_clock::now() + budget;
        // The first step is taken without asking more(), so the caller must know that one is due.
        do {
          step();
          ++taken;
        } while (std::this_thread::get_id() != caller && std::chrono::steady_clock::now() < end && more());
      },
      pulse);
  return taken;
}

}  // namespace pelvar
