#pragma once
// Rasterises pictures on worker threads, so that a scene's pictures are ready before it
// shows: at start-up while the renderer is being made, and while the current scene keeps
// drawing. With no threads (the web build) each request is rasterised when it is made.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/raster_store.h"
#include "platform/sdl/sprite_raster.h"

namespace tc {

class PictureRasteriser {
 public:
  struct Done {
    std::string image;
    int bucket = 0;  // the bucket asked for (a bitmap is stored under 0 all the same)
    RasterPicture raster;
    bool opaque = false;
    SurfacePtr white, premultiplied;  // the mask variants asked for
  };

  // `threads` 0 rasterises on the caller's thread, in runInline() or when waited for;
  // kAuto picks a few, leaving a core to the main thread.
  static constexpr int kAuto = -1;
  explicit PictureRasteriser(std::string contentRoot, int threads = kAuto);
  ~PictureRasteriser();
  PictureRasteriser(const PictureRasteriser&) = delete;
  PictureRasteriser& operator=(const PictureRasteriser&) = delete;

  // Largest texture the renderer takes (0: no limit); set once the renderer exists.
  void limitSize(int maxW, int maxH);
  // Where pictures asked for as `lasting` are read back from and kept (null: nowhere).
  void keepIn(const RasterStore* store);
  // Queues a picture for a display-scale bucket unless it is queued or running already.
  // A `lasting` one (what a run opens with) goes through the store; `masks` (maskBit) are
  // the mask variants to make beside it. Of a picture larger than middleW x middleH (0: any)
  // only the middle is made, unless it is lasting or has masks.
  void request(const std::string& image, int bucket, bool lasting = false, unsigned masks = 0,
               int middleW = 0, int middleH = 0);
  [[nodiscard]] bool pending(const std::string& image, int bucket) const;
  // Finished pictures, oldest first.
  std::vector<Done> takeDone();
  // Blocks until that picture is finished (if it was requested at all).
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
  };
  void work();
  Done rasterise(const Job& job) const;
  void finish(const Job& job);  // rasterises a job taken off the queue

  std::string root_;
  mutable std::mutex m_;
  std::condition_variable wake_, finished_;
  std::deque<Job> queue_;
  std::set<std::pair<std::string, int>> pending_;  // queued or running
  std::vector<Done> done_;
  int maxW_ = 0, maxH_ = 0;
  const RasterStore* store_ = nullptr;
  bool stopping_ = false;
  int threads_;
  std::vector<std::thread> workers_;  // started with the first request
};

}  // namespace tc
