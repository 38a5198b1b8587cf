/*
 * Takes finished pictures from the rasteriser and hands their textures to the sink. An unfinished
 * upload keeps its texture, row count and current band in the deque, so a call that runs out of
 * time is resumed by the next. Whole surfaces are filled in advance, banded ones in advanceBands,
 * which turns back to advance when the stream fails or no texture could be made for the bands.
 * Dropped textures gather in retired_, which destroyRetired empties into the pool or destroys.
 */
#include "platform/sdl/upload_queue.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/core/frame_trace.h"

namespace tc {

UploadQueue::~UploadQueue() {
  clear();
}

void UploadQueue::collect(PictureRasteriser& rasteriser) {
  for (auto& d : rasteriser.takeDone())
    uploads_.push_back(Upload{std::move(d), {}, nullptr, {0, 0, 0, 0}, std::nullopt, nullptr});
}

bool UploadQueue::holds(const std::string& image, int bucket) const {
  return std::any_of(uploads_.begin(), uploads_.end(), [&](const Upload& u) {
    return u.done.image == image && u.done.bucket == bucket;
  });
}

bool UploadQueue::finishNow(const std::string& image, int bucket) {
  for (auto it = uploads_.begin(); it != uploads_.end(); ++it) {
    if (it->done.image != image || it->done.bucket != bucket) continue;
    Upload u = std::move(*it);
    uploads_.erase(it);
    // The largest counter value is a deadline that never passes.
    advance(u, ~Uint64{0}, true);
    return true;
  }
  return false;
}

void UploadQueue::advance(Uint64 deadline) {
  // One still waiting for its bands lets the next go meanwhile.
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    // OutOfTime leaves the upload where it is, to be resumed first among those not waiting.
    const Step step = advance(*it, deadline);
    if (step == Step::OutOfTime) break;
    it = step == Step::Placed ? uploads_.erase(it) : std::next(it);
    // Checked after the work, so even a deadline already past gets one upload a step further.
    if (SDL_GetPerformanceCounter() >= deadline) break;
  }
}

void UploadQueue::keepOnly(const std::set<std::string>& keep) {
  std::erase_if(uploads_, [&](Upload& u) {
    if (keep.count(u.done.image) != 0) return false;
    dropTexture(u);
    u.done.bands.reset();  // the worker stops making its bands
    // Freed a few a frame with the textures: handing back a large block costs time too.
    retiredSurfaces_.push_back(std::move(u.done));
    return true;
  });
}

void UploadQueue::clear() {
  // One that comes in bands cannot start again: its first are freed. It is drawn when wanted.
  std::erase_if(uploads_, [](const Upload& u) { return u.done.bands != nullptr; });
  // Must come before the loop below: it moves the part-made textures into retired_ and sets their
  // row counts back to 0.
  for (Upload& u : uploads_) dropTexture(u);
  for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
  retired_.clear();
  retiredSurfaces_.clear();
  pool_.clear();
}

// Resetting the whole fill also clears `failed`, so a later try may make a texture again.
void UploadQueue::dropTexture(Upload& u) {
  if (u.fill.texture) retired_.push_back(u.fill.texture);
  u.fill = {};
}

UploadQueue::Step UploadQueue::advance(Upload& u, Uint64 deadline, bool wait) {
  PictureRasteriser::Done& d = u.done;
  sink_.adoptVariants(d);
  // The picture may have reached the cache another way since it was queued; a part-made texture is
  // then surplus.
  if (sink_.cached(d)) {
    dropTexture(u);
    return Step::Placed;
  }
  if (d.bands) return advanceBands(u, deadline, wait);
  SDL_Surface* surface = d.raster.surface.get();
  if (surface && fillable(*surface) && !u.fill.failed) {
    const TraceSpan span("upload-band", d.image);
    // Asked for only before the texture exists: later calls must go on from the same view and part
    // as the rows already in.
    if (!u.fill.texture) u.middle = sink_.middleOf(d, u.part);
    const SDL_Surface& source = u.middle ? *u.middle : *surface;
    const Uint64 until = wait ? ~Uint64{0} : deadline;
    if (!fillTexture(renderer_, &pool_, source, u.fill, until) && !u.fill.failed)
      return Step::OutOfTime;
    if (u.fill.texture) {
      // Emptying the fill as the texture is handed over leaves one owner, so dropTexture cannot
      // retire it as well.
      SDL_Texture* texture = std::exchange(u.fill, {}).texture;
      sink_.place(d, texture, u.part);
      return Step::Placed;
    }
  }
  sink_.place(d, nullptr, {0, 0, 0, 0});  // whole, or the failure reported
  return Step::Placed;
}

