// PNG files written a band of rows at a time, by the writer alone and on its own thread:
// what SDL_image reads back is what went in, and a file that cannot be written says so.
#include "platform/core/png_rows.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/png_band_writer.h"
#include "platform/sdl/sprite_raster.h"

namespace tc {
namespace {

namespace fs = std::filesystem;

using Sample = std::function<std::uint8_t(int x, int y, int channel)>;

// Rows carry no padding, so `bytes` can be compared in one go with what readBack() returns, and
// pitch() is both the length of a row and the step to the next one.
struct Picture {
  int width = 0, height = 0, channels = 0;
  std::vector<std::uint8_t> bytes;  // rows packed, top to bottom
  [[nodiscard]] std::size_t pitch() const { return static_cast<std::size_t>(width) * channels; }
  [[nodiscard]] const std::uint8_t* row(int y) const {
    return bytes.data() + static_cast<std::size_t>(y) * pitch();
  }
};

// Samples are taken row by row, pixel by pixel, channel by channel, the order in which the writer
// takes its bytes.
Picture make(int width, int height, int channels, const Sample& sample) {
  Picture p{width, height, channels, {}};
  p.bytes.reserve(p.pitch() * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c) p.bytes.push_back(sample(x, y, c));
  return p;
}

// A hash of the coordinates, not a random generator: the same x, y and c give the same byte on
// every run. The repeating-row cases lean on this, since feeding it y % 10 makes row 10 an exact
// copy of row 0. Unsigned arithmetic wraps, so large products are well defined.
std::uint8_t noise(int x, int y, int c) {
  std::uint32_t v = static_cast<std::uint32_t>(x) * 73856093u ^
                    static_cast<std::uint32_t>(y) * 19349663u ^
                    static_cast<std::uint32_t>(c) * 83492791u;
  v ^= v >> 13;
  v *= 0x5bd1e995u;
  return static_cast<std::uint8_t>(v ^ (v >> 15));
}

// Red, green, blue (and alpha) as SDL_image reads the file, rows packed.
std::vector<std::uint8_t> readBack(const fs::path& file, const Picture& want) {
  SurfacePtr loaded(IMG_Load(file.string().c_str()));
  if (!loaded) {
    // An ASSERT returns void and cannot stand in a function with a result, so the failure is
    // recorded by hand. The empty vector then differs from the expected pixels too.
    ADD_FAILURE() << "SDL_image cannot read it: " << IMG_GetError();
    return {};
  }
  EXPECT_EQ(loaded->w, want.width);
  EXPECT_EQ(loaded->h, want.height);
  // Three channels must come back without alpha and four with it, so a writer that stored the
  // wrong colour type fails here even if the colours match.
  EXPECT_EQ(SDL_ISPIXELFORMAT_ALPHA(loaded->format->format), want.channels == 4);
  const Uint32 format = want.channels == 4 ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGB24;
  SurfacePtr as(SDL_ConvertSurfaceFormat(loaded.get(), format, 0));
  // The copy below takes the expected row length from each row, so a picture of another size must
  // not reach it.
  if (!as || as->w != want.width || as->h != want.height) return {};
  std::vector<std::uint8_t> out;
  for (int y = 0; y < as->h; ++y) {
    // SDL may pad its rows: 7 pixels of 3 channels are 21 bytes, but the surface steps by 24.
    // Stepping by its pitch and copying only the packed length drops the padding.
    const auto* row = static_cast<const std::uint8_t*>(as->pixels) + y * as->pitch;
    out.insert(out.end(), row, row + want.pitch());
  }
  return out;
}

class PngRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs going on at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("tc_png_rows_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Band heights in turn, the last repeated until the picture is done.
void writeInBands(PngRowWriter& png, const Picture& p, const std::vector<int>& bands) {
  int y = 0;
  // `bands` must not be empty, and its last height must be above zero or the loop never ends. With
  // {1, 7, 64, 3, 50} and 203 rows the bands are 1, 7, 64, 3, 50, 50 and a last one cut to 28.
  for (std::size_t i = 0; y < p.height; i = std::min(i + 1, bands.size() - 1)) {
    const int rows = std::min(bands[i], p.height - y);
    ASSERT_TRUE(png.addRows(p.row(y), rows, p.pitch())) << png.error();
    y += rows;
  }
}

struct RoundTrip {
  const char* name;
  int width, height, channels;
  Sample sample;
  std::vector<int> bands;
};

// A row of 1000 pixels is 3,001 bytes in the compressed stream, its filter byte included. That
// puts a copy 10 rows back inside deflate's window of 32,768 bytes and one 11 rows back outside
// it.
std::vector<RoundTrip> roundTrips() {
  const Sample flat = [](int, int, int c) { return static_cast<std::uint8_t>(40 + 70 * c); };
  return {
      {"one pixel", 1, 1, 3, flat, {64}},
      {"one pixel with alpha", 1, 1, 4, [](int, int, int c) { return std::uint8_t(c * 60); }, {1}},
      {"odd widths, a row at a time", 7, 5, 3, noise, {1}},
      {"a column", 1, 300, 4, noise, {64}},
      {"a flat colour, runs longer than a match", 1921, 70, 3, flat, {64}},
      {"a gradient, bands of uneven heights",
       301,
       203,
       3,
       [](int x, int y, int c) {
         // The cast wraps: x + y reaches 502 in the far corner, stored as 246.
         return static_cast<std::uint8_t>(c == 0 ? x : c == 1 ? y : x + y);
       },
       {1, 7, 64, 3, 50}},
      {"clear and half-clear with alpha",
       130,
       90,
       4,
       [](int x, int y, int c) {
         // Alpha steps through 0, 127 and 254 in cells of ten pixels. Colour stays under clear
         // pixels, as at (35, 0) with alpha 0, green 35 and blue 70, and has to survive the trip.
         return static_cast<std::uint8_t>(c == 3 ? (x / 10 + y / 10) % 3 * 127 : x * c);
       },
       {13, 64}},
      {"noise, beyond the compressor's window", 513, 131, 3, noise, {64}},
      // Rows repeating 10 and 11 rows back: 30,010 bytes is within deflate's reach, 33,011
      // is not and must not be pointed at.
      {"rows repeating near the window's end",
       1000,
       60,
       3,
       [](int x, int y, int c) { return noise(x, y % 10, c); },
       {64}},
      {"rows repeating just past it",
       1000,
       60,
       3,
       [](int x, int y, int c) { return noise(x, y % 11, c); },
       {17}},
      {"a screen of cartoon shapes",
       1920,
       1080,
       3,
       [](int x, int y, int c) {
         const bool sun = (x - 400) * (x - 400) + (y - 300) * (y - 300) < 150 * 150;
         const bool counter = y > 700;
         return static_cast<std::uint8_t>(sun ? 250 - 40 * c : counter ? 120 + 30 * c : 200 - c);
       },
       {64}},
  };
}

TEST_F(PngRowsTest, WhatIsReadBackIsWhatWentIn) {
  for (const RoundTrip& c : roundTrips()) {
    SCOPED_TRACE(c.name);
    const Picture p = make(c.width, c.height, c.channels, c.sample);
    const fs::path file = dir_ / "round.png";
    PngRowWriter png(file.string(), p.width, p.height, p.channels);
    ASSERT_TRUE(png.ok()) << png.error();
    writeInBands(png, p, c.bands);
    // The writer is still alive when the file is read, so finish() itself must leave the file
    // complete, not the destructor.
    ASSERT_TRUE(png.finish()) << png.error();
    EXPECT_TRUE(readBack(file, p) == p.bytes) << "the pixels differ";
  }
}

TEST_F(PngRowsTest, FlatArtShrinksAndNoiseBarelyGrows) {
  const struct {
    const char* name;
    Sample sample;
    double most;  // of the raw bytes
  } cases[] = {
      {"flat", [](int, int, int c) { return static_cast<std::uint8_t>(9 * c); }, 0.01},
      {"noise", noise, 1.15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture p = make(640, 360, 3, c.sample);
    const fs::path file = dir_ / "size.png";
    PngRowWriter png(file.string(), p.width, p.height, 3);
    writeInBands(png, p, {64});
    ASSERT_TRUE(png.finish()) << png.error();
    // The raw picture is 691,200 bytes, so flat art must stay under 6,912 and noise under 794,880.
    EXPECT_LT(static_cast<double>(fs::file_size(file)), c.most * p.bytes.size());
  }
}

TEST_F(PngRowsTest, AFileThatCannotBeWrittenWhollyIsAFailure) {
  const Picture p = make(64, 64, 3, noise);
  const struct {
    const char* name;
    std::string path;
    // The height is 64 in each case, so 63 rows leave the picture one short.
    int width, rows;
    bool opens;
  } cases[] = {
      {"no such folder", (dir_ / "no" / "such.png").string(), 64, 64, false},
      {"not a picture", (dir_ / "empty.png").string(), 0, 0, false},
      // Opens, but the device is full: the failure comes with a write or at the close.
      {"a full device", "/dev/full", 64, 64, true},
      {"rows missing", (dir_ / "short.png").string(), 64, 63, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PngRowWriter png(c.path, c.width, 64, 3);
    EXPECT_EQ(png.ok(), c.opens) << png.error();
    if (c.opens) png.addRows(p.row(0), c.rows, p.pitch());
    // finish() is called even where nothing opened: it must report failure and leave the message
    // naming the path.
    EXPECT_FALSE(png.finish());
    EXPECT_NE(png.error().find("cannot write " + c.path), std::string::npos) << png.error();
  }
  // The source has 64 rows, so reading 11 is in bounds; only the declared height of 10 is
  // exceeded.
  PngRowWriter tooMany((dir_ / "long.png").string(), 64, 10, 3);
  EXPECT_FALSE(tooMany.addRows(p.row(0), 11, p.pitch())) << "more rows than the picture has";
  EXPECT_FALSE(tooMany.finish());
}

// The band owns a copy of its rows, so it does not depend on `p` once made. The caller keeps y +
// rows within the picture.
PngBandWriter::Band bandOf(const Picture& p, int y, int rows) {
  const std::size_t size = p.pitch() * static_cast<std::size_t>(rows);
  PngBandWriter::Band band{std::make_unique<std::uint8_t[]>(size), rows, p.pitch()};
  std::copy(p.row(y), p.row(y) + size, band.rows.get());
  return band;
}

TEST_F(PngRowsTest, OnItsOwnThreadBandsHandedOverMakeTheWholePicture) {
  const Picture p = make(517, 301, 3, [](int x, int y, int c) {
    return static_cast<std::uint8_t>(x / 50 * 20 + y / 30 * 7 + c * 60);
  });
  const fs::path file = dir_ / "thread.png";
  PngBandWriter writer(file.string(), p.width, p.height, 3);
  ASSERT_TRUE(writer.ok()) << writer.error();
  // `y` must advance by the old `rows` before that grows. The bands are 1, 3, 7, 15, 31, 63 and
  // 127 rows, then 255 cut to the 54 that remain.
  for (int y = 0, rows = 1; y < p.height; y += rows, rows = rows * 2 + 1)
    writer.add(bandOf(p, y, std::min(rows, p.height - y)));
  writer.close();
  ASSERT_TRUE(writer.wait()) << writer.error();
  EXPECT_TRUE(readBack(file, p) == p.bytes) << "the pixels differ";
}

TEST_F(PngRowsTest, OnItsOwnThreadFailuresAreReportedAndAnAbandonedFileIsNot) {
  const Picture p = make(64, 64, 3, noise);
  {
    PngBandWriter writer((dir_ / "no" / "such.png").string(), 64, 64, 3);
    EXPECT_FALSE(writer.ok());
    EXPECT_NE(writer.error().find("cannot write"), std::string::npos);
  }
  {
    PngBandWriter writer("/dev/full", 64, 64, 3);
    ASSERT_TRUE(writer.ok());
    writer.add(bandOf(p, 0, 64));
    writer.close();
    // The device opens normally, so the failure is looked for in wait(), after the band has been
    // handed over.
    EXPECT_FALSE(writer.wait());
    EXPECT_NE(writer.error().find("cannot write /dev/full"), std::string::npos) << writer.error();
  }
  {
    PngBandWriter writer((dir_ / "left.png").string(), 64, 64, 3);
    writer.add(bandOf(p, 0, 10));
    // Ten rows of 64 would be a failure for a closed file; after abandon(), a true result does not
    // mean the picture is whole.
    writer.abandon();
    EXPECT_TRUE(writer.wait()) << "the caller knows why it stopped";
  }
  {
    // Neither closed nor abandoned: going out of scope must not wait for rows forever.
    PngBandWriter writer((dir_ / "dropped.png").string(), 64, 64, 3);
    writer.add(bandOf(p, 0, 10));
  }
}

}  // namespace
}  // namespace tc
