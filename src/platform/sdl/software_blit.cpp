#include "platform/sdl/software_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tc::soft {
namespace {

// Two 8-bit lanes of a pixel at a time: bytes 0 and 2, then bytes 1 and 3.
constexpr std::uint32_t kLanes = 0x00ff00ffu;
constexpr std::uint32_t kHalf = 0x00800080u;

// x / 255, rounded, in both 16-bit lanes (each at most 255 * 255).
inline std::uint32_t div255Lanes(std::uint32_t x) {
  x += kHalf;
  return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

// Premultiplied `s` over `d`.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t keep = 255 - (s >> 24);
  const std::uint32_t rb = div255Lanes((d & kLanes) * keep);
  const std::uint32_t ag = div255Lanes(((d >> 8) & kLanes) * keep);
  return s + (rb | (ag << 8));
}

inline void put(std::uint32_t s, std::uint32_t& d) {
  if (s >= 0xff000000u) {
    d = s;
  } else if (s != 0) {
    d = over(s, d);
  }
}

inline std::uint32_t modulate(std::uint32_t p, const Tint& t) {
  if (t.alphaOnly) {
    const std::uint32_t k = t.k[3];
    const std::uint32_t rb = (((p & kLanes) * k + kHalf) >> 8) & kLanes;
    const std::uint32_t ag = (((p >> 8) & kLanes) * k + kHalf) & ~kLanes;
    return rb | ag;
  }
  std::uint32_t out = 0;
  for (int lane = 0; lane < 4; ++lane) {
    const std::uint32_t c = (p >> (8 * lane)) & 0xffu;
    out |= ((c * t.k[lane] + 128) >> 8) << (8 * lane);
  }
  return out;
}

// Texels a, b (one row) and c, d (the next) weighted by the fraction fx, fy of 256.
inline std::uint32_t bilinear(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                              std::uint32_t fx, std::uint32_t fy) {
  if (a == b && c == d && a == c) return a;  // inside a flat area, or all clear
  const std::uint32_t w11 = (fx * fy) >> 8;
  const std::uint32_t w01 = fx - w11, w10 = fy - w11, w00 = 256 - fx - fy + w11;
  const std::uint32_t rb =
      (a & kLanes) * w00 + (b & kLanes) * w01 + (c & kLanes) * w10 + (d & kLanes) * w11;
  const std::uint32_t ag = ((a >> 8) & kLanes) * w00 + ((b >> 8) & kLanes) * w01 +
                           ((c >> 8) & kLanes) * w10 + ((d >> 8) & kLanes) * w11;
  return ((rb >> 8) & kLanes) | (ag & ~kLanes);
}

std::uint32_t premultiply(std::uint32_t p) {
  const std::uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  const std::uint32_t rb = div255Lanes((p & kLanes) * a);
  const std::uint32_t g = div255Lanes(((p >> 8) & 0xffu) * a);
  return (a << 24) | (g << 8) | rb;
}

std::uint32_t multiplier(float v) {
  return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 256.0f));
}

// The pixels px with lo <= a + px * d <= hi, as a range [from, to) within [from, to).
void narrow(double a, double d, double lo, double hi, int& from, int& to) {
  if (std::abs(d) < 1e-12) {
    if (a < lo || a > hi) to = from;
    return;
  }
  double p0 = (lo - a) / d, p1 = (hi - a) / d;
  if (p0 > p1) std::swap(p0, p1);
  from = std::max(from, static_cast<int>(std::ceil(std::max(p0, -1e9))));
  to = std::min(to, static_cast<int>(std::floor(std::min(p1, 1e9))) + 1);
}

}  // namespace

Picture::Picture(int width, int height)
    : width_(width),
      height_(height),
      texels_(static_cast<std::size_t>(width + 2) * static_cast<std::size_t>(height + 2), 0u) {}

