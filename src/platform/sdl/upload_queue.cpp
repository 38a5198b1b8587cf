#include "platform/sdl/upload_queue.h"

#include <algorithm>
#include <utility>

#include "platform/core/frame_trace.h"

namespace tc {

UploadQueue::~UploadQueue() {
  clear();
}

void UploadQueue::collect(PictureRasteriser& rasteriser) {
  for (auto& d : rasteriser.takeDone())
    uploads_.push_back(Upload{std::move(d), {}, nullptr, {0, 0, 0, 0}});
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
    advance(u, ~Uint64{0});
    return true;
  }
  return false;
}

void UploadQueue::advance(Uint64 deadline) {
  while (!uploads_.empty() && advance(uploads_.front(), deadline)) {
    uploads_.pop_front();
    if (SDL_GetPerformanceCounter() >= deadline) break;
  }
}

void UploadQueue::keepOnly(const std::set<std::string>& keep) {
  std::erase_if(uploads_, [&](Upload& u) {
    if (keep.count(u.done.image) != 0) return false;
    dropTexture(u);
    // Freed a few a frame with the textures: handing back a large block costs time too.
    retiredSurfaces_.push_back(std::move(u.done));
    return true;
  });
}

void UploadQueue::clear() {
  for (Upload& u : uploads_) dropTexture(u);
  for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
  retired_.clear();
  retiredSurfaces_.clear();
  pool_.clear();
}

void UploadQueue::dropTexture(Upload& u) {
  if (u.fill.texture) retired_.push_back(u.fill.texture);
  u.fill = {};
}

bool UploadQueue::advance(Upload& u, Uint64 deadline) {
  PictureRasteriser::Done& d = u.done;
  sink_.adoptVariants(d);
  if (sink_.cached(d)) {
    dropTexture(u);
    return true;
  }
  SDL_Surface* surface = d.raster.surface.get();
  if (surface && fillable(*surface) && !u.fill.failed) {
    const TraceSpan span("upload-band", d.image);
    if (!u.fill.texture) u.middle = sink_.middleOf(d, u.part);
    const SDL_Surface& source = u.middle ? *u.middle : *surface;
    if (!fillTexture(renderer_, &pool_, source, u.fill, deadline) && !u.fill.failed) return false;
    if (u.fill.texture) {
      SDL_Texture* texture = std::exchange(u.fill, {}).texture;
      sink_.place(d, texture, u.part);
      return true;
    }
  }
  sink_.place(d, nullptr, {0, 0, 0, 0});  // whole, or the failure reported
  return true;
}

void UploadQueue::destroyRetired(Uint64 deadline) {
  pool_.age();
  if (retired_.empty() && retiredSurfaces_.empty()) return;
  const TraceSpan span("destroy", std::to_string(retired_.size() + retiredSurfaces_.size()));
  while (!retiredSurfaces_.empty()) {
    retiredSurfaces_.pop_back();
    if (SDL_GetPerformanceCounter() >= deadline) return;
  }
  while (!retired_.empty()) {
    if (!reuse_ || !pool_.keep(retired_.back())) SDL_DestroyTexture(retired_.back());
    retired_.pop_back();
    if (SDL_GetPerformanceCounter() >= deadline) return;
  }
}

}  // namespace tc
