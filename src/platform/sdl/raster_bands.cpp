#include "platform/sdl/raster_bands.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

namespace tc {
namespace {

// The drawing with its <svg> tag rewritten to show `area` of a w x h rendering: the same
// picture cut into a part that rasterises on its own.
std::string areaOf(const std::string& text, std::pair<float, float> natural, int w, int h,
                   SDL_Rect area) {
  const std::size_t open = text.find("<svg");
  const std::size_t close = open == std::string::npos ? open : text.find('>', open);
  if (close == std::string::npos) return {};
  std::string_view tag(text.data() + open + 4, close - open - 4);
  const bool selfClosing = !tag.empty() && tag.back() == '/';
  if (selfClosing) tag.remove_suffix(1);
  // Keep every attribute but the ones that place the drawing; read the viewBox first.
  float vx = 0, vy = 0, vw = natural.first, vh = natural.second;
  std::string kept;
  std::size_t p = 0;
  while (p < tag.size()) {
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    const std::size_t nameStart = p;
    while (p < tag.size() && tag[p] != '=' && !std::isspace(static_cast<unsigned char>(tag[p])))
      ++p;
    const std::string_view name = tag.substr(nameStart, p - nameStart);
    while (p < tag.size() && tag[p] != '"' && tag[p] != '\'') ++p;
    if (p >= tag.size()) break;
    const char quote = tag[p];
    const std::size_t end = tag.find(quote, p + 1);
    if (end == std::string_view::npos) return {};
    const std::string value(tag.substr(p + 1, end - p - 1));
    p = end + 1;
    if (name == "viewBox") {
      float v[4];
      if (std::sscanf(value.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &v[0], &v[1], &v[2], &v[3]) ==
              4 &&
          v[2] > 0 && v[3] > 0) {
        vx = v[0], vy = v[1], vw = v[2], vh = v[3];
      }
    } else if (name != "width" && name != "height" && name != "preserveAspectRatio") {
      kept.append(" ").append(name).append("=").append(1, quote).append(value).append(1, quote);
    }
  }
  const float unitX = vw / static_cast<float>(w);  // viewBox units per pixel
  const float unitY = vh / static_cast<float>(h);
  char place[200];
  std::snprintf(
      place, sizeof place,
      R"( width="%d" height="%d" viewBox="%.6f %.6f %.6f %.6f" preserveAspectRatio="none")", area.w,
      area.h, vx + unitX * static_cast<float>(area.x), vy + unitY * static_cast<float>(area.y),
      unitX * static_cast<float>(area.w), unitY * static_cast<float>(area.h));
  std::string out;
  out.reserve(text.size() + sizeof place);
  out.append(text, 0, open).append("<svg").append(kept).append(place);
  if (selfClosing) out.push_back('/');
  out.append(text, close, std::string::npos);
  return out;
}

}  // namespace

std::mutex& bandTurn() {
  static std::mutex turn;
  return turn;
}

SurfacePtr Banding::make(int i) const {
  const int y0 = top(i), y1 = top(i + 1);
  const std::string cut = areaOf(text, natural, w, h, {area.x, area.y + y0, area.w, y1 - y0});
  SurfacePtr part = cut.empty() ? nullptr : rasteriseSvg(cut, area.w, y1 - y0);
  if (!part || part->w != area.w || part->h != y1 - y0 || part->format->BytesPerPixel != 4)
    return nullptr;
  return part;
}

namespace {

// Rasterises the bands of `group` at once, the first on this thread and the rest on threads of
// their own, handing each to `take` (one call at a time) as it is done; false if one failed.
bool runGroup(const Banding& b, const std::vector<int>& group, bool opacity,
              const std::function<void(RasterBand)>& take) {
  std::mutex handing;
  std::atomic<bool> failed{false};
  auto one = [&](int i) {
    RasterBand band{b.top(i), b.make(i), false};
    if (!band.pixels) {
      failed = true;
      return;
    }
    if (opacity) band.opaque = surfaceIsOpaque(band.pixels.get());
    const std::lock_guard lock(handing);
    take(std::move(band));
  };
  std::vector<std::thread> helpers;
  for (std::size_t k = 1; k < group.size(); ++k) helpers.emplace_back(one, group[k]);
  one(group.front());
  for (std::thread& t : helpers) t.join();
  return !failed;
}

// The groups of bands from `order[from]` on, `atOnce` to a group.
std::vector<std::vector<int>> groupsOf(const std::vector<int>& order, std::size_t from,
                                       int atOnce) {
  std::vector<std::vector<int>> groups;
  for (std::size_t i = from; i < order.size(); i += static_cast<std::size_t>(atOnce)) {
    const auto end = std::min(order.size(), i + static_cast<std::size_t>(atOnce));
    groups.emplace_back(order.begin() + static_cast<std::ptrdiff_t>(i),
                        order.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return groups;
}

// Copies a band into the whole it is part of, made with the first band; false if it does not
// fit there.
bool copyInto(SurfacePtr& whole, const Banding& b, const RasterBand& band) {
  const SDL_Surface& part = *band.pixels;
  if (!whole)
    whole.reset(SDL_CreateRGBSurfaceWithFormat(0, b.area.w, b.area.h, 32, part.format->format));
  if (!whole || whole->format->format != part.format->format) return false;
  for (int r = 0; r < part.h; ++r) {
    std::memcpy(
        static_cast<Uint8*>(whole->pixels) + static_cast<std::ptrdiff_t>(band.y + r) * whole->pitch,
        static_cast<const Uint8*>(part.pixels) + static_cast<std::ptrdiff_t>(r) * part.pitch,
        static_cast<std::size_t>(b.area.w) * 4);
  }
  return true;
}

// As rasteriseInBands, the bands `done` already made.
SurfacePtr bandsInto(const Banding& b, BandPace pace, std::vector<RasterBand> done) {
  SurfacePtr whole;
  bool fits = true;
  auto copyIn = [&](const RasterBand& band) { fits = fits && copyInto(whole, b, band); };
  std::vector<int> order;
  for (int i = 0; i < b.bands; ++i) {
    if (std::none_of(done.begin(), done.end(),
                     [&](const RasterBand& d) { return d.y == b.top(i); }))
      order.push_back(i);
  }
  for (const RasterBand& band : done) copyIn(band);
  done.clear();
  // Each band in flight is held until copied in: two at a time, unless a first frame waits
  // (all at once took a cold start's background from 90 to 63 ms).
  for (const auto& group : groupsOf(order, 0, pace == BandPace::AllAtOnce ? b.bands : 2)) {
    if (!runGroup(b, group, false, copyIn)) return nullptr;
  }
  return fits ? std::move(whole) : nullptr;
}

// Whether the box of what a drawing's first and last bands show already leaves trimClearEdges
// nothing worth cutting, however clear the bands between.
bool tooFullToTrim(const std::vector<RasterBand>& ends, const Banding& b) {
  SDL_Rect box{0, 0, 0, 0};
  for (const RasterBand& e : ends) {
    if (!trimmableFormat(*e.pixels)) return true;
    SDL_Rect drawn = drawnBox(*e.pixels);
    if (drawn.w == 0) continue;
    drawn.y += e.y;
    if (box.w == 0) {
      box = drawn;
    } else {
      SDL_UnionRect(&box, &drawn, &box);
    }
  }
  return static_cast<long long>(box.w) * box.h * 5 >
         static_cast<long long>(b.area.w) * b.area.h * 4;
}

}  // namespace

SurfacePtr rasteriseInBands(const Banding& b, BandPace pace) {
  return bandsInto(b, pace, {});
}

Streamed streamInBands(const Banding& b, bool trimmable, BandSink& sink, SurfacePtr& whole) {
  std::vector<int> order{0};
  if (trimmable) order.push_back(b.bands - 1);
  for (int i = 1; i < b.bands - (trimmable ? 1 : 0); ++i) order.push_back(i);
  std::size_t from = 0;
  if (trimmable) {
    std::vector<RasterBand> ends;
    if (!runGroup(b, {order[0], order[1]}, true,
                  [&](RasterBand band) { ends.push_back(std::move(band)); }))
      return Streamed::Failed;
    if (!tooFullToTrim(ends, b)) {
      whole = bandsInto(b, BandPace::Frugal, std::move(ends));
      return whole ? Streamed::MadeWhole : Streamed::Failed;
    }
    sink.start(b.area, b.w, b.h);
    for (RasterBand& e : ends) sink.band(std::move(e));
    from = 2;
  } else {
    sink.start(b.area, b.w, b.h);
  }
  // One band at a time: each waits beside the texture until it is taken, and at a change
  // every megabyte held then counts. The scene on show keeps drawing meanwhile.
  for (const auto& group : groupsOf(order, from, 1)) {
    if (!sink.pace()) return Streamed::Yes;  // no longer wanted: what is made is enough
    if (!runGroup(b, group, true, [&](RasterBand band) { sink.band(std::move(band)); }))
      return Streamed::Failed;
  }
  return Streamed::Yes;
}

}  // namespace tc
