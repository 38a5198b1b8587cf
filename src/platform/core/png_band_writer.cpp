/*
 * Passes bands from the caller to one worker thread through a queue under mutex_, with wake_
 * signalling a new band or a change to closed_ or abandoned_. Once the worker runs, it alone uses
 * png_ and may set error_, so the outcome is read after a join. The queue has no limit: a caller
 * faster than the disk piles up bands.
 */
#include "platform/core/png_band_writer.h"

#include <utility>

namespace tc {

PngBandWriter::PngBandWriter(const std::string& path, int width, int height, int channels)
    : png_(path, width, height, channels), opened_(png_.ok()) {
  if (!opened_) {
    error_ = png_.error();
    return;
  }
  thread_ = std::thread([this] { run(); });
}

PngBandWriter::~PngBandWriter() {
  bool finishing = false;
  {
    const std::lock_guard lock(mutex_);
    finishing = closed_;
  }
  if (!finishing) abandon();
  if (thread_.joinable()) thread_.join();
}

void PngBandWriter::add(Band band) {
  {
    const std::lock_guard lock(mutex_);
    if (closed_ || abandoned_ || !opened_) return;
    bands_.push_back(std::move(band));
  }
  wake_.notify_one();
}

void PngBandWriter::close() {
  {
    const std::lock_guard lock(mutex_);
    closed_ = true;
  }
  wake_.notify_one();
}

void PngBandWriter::abandon() {
  std::deque<Band> dropped;
  {
    const std::lock_guard lock(mutex_);
    abandoned_ = true;
    // Swapped out so that the rows are freed after the lock is released.
    dropped.swap(bands_);
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

bool PngBandWriter::wait() {
  if (thread_.joinable()) thread_.join();
  return error_.empty();
}

void PngBandWriter::run() {
  for (;;) {
    Band band;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return abandoned_ || closed_ || !bands_.empty(); });
      if (abandoned_) return;
      if (bands_.empty()) break;  // closed, and every band written
      band = std::move(bands_.front());
      bands_.pop_front();
    }
    // The result can be ignored: png_ keeps its first failure, and finish() below reports it.
    png_.addRows(band.rows.get(), band.count, band.pitch);
    band.rows.reset();  // before waiting for the next
  }
  if (!png_.finish()) error_ = png_.error();
}

}  // namespace tc
