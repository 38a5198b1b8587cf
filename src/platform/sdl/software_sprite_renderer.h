#pragma once
// Draws a DrawList into a memory surface with the game's own pixel loops (the
// software target: screenshots, tests, benchmarks). Pictures are rasterised once
// per display-scale bucket and kept premultiplied in the target's pixel order.
// Items drawn at the size they were rasterised are copied texel for texel;
// turned, resized or mirrored ones are filtered between neighbouring texels.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/draw_list.h"
#include "platform/sdl/band_workers.h"
#include "platform/sdl/software_blit.h"
#include "platform/sdl/sprite_raster.h"

struct SDL_Surface;

namespace tc {

class SoftwareSpriteRenderer {
 public:
  using Log = std::function<void(std::string)>;

  // `contentRoot` is the folder holding sprites/. `log` defaults to SDL_Log.
  // `threads` share the drawing of a large target (0: as many as are useful).
  explicit SoftwareSpriteRenderer(std::string contentRoot, Log log = {}, int threads = 0);
  ~SoftwareSpriteRenderer();
  SoftwareSpriteRenderer(const SoftwareSpriteRenderer&) = delete;
  SoftwareSpriteRenderer& operator=(const SoftwareSpriteRenderer&) = delete;

  // Clears to the list's colour and draws its items. The target has 32-bit
  // pixels with alpha, if any, in the top byte; false if it has another format.
  bool draw(const DrawList& list, SDL_Surface* target);

  void clearCache();
  [[nodiscard]] std::size_t cachedCount() const { return cache_.size(); }

 private:
  struct Loaded {
    std::unique_ptr<soft::Picture> pic;
    bool bitmap = false;
    std::string why;  // when pic is null
  };
  const soft::Picture* cached(const std::string& image, int bucket, bool& found) const;
  // Reads and converts a picture; touches nothing of the renderer's, so several
  // may run at once.
  [[nodiscard]] Loaded rasterise(const std::string& image, int bucket) const;
  const soft::Picture* store(const std::string& image, int bucket, Loaded loaded);
  const soft::Picture* picture(const std::string& image, int bucket);
  void preload(const DrawList& list, int bucket, float ppu, float W, float H);
  // One item ready to draw: its picture (or a halved copy), tint and placement.
  struct Op {
    const soft::Picture* pic;
    soft::Tint tint;
    bool exact, mirrorX, mirrorY;  // exact: drawn texel for texel at map.x0, map.y0
    soft::Mapping map;
    int top, bottom;  // the rows it may touch
  };
  std::optional<Op> prepare(const soft::Canvas& canvas, const DrawItem& item, int bucket,
                            float ppu);
  void useFormat(unsigned pictureFormat, const int lanes[3]);

  std::string root_;
  Log log_;
  std::map<RasterKey, std::unique_ptr<soft::Picture>> cache_;  // null entries remember failures
  std::set<std::string> reported_;                             // missing pictures already logged
  int currentBucket_ = -1;
  unsigned format_ = 0;  // the pixel format cached pictures are in
  int lanes_[3] = {0, 1, 2};
  std::vector<Op> ops_;
  int threads_;
  std::unique_ptr<BandWorkers> workers_;  // made for the first large target
};

}  // namespace tc
