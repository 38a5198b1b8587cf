#include "platform/sdl/picture_rasteriser.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "platform/core/frame_trace.h"

namespace tc {
namespace {

int workerCount(int asked) {
#ifdef __EMSCRIPTEN__
  (void)asked;
  return 0;  // one thread in the browser
#else
  if (asked >= 0) return asked;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 4);
#endif
}

}  // namespace

PictureRasteriser::PictureRasteriser(std::string contentRoot, int threads)
    : root_(std::move(contentRoot)), threads_(workerCount(threads)) {}

PictureRasteriser::~PictureRasteriser() {
  {
    std::lock_guard lock(m_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (auto& t : workers_) t.join();
}

void PictureRasteriser::limitSize(int maxW, int maxH) {
  std::lock_guard lock(m_);
  maxW_ = maxW;
  maxH_ = maxH;
}

void PictureRasteriser::limitHeld(std::size_t bytes) {
  {
    std::lock_guard lock(m_);
    heldBudget_ = bytes;
  }
  wake_.notify_all();
}

void PictureRasteriser::keepIn(const RasterStore* store) {
  std::lock_guard lock(m_);
  store_ = store;
}

PictureRasteriser::Held& PictureRasteriser::Held::operator=(Held&& o) noexcept {
  if (this != &o) {
    if (owner_) owner_->release(bytes_);
    owner_ = std::exchange(o.owner_, nullptr);
    bytes_ = o.bytes_;
  }
  return *this;
}

PictureRasteriser::Held::~Held() {
  if (owner_) owner_->release(bytes_);
}

void PictureRasteriser::release(std::size_t bytes) {
  {
    std::lock_guard lock(m_);
    held_ -= std::min(held_, bytes);
  }
  wake_.notify_all();
}

std::size_t PictureRasteriser::heldBytes() const {
  std::lock_guard lock(m_);
  return held_;
}

PictureRasteriser::Done PictureRasteriser::rasterise(const Job& job) const {
  int maxW = 0, maxH = 0;
  const RasterStore* store = nullptr;
  {
    std::lock_guard lock(m_);
    maxW = maxW_;
    maxH = maxH_;
    if (job.lasting) store = store_;
  }
  const TraceSpan span("raster", job.image);
  Done d;
  d.image = job.image;
  d.bucket = job.bucket;
  const float scale = bucketScale(job.bucket);
  // The mask variants are made of the whole picture.
  const bool middle = job.masks == 0;
  d.raster = store ? store->picture(root_, job.image, scale, maxW, maxH)
                   : rasterisePicture(root_, job.image, scale, maxW, maxH, BandPace::Frugal,
                                      middle ? job.middleW : 0, middle ? job.middleH : 0);
  // Cut to what is drawn where the renderer may hold a part (it asks for a middle).
  if (middle && job.middleW > 0 && !job.lasting && !d.raster.bitmap) trimClearEdges(d.raster);
  if (SDL_Surface* sf = d.raster.surface.get()) {
    d.opaque = surfaceIsOpaque(sf);
    if (job.masks & maskBit(MaskVariant::White)) d.white = maskVariantOf(*sf, MaskVariant::White);
    if (job.masks & maskBit(MaskVariant::Premultiplied))
      d.premultiplied = maskVariantOf(*sf, MaskVariant::Premultiplied);
  }
  return d;
}

void PictureRasteriser::request(const std::string& image, int bucket, bool lasting, unsigned masks,
                                int middleW, int middleH) {
  // What a run opens with is waited for: it goes whatever the budget.
  const Job job{image, bucket, lasting, masks, middleW, middleH, lasting};
  {
    std::lock_guard lock(m_);
    if (!pending_.insert({image, bucket}).second) return;
    queue_.push_back(job);
    // The workers start with the first picture asked for, not with the game: the window
    // names its environment before the first request, which is safe only while no other
    // thread of ours runs.
    if (workers_.empty()) {
      for (int i = 0; i < threads_; ++i) workers_.emplace_back([this] { work(); });
    }
  }
  wake_.notify_one();
}

void PictureRasteriser::finish(const Job& job) {
  Done d = rasterise(job);
  std::size_t bytes = 0;
  for (const SDL_Surface* sf : {d.raster.surface.get(), d.white.get(), d.premultiplied.get()}) {
    if (sf) bytes += static_cast<std::size_t>(sf->h) * static_cast<std::size_t>(sf->pitch);
  }
  {
    std::lock_guard lock(m_);
    pending_.erase({job.image, job.bucket});
    held_ += bytes;
    d.held = Held(this, bytes);
    done_.push_back(std::move(d));
  }
  finished_.notify_all();
}

void PictureRasteriser::runInline(double budgetMs) {
  if (threads_ > 0) return;
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double, std::milli>(budgetMs));
  do {
    Job job;
    {
      std::lock_guard lock(m_);
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    finish(job);
  } while (std::chrono::steady_clock::now() < until);
}

bool PictureRasteriser::pending(const std::string& image, int bucket) const {
  std::lock_guard lock(m_);
  return pending_.count({image, bucket}) != 0;
}

std::vector<PictureRasteriser::Done> PictureRasteriser::takeDone() {
  std::lock_guard lock(m_);
  return std::exchange(done_, {});
}

void PictureRasteriser::waitFor(const std::string& image, int bucket) {
  if (threads_ == 0) {
    // No one else will: rasterise it here, ahead of its turn.
    std::optional<Job> job;
    {
      std::lock_guard lock(m_);
      auto it = std::find_if(queue_.begin(), queue_.end(),
                             [&](const Job& j) { return j.image == image && j.bucket == bucket; });
      if (it == queue_.end()) return;
      job = std::move(*it);
      queue_.erase(it);
    }
    finish(*job);
    return;
  }
  std::unique_lock lock(m_);
  auto it = std::find_if(queue_.begin(), queue_.end(),
                         [&](const Job& j) { return j.image == image && j.bucket == bucket; });
  if (it != queue_.end()) {
    Job job = std::move(*it);
    queue_.erase(it);
    job.urgent = true;
    queue_.push_front(std::move(job));
    wake_.notify_all();
  }
  finished_.wait(lock, [&] { return pending_.count({image, bucket}) == 0; });
}

void PictureRasteriser::work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(m_);
      // Pictures rasterised faster than they become textures wait their turn as files,
      // not as pixels: a scene's worth at once is tens of megabytes.
      wake_.wait(lock, [&] {
        return stopping_ || (!queue_.empty() && (held_ < heldBudget_ || queue_.front().urgent));
      });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    finish(job);
  }
}

}  // namespace tc
