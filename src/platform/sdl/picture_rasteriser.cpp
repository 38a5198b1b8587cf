#include "platform/sdl/picture_rasteriser.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "platform/core/frame_trace.h"
#include "platform/sdl/band_stream.h"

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

// Hands a large picture's bands over as they are done: the picture is queued to become a
// texture with its first bands, and the workers hold back its next ones while the budget is
// spent, unless a frame waits.
class PictureRasteriser::Streamer final : public BandSink {
 public:
  Streamer(PictureRasteriser& owner, const Job& job) : owner_(owner), job_(job) {}

  void start(SDL_Rect area, int wholeW, int wholeH) override {
    PictureRasteriser* owner = &owner_;
    stream_ = std::make_shared<BandStream>([owner] { owner->wake_.notify_all(); });
    Done d;
    d.image = job_.image;
    d.bucket = job_.bucket;
    d.raster.streamed = true;
    d.raster.part = area;
    d.raster.wholeW = wholeW;
    d.raster.wholeH = wholeH;
    d.bands = readerOf(stream_);
    const std::lock_guard lock(owner_.m_);
    owner_.done_.push_back(std::move(d));
  }
  void band(RasterBand b) override {
    const SDL_Surface& sf = *b.pixels;
    const auto bytes = static_cast<std::size_t>(sf.h) * static_cast<std::size_t>(sf.pitch);
    opaque_ = opaque_ && b.opaque;
    {
      const std::lock_guard lock(owner_.m_);
      owner_.held_ += bytes;
    }
    stream_->push({Held(&owner_, bytes), std::move(b)});
  }
  // The next bands start once those handed over are all taken (and the budget allows):
  // a band in flight, or waiting, is a part of the picture held beside its texture.
  bool pace() override {
    PictureRasteriser& o = owner_;
    std::unique_lock lock(o.m_);
    o.wake_.wait(lock, [&] {
      return o.threads_ == 0 || o.stopping_ || o.waiting_ > 0 || stream_->hurried() ||
             !stream_->wanted() || (o.held_ < o.heldBudget_ && stream_->untaken() == 0);
    });
    return !o.stopping_ && stream_->wanted();
  }
  [[nodiscard]] BandStream* stream() const { return stream_.get(); }
  [[nodiscard]] bool opaque() const { return opaque_; }

 private:
  PictureRasteriser& owner_;
  const Job& job_;
  std::shared_ptr<BandStream> stream_;
  bool opaque_ = true;
};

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

PictureRasteriser::Done PictureRasteriser::rasterise(const Job& job, Streamer& streamer) const {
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
  if (store) {
    d.raster = store->picture(root_, job.image, scale, maxW, maxH);
  } else if (middle) {
    // A large one goes to its texture band by band; trimmed, should it be mostly clear.
    d.raster = rasteriseToSink(root_, job.image, scale, maxW, maxH, job.middleW, job.middleH,
                               job.middleW > 0, streamer);
    if (d.raster.streamed) return d;
  } else {
    d.raster = rasterisePicture(root_, job.image, scale, maxW, maxH);
  }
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
    if (!pending_.insert({image, bucket}).second) {
      askedAgain_.insert_or_assign({image, bucket}, job);
      return;
    }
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
  Streamer streamer(*this, job);
  Done d = rasterise(job, streamer);
  if (BandStream* stream = streamer.stream()) {
    if (d.raster.streamed) {
      stream->finish(streamer.opaque());
    } else {
      stream->fail(std::move(d.raster), d.opaque);
    }
    bool again = false;
    {
      std::lock_guard lock(m_);
      pending_.erase({job.image, job.bucket});
      auto asked = askedAgain_.extract({job.image, job.bucket});
      // Let go of half-way and asked for again meanwhile: it starts again.
      if (asked && !stream->wanted()) {
        pending_.insert({job.image, job.bucket});
        queue_.push_back(asked.mapped());
        again = true;
      }
    }
    finished_.notify_all();
    if (again) wake_.notify_one();
    return;
  }
  std::size_t bytes = 0;
  for (const SDL_Surface* sf : {d.raster.surface.get(), d.white.get(), d.premultiplied.get()}) {
    if (sf) bytes += static_cast<std::size_t>(sf->h) * static_cast<std::size_t>(sf->pitch);
  }
  {
    std::lock_guard lock(m_);
    pending_.erase({job.image, job.bucket});
    askedAgain_.erase({job.image, job.bucket});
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
  // While a frame waits, a large picture's bands are not held back for the budget: the
  // main thread takes none of them until it is done waiting.
  ++waiting_;
  wake_.notify_all();
  finished_.wait(lock, [&] { return pending_.count({image, bucket}) == 0; });
  --waiting_;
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
