/*
 * Draws pictures into a canvas of 32-bit pixels on the CPU. A Picture holds premultiplied texels
 * inside a clear border one texel wide, and lists for each row the runs that show, so that both
 * ways of drawing can pass over what is clear. blitExact puts one texel on one pixel, copying or
 * blending run by run; blitMapped steps through the picture along a linear mapping, filters up to
 * 64 samples into a buffer and blends those. The blending relies on premultiplied input, where no
 * channel is above its alpha. SSE2 and AVX2 paths do the work of the scalar loops, which finish
 * what is left over.
 */
#include "platform/sdl/software_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tc::soft {
namespace {

// Two 8-bit lanes of a pixel at a time: bytes 0 and 2, then bytes 1 and 3.
constexpr std::uint32_t kLanes = 0x00ff00ffu;
// 128 in each lane: half of 256, added so that the shift by 8 rounds to nearest instead of down.
constexpr std::uint32_t kHalf = 0x00800080u;

// x / 255, rounded, in both 16-bit lanes (each at most 255 * 255).
inline std::uint32_t div255Lanes(std::uint32_t x) {
  // Adding x / 256 back before the last shift turns a division by 256 into one by 255. For 255 *
  // 255: 65025 + 128 = 65153, plus 254 is 65407, and 65407 >> 8 = 255. That is the largest case
  // and still below 65536, so the low lane never carries into the high one.
  x += kHalf;
  return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

// Premultiplied `s` over `d`.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d) {
  // The share of d that shows through. A half-clear white s (all channels 128) over opaque white
  // keeps 127, giving 128 + 127 = 255. As no channel of s exceeds its alpha, the sum stays within
  // a byte and a plain 32-bit add does for all four.
  const std::uint32_t keep = 255 - (s >> 24);
  const std::uint32_t rb = div255Lanes((d & kLanes) * keep);
  const std::uint32_t ag = div255Lanes(((d >> 8) & kLanes) * keep);
  return s + (rb | (ag << 8));
}

// How much work a tint needs: none, one multiplier for all four channels, or one for each.
enum class TintKind { Plain, Alpha, Colour };

// Scales a premultiplied pixel by the tint, whose multipliers run from 0 to 256, with 256 leaving
// a channel as it is. No colour multiplier is above the alpha one, so the result is still
// premultiplied and fit for over.
template <TintKind K>
inline std::uint32_t modulate(std::uint32_t p, const Tint& t) {
  if constexpr (K == TintKind::Plain) {
    return p;
  } else if constexpr (K == TintKind::Alpha) {
    const std::uint32_t k = t.k[3];
    const std::uint32_t rb = (((p & kLanes) * k + kHalf) >> 8) & kLanes;
    // Bytes 1 and 3 were moved down to be multiplied; the result's high bytes already lie where
    // they belong, so masking replaces a shift down and back up. At most 255 * 256 + 128 = 65408,
    // which fits the lane.
    const std::uint32_t ag = (((p >> 8) & kLanes) * k + kHalf) & ~kLanes;
    return rb | ag;
  } else {
    std::uint32_t out = 0;
    for (int lane = 0; lane < 4; ++lane) {
      const std::uint32_t c = (p >> (8 * lane)) & 0xffu;
      out |= ((c * t.k[lane] + 128) >> 8) << (8 * lane);
    }
    return out;
  }
}

#if defined(__SSE2__)
// Four pixels at a time, each channel widened to 16 bits: the same sums as the
// single-pixel versions above, so either gives the same picture.
inline __m128i broadcastAlpha(__m128i wide) {
  // Alpha is the fourth 16-bit word of a widened pixel; 0xff picks word 3 for all four places, in
  // the low pixel and then in the high one.
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xff), 0xff);
}

// div255Lanes for eight words. The shifts must be the logical ones: products reach 65025, which a
// signed word would take for a negative number.
inline __m128i div255(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

inline __m128i over4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  const __m128i keepLo = _mm_sub_epi16(full, broadcastAlpha(_mm_unpacklo_epi8(s, zero)));
  const __m128i keepHi = _mm_sub_epi16(full, broadcastAlpha(_mm_unpackhi_epi8(s, zero)));
  const __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keepLo));
  const __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keepHi));
  // The add wraps rather than saturates, which is enough as long as s is premultiplied.
  return _mm_add_epi8(s, _mm_packus_epi16(lo, hi));
}

