#pragma once
// Pictures rasterised off the main thread on their way to becoming textures, oldest first,
// a large one a band of rows at a time within a frame's budget (as its bands come from the
// workers, each freed once it is in); and the textures and pixels
// let go of, freed a few a frame (with a software GL, freeing a dozen large ones at once
// costs a frame of its own).
#include <SDL.h>

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/band_stream.h"
#include "platform/sdl/picture_rasteriser.h"
#include "platform/sdl/sprite_raster.h"
#include "platform/sdl/texture_fill.h"
#include "platform/sdl/texture_pool.h"

namespace tc {

class UploadQueue {
 public:
  // Where finished pictures go: the renderer's cache.
  class Sink {
   public:
    virtual ~Sink() = default;
    // Makes textures of the mask variants the rasteriser made beside the picture.
    virtual void adoptVariants(PictureRasteriser::Done& d) = 0;
    [[nodiscard]] virtual bool cached(const PictureRasteriser::Done& d) const = 0;
    // A view of the part of the picture to make a texture of, with that part; null for all.
    virtual SurfacePtr middleOf(const PictureRasteriser::Done& d, SDL_Rect& part) const = 0;
    // `texture` holds `part` of the picture; null: make it some other way (or report it).
    virtual void place(PictureRasteriser::Done& d, SDL_Texture* texture, SDL_Rect part) = 0;
  };

  // With `reuse`, large textures let go of are kept a while for the next picture of their
  // size (a renderer that uploads pictures over frames; else they are only freed).
  UploadQueue(SDL_Renderer* renderer, Sink& sink, bool reuse)
      : renderer_(renderer), sink_(sink), reuse_(reuse) {}
  ~UploadQueue();
  UploadQueue(const UploadQueue&) = delete;
  UploadQueue& operator=(const UploadQueue&) = delete;

  // Moves the rasteriser's finished pictures to the end of the queue.
  void collect(PictureRasteriser& rasteriser);
  [[nodiscard]] bool holds(const std::string& image, int bucket) const;
  // Makes that picture a texture now, ahead of its turn; false if it is not queued.
  bool finishNow(const std::string& image, int bucket);
  // Fills textures, oldest first, until the performance counter passes `deadline`.
  void advance(Uint64 deadline);
  // Drops the pictures not in `keep`, their pixels and part-made textures retired.
  void keepOnly(const std::set<std::string>& keep);
  // Part-made textures are destroyed and their pictures start again; every texture let go
  // of is destroyed, those kept for reuse too (the renderer's device was lost, or it goes).
  void clear();

  // A texture let go of, destroyed by destroyRetired().
  void retire(SDL_Texture* texture) { retired_.push_back(texture); }
  void destroyRetired(Uint64 deadline);
  // Every picture wanted is made: the textures kept for reuse go, one a call.
  void nothingComing();
  [[nodiscard]] std::size_t keptBytes() const { return pool_.bytes(); }
  // Textures and pictures freed so far, and whether some let go of wait to be: the
  // renderer hands the heap's pages back once a run of frees has ended.
  [[nodiscard]] std::size_t freed() const { return freed_; }
  [[nodiscard]] bool freeing() const { return !retired_.empty() || !retiredSurfaces_.empty(); }

 private:
  struct Upload {
    PictureRasteriser::Done done;
    TextureFill fill;
    SurfacePtr middle;  // the part made a texture, when not all of it (in done's pixels)
    SDL_Rect part{0, 0, 0, 0};
    // Of a picture that comes in bands: the one being filled in (fill.rows of it so far),
    // and, where no texture could be made for them, the bands put together.
    std::optional<BandStream::Band> band;
    SurfacePtr together;
  };
  enum class Step { Placed, OutOfTime, Waiting };  // Waiting: for a worker's next bands
  // Fills the upload's texture until `deadline`, with `wait` until it is placed whatever the
  // time and bands still to come.
  Step advance(Upload& u, Uint64 deadline, bool wait = false);
  Step advanceBands(Upload& u, Uint64 deadline, bool wait);
  // Of a picture that comes in bands and for which no texture could be made: the band put
  // together with the others, to be made a texture whole.
  void putTogether(Upload& u);
  void dropTexture(Upload& u);

  SDL_Renderer* renderer_;
  Sink& sink_;
  std::deque<Upload> uploads_;  // the first perhaps in part
  std::vector<SDL_Texture*> retired_;
  std::vector<PictureRasteriser::Done> retiredSurfaces_;  // pictures no longer wanted
  bool reuse_;
  // About two backgrounds' worth, for a second and a half.
  TexturePool pool_{20u << 20, 90};
  std::size_t freed_ = 0;
};

}  // namespace tc
