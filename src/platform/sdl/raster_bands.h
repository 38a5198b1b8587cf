#pragma once
// The rasteriser's own: a large drawing cut into bands of rows that rasterise on threads of
// their own, put together whole or handed on one by one.
#include <SDL.h>

#include <mutex>
#include <string>
#include <utility>

#include "platform/sdl/sprite_raster.h"

namespace tc {

// An SVG's text rasterised at w x h (0 x 0: its own size); null on failure.
SurfacePtr rasteriseSvg(const std::string& text, int w, int h);
// The box of the pixels whose alpha is not 0, of a 32-bit surface with alpha on top; empty
// when there are none.
SDL_Rect drawnBox(const SDL_Surface& sf);
// Whether trimClearEdges may cut pixels of this format.
bool trimmableFormat(const SDL_Surface& sf);

// Large drawings take turns: the bands of one already use the cores, and two in flight hold
// twice the megabytes.
std::mutex& bandTurn();

// `area` of a w x h rendering of a large drawing, cut into `bands` bands of rows.
struct Banding {
  const std::string& text;
  std::pair<float, float> natural;
  int w, h;
  SDL_Rect area;
  int bands;

  [[nodiscard]] int top(int i) const { return area.h * i / bands; }
  // Band i rasterised on its own; null if it cannot be.
  [[nodiscard]] SurfacePtr make(int i) const;
};

// The drawing rasterised in bands, each copied in as it is done (in the turn taken);
// null if a band failed.
SurfacePtr rasteriseInBands(const Banding& b, BandPace pace);

enum class Streamed { Yes, MadeWhole, Failed };
// The drawing handed to `sink` band by band, one at a time (in the turn taken). Of one that
// may be trimmed the first and last bands come first, and when they leave room for a cut it
// is made whole in `whole` instead. Failed: before the sink started, or after.
Streamed streamInBands(const Banding& b, bool trimmable, BandSink& sink, SurfacePtr& whole);

}  // namespace tc
