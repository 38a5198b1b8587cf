#pragma once
// Writes a PNG on a thread of its own from bands of rows handed over one at a time, each
// freed as soon as it is written: a picture read back in bands is never held whole, and
// what it holds falls as the write goes on.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/png_rows.h"

namespace tc {

class PngBandWriter {
 public:
  struct Band {
    std::unique_ptr<std::uint8_t[]> rows;
    int count = 0;          // rows in the band
    std::size_t pitch = 0;  // bytes from one row to the next
  };

  // Creates the file now, so that one which cannot be made is known at once (ok(), error()),
  // and starts the thread that writes it.
  PngBandWriter(const std::string& path, int width, int height, int channels);
  // Stops as abandon() does unless close() came first, and waits for the thread.
  ~PngBandWriter();
  PngBandWriter(const PngBandWriter&) = delete;
  PngBandWriter& operator=(const PngBandWriter&) = delete;

  [[nodiscard]] bool ok() const { return opened_; }
  // Why the file could not be made, or (after wait()) written.
  [[nodiscard]] const std::string& error() const { return error_; }

  // The next rows, top to bottom.
  void add(Band band);
  // No more rows: the file is finished once those handed over are written.
  void close();
  // Drops the rows not yet written and stops: the file stays as far as it got, and no
  // error is reported for it.
  void abandon();
  // After close() or abandon(): waits for the thread; false (with error()) if the file
  // could not be written whole.
  bool wait();

 private:
  void run();

  PngRowWriter png_;
  bool opened_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Band> bands_;
  bool closed_ = false;
  bool abandoned_ = false;
  std::string error_;
  std::thread thread_;
};

}  // namespace tc