Picture::Picture(const std::uint32_t* straight, int width, int height, int stride)
    : Picture(width, height) {
  bool opaque = true;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* in = straight + static_cast<std::ptrdiff_t>(y) * stride;
    auto* out = const_cast<std::uint32_t*>(row(y));
    for (int x = 0; x < width; ++x) {
      out[x] = premultiply(in[x]);
      opaque &= out[x] >= 0xff000000u;
    }
  }
  opaque_ = opaque;
  findRuns();
}

void Picture::findRuns() {
  // Short solid stretches are folded into their neighbours: a copy call per
  // few texels costs more than blending them.
  constexpr int kMinSolid = 16;
  rowRuns_.assign(static_cast<std::size_t>(height_) + 1, 0);
  for (int y = 0; y < height_; ++y) {
    rowRuns_[static_cast<std::size_t>(y)] = static_cast<std::int32_t>(runs_.size());
    const std::uint32_t* r = row(y);
    int x = 0;
    while (x < width_) {
      while (x < width_ && r[x] == 0) ++x;
      if (x == width_) break;
      int end = x;
      while (end < width_ && r[end] != 0) ++end;
      // [x, end) is visible: split it into solid and blended stretches.
      int blendFrom = x;
      for (int i = x; i < end;) {
        if (r[i] < 0xff000000u) {
          ++i;
          continue;
        }
        int j = i;
        while (j < end && r[j] >= 0xff000000u) ++j;
        if (j - i >= kMinSolid) {
          if (blendFrom < i) runs_.push_back({blendFrom, i, false});
          runs_.push_back({i, j, true});
          blendFrom = j;
        }
        i = j;
      }
      if (blendFrom < end) runs_.push_back({blendFrom, end, false});
      x = end;
    }
  }
  rowRuns_[static_cast<std::size_t>(height_)] = static_cast<std::int32_t>(runs_.size());
}

const Picture& Picture::halved() const {
  if (half_) return *half_;
  const int w = std::max(1, (width_ + 1) / 2), h = std::max(1, (height_ + 1) / 2);
  auto half = std::unique_ptr<Picture>(new Picture(w, h));
  constexpr std::uint32_t kRound = 0x00020002u;
  for (int y = 0; y < h; ++y) {
    // Past an odd edge the clear border is averaged in, as it would be drawn.
    const std::uint32_t* r0 = row(std::min(2 * y, height_ - 1));
    const std::uint32_t* r1 = 2 * y + 1 < height_ ? row(2 * y + 1) : row(height_);
    auto* out = const_cast<std::uint32_t*>(half->row(y));
    for (int x = 0; x < w; ++x) {
      const std::uint32_t a = r0[2 * x], b = r0[2 * x + 1], c = r1[2 * x], d = r1[2 * x + 1];
      const std::uint32_t rb =
          (((a & kLanes) + (b & kLanes) + (c & kLanes) + (d & kLanes) + kRound) >> 2) & kLanes;
      const std::uint32_t ag = ((((a >> 8) & kLanes) + ((b >> 8) & kLanes) + ((c >> 8) & kLanes) +
                                 ((d >> 8) & kLanes) + kRound) >>
                                2) &
                               kLanes;
      out[x] = rb | (ag << 8);
    }
  }
  half->opaque_ = false;
  half->findRuns();
  half_ = std::move(half);
  return *half_;
}

Tint Tint::of(float r, float g, float b, float a, const int lanes[3]) {
  Tint t;
  const float colour[3] = {r, g, b};
  t.k[3] = multiplier(a);
  for (int i = 0; i < 3; ++i) t.k[lanes[i]] = multiplier(std::clamp(colour[i], 0.0f, 1.0f) * a);
  t.alphaOnly = t.k[0] == t.k[3] && t.k[1] == t.k[3] && t.k[2] == t.k[3];
  t.plain = t.alphaOnly && t.k[3] == 256;
  return t;
}

void fill(const Canvas& canvas, std::uint32_t colour) {
  for (int y = 0; y < canvas.height; ++y) {
    std::uint32_t* r = canvas.pixels + static_cast<std::ptrdiff_t>(y) * canvas.stride;
    std::fill(r, r + canvas.width, colour);
  }
}