// k holds the tint's four multipliers twice.
inline __m128i modulate4(__m128i s, __m128i k) {
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
  const __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), k);
  const __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), k);
  return _mm_packus_epi16(_mm_srli_epi16(_mm_add_epi16(lo, half), 8),
                          _mm_srli_epi16(_mm_add_epi16(hi, half), 8));
}

inline __m128i load4(const std::uint32_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
// Takes the last pixel's address and reads the three before it, returning them in falling order:
// last, last - 1, last - 2, last - 3. A mirrored span can thus be blended like a forward one.
inline __m128i load4Reversed(const std::uint32_t* last) {
  return _mm_shuffle_epi32(load4(last - 3), _MM_SHUFFLE(0, 1, 2, 3));
}
inline void store4(std::uint32_t* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
#endif

// dst[i] = tinted src[dir * i] over dst[i], for i in [0, n).
template <TintKind K>
void blendSpan(const std::uint32_t* src, int dir, std::uint32_t* dst, int n, const Tint& t) {
  // i counts target pixels and is shared by both loops: the vector loop stops when fewer than four
  // are left, and the scalar one goes on from there, or does the whole span without SSE2.
  int i = 0;
#if defined(__SSE2__)
  const __m128i k = _mm_setr_epi16(static_cast<short>(t.k[0]), static_cast<short>(t.k[1]),
                                   static_cast<short>(t.k[2]), static_cast<short>(t.k[3]),
                                   static_cast<short>(t.k[0]), static_cast<short>(t.k[1]),
                                   static_cast<short>(t.k[2]), static_cast<short>(t.k[3]));
  // dir must be 1 or -1, as only its sign is looked at here while the scalar loop multiplies by
  // it.
  for (; i + 4 <= n; i += 4) {
    __m128i s = dir > 0 ? load4(src + i) : load4Reversed(src - i);
    if constexpr (K != TintKind::Plain) s = modulate4(s, k);
    store4(dst + i, over4(s, load4(dst + i)));
  }
#endif
  for (; i < n; ++i) dst[i] = over(modulate<K>(src[std::ptrdiff_t{dir} * i], t), dst[i]);
}

// Calls f with the tint's kind as a compile-time constant.
template <class F>
void withTintKind(const Tint& t, F&& f) {
  // plain comes first because a plain tint is alphaOnly as well and would otherwise be multiplied
  // by 256 for nothing.
  if (t.plain) {
    f(std::integral_constant<TintKind, TintKind::Plain>{});
  } else if (t.alphaOnly) {
    f(std::integral_constant<TintKind, TintKind::Alpha>{});
  } else {
    f(std::integral_constant<TintKind, TintKind::Colour>{});
  }
}

// Texels a, b (one row) and c, d (the next) weighted by the fraction fx, fy of 256.
inline std::uint32_t bilinear(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                              std::uint32_t fx, std::uint32_t fy) {
  // The shortcut gives the exact result, as the weights add up to 256: a * 256 >> 8 is a.
  if (a == b && c == d && a == c) return a;  // inside a flat area, or all clear
  // Only w11 is a product; the others are derived from it so that the four add up to exactly 256
  // whatever was rounded off. With fx = fy = 128 each is 64; with both 255 they are w11 = 254, w01
  // = w10 = 1 and w00 = 0. A lane's sum is then at most 255 * 256 and cannot spill into its
  // neighbour.
  const std::uint32_t w11 = (fx * fy) >> 8;
  const std::uint32_t w01 = fx - w11, w10 = fy - w11, w00 = 256 - fx - fy + w11;
  const std::uint32_t rb =
      (a & kLanes) * w00 + (b & kLanes) * w01 + (c & kLanes) * w10 + (d & kLanes) * w11;
  const std::uint32_t ag = ((a >> 8) & kLanes) * w00 + ((b >> 8) & kLanes) * w01 +
                           ((c >> 8) & kLanes) * w10 + ((d >> 8) & kLanes) * w11;
  return ((rb >> 8) & kLanes) | (ag & ~kLanes);
}

// a and b weighted by (256 - f) and f.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
  // f runs from 0 to 255, so b never gets the full weight; a position right on the next texel has
  // that texel as its a.
  const std::uint32_t g = 256 - f;
  const std::uint32_t rb = (((a & kLanes) * g + (b & kLanes) * f) >> 8) & kLanes;
  const std::uint32_t ag = (((a >> 8) & kLanes) * g + ((b >> 8) & kLanes) * f) & ~kLanes;
  return rb | ag;
}

// Straight alpha to premultiplied: a channel of 255 at alpha 128 becomes 128. A texel with alpha 0
// becomes 0 whatever its colour, which lets findRuns recognise clear texels by comparing with 0.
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
  // Without a slope all pixels share one value: either the range stays as it is or it becomes
  // empty.
  if (std::abs(d) < 1e-12) {
    if (a < lo || a > hi) to = from;
    return;
  }
  double p0 = (lo - a) / d, p1 = (hi - a) / d;
  // A falling slope meets hi before lo. With a = 0.5, d = 0.5, lo = 0 and hi = 2 the bounds are -1
  // and 3, so pixels -1 to 3 pass and the end, being exclusive, is 4.
  if (p0 > p1) std::swap(p0, p1);
  from = std::max(from, static_cast<int>(std::ceil(std::max(p0, -1e9))));
  to = std::min(to, static_cast<int>(std::floor(std::min(p1, 1e9))) + 1);
}

}  // namespace

