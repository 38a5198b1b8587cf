/*
 * Tests a store that keeps rasterised pictures on disk and reads them back while they still match
 * what is asked for. Each test writes a small SVG into a temporary content tree and asks the store
 * for it. To tell a read from a fresh rasterisation, the tests overwrite the stored pixels with
 * green, a colour neither drawing has: green in the next answer means the file was used, its
 * absence means the drawing was rasterised again.
 */
#include "platform/sdl/raster_store.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace tc {
namespace {

namespace fs = std::filesystem;

// Both drawings are 20x10 with the same view box and differ in their fill alone, so swapping one
// for the other changes the content but not the picture's size.
constexpr const char* kRedSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">
  <rect x="0" y="0" width="20" height="10" fill="#ff0000"/>
</svg>)";
constexpr const char* kBlueSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">
  <rect x="0" y="0" width="20" height="10" fill="#0000ff"/>
</svg>)";

// Truncates and rewrites the one picture the tests use. The sprites/t folder must be there
// already, since opening the stream does not create it.
void writeDrawing(const fs::path& root, const char* text) {
  std::ofstream(root / "sprites" / "t" / "pic.svg") << text;
}

class RasterStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("tc_raster_store_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "sprites" / "t");
    writeDrawing(root_, kRedSquare);
  }
  void TearDown() override { fs::remove_all(root_); }

  [[nodiscard]] fs::path folder() const { return root_ / "store"; }

  // Paints every stored pixel of `image` green: what is then read back came from the file.
  void markStored(const RasterStore& store, const std::string& image) const {
    // The picture must have been stored before this is called, because file_size throws when the
    // file is missing.
    const fs::path file = store.fileOf(image);
    const auto size = fs::file_size(file);
    // Opened for both reading and writing: writing alone would truncate the file and lose the
    // header.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Pixels start after a 32-byte header, which is left as it was so that the store still accepts
    // the file. At scale 2 the picture is 40x20, so 3200 bytes of pixels follow.
    constexpr std::uintmax_t kHeader = 32;
    ASSERT_GT(size, kHeader);
    const std::string green = [&] {
      std::string px;
      SDL_PixelFormat* fmt = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
      const Uint32 v = SDL_MapRGBA(fmt, 0, 255, 0, 255);
      SDL_FreeFormat(fmt);
      for (std::uintmax_t i = kHeader; i < size; i += 4)
        px.append(reinterpret_cast<const char*>(&v), 4);
      return px;
    }();
    f.seekp(static_cast<std::streamoff>(kHeader));
    f.write(green.data(), static_cast<std::streamsize>(green.size()));
  }

  // Reads the pixel at (w/2, h/2), for example (20, 10) of a 40x20 picture. A picture without a
  // surface gives all zeros, so a check for 255 fails instead of following a null pointer.
  static SDL_Color centre(const RasterPicture& p) {
    SDL_Color c{0, 0, 0, 0};
    if (!p.surface) return c;
    SDL_Surface* s = p.surface.get();
    const auto* px = static_cast<const Uint8*>(s->pixels) +
                     static_cast<std::ptrdiff_t>(s->h / 2) * s->pitch + (s->w / 2) * 4;
    Uint32 v = 0;
    // Copied out byte by byte because the pixel data is a plain byte pointer here; SDL_GetRGBA
    // then undoes whatever channel order the surface has.
    std::memcpy(&v, px, 4);
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }

  fs::path root_;
};

TEST_F(RasterStoreTest, ReadsBackWhatItStoredForTheSameDrawingAndSize) {
  const RasterStore store(folder());
  const RasterPicture first = store.picture(root_.string(), "t/pic", 2.0f);
  ASSERT_TRUE(first.surface) << first.why;
  EXPECT_EQ(first.surface->w, 40);
  EXPECT_EQ(centre(first).r, 255);
  ASSERT_TRUE(fs::exists(store.fileOf("t/pic")));

  markStored(store, "t/pic");
  const RasterPicture again = store.picture(root_.string(), "t/pic", 2.0f);
  ASSERT_TRUE(again.surface);
  EXPECT_EQ(again.surface->w, 40);
  EXPECT_EQ(again.surface->h, 20);
  EXPECT_EQ(centre(again).g, 255) << "read back from the store";
  // A texture limit the picture is within asks for the same pixels.
  EXPECT_EQ(centre(store.picture(root_.string(), "t/pic", 2.0f, 4096, 4096)).g, 255);
}

