#pragma once
// The pictures a run opens with, kept rasterised on disk for the next run: a drawing
// stored from the same text at the same size is read back in milliseconds, where
// rasterising a kitchen background again takes a tenth of a second of several cores.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/sdl/sprite_raster.h"

namespace tc {

class RasterStore {
 public:
  using Warn = std::function<void(const std::string&)>;

  // Files live in `folder`, made when first written; an empty path keeps nothing. `warn`
  // (SDL_Log by default, called from the rasteriser's threads) hears of a damaged file; one
  // merely out of date is drawn again without a word.
  explicit RasterStore(std::filesystem::path folder, Warn warn = {});

  // `image` as rasterisePicture makes it at `scale` within maxW x maxH: read back when
  // stored from the drawing as it reads now, else rasterised and stored. Bitmaps and
  // failures pass through unstored.
  [[nodiscard]] RasterPicture picture(const std::string& contentRoot, const std::string& image,
                                      float scale, int maxW = 0, int maxH = 0) const;

  // The file that holds `image` (one per picture: a new size replaces the old).
  [[nodiscard]] std::filesystem::path fileOf(const std::string& image) const;

 private:
  [[nodiscard]] SurfacePtr read(const std::filesystem::path& file, std::uint64_t key) const;
  void write(const std::filesystem::path& file, std::uint64_t key, SDL_Surface* surface) const;

  std::filesystem::path folder_;
  Warn warn_;
};

}  // namespace tc
