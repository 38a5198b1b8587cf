#pragma once
// Rasterises pictures on worker threads, so that a scene's pictures are ready before it
// shows: at start-up while the renderer is being made, and while the current scene keeps
// drawing. With no threads (the web build) each request is rasterised when it is made.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sdl/raster_store.h"
#include "platform/sdl/sprite_raster.h"

namespace tc {

class BandStream;

class PictureRasteriser {
 public:
  // A finished picture's share of the bytes held rasterised, given back when it goes.
  class Held {
   public:
    Held() = default;
    Held(PictureRasteriser* owner, std::size_t bytes) : owner_(owner), bytes_(bytes) {}
    Held(Held&& o) noexcept : owner_(std::exchange(o.owner_, nullptr)), bytes_(o.bytes_) {}
    Held& operator=(Held&& o) noexcept;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held();

   private:
    PictureRasteriser* owner_ = nullptr;
    std::size_t bytes_ = 0;
  };
  struct Done {
    Held held;  // declared first, so given back once the pixels are freed
    std::string image;
    int bucket = 0;  // the bucket asked for (a bitmap is stored under 0 all the same)
    RasterPicture raster;
    bool opaque = false;
    SurfacePtr white, premultiplied;  // the mask variants asked for
    // Of a large picture handed over band by band (raster.streamed), its bands on their way:
    // the picture is here as soon as its first bands are, and finished when the stream is.
    std::shared_ptr<BandStream> bands;
  };
  // The workers start no picture (nor the next bands of a large one) while finished ones
  // and bands not yet let go of hold this much (a background at 1080p and a few more).
  static constexpr std::size_t kHeldBudget = 12u << 20;

  // `threads` 0 rasterises on the caller's thread, in runInline() or when waited for;
  // kAuto picks a few, leaving a core to the main thread.
  static constexpr int kAuto = -1;
  explicit PictureRasteriser(std::string contentRoot, int threads = kAuto);
  ~PictureRasteriser();
  PictureRasteriser(const PictureRasteriser&) = delete;
  PictureRasteriser& operator=(const PictureRasteriser&) = delete;

  // Largest texture the renderer takes (0: no limit); set once the renderer exists.
  void limitSize(int maxW, int maxH);
  // The bytes held past which the workers wait (kHeldBudget unless set).
  void limitHeld(std::size_t bytes);
  // Where pictures asked for as `lasting` are read back from and kept (null: nowhere).
  void keepIn(const RasterStore* store);
  // Queues a picture for a display-scale bucket unless it is queued or running already.
  // A `lasting` one (what a run opens with) goes through the store; `masks` (maskBit) are
  // the mask variants to make beside it. Of a picture larger than middleW x middleH (0: any)
  // only the middle is made, unless it is lasting or has masks.
  void request(const std::string& image, int bucket, bool lasting = false, unsigned masks = 0,
               int middleW = 0, int middleH = 0);
  [[nodiscard]] bool pending(const std::string& image, int bucket) const;
  // Bytes of finished pictures not yet let go of.
  [[nodiscard]] std::size_t heldBytes() const;
  // Finished pictures, oldest first.
  std::vector<Done> takeDone();
  // Blocks until that picture is finished (if it was requested at all), made ahead of the
  // others and whatever the budget.
  void waitFor(const std::string& image, int bucket);
  // With no threads, rasterises what is queued, oldest first, for about `budgetMs` (one
  // picture at least): a scene's pictures spread over frames instead of stalling one.
  void runInline(double budgetMs);

 private:
  struct Job {
    std::string image;
    int bucket = 0;
    bool lasting = false;
    unsigned masks = 0;
    int middleW = 0, middleH = 0;
    bool urgent = false;  // started whatever the bytes held
  };
  class Streamer;
  void release(std::size_t bytes);
  void work();
  Done rasterise(const Job& job, Streamer& streamer) const;
  void finish(const Job& job);  // rasterises a job taken off the queue

  std::string root_;
  mutable std::mutex m_;
  std::condition_variable wake_, finished_;
  std::deque<Job> queue_;
  std::set<std::pair<std::string, int>> pending_;          // queued or running
  std::map<std::pair<std::string, int>, Job> askedAgain_;  // while pending, the last ask
  std::vector<Done> done_;
  std::size_t held_ = 0, heldBudget_ = kHeldBudget;
  int maxW_ = 0, maxH_ = 0;
  const RasterStore* store_ = nullptr;
  bool stopping_ = false;
  int waiting_ = 0;  // in waitFor(): the bands of a large picture do not wait for the budget
  int threads_;
  std::vector<std::thread> workers_;  // started with the first request
};

}  // namespace tc