// Two more texels each way make the border. It starts as zeros and nothing here writes to it, so
// filtering at an edge fades to clear without a test of its own.
Picture::Picture(int width, int height)
    : width_(width),
      height_(height),
      texels_(static_cast<std::size_t>(width + 2) * static_cast<std::size_t>(height + 2), 0u) {}

// stride counts pixels, not bytes. findRuns has to come last, since it reads the finished
// premultiplied texels.
Picture::Picture(const std::uint32_t* straight, int width, int height, int stride)
    : Picture(width, height) {
  bool opaque = true;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* in = straight + static_cast<std::ptrdiff_t>(y) * stride;
    std::uint32_t* out = rowData(y);
    for (int x = 0; x < width; ++x) {
      out[x] = premultiply(in[x]);
      opaque &= out[x] >= 0xff000000u;
    }
  }
  opaque_ = opaque;
  findRuns();
}

// Lists the runs of each row from left to right, then the box around all of them. Runs are
// appended without clearing the list, so it is meant to be called once on a picture whose texels
// are complete. A row of 4 edge texels, 40 solid and 3 edge gives three runs: [0, 4) blended, [4,
// 44) solid, [44, 47) blended. With 10 solid ones in the middle it is one blended run, [0, 17).
void Picture::findRuns() {
  // Short solid stretches are folded into their neighbours: a copy call per
  // few texels costs more than blending them.
  constexpr int kMinSolid = 16;
  // One entry more than there are rows: the runs of row y go from entry y up to entry y + 1, and
  // the last entry closes the last row.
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
        // Below 0xff000000 the top byte, alpha, is under 255, so one comparison tells whether a
        // texel hides what is under it.
        if (r[i] < 0xff000000u) {
          ++i;
          continue;
        }
        int j = i;
        while (j < end && r[j] >= 0xff000000u) ++j;
        // When the stretch is too short blendFrom stays put, and the texels end up in the blended
        // run pushed later.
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
  // Both extents start inside out, so the first visible row sets them through min and max; a
  // wholly clear picture keeps begin >= end, which mappedRows takes as nothing to draw.
  columns_ = {width_, 0};
  rows_ = {height_, 0};
  for (int y = 0; y < height_; ++y) {
    const Extent e = rowExtent(y);
    if (e.begin >= e.end) continue;
    columns_ = {std::min(columns_.begin, e.begin), std::max(columns_.end, e.end)};
    rows_ = {std::min(rows_.begin, y), y + 1};
  }
}

// From the first run's start to the last one's end, gaps included. Rows outside the picture are
// allowed, because mappedRows asks for the border rows -1 and height too.
Picture::Extent Picture::rowExtent(int y) const {
  if (y < 0 || y >= height_ || runsBegin(y) == runsEnd(y)) return {};
  return {runsBegin(y)->begin, (runsEnd(y) - 1)->end};
}