void blitExact(const Canvas& canvas, const Picture& pic, int x, int y, bool mirrorX, bool mirrorY,
               const Tint& tint) {
  const int top = std::max(0, y), bottom = std::min(canvas.height, y + pic.height());
  const int left = std::max(0, x), right = std::min(canvas.width, x + pic.width());
  if (top >= bottom || left >= right) return;
  for (int py = top; py < bottom; ++py) {
    const int sy = mirrorY ? pic.height() - 1 - (py - y) : py - y;
    const std::uint32_t* src = pic.row(sy);
    std::uint32_t* dst = canvas.pixels + static_cast<std::ptrdiff_t>(py) * canvas.stride;
    for (const Picture::Run* run = pic.runsBegin(sy); run != pic.runsEnd(sy); ++run) {
      // The run's target pixels, clipped, as [from, to).
      int from = mirrorX ? x + pic.width() - run->end : x + run->begin;
      int to = mirrorX ? x + pic.width() - run->begin : x + run->end;
      from = std::max(from, left);
      to = std::min(to, right);
      if (from >= to) continue;
      // Target pixel px shows texel sx0 + dir * (px - from).
      const int dir = mirrorX ? -1 : 1;
      const int sx0 = mirrorX ? x + pic.width() - 1 - from : from - x;
      if (!tint.plain) {
        for (int px = from, sx = sx0; px < to; ++px, sx += dir) {
          if (const std::uint32_t s = src[sx]) put(modulate(s, tint), dst[px]);
        }
      } else if (run->solid && !mirrorX) {
        std::memcpy(dst + from, src + sx0, static_cast<std::size_t>(to - from) * 4);
      } else if (run->solid) {
        for (int px = from, sx = sx0; px < to; ++px, --sx) dst[px] = src[sx];
      } else {
        for (int px = from, sx = sx0; px < to; ++px, sx += dir) put(src[sx], dst[px]);
      }
    }
  }
}

void blitMapped(const Canvas& canvas, const Picture& pic, const Mapping& m, const Tint& tint) {
  const int top = std::max(0, m.y0), bottom = std::min(canvas.height, m.y1);
  const int left = std::max(0, m.x0), right = std::min(canvas.width, m.x1);
  const int w = pic.width(), h = pic.height();
  constexpr double kOne = 65536.0;
  const auto fixedStep = [&](double d) { return static_cast<std::int32_t>(std::lround(d * kOne)); };
  const std::int32_t du = fixedStep(m.dux), dv = fixedStep(m.dvx);
  for (int py = top; py < bottom; ++py) {
    // Pixels whose sample has at least one of its four texels inside.
    const double u = m.u0 + py * m.duy, v = m.v0 + py * m.dvy;
    int from = left, to = right;
    constexpr double kTiny = 1.0 / kOne;
    narrow(u, m.dux, -1.0 + kTiny, w - kTiny, from, to);
    narrow(v, m.dvx, -1.0 + kTiny, h - kTiny, from, to);
    if (from >= to) continue;
    auto fu = static_cast<std::int32_t>(std::lround((u + from * m.dux) * kOne));
    auto fv = static_cast<std::int32_t>(std::lround((v + from * m.dvx) * kOne));
    std::uint32_t* dst = canvas.pixels + static_cast<std::ptrdiff_t>(py) * canvas.stride;
    for (int px = from; px < to; ++px, fu += du, fv += dv) {
      // Clamped so that rounding can never read past the clear border.
      const int iu = std::clamp(fu >> 16, -1, w - 1);
      const int iv = std::clamp(fv >> 16, -1, h - 1);
      const std::uint32_t* r0 = pic.row(iv);
      const std::uint32_t* r1 = r0 + (w + 2);
      std::uint32_t s = bilinear(r0[iu], r0[iu + 1], r1[iu], r1[iu + 1],
                                 static_cast<std::uint32_t>(fu >> 8) & 0xffu,
                                 static_cast<std::uint32_t>(fv >> 8) & 0xffu);
      if (s == 0) continue;
      if (!tint.plain) s = modulate(s, tint);
      put(s, dst[px]);
    }
  }
}

}  // namespace tc::soft