// Anything the pixels were not made from is rasterised afresh, never shown stale.
TEST_F(RasterStoreTest, RasterisesAfreshWhenTheStoredPixelsDoNotFit) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& root, const RasterStore&)> change;
    float scale;
    int maxW;
    bool damaged;  // said so; a file merely out of date is drawn again quietly
  };
  // Each change is made after a 40x20 picture was stored at scale 2 with no limit. A width limit
  // of 30 rules that size out, and 100 bytes cannot hold its 3200 bytes of pixels.
  const Case cases[] = {
      {"the drawing changed", [](auto& root, auto&) { writeDrawing(root, kBlueSquare); }, 2.0f, 0,
       false},
      {"another scale", [](auto&, auto&) {}, 3.0f, 0, false},
      {"another size limit", [](auto&, auto&) {}, 2.0f, 30, false},
      {"the file cut short",
       [](auto&, const RasterStore& s) { fs::resize_file(s.fileOf("t/pic"), 100); }, 2.0f, 0, true},
      {"the file grown",
       [](auto&, const RasterStore& s) { std::ofstream(s.fileOf("t/pic"), std::ios::app) << "x"; },
       2.0f, 0, true},
      {"the file not one of ours",
       [](auto&, const RasterStore& s) { std::ofstream(s.fileOf("t/pic")) << "hello"; }, 2.0f, 0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts with an empty store and the red drawing, as the case before may have left
    // a blue one or a damaged file.
    fs::remove_all(folder());
    writeDrawing(root_, kRedSquare);
    std::vector<std::string> warnings;
    const RasterStore store(folder(), [&](const std::string& w) { warnings.push_back(w); });
    ASSERT_TRUE(store.picture(root_.string(), "t/pic", 2.0f).surface);
    markStored(store, "t/pic");
    c.change(root_, store);
    const RasterPicture got = store.picture(root_.string(), "t/pic", c.scale, c.maxW);
    ASSERT_TRUE(got.surface) << got.why;
    EXPECT_NE(centre(got).g, 255);
    // This has to stop the test on a mismatch, because warnings[0] is read next.
    ASSERT_EQ(warnings.size(), c.damaged ? 1u : 0u);
    if (c.damaged) {
      EXPECT_NE(warnings[0].find(store.fileOf("t/pic").string()), std::string::npos);
    }
    // And stored anew: the next run reads the fresh pixels.
    EXPECT_EQ(centre(store.picture(root_.string(), "t/pic", c.scale, c.maxW)).r, centre(got).r);
  }
}

TEST_F(RasterStoreTest, KeepsItsFilesInsideItsFolderWhateverThePictureIsCalled) {
  const RasterStore store(folder());
  for (const char* name : {"../../escape", "a/b", "a_b", "/abs/path"}) {
    const fs::path file = store.fileOf(name);
    EXPECT_EQ(file.parent_path(), folder()) << name;
  }
  // Turning the slash into an underscore would give these two names one file, and each picture
  // would overwrite the other.
  EXPECT_NE(store.fileOf("a/b"), store.fileOf("a_b"));
}

TEST_F(RasterStoreTest, WithoutAFolderNothingIsWritten) {
  // An empty path turns storing off, while pictures are still rasterised on request. A missing
  // drawing then comes back without a surface.
  const RasterStore store{fs::path()};
  EXPECT_EQ(centre(store.picture(root_.string(), "t/pic", 1.0f)).r, 255);
  EXPECT_FALSE(fs::exists(folder()));
  EXPECT_FALSE(store.picture(root_.string(), "t/missing", 1.0f).surface);
}

}  // namespace
}  // namespace tc