// The picture at half size, each texel the mean of a 2 x 2 block, made on the first call and kept.
// The reference is to a picture this one owns, so it lives no longer than this one. Sides round
// up: 5 texels become 3, the last one averaging column 4 with the border.
const Picture& Picture::halved() const {
  if (half_) return *half_;
  const int w = std::max(1, (width_ + 1) / 2), h = std::max(1, (height_ + 1) / 2);
  auto half = std::unique_ptr<Picture>(new Picture(w, h));
  // 2 in each lane rounds the quarter to nearest: 10 + 11 + 11 + 11 = 43, plus 2 is 45, and 45 >>
  // 2 = 11. A lane holds at most 4 * 255 + 2 = 1022, so nothing carries.
  constexpr std::uint32_t kRound = 0x00020002u;
  for (int y = 0; y < h; ++y) {
    // Past an odd edge the clear border is averaged in, as it would be drawn.
    const std::uint32_t* r0 = row(std::min(2 * y, height_ - 1));
    const std::uint32_t* r1 = 2 * y + 1 < height_ ? row(2 * y + 1) : row(height_);
    std::uint32_t* out = half->rowData(y);
    for (std::ptrdiff_t x = 0; x < w; ++x) {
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
  // Not worked out for a half, whose last row or column may have the clear border mixed in;
  // findRuns still marks its solid stretches.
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
  // Compared after rounding, so a colour that differs from white by less than a multiplier's step
  // still gets the cheaper path.
  t.alphaOnly = t.k[0] == t.k[3] && t.k[1] == t.k[3] && t.k[2] == t.k[3];
  t.plain = t.alphaOnly && t.k[3] == 256;
  return t;
}

// Overwrites whole rows without blending, and only those that lie both in the canvas and in its
// [top, bottom) band.
void fill(const Canvas& canvas, std::uint32_t colour) {
  for (int y = std::max(0, canvas.top); y < std::min(canvas.height, canvas.bottom); ++y) {
    std::uint32_t* r = canvas.pixels + static_cast<std::ptrdiff_t>(y) * canvas.stride;
    std::fill(r, r + canvas.width, colour);
  }
}

namespace {

template <TintKind K>
void exactRows(const Canvas& canvas, const Picture& pic, int x, int y, bool mirrorX, bool mirrorY,
               const Tint& tint) {
  // Clipped to the canvas, its band and the picture's own rows, so x and y may be negative or past
  // the edge.
  const int top = std::max({0, canvas.top, y});
  const int bottom = std::min({canvas.height, canvas.bottom, y + pic.height()});
  const int left = std::max(0, x), right = std::min(canvas.width, x + pic.width());
  if (top >= bottom || left >= right) return;
  for (int py = top; py < bottom; ++py) {
    const int sy = mirrorY ? pic.height() - 1 - (py - y) : py - y;
    const std::uint32_t* src = pic.row(sy);
    std::uint32_t* dst = canvas.pixels + static_cast<std::ptrdiff_t>(py) * canvas.stride;
    for (const Picture::Run* run = pic.runsBegin(sy); run != pic.runsEnd(sy); ++run) {
      // The run's target pixels, clipped, as [from, to).
      int from = mirrorX ? x + pic.width() - run->end : x + run->begin;
      // Mirrored, a run [2, 5) of a picture 10 wide at x = 100 covers pixels [105, 108). Pixel 105
      // shows texel 100 + 10 - 1 - 105 = 4, and the texels fall from there.
      int to = mirrorX ? x + pic.width() - run->begin : x + run->end;
      from = std::max(from, left);
      to = std::min(to, right);
      if (from >= to) continue;
      // Target pixel px shows texel sx0 + dir * (px - from).
      const int dir = mirrorX ? -1 : 1;
      const int sx0 = mirrorX ? x + pic.width() - 1 - from : from - x;
      // Untinted solid texels replace the target, so they are copied without reading it. Any other
      // tint sends solid runs through the blend as well.
      if (K == TintKind::Plain && run->solid && !mirrorX) {
        std::memcpy(dst + from, src + sx0, static_cast<std::size_t>(to - from) * 4);
      } else if (K == TintKind::Plain && run->solid) {
        for (int px = from, sx = sx0; px < to; ++px, --sx) dst[px] = src[sx];
      } else {
        blendSpan<K>(src + sx0, dir, dst + from, to - from, tint);
      }
    }
  }
}

// n filtered samples from 16.16 texel position (fu, fv), stepping by (du, dv).
void samplesPlain(const Picture& pic, std::int32_t fu, std::int32_t du, std::int32_t fv,
                  std::int32_t dv, int n, std::uint32_t* out) {
  // The right shift rounds down for negative positions too: -0.5 is -0x8000, giving texel -1 and
  // fraction 128. The fraction is the top 8 of the 16 bits below the point.
  const int w = pic.width(), h = pic.height();
  for (int i = 0; i < n; ++i, fu += du, fv += dv) {
    // Clamped so that rounding can never read past the clear border.
    const int iu = std::clamp(fu >> 16, -1, w - 1);
    const int iv = std::clamp(fv >> 16, -1, h - 1);
    const std::uint32_t* r0 = pic.row(iv);
    const std::uint32_t* r1 = r0 + (w + 2);
    out[i] = bilinear(r0[iu], r0[iu + 1], r1[iu], r1[iu + 1],
                      static_cast<std::uint32_t>(fu >> 8) & 0xffu,
                      static_cast<std::uint32_t>(fv >> 8) & 0xffu);
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The function attribute and the run-time check are GCC and Clang features; the macro lets
// samples() know that the AVX2 version exists.
#define TC_HAVE_AVX2_SAMPLES 1
// The same sums as samplesPlain, eight at a time, on processors that can fetch
// eight scattered texels in one instruction (checked once at run time).
__attribute__((target("avx2"))) void samplesAvx2(const Picture& pic, std::int32_t fu,
                                                 std::int32_t du, std::int32_t fv, std::int32_t dv,
                                                 int n, std::uint32_t* out) {
  const int w = pic.width(), h = pic.height(), stride = w + 2;
  // Indices count from texel (0, 0) and turn negative for the border above and to the left, which
  // lies before this address in the same array.
  const auto* base = reinterpret_cast<const int*>(pic.row(0));
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i u =
      _mm256_add_epi32(_mm256_set1_epi32(fu), _mm256_mullo_epi32(lane, _mm256_set1_epi32(du)));
  __m256i v =
      _mm256_add_epi32(_mm256_set1_epi32(fv), _mm256_mullo_epi32(lane, _mm256_set1_epi32(dv)));
  const __m256i stepU = _mm256_set1_epi32(8 * du), stepV = _mm256_set1_epi32(8 * dv);
  const __m256i low = _mm256_set1_epi32(-1), highU = _mm256_set1_epi32(w - 1),
                highV = _mm256_set1_epi32(h - 1), rowStep = _mm256_set1_epi32(stride);
  const __m256i byte = _mm256_set1_epi32(255), full = _mm256_set1_epi32(256);
  const __m256i lanes = _mm256_set1_epi32(static_cast<int>(kLanes));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i iu = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(u, 16), low), highU);
    const __m256i iv = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(v, 16), low), highV);
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(iv, rowStep), iu);
    const __m256i a = _mm256_i32gather_epi32(base, at, 4);
    const __m256i b = _mm256_i32gather_epi32(base + 1, at, 4);
    const __m256i c = _mm256_i32gather_epi32(base + stride, at, 4);
    const __m256i d = _mm256_i32gather_epi32(base + stride + 1, at, 4);
    const __m256i fx = _mm256_and_si256(_mm256_srli_epi32(u, 8), byte);
    const __m256i fy = _mm256_and_si256(_mm256_srli_epi32(v, 8), byte);
    // 16-bit products are enough: fx * fy is at most 65025, and further down a channel times its
    // weight at most 255 * 256 = 65280.
    const __m256i w11 = _mm256_srli_epi32(_mm256_mullo_epi16(fx, fy), 8);
    const __m256i w01 = _mm256_sub_epi32(fx, w11), w10 = _mm256_sub_epi32(fy, w11);
    const __m256i w00 = _mm256_add_epi32(_mm256_sub_epi32(_mm256_sub_epi32(full, fx), fy), w11);
    // Each weight in both 16-bit halves, to scale two channels at once.
    const __m256i k00 = _mm256_or_si256(w00, _mm256_slli_epi32(w00, 16));
    const __m256i k01 = _mm256_or_si256(w01, _mm256_slli_epi32(w01, 16));
    const __m256i k10 = _mm256_or_si256(w10, _mm256_slli_epi32(w10, 16));
    const __m256i k11 = _mm256_or_si256(w11, _mm256_slli_epi32(w11, 16));
    const __m256i rb =
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(a, lanes), k00),
                                          _mm256_mullo_epi16(_mm256_and_si256(b, lanes), k01)),
                         _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(c, lanes), k10),
                                          _mm256_mullo_epi16(_mm256_and_si256(d, lanes), k11)));
    const __m256i ag = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(a, 8), lanes), k00),
                         _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(b, 8), lanes), k01)),
        _mm256_add_epi16(
            _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(c, 8), lanes), k10),
            _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(d, 8), lanes), k11)));
    const __m256i px = _mm256_or_si256(_mm256_srli_epi16(rb, 8), _mm256_andnot_si256(lanes, ag));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), px);
    u = _mm256_add_epi32(u, stepU);
    v = _mm256_add_epi32(v, stepV);
  }
  // The last n - i samples, fewer than eight, start from the position the vector loop had reached.
  samplesPlain(pic, fu + i * du, du, fv + i * dv, dv, n - i, out + i);
}
#endif

