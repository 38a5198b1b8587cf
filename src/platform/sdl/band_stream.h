#pragma once
// The bands of a large picture on their way from a worker to its texture: handed over one by
// one as the worker finishes them, filled in and freed by the main thread, so that the picture
// is never held whole beside its texture.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/sdl/picture_rasteriser.h"
#include "platform/sdl/sprite_raster.h"

namespace tc {

class BandStream {
 public:
  struct Band {
    PictureRasteriser::Held held;  // first, so given back once the pixels are freed
    RasterBand band;
  };
  enum class State { Coming, Finished, Failed };

  // `nudge` wakes the worker when the stream is hurried or abandoned.
  explicit BandStream(std::function<void()> nudge) : nudge_(std::move(nudge)) {}

  // The worker's side. A band handed to a stream no one reads is freed at once.
  void push(Band b);
  void finish(bool opaque);
  // The bands stopped short: the picture made whole instead (or its failure).
  void fail(RasterPicture whole, bool opaque);
  [[nodiscard]] bool wanted() const { return !abandoned_; }
  [[nodiscard]] bool hurried() const { return hurried_; }
  // Bands handed over and not yet taken.
  [[nodiscard]] std::size_t untaken() const;

  // The main thread's side. The next band, waiting for one when `wait`; none when none is
  // there (or, waiting, when none is left to come).
  std::optional<Band> next(bool wait);
  [[nodiscard]] State state() const;
  [[nodiscard]] bool opaque() const;
  // Of a failed stream, the picture made whole.
  RasterPicture takeWhole();
  // A frame waits for it: the worker is not to hold back for the budget.
  void hurry();
  // No longer wanted: what is held is freed and the worker stops.
  void abandon();

 private:
  mutable std::mutex m_;
  std::condition_variable more_;
  std::deque<Band> ready_;
  State state_ = State::Coming;
  bool opaque_ = false;
  RasterPicture whole_;
  std::atomic<bool> abandoned_{false}, hurried_{false};
  std::function<void()> nudge_;
};

// The main thread's handle on a stream: when the last copy goes, the stream is abandoned.
std::shared_ptr<BandStream> readerOf(const std::shared_ptr<BandStream>& stream);

}  // namespace tc
