/*
 * Spreads numbered jobs over the calling thread and helper threads that sleep between rounds.
 * run() publishes a round under the mutex and wakes the helpers; each thread then draws indices
 * from one shared counter until they run out, and the last helper to finish wakes the caller.
 */
#include "platform/sdl/band_workers.h"

#include <algorithm>
#include <utility>

namespace tc {

BandWorkers::BandWorkers(int threads) {
  for (int i = 1; i < threads; ++i) helpers_.emplace_back([this] { helperLoop(); });
}

BandWorkers::~BandWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : helpers_) t.join();
}

int BandWorkers::usefulThreads() {
  // Past a handful the bands wait on memory, not on arithmetic.
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
}

void BandWorkers::work() {
  try {
    for (int i = next_++; i < count_; i = next_++) (*job_)(i);
  } catch (...) {
    // Kept for the caller; the other threads finish what they hold.
    std::lock_guard lock(mutex_);
    if (!failure_) failure_ = std::current_exception();
    // Later draws of next_ are then at or past count_, so no further job starts.
    next_ = count_;
  }
}

void BandWorkers::run(int count, const std::function<void(int)>& job) {
  if (helpers_.empty() || count <= 1) {
    for (int i = 0; i < count; ++i) job(i);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    job_ = &job;
    count_ = count;
    next_ = 0;
    // Each helper checks in for the round, even one that wakes too late to get an index, so job_
    // stays valid until the last has left work().
    busy_ = static_cast<int>(helpers_.size());
    ++round_;
  }
  wake_.notify_all();
  work();
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return busy_ == 0; });
  job_ = nullptr;
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void BandWorkers::helperLoop() {
  unsigned seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
      if (stopping_) return;
      seen = round_;
    }
    work();
    std::lock_guard lock(mutex_);
    if (--busy_ == 0) finished_.notify_one();
  }
}

}  // namespace tc
