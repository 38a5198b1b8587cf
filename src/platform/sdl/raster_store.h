#pragma once
// The pictures a run opens with, kept rasterised on disk for the next run: a drawing
// stored from the same text at the same size is read back in milliseconds, where
// rasterising a kitchen background again takes a tenth of a second of several cores.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/sdl/sprite_raster.h"

namespace tc {

class RasterStore {
 public:
  // Files live in `folder`, made when first written; an empty path keeps nothing.
  explicit RasterStore(std::filesystem::path folder);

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
};

}  // namespace tc
