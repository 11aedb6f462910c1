#pragma once

#include <windows.h>

#include <mutex>
#include <utility>
#include <vector>

// What the workers send to the window: each result is kept here, and the window is told by a
// message when the box was empty, so that a burst of results costs one message.
template <typename Result>
class Mailbox {
 public:
  Mailbox(HWND window, UINT message) : window_(window), message_(message) {}

  // From any thread.
  void Send(Result result) {
    bool wasEmpty = false;
    {
      const std::lock_guard lock(mutex_);
      wasEmpty = results_.empty();
      results_.push_back(std::move(result));
    }
    if (wasEmpty) PostMessageW(window_, message_, 0, 0);
  }

  // On the window's thread: everything sent so far, in order.
  std::vector<Result> Take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(results_, {});
  }

 private:
  HWND window_;
  UINT message_;
  std::mutex mutex_;
  std::vector<Result> results_;
};