void samples(const Picture& pic, std::int32_t fu, std::int32_t du, std::int32_t fv, std::int32_t dv,
             int n, std::uint32_t* out) {
#if defined(TC_HAVE_AVX2_SAMPLES)
  // samplesAvx2 is compiled for AVX2 whatever the rest of the build targets, so it may be called
  // only once the processor has been asked.
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) return samplesAvx2(pic, fu, du, fv, dv, n, out);
#endif
  samplesPlain(pic, fu, du, fv, dv, n, out);
}

// An upright stretch of n samples reads one pair of picture rows: those are
// blended once across the columns it needs, then each sample blends two
// neighbours of that row. False (nothing done) if the stretch is too wide.
bool uprightStretch(const Picture& pic, std::int32_t fu, std::int32_t du, std::int32_t fv, int n,
                    std::uint32_t* out) {
  constexpr int kMaxColumns = 256;
  const int w = pic.width(), h = pic.height();
  // n must be at least 1. A falling du makes the last sample the leftmost, hence the min and max
  // below.
  const std::int32_t last = fu + (n - 1) * du;
  const int first = std::clamp(std::min(fu, last) >> 16, -1, w - 1);
  const int end = std::clamp(std::max(fu, last) >> 16, -1, w - 1) + 2;  // one past the last
  // At a step of 2 texels, 64 samples from column 0 need columns 0 to 127 and fit; at a step of 5
  // they span over 300, and the caller falls back to samples().
  if (end - first > kMaxColumns) return false;
  const int iv = std::clamp(fv >> 16, -1, h - 1);
  const std::uint32_t fy = static_cast<std::uint32_t>(fv >> 8) & 0xffu;
  const std::uint32_t* r0 = pic.row(iv) + first;
  const std::uint32_t* r1 = r0 + (w + 2);
  std::uint32_t rowMix[kMaxColumns];
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i wb = _mm_set1_epi16(static_cast<short>(fy));
  const __m128i wa = _mm_set1_epi16(static_cast<short>(256 - fy));
  for (; i + 4 <= end - first; i += 4) {
    const __m128i a = load4(r0 + i), b = load4(r1 + i);
    const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), wa),
                                     _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wb));
    const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), wa),
                                     _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wb));
    store4(rowMix + i, _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8)));
  }