UploadQueue::Step UploadQueue::advanceBands(Upload& u, Uint64 deadline, bool wait) {
  PictureRasteriser::Done& d = u.done;
  BandStream& stream = *d.bands;
  if (wait) stream.hurry();
  const SDL_Rect part = d.raster.part;
  for (;;) {
    // A band left half copied by the last call is still here and goes first; fill.rows belongs to
    // it.
    if (!u.band) u.band = stream.next(wait);
    if (!u.band) {
      const BandStream::State state = stream.state();
      if (state == BandStream::State::Coming) return Step::Waiting;
      d.opaque = stream.opaque();
      if (state == BandStream::State::Failed) {
        // Made whole instead: it goes the usual way, from the start.
        dropTexture(u);
        // Taken before the stream is reset below. As dropTexture cleared `failed`, the whole
        // picture gets its own try at a banded fill.
        d.raster = stream.takeWhole();
        u.together.reset();
      } else if (!u.fill.texture) {
        // Here `failed` is still set, so advance skips fillTexture and gives the sink the surface
        // with no texture.
        d.raster.surface = std::move(u.together);
        d.raster.streamed = false;
        if (!d.raster.surface)
          d.raster.why = std::string("cannot make a texture: ") + SDL_GetError();
      } else {
        sink_.place(d, std::exchange(u.fill, {}).texture, part);
        d.bands.reset();
        return Step::Placed;
      }
      d.bands.reset();
      // With the bands gone this takes the whole-surface path, so it cannot come back here.
      return advance(u, deadline, wait);
    }
    const SDL_Surface& px = *u.band->band.pixels;
    // The first band settles the pixel format, but the texture has the size of the whole part.
    if (!u.fill.texture && !u.fill.failed) {
      if (fillable(px))
        u.fill.texture = makeStaticTexture(renderer_, &pool_, px.format->format, part.w, part.h);
      u.fill.rows = 0;
      u.fill.failed = !u.fill.texture;  // the bands are put together instead
    }
    if (!u.fill.texture) {
      putTogether(u);
    } else {
      const TraceSpan span("upload-band", d.image);
      // The row count is within the band: with band.y 128 and 40 rows in, copying resumes at band
      // row 40, texture row 168.
      if (!fillRows(u.fill.texture, px, u.band->band.y, u.fill.rows, wait ? ~Uint64{0} : deadline,
                    u.fill.failed)) {
        if (!u.fill.failed) return Step::OutOfTime;
        // The texture takes no more, and the bands in it are gone: reported, not drawn.
        dropTexture(u);
        d.bands.reset();
        d.raster.streamed = false;
        d.raster.why = std::string("cannot fill a texture: ") + SDL_GetError();
        sink_.place(d, nullptr, {0, 0, 0, 0});
        return Step::Placed;
      }
    }
    u.band.reset();  // freed as soon as it is in
    u.fill.rows = 0;
    if (!wait && SDL_GetPerformanceCounter() >= deadline) return Step::OutOfTime;
  }
}

void UploadQueue::putTogether(Upload& u) {
  const RasterBand& band = u.band->band;
  const SDL_Surface& px = *band.pixels;
  const SDL_Rect part = u.done.raster.part;
  if (!u.together)
    u.together.reset(SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, px.format->format));
  if (!u.together || u.together->format->format != px.format->format) return;
  // Rows past the part are cut off: with part.h 100 and a band of 8 rows at 96, only 4 are copied.
  for (int r = 0; r < px.h && band.y + r < part.h; ++r) {
    // Row by row, since the two pitches may differ; 4 is the bytes of a 32-bit pixel.
    std::memcpy(static_cast<Uint8*>(u.together->pixels) +
                    static_cast<std::ptrdiff_t>(band.y + r) * u.together->pitch,
                static_cast<const Uint8*>(px.pixels) + static_cast<std::ptrdiff_t>(r) * px.pitch,
                static_cast<std::size_t>(std::min(px.w, part.w)) * 4);
  }
}

void UploadQueue::destroyRetired(Uint64 deadline) {
  // age() returns nothing, so a drop in the pool's bytes is the sign that it destroyed a texture.
  const std::size_t kept = pool_.bytes();
  pool_.age();
  if (pool_.bytes() < kept) ++freed_;
  if (retired_.empty() && retiredSurfaces_.empty()) return;
  const TraceSpan span("destroy", std::to_string(retired_.size() + retiredSurfaces_.size()));
  while (!retiredSurfaces_.empty()) {
    retiredSurfaces_.pop_back();
    ++freed_;
    if (SDL_GetPerformanceCounter() >= deadline) return;
  }
  while (!retired_.empty()) {
    // A texture the pool keeps is now the pool's and is not counted as freed; either way it leaves
    // retired_.
    if (!reuse_ || !pool_.keep(retired_.back())) {
      SDL_DestroyTexture(retired_.back());
      ++freed_;
    }
    retired_.pop_back();
    if (SDL_GetPerformanceCounter() >= deadline) return;
  }
}

void UploadQueue::nothingComing() {
  const std::size_t kept = pool_.bytes();
  pool_.letGoOne();
  if (pool_.bytes() < kept) ++freed_;
}

}  // namespace tc
