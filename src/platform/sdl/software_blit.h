#pragma once
// Pixel loops of the software renderer. Pixels are packed 32-bit values with
// alpha in the top byte and colour in the other three in the target's order;
// pictures hold premultiplied colour, so drawing one is `src + dst * (1 - a)`.
#include <cstdint>
#include <memory>
#include <vector>

namespace tc::soft {

struct Canvas {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int stride = 0;  // pixels from one row to the next
  // Only rows top..bottom-1 are touched (a band of the target drawn on its own).
  int top = 0, bottom = 1 << 30;
};

class Picture {
 public:
  // From straight-alpha pixels in the target's order.
  Picture(const std::uint32_t* straight, int width, int height, int stride);

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] bool opaque() const { return opaque_; }
  // Row y (0..height-1); texels -1 and width, and rows -1 and height, are clear.
  [[nodiscard]] const std::uint32_t* row(int y) const {
    return texels_.data() + static_cast<std::ptrdiff_t>(y + 1) * (width_ + 2) + 1;
  }

  // The stretches of visible texels on a row; `solid` ones are fully opaque.
  struct Run {
    std::int32_t begin, end;
    bool solid;
  };
  [[nodiscard]] const Run* runsBegin(int y) const { return runs_.data() + rowRuns_[y]; }
  [[nodiscard]] const Run* runsEnd(int y) const { return runs_.data() + rowRuns_[y + 1]; }

  // The columns [begin, end) between the first and last visible texel of row y
  // (empty for the clear rows -1 and height); and of the whole picture.
  struct Extent {
    int begin = 0, end = 0;
  };
  [[nodiscard]] Extent rowExtent(int y) const;
  [[nodiscard]] Extent columns() const { return columns_; }
  [[nodiscard]] Extent rows() const { return rows_; }

  // The picture at half the size (2x2 texels averaged), made on first use:
  // drawing much smaller than rasterised samples this instead, so it does not sparkle.
  [[nodiscard]] const Picture& halved() const;

 private:
  Picture(int width, int height);
  std::uint32_t* rowData(int y) { return const_cast<std::uint32_t*>(row(y)); }
  void findRuns();

  int width_, height_;
  bool opaque_ = false;
  std::vector<std::uint32_t> texels_;  // (height + 2) rows of (width + 2)
  std::vector<Run> runs_;
  std::vector<std::int32_t> rowRuns_;  // height + 1 offsets into runs_
  Extent columns_, rows_;              // of all visible texels
  mutable std::unique_ptr<Picture> half_;
};

// Colour and alpha multipliers per byte lane, applied to premultiplied texels.
struct Tint {
  std::uint32_t k[4] = {256, 256, 256, 256};  // 0..256; lane 3 is alpha
  bool plain = true;                          // leaves texels as they are
  bool alphaOnly = true;                      // every lane has the same multiplier
  // Channels 0..1; `lanes` gives the byte lane of red, green and blue.
  static Tint of(float r, float g, float b, float a, const int lanes[3]);
  [[nodiscard]] bool invisible() const { return k[3] == 0; }
};

// Fills the canvas rows.
void fill(const Canvas& canvas, std::uint32_t colour);

// The picture at its own size with its top-left texel on target pixel (x, y),
// mirrored in its own frame as asked.
void blitExact(const Canvas& canvas, const Picture& pic, int x, int y, bool mirrorX, bool mirrorY,
               const Tint& tint);

// Any turn, size and mirroring: the centre of target pixel (px, py) samples the
// picture at (u0 + px*dux + py*duy, v0 + px*dvx + py*dvy), in texel units with
// texel i centred on i, filtered between the four nearest texels. Only pixels
// inside [x0, x1) x [y0, y1) are touched.
struct Mapping {
  double u0, dux, duy;
  double v0, dvx, dvy;
  int x0, y0, x1, y1;
};
void blitMapped(const Canvas& canvas, const Picture& pic, const Mapping& map, const Tint& tint);

}  // namespace tc::soft