#endif
  // Rounding down here and again across can end one lower than bilinear: texels 1, 2 over 2, 3 at
  // fractions of 128 mix to 1 and 2, then to 1, where bilinear gives 512 >> 8 = 2.
  for (; i < end - first; ++i) rowMix[i] = mix(r0[i], r1[i], fy);
  for (int k = 0; k < n; ++k, fu += du) {
    const int iu = std::clamp(fu >> 16, -1, w - 1) - first;
    out[k] = mix(rowMix[iu], rowMix[iu + 1], static_cast<std::uint32_t>(fu >> 8) & 0xffu);
  }
  return true;
}

// Pixel (px, py) shows the texel position u0 + px * dux + py * duy, and likewise v; a whole number
// falls right on a texel. For each row it finds the span of pixels that can show anything, then
// filters and blends only that.
template <TintKind K>
void mappedRows(const Canvas& canvas, const Picture& pic, const Mapping& m, const Tint& tint) {
  const int top = std::max({0, canvas.top, m.y0});
  const int bottom = std::min({canvas.height, canvas.bottom, m.y1});
  const int left = std::max(0, m.x0), right = std::min(canvas.width, m.x1);
  constexpr double kOne = 65536.0;
  constexpr double kTiny = 1.0 / kOne;
  const auto du = static_cast<std::int32_t>(std::lround(m.dux * kOne));
  const auto dv = static_cast<std::int32_t>(std::lround(m.dvx * kOne));
  for (int py = top; py < bottom; ++py) {
    // Pixels whose sample has at least one of its four texels inside.
    const double u = m.u0 + py * m.duy, v = m.v0 + py * m.dvy;
    int from = left, to = right;
    // A sample touches texel columns floor(u) and floor(u) + 1: it shows
    // something when either is visible.
    Picture::Extent cols = pic.columns(), rows = pic.rows();
    if (m.dvx == 0) {
      // Upright: this row reads the same two picture rows all the way.
      const int iv = static_cast<std::int32_t>(std::lround(v * kOne)) >> 16;
      const Picture::Extent a = pic.rowExtent(iv), b = pic.rowExtent(iv + 1);
      cols = a.begin >= a.end ? b
             : b.begin >= b.end
                 ? a
                 : Picture::Extent{std::min(a.begin, b.begin), std::max(a.end, b.end)};
    }
    if (cols.begin >= cols.end || rows.begin >= rows.end) continue;
    // For visible columns [3, 10) u must lie between 2 and 10, both excluded: 2.5 still takes half
    // of texel 3, and 9.5 half of texel 9. kTiny, one step of 16.16, leaves out the ends, where
    // the visible texel's weight is 0.
    narrow(u, m.dux, cols.begin - 1 + kTiny, cols.end - kTiny, from, to);
    narrow(v, m.dvx, rows.begin - 1 + kTiny, rows.end - kTiny, from, to);
    if (from >= to) continue;
    // Worked out afresh for each row, so errors do not pile up downwards. Along a row the rounded
    // step is off by at most half of 1/65536 a pixel, about 0.015 texel over 1920 pixels.
    // Positions have to stay below 32768 texels to fit 16.16.
    auto fu = static_cast<std::int32_t>(std::lround((u + from * m.dux) * kOne));
    auto fv = static_cast<std::int32_t>(std::lround((v + from * m.dvx) * kOne));
    std::uint32_t* dst = canvas.pixels + static_cast<std::ptrdiff_t>(py) * canvas.stride;
    // Filtered a stretch at a time into a buffer, then blended four at a time.
    std::uint32_t buffer[64];
    for (int px = from; px < to;) {
      const int n = std::min(to - px, 64);
      // dv can round to 0 while dvx is not quite 0, and such a row counts as upright here too. On
      // false the buffer is untouched and the position has not moved, so samples() takes the same
      // stretch.
      if (dv == 0 && uprightStretch(pic, fu, du, fv, n, buffer)) {
        fu += n * du;
        blendSpan<K>(buffer, 1, dst + px, n, tint);
        px += n;
        continue;
      }
      samples(pic, fu, du, fv, dv, n, buffer);
      fu += n * du;
      fv += n * dv;
      blendSpan<K>(buffer, 1, dst + px, n, tint);
      px += n;
    }
  }
}

}  // namespace

// The kind is chosen once per call and becomes a template argument, so the inner loops do not test
// the tint for each pixel.
void blitExact(const Canvas& canvas, const Picture& pic, int x, int y, bool mirrorX, bool mirrorY,
               const Tint& tint) {
  withTintKind(tint, [&](auto kind) {
    exactRows<decltype(kind)::value>(canvas, pic, x, y, mirrorX, mirrorY, tint);
  });
}

// Mirroring needs no flags here: a negative step in the mapping walks the picture backwards.
void blitMapped(const Canvas& canvas, const Picture& pic, const Mapping& m, const Tint& tint) {
  withTintKind(tint, [&](auto kind) { mappedRows<decltype(kind)::value>(canvas, pic, m, tint); });
}

}  // namespace tc::soft
