#pragma once
// A few threads that draw bands of one picture together: run(count, job) calls
// job(i) for every i in [0, count), spread over the threads and the caller, and
// returns when all are done. A job that throws stops the rest from starting;
// run() rethrows it once every thread has let go.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tc {

class BandWorkers {
 public:
  // `threads` counts the caller; 1 or less runs every job on the caller.
  explicit BandWorkers(int threads);
  ~BandWorkers();
  BandWorkers(const BandWorkers&) = delete;
  BandWorkers& operator=(const BandWorkers&) = delete;

  void run(int count, const std::function<void(int)>& job);
  [[nodiscard]] int threads() const { return static_cast<int>(helpers_.size()) + 1; }

  // As many threads as are worth it on this machine.
  static int usefulThreads();

 private:
  void helperLoop();
  void work();

  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};
  int busy_ = 0;
  unsigned round_ = 0;
  bool stopping_ = false;
  std::exception_ptr failure_;
};

}  // namespace tc
