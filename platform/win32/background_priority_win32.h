#pragma once
// While one lives, the calling thread reads and writes at background
// priority: a check of the backup gives way to whatever the user does.
namespace pelvar {

class BackgroundPriority {
 public:
  BackgroundPriority();
  ~BackgroundPriority();
  BackgroundPriority(const BackgroundPriority&) = delete;
  BackgroundPriority& operator=(const BackgroundPriority&) = delete;

 private:
  bool began_ = false;  // false where the system refused it (it already was, or before Vista)
};

}  // namespace pelvar
