#include "game/bite_holes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace tc {

namespace {

// Below this much of the dish a point counts as bitten through; above `kThere` the
// dish was there to bite.
constexpr float kGone = 0.1f;
constexpr float kThere = 0.5f;

// The layer alone, with or without its erasers; edges only darken, so they are left out.
DrawList alone(const DrawList& list, int layer, bool withErasers, Color behind) {
  DrawList out;
  out.clear = behind;
  for (const DrawItem& item : list.items) {
    if (item.layer != layer || item.blend == DrawBlend::Edge) continue;
    if (item.blend == DrawBlend::Erase && !withErasers) continue;
    out.items.push_back(item);
  }
  return out;
}

// How much of a point the layer covers: drawn over black it shows its own colour C, over
// white (1 - cover) + C, so the difference is what it lets through.
std::optional<float> cover(const DrawList& list, int layer, bool withErasers, float x, float y,
                           const LightProbe& probe) {
  const auto overBlack = probe(alone(list, layer, withErasers, {0, 0, 0, 1}), x, y);
  const auto overWhite = probe(alone(list, layer, withErasers, {1, 1, 1, 1}), x, y);
  if (!overBlack || !overWhite) return std::nullopt;
  return std::clamp(1.0f - (*overWhite - *overBlack), 0.0f, 1.0f);
}

std::string percent(float v) {
  return std::to_string(static_cast<int>(std::lround(v * 100))) + " %";
}

}  // namespace

std::string holeAt(const DrawList& list, float x, float y, const LightProbe& probe) {
  std::set<int> layers;
  for (const DrawItem& item : list.items) {
    if (item.layer != 0) layers.insert(item.layer);
  }
  float mostLeft = 0;
  bool dishThere = false;
  for (int layer : layers) {
    const auto whole = cover(list, layer, false, x, y, probe);
    const auto left = cover(list, layer, true, x, y, probe);
    if (!whole || !left) return "cannot draw the dish to look";
    if (*whole < kThere) continue;
    dishThere = true;
    if (*left < kGone) return {};
    mostLeft = std::max(mostLeft, *left);
  }
  if (!dishThere) return "no dish there to bite";
  return "the dish still shows there (" + percent(mostLeft) + " of it)";
}

}  // namespace tc
