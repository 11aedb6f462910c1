#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

// A thread that works on the latest request it was given. A request that arrives while another is
// worked on cancels that one; requests that were never started are dropped for the newer one. The
// window thread only posts and never waits, except for the current piece of work when the worker
// ends with the window.
template <typename Request>
class Worker {
 public:
  // `work(request, cancelled)` runs on the worker's thread; it asks `cancelled()` between steps.
  using Work = std::function<void(Request, const std::function<bool()>& cancelled)>;

  explicit Worker(Work work)
      : work_(std::move(work)), thread_([this](std::stop_token stop) { Run(stop); }) {}
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;
  // Ends the current piece of work at its next step, then the thread.
  ~Worker() {
    thread_.request_stop();
    wake_.notify_all();
  }

  void Post(Request request) {
    {
      const std::lock_guard lock(mutex_);
      pending_ = std::move(request);
      ++posted_;
    }
    wake_.notify_all();
  }

  // Cancels the request being worked on and any not yet started.
  void Cancel() {
    const std::lock_guard lock(mutex_);
    pending_.reset();
    ++posted_;
  }

 private:
  void Run(std::stop_token stop) {
    for (;;) {
      Request request;
      {
        std::unique_lock lock(mutex_);
        if (!wake_.wait(lock, stop, [&] { return pending_.has_value(); })) return;
        request = std::move(*pending_);
        pending_.reset();
        started_ = posted_;
      }
      const std::function<bool()> cancelled = [&] {
        if (stop.stop_requested()) return true;
        const std::lock_guard lock(mutex_);
        return posted_ != started_;
      };
      work_(std::move(request), cancelled);
    }
  }

  Work work_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::optional<Request> pending_;
  unsigned long long posted_ = 0;   // requests and cancellations so far
  unsigned long long started_ = 0;  // `posted_` when the current work started
  std::jthread thread_;             // last: it starts once the rest is ready, and ends first
};
