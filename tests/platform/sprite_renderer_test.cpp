/*
 * Draws small scenes into memory with SDL's software renderer and checks the resulting pixels.
 * Most tests write SVG files into a temporary content tree, put them in a draw list by world
 * position and size, render, and sample the image at world points. Later tests drive the sprite
 * renderer directly with a background rasteriser: pictures are announced with want(), pumped until
 * ready, then drawn, and the frames are compared with ones made on demand. The last two tests skip
 * drawing and compare rasterised surfaces byte by byte.
 */
#include "platform/sdl/sprite_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/picture_rasteriser.h"
#include "platform/sdl/screen_mapping.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sprite_raster.h"

namespace tc {
namespace {

namespace fs = std::filesystem;

// A 2x1-unit picture whose quarters tell which way it was turned or flipped:
// red top left, green top right, blue bottom left, white bottom right.
constexpr const char* kQuad =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="216" height="108" viewBox="0 0 216 108">
  <rect x="0" y="0" width="108" height="54" fill="#ff0000"/>
  <rect x="108" y="0" width="108" height="54" fill="#00ff00"/>
  <rect x="0" y="54" width="108" height="54" fill="#0000ff"/>
  <rect x="108" y="54" width="108" height="54" fill="#ffffff"/>
</svg>)";
// 108 pixels are one world unit on a 1080-pixel-high target, so a 1x1 item shows this at its own
// size. White leaves a tint exactly as given. The size carries a px suffix, unlike the other
// drawings here.
constexpr const char* kWhite =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="108px" height="108px" viewBox="0 0 108 108">
  <rect x="0" y="0" width="108" height="108" fill="#ffffff"/>
</svg>)";

// The white colour has a longer name because kWhite is already the drawing's text.
constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhiteRgb{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// Gives each test its own content tree with the two basic pictures in it. The test's name is part
// of the folder's name, so tests running side by side do not delete each other's files.
class SpriteRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("tc_sprites_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "sprites" / "t");
    write("t/quad.svg", kQuad);
    write("t/white.svg", kWhite);
  }
  void TearDown() override { fs::remove_all(root_); }

  // The path is relative to sprites/ and must lie in a folder that exists; SetUp makes only t/.
  // Picture names in draw lists leave out both sprites/ and the extension.
  void write(const std::string& rel, const std::string& text) {
    std::ofstream(root_ / "sprites" / rel) << text;
  }
  // The clear colour is opaque black, so a black sample means that nothing was drawn at that
  // point.
  static DrawList blackWith(std::vector<DrawItem> items) {
    DrawList list;
    list.clear = {0, 0, 0, 1};
    list.items = std::move(items);
    return list;
  }
  // Goes through the same mapping as the game's window, with the image as the window. On a
  // 1920x1080 image, world (2.5, 1.75) is 270 pixels right of and 189 above the middle, which is
  // pixel (1230, 351). The point must lie inside the view, as nothing is clamped here.
  static Rgba8 sample(const Image& img, float wx, float wy) {
    const Point2 p =
        worldToScreen({wx, wy}, static_cast<float>(img.width), static_cast<float>(img.height));
    return img.at(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  fs::path root_;
};

// Allows 12 levels either way per channel for rounding and filtering. Alpha is not compared.
void expectColour(Rgba8 got, Rgba8 want, const std::string& where) {
  constexpr int kTol = 12;
  EXPECT_NEAR(got.r, want.r, kTol) << where;
  EXPECT_NEAR(got.g, want.g, kTol) << where;
  EXPECT_NEAR(got.b, want.b, kTol) << where;
}

struct Probe {
  float dx, dy;  // world offset from the item's centre
  Rgba8 colour;
};

// A negative width or height mirrors the picture; rotation is in degrees, counter-clockwise. The
// probes sit at the middle of the picture's quarters, far from edges where filtering could mix
// colours.
struct PlacementCase {
  const char* name;
  float width, height, rotation;
  std::vector<Probe> probes;
};

TEST_F(SpriteRendererTest, PositionRotationAndMirroring) {
  // For a quarter turn counter-clockwise an offset (x, y) moves to (-y, x): red, upright at (-0.5,
  // 0.25), is expected at (-0.25, -0.5).
  const PlacementCase cases[] = {
      {"upright",
       2,
       1,
       0,
       {{-0.5f, 0.25f, kRed},
        {0.5f, 0.25f, kGreen},
        {-0.5f, -0.25f, kBlue},
        {0.5f, -0.25f, kWhiteRgb}}},
      // Counter-clockwise: the left end swings down, the right end up.
      {"turned 90 ccw",
       2,
       1,
       90,
       {{-0.25f, -0.5f, kRed},
        {-0.25f, 0.5f, kGreen},
        {0.25f, -0.5f, kBlue},
        {0.25f, 0.5f, kWhiteRgb}}},
      {"turned 90 cw", 2, 1, -90, {{0.25f, 0.5f, kRed}, {0.25f, -0.5f, kGreen}}},
      {"negative width mirrors left-right",
       -2,
       1,
       0,
       {{0.5f, 0.25f, kRed}, {-0.5f, 0.25f, kGreen}, {0.5f, -0.25f, kBlue}}},
      {"negative height mirrors top-bottom",
       2,
       -1,
       0,
       {{-0.5f, -0.25f, kRed}, {-0.5f, 0.25f, kBlue}, {0.5f, -0.25f, kGreen}}},
      // Mirroring is in the picture's own frame, before it turns.
      {"mirrored then turned 90 ccw", -2, 1, 90, {{-0.25f, 0.5f, kRed}, {-0.25f, -0.5f, kGreen}}},
      {"stretched to twice its size", 4, 2, 0, {{-1.0f, 0.5f, kRed}, {1.0f, -0.5f, kWhiteRgb}}},
  };
  OffscreenRenderer r(root_.string(), 1920, 1080);
  ASSERT_TRUE(r.ok()) << r.error();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Placed off the origin so that a mix-up between turning about the item's centre and about the
    // view's centre would show. The empty last field leaves the tint at its default, which keeps
    // the colours as drawn.
    DrawItem item{"t/quad", 3, 1.5f, c.width, c.height, c.rotation, {}};
    Image img;
    ASSERT_TRUE(r.render(blackWith({item}), &img));
    for (const Probe& p : c.probes) {
      expectColour(sample(img, 3 + p.dx, 1.5f + p.dy), p.colour,
                   "at offset " + std::to_string(p.dx) + "," + std::to_string(p.dy));
    }
    // Even the widest case, 4 units centred at x = 3, begins at x = 1, so the origin stays
    // uncovered.
    expectColour(sample(img, 0, 0), kBlack, "the rest stays clear");
  }
}

TEST_F(SpriteRendererTest, TintMultipliesColourAndBlendsAlpha) {
  OffscreenRenderer r(root_.string(), 1920, 1080);
  DrawItem under{"t/white", 0, 0, 2, 2, 0, {0, 0, 1, 1}};
  // White times the tint is (255, 128, 0). Half of that plus half of the blue below gives (128,
  // 64, 128).
  DrawItem over{"t/white", 0, 0, 1, 1, 0, {1, 0.5f, 0, 0.5f}};
  Image img;
  ASSERT_TRUE(r.render(blackWith({under, over}), &img));
  // This point is inside the 2x2 square but outside the 1x1 one on top of it.
  expectColour(sample(img, 0.8f, 0.8f), kBlue, "tinted blue");
  // Half-transparent orange over blue, drawn back to front.
  expectColour(sample(img, 0, 0), {128, 64, 128, 255}, "orange at half alpha over blue");
}

TEST_F(SpriteRendererTest, WideAndTallTargetsShowMoreWorldWithoutBars) {
  struct Target {
    int w, h;
    float wx, wy;  // a point outside the 16:9 view that this shape shows
  } targets[] = {{2560, 1080, 10.5f, 0}, {1080, 1920, 0, 9}};
  for (const auto& t : targets) {
    SCOPED_TRACE(std::to_string(t.w) + "x" + std::to_string(t.h));
    OffscreenRenderer r(root_.string(), t.w, t.h);
    DrawList list =
        blackWith({{"t/quad", 0, 0, 2, 1, 0, {}}, {"t/white", t.wx, t.wy, 1, 1, 0, {}}});
    list.clear = {0.2f, 0.2f, 0.2f, 1};
    Image img;
    ASSERT_TRUE(r.render(list, &img));
    // Five pixels up and left of the middle falls in the quad's red quarter; the exact centre is
    // where all four colours meet.
    expectColour(img.at(t.w / 2 - 5, t.h / 2 - 5), kRed, "origin at the centre");
    expectColour(sample(img, t.wx, t.wy), kWhiteRgb, "extra world is drawn");
    // The clear colour 0.2 is 51 of 255.
    expectColour(img.at(1, 1), {51, 51, 51, 255}, "corners show the clear colour, not black bars");
  }
}

TEST_F(SpriteRendererTest, MissingPictureIsLoggedOnceAndDrawsNothing) {
  std::vector<std::string> log;
  OffscreenRenderer r(root_.string(), 480, 270,
                      [&](std::string m) { log.push_back(std::move(m)); });
  const DrawList list =
      blackWith({{"t/nothing_here", 0, 0, 4, 4, 0, {}}, {"t/nothing_here", 1, 0, 4, 4, 0, {}}});
  Image img;
  ASSERT_TRUE(r.render(list, &img));
  ASSERT_TRUE(r.render(list, &img));
  // Two items over two frames ask for the missing picture four times, yet a single message is
  // expected. Without that memory of failures a missing file would fill the log on every frame.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("t/nothing_here"), std::string::npos) << log[0];
  expectColour(img.at(240, 135), kBlack, "nothing drawn");
}

TEST_F(SpriteRendererTest, BrokenSvgDrawsNothingAndUnsizedSvgStillDraws) {
  write("t/cut.svg", "<svg width=\"100\" height=\"100\"><rect x=");
  write("t/empty.svg", "");
  write("t/garbage.svg", "\x89PNG\r\n\x1a\n not a picture at all");
  // No width or height: the rasteriser sizes it by its content.
  write("t/no_size.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"50\" height=\"50\" "
        "fill=\"#ff0000\"/></svg>");
  std::vector<std::string> log;
  OffscreenRenderer r(root_.string(), 480, 270,
                      [&](std::string m) { log.push_back(std::move(m)); });
  Image img;
  const struct {
    const char* image;
    Rgba8 centre;
  } cases[] = {{"t/cut", kBlack}, {"t/empty", kBlack}, {"t/garbage", kBlack}, {"t/no_size", kRed}};
  for (const auto& c : cases) {
    // At 480x270 a unit is 27 pixels, so this 2x2 item covers 54x54 pixels around (240, 135).
    ASSERT_TRUE(r.render(blackWith({{c.image, 0, 0, 2, 2, 0, {}}}), &img));
    expectColour(img.at(240, 135), c.centre, c.image);
  }
  // A cut-off file keeps what parsed before the cut (here nothing) without complaint.
  ASSERT_EQ(log.size(), 2u);
  // The order of the messages follows the order of the cases, since each picture is first loaded
  // when it is drawn.
  EXPECT_NE(log[0].find("t/empty"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find("t/garbage"), std::string::npos) << log[1];
}

TEST_F(SpriteRendererTest, PictureStaysCachedAfterItsFileGoes) {
  std::vector<std::string> log;
  OffscreenRenderer r(root_.string(), 480, 270,
                      [&](std::string m) { log.push_back(std::move(m)); });
  const DrawList list = blackWith({{"t/white", 0, 0, 2, 2, 0, {}}});
  Image img;
  ASSERT_TRUE(r.render(list, &img));
  fs::remove(root_ / "sprites" / "t" / "white.svg");
  // The file is gone by now, so a white pixel can only come from what the first draw kept.
  ASSERT_TRUE(r.render(list, &img));
  expectColour(img.at(240, 135), kWhiteRgb, "drawn from the cache");
  r.clearCache();
  // The picture has to be loaded again and cannot be. The frame still renders successfully, just
  // without it.
  ASSERT_TRUE(r.render(list, &img));
  expectColour(img.at(240, 135), kBlack, "gone once the cache is cleared");
}

TEST_F(SpriteRendererTest, PngIsUsedWhenThereIsNoSvg) {
  // Make the bitmap with the renderer itself: a 108x108 magenta square.
  {
    OffscreenRenderer maker(root_.string(), 108, 108);
    // A list with no items paints the whole target in the clear colour, which makes the saved PNG
    // a plain square.
    DrawList magenta;
    magenta.clear = {1, 0, 1, 1};
    std::string error;
    ASSERT_TRUE(maker.savePng(magenta, (root_ / "sprites" / "t" / "tile.png").string(), &error))
        << error;
  }
  OffscreenRenderer r(root_.string(), 480, 270);
  Image img;
  // No tile.svg exists, so the name leads to the PNG. It is drawn at 27x27 pixels, a quarter of
  // its own size each way.
  ASSERT_TRUE(r.render(blackWith({{"t/tile", 1, 0, 1, 1, 0, {}}}), &img));
  expectColour(sample(img, 1, 0), {255, 0, 255, 255}, "bitmap drawn");
  expectColour(sample(img, -1, 0), kBlack, "only where it was placed");
}

TEST_F(SpriteRendererTest, ScreenshotWritesA1080pPng) {
  const fs::path png = root_ / "shot.png";
  std::string error;
  ASSERT_TRUE(saveScreenshot(blackWith({{"t/quad", 0, 0, 2, 1, 0, {}}}), root_.string(),
                             png.string(), &error))
      << error;
  std::ifstream in(png, std::ios::binary);
  // A PNG begins with an 8-byte signature, then the IHDR chunk's length and type, 4 bytes each.
  // Width and height follow at 16 and 20, so 24 bytes are just enough.
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  ASSERT_TRUE(in) << "file too short";
  EXPECT_EQ(header[1], 'P');
  EXPECT_EQ(header[2], 'N');
  EXPECT_EQ(header[3], 'G');
  // PNG stores numbers with the highest byte first: 1920 arrives as 0, 0, 7, 128, and 7 * 256 +
  // 128 gives it back.
  const auto be32 = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  EXPECT_EQ(be32(16), 1920);
  EXPECT_EQ(be32(20), 1080);

  // Saving does not create missing folders; it reports the failure through both the result and the
  // message.
  EXPECT_FALSE(
      saveScreenshot({}, root_.string(), (root_ / "no" / "such" / "dir.png").string(), &error));
  EXPECT_FALSE(error.empty());
}

// No tolerance, unlike expectColour, for tests where filtering must not touch a single pixel.
// Alpha is left out here too.
bool sameColour(Rgba8 a, Rgba8 b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST_F(SpriteRendererTest, AtItsOwnSizeAPictureIsCopiedTexelForTexelOnWholePixels) {
  // The quad is 216x108 px; centred at the origin its top-left pixel is (852, 486).
  const struct {
    const char* name;
    // dx is in world units, so 0.33f / 108 is a third of a pixel. The expected pixels are the same
    // as without it, because the picture snaps to the pixel grid.
    float dx, width, height, rotation;
    Rgba8 topLeft, bottomRight;
  } cases[] = {
      {"upright", 0, 2, 1, 0, kRed, kWhiteRgb},
      {"a third of a pixel off the grid", 0.33f / 108, 2, 1, 0, kRed, kWhiteRgb},
      {"mirrored left-right", 0, -2, 1, 0, kGreen, kBlue},
      {"mirrored top-bottom", 0, 2, -1, 0, kBlue, kGreen},
      {"upside down", 0, 2, 1, 180, kWhiteRgb, kRed},
      {"a whole turn", 0, 2, 1, 360, kRed, kWhiteRgb},
  };
  OffscreenRenderer r(root_.string(), 1920, 1080);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Image img;
    ASSERT_TRUE(
        r.render(blackWith({{"t/quad", c.dx, 0, c.width, c.height, c.rotation, {}}}), &img));
    // Exact colours right up to the edge and nothing past it: no smearing.
    EXPECT_TRUE(sameColour(img.at(852, 486), c.topLeft));
    // The last covered pixel is (852 + 216 - 1, 486 + 108 - 1).
    EXPECT_TRUE(sameColour(img.at(1067, 593), c.bottomRight));
    // One pixel beyond each side in turn: left, top, right and bottom.
    for (const auto& [x, y] : {std::pair{851, 486}, {852, 485}, {1068, 593}, {1067, 594}})
      EXPECT_TRUE(sameColour(img.at(x, y), kBlack)) << x << "," << y;
  }
}

TEST_F(SpriteRendererTest, AnOpaqueBackgroundHidesOnlyWhatItCovers) {
  write("t/bg.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="2100" height="1200">
  <rect width="2100" height="1200" fill="#3366cc"/></svg>)");
  const Rgba8 kBg{0x33, 0x66, 0xcc, 255}, kClear{0, 255, 0, 255};
  // The background is 2100x1200 pixels on a 1920x1080 view, so centred it overhangs by 90 pixels
  // at the sides and 60 at top and bottom. Moved 3 units it starts 324 - 90 = 234 pixels in,
  // leaving the corner bare. At half alpha the corner mixes with green, (51 + 0) / 2, (102 + 255)
  // / 2, (204 + 0) / 2, and the centre mixes with red in the same way.
  const struct {
    const char* name;
    float x, alpha;
    Rgba8 corner, centre;
  } cases[] = {
      {"covering the view", 0, 1, kBg, kBg},
      {"moved aside: the clear colour shows past its edge", 3, 1, kClear, kBg},
      {"see-through: what is under it shows",
       0,
       0.5f,
       {0x1a, 0xb3, 0x66, 255},
       {0x99, 0x33, 0x66, 255}},
  };
  OffscreenRenderer r(root_.string(), 1920, 1080);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    list.clear = {0, 1, 0, 1};
    // The order of the list is the drawing order. The red square must vanish under an opaque
    // background and show through a half-transparent one, so an item below may be skipped only
    // when the one above is opaque and covers it.
    list.items = {{"t/white", 0, 0, 2, 2, 0, {1, 0, 0, 1}},  // under the background
                  {"t/bg", c.x, 0, 2100 / 108.0f, 1200 / 108.0f, 0, {1, 1, 1, c.alpha}},
                  {"t/white", 0, 3, 1, 1, 0, {}}};  // over it
    Image img;
    ASSERT_TRUE(r.render(list, &img));
    expectColour(img.at(2, 2), c.corner, "top-left corner");
    expectColour(sample(img, 0, 0), c.centre, "where the red square is");
    expectColour(sample(img, 0, 3), kWhiteRgb, "drawn after it");
  }
}

// Of a picture larger than the output only the middle may be kept: wherever it is drawn
// after (centred, moved aside, turned) it shows as the whole picture would.
TEST_F(SpriteRendererTest, APictureLargerThanTheOutputShowsWholeWhereverItGoes) {
  write("t/big.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="3840" height="2160">
  <rect x="0" y="0" width="1920" height="1080" fill="#ff0000"/>
  <rect x="1920" y="0" width="1920" height="1080" fill="#00ff00"/>
  <rect x="0" y="1080" width="1920" height="1080" fill="#0000ff"/>
  <rect x="1920" y="1080" width="1920" height="1080" fill="#ffffff"/></svg>)");
  // The picture is 35.6x20 units and the view 17.8x10, so centred only its middle half shows in
  // each direction. Moved right by half its width, its left edge lands on x = 0: the left half of
  // the view is empty and the right half shows red over blue.
  const struct {
    const char* name;
    float x, rotation;
    std::vector<Probe> probes;  // world points of the view, not offsets
  } cases[] = {
      {"centred", 0, 0, {{-4, 2, kRed}, {4, 2, kGreen}, {-4, -2, kBlue}, {4, -2, kWhiteRgb}}},
      {"moved aside: its left edge in view",
       3840 / 108.0f / 2,
       0,
       {{-4, 2, kBlack}, {4, 2, kRed}, {4, -2, kBlue}}},
      {"centred and turned half round", 0, 180, {{-4, 2, kWhiteRgb}, {4, -2, kRed}}},
  };
  // One renderer serves all the cases, with the centred one first. Whatever it keeps of the
  // picture after that draw must not spoil the later ones, which need other parts.
  OffscreenRenderer r(root_.string(), 480, 270);
  ASSERT_TRUE(r.ok()) << r.error();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DrawItem item{"t/big", c.x, 0, 3840 / 108.0f, 2160 / 108.0f, c.rotation, {}};
    Image img;
    ASSERT_TRUE(r.render(blackWith({item}), &img));
    for (const Probe& p : c.probes) {
      expectColour(sample(img, p.dx, p.dy), p.colour,
                   "at " + std::to_string(p.dx) + "," + std::to_string(p.dy));
    }
  }
}

TEST_F(SpriteRendererTest, ASmallTurnedTintedParticleKeepsItsColourAndPlace) {
  OffscreenRenderer r(root_.string(), 1920, 1080);
  // A fifth of its own size (drawn from a smaller copy), turned and tinted.
  const DrawItem spark{"t/white", 2, -1, 0.2f, 0.2f, 45, {1, 0.5f, 0, 0.8f}};
  Image img;
  ASSERT_TRUE(r.render(blackWith({spark}), &img));
  expectColour(sample(img, 2, -1), {204, 102, 0, 255}, "tinted at its centre");
  // Turned 45 degrees its corners point along the axes: 0.14 units out, not 0.1.
  expectColour(sample(img, 2.16f, -1), kBlack, "past its corner");
  // The point is 0.09 out and the corner 0.14, so it is inside. The bound is well below 204 to
  // allow for softened edges on so few pixels.
  EXPECT_GT(sample(img, 2.09f, -1).r, 150) << "towards its corner";
  // An unturned square would cover this point, since 0.09 is less than 0.1 both ways. Turned, it
  // covers only points whose two offsets add up to at most 0.14, and here they add up to 0.18.
  expectColour(sample(img, 2.09f, -0.91f), kBlack, "beside its turned edge");
}

TEST_F(SpriteRendererTest, AHugeTurnedItemIsLeftOutNotDrawnThroughAHugeSurface) {
  OffscreenRenderer r(root_.string(), 480, 270);
  Image img;
  // At 27 pixels per unit the quad would be 10.8 million pixels wide. It is dropped without
  // failing the frame, and the items after it are still drawn.
  ASSERT_TRUE(r.render(
      blackWith({{"t/quad", 0, 0, 4e5f, 2e5f, 30, {}}, {"t/white", 0, 0, 1, 1, 0, {}}}), &img));
  expectColour(img.at(240, 135), kWhiteRgb, "the rest is drawn");
}

TEST_F(SpriteRendererTest, MaskVariantsMadeOnTheWorkersDrawAsThoseMadeWhenDrawn) {
  // The quad bitten by the white square, with its rim darkened by the same square.
  DrawItem food{"t/quad", 0, 0, 2, 1, 0, {}};
  // All three items share a layer, so the erasing and the edge darkening have the quad to work on.
  food.layer = 1;
  DrawItem bite{"t/white", 0.5f, 0.25f, 0.5f, 0.5f, 0, {}};
  bite.layer = 1;
  bite.blend = DrawBlend::Erase;
  DrawItem rim{"t/white", -0.5f, -0.25f, 0.5f, 0.5f, 0, {1, 1, 1, 0.5f}};
  rim.layer = 1;
  rim.blend = DrawBlend::Edge;
  const DrawList list = blackWith({food, bite, rim});
  // Renders the list once and returns the raw pixels, either with pictures prepared by two workers
  // or with everything made during draw().
  auto drawn = [&](bool ahead) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 480, 270, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::vector<Uint32> pixels;
    // A lambda that returns a value cannot use the ASSERT macros, so failure is reported as an
    // empty result and caught by the caller.
    if (!sdl) return pixels;
    {
      // Declared before the renderer that points to it, so it is destroyed after it.
      PictureRasteriser rasteriser(root_.string(), ahead ? 2 : 0);
      SpriteRenderer sprites(sdl, root_.string(), {}, ahead ? &rasteriser : nullptr);
      if (ahead) {
        // Set before want(), so that the mask variants are known when the pictures are prepared.
        // The quad is drawn as it is and needs none.
        sprites.setMaskUse([](const std::string& image) {
          return image == "t/white"
                     ? maskBit(MaskVariant::White) | maskBit(MaskVariant::Premultiplied)
                     : 0u;
        });
        const std::vector<std::string> both = {"t/quad", "t/white"};
        sprites.want(both, 480, 270);
        // Prepared pictures reach the renderer through pump(), called here on the drawing thread.
        // The limit of 2000 rounds keeps a picture that never arrives from hanging the test.
        for (int i = 0; i < 2000 && !sprites.ready(both); ++i) {
          SDL_Delay(1);
          sprites.pump(100);
        }
        // Made ahead, the variants need the file no more when drawn.
        fs::remove(root_ / "sprites" / "t" / "white.svg");
      }
      sprites.draw(list, 480, 270);
      // SDL may queue drawing commands; presenting carries them out, so the surface must not be
      // read before this.
      SDL_RenderPresent(sdl);
      const auto* p = static_cast<const Uint32*>(surface->pixels);
      pixels.assign(p, p + static_cast<std::ptrdiff_t>(surface->pitch / 4) * surface->h);
    }
    // The inner block has ended by now, so the sprite renderer let go of its textures while the
    // SDL renderer that owns them still existed. The surface goes last because the SDL renderer
    // draws into it.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return pixels;
  };
  // This run must come first: the other one deletes white.svg, which is needed here to make the
  // variants.
  const std::vector<Uint32> whenDrawn = drawn(false);
  const std::vector<Uint32> madeAhead = drawn(true);
  ASSERT_FALSE(whenDrawn.empty());
  EXPECT_TRUE(whenDrawn == madeAhead);
}

TEST_F(SpriteRendererTest, PicturesPreparedAheadInPartDrawAsOnesMadeWhenDrawn) {
  write("t/big.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="3840" height="2160">
  <rect x="0" y="0" width="1920" height="1080" fill="#ff0000"/>
  <rect x="1920" y="0" width="1920" height="1080" fill="#00ff00"/>
  <rect x="0" y="1080" width="1920" height="1080" fill="#0000ff"/>
  <circle cx="1920" cy="1080" r="500" fill="#ffffff"/></svg>)");
  // A band across a clear frame, off its middle: made ahead, only the band is kept.
  write("t/band.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="432" height="216">
  <rect x="40" y="120" width="300" height="40" fill="#ff0000"/>
  <circle cx="330" cy="150" r="20" fill="#0000ff"/></svg>)");
  // Centred, only its middle is made ahead; moved aside, it is made again whole. The band
  // is drawn at its size, stretched, then mirrored and turned (made again whole).
  const std::vector<DrawItem> frames = {{"t/big", 0, 0, 3840 / 108.0f, 2160 / 108.0f, 0, {}},
                                        {"t/big", 12, 0, 3840 / 108.0f, 2160 / 108.0f, 0, {}},
                                        {"t/band", 1, 1, 4, 2, 0, {}},
                                        {"t/band", -2, 0.5f, 7, 3, 0, {}},
                                        {"t/band", 0, 0, -4, 2, 0, {}},
                                        {"t/band", 0, 0, 4, 2, 30, {}}};
  // Draws each frame in turn with the same sprite renderer, so what an earlier frame left in the
  // cache is what the next one starts from.
  auto drawn = [&](bool ahead) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 480, 270, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::vector<std::vector<Uint32>> shown;
    if (!sdl) return shown;
    {
      PictureRasteriser rasteriser(root_.string(), 1);
      SpriteRenderer sprites(sdl, root_.string(), {}, ahead ? &rasteriser : nullptr);
      if (ahead) {
        // Asked for once, before the loop over the frames. The renderer does not know yet that
        // some frames will need more than the parts prepared.
        sprites.want({"t/big", "t/band"}, 480, 270);
        for (int i = 0; i < 2000 && !sprites.ready({"t/big", "t/band"}); ++i) {
          SDL_Delay(1);
          sprites.pump(100);
        }
      }
      for (const DrawItem& item : frames) {
        sprites.draw(blackWith({item}), 480, 270);
        SDL_RenderPresent(sdl);
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        // The pixels are copied out because the next frame is painted on the same surface. The
        // pitch is in bytes, hence the division by 4.
        shown.emplace_back(p, p + static_cast<std::ptrdiff_t>(surface->pitch / 4) * surface->h);
      }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return shown;
  };
  const auto whenDrawn = drawn(false);
  const auto madeAhead = drawn(true);
  // Both sizes are checked before indexing; a run without an SDL renderer returns no frames at
  // all.
  ASSERT_EQ(whenDrawn.size(), frames.size());
  ASSERT_EQ(madeAhead.size(), frames.size());
  // A stretched part lands on whole pixels a little differently from the whole picture
  // (the software renderer rounds): an edge may move a pixel, nothing more.
  for (std::size_t f = 0; f < frames.size(); ++f) {
    std::size_t differ = 0;
    for (std::size_t i = 0; i < whenDrawn[f].size(); ++i) {
      // Compares the four 8-bit channels one by one. The break counts a pixel once, however many
      // of its channels differ.
      for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((whenDrawn[f][i] >> shift) & 0xffu);
        const int b = static_cast<int>((madeAhead[f][i] >> shift) & 0xffu);
        if (std::abs(a - b) > 16) {
          ++differ;
          break;
        }
      }
    }
    // A 480x270 frame has 129,600 pixels, so up to 648 of them, half a percent, may differ by more
    // than 16 levels.
    EXPECT_LE(differ, whenDrawn[f].size() / 200) << "frame " << f;
  }
}

TEST_F(SpriteRendererTest, WantedPicturesArePreparedAheadAndTheRestLetGo) {
  for (const int threads : {0, 2}) {  // inline, as the web build has it, and on workers
    SCOPED_TRACE(threads);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 480, 270, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    {
      PictureRasteriser rasteriser(root_.string(), threads);
      SpriteRenderer sprites(sdl, root_.string(), {}, &rasteriser);
      const std::vector<std::string> both = {"t/quad", "t/white"};
      sprites.want(both, 480, 270);
      for (int i = 0; i < 2000 && !sprites.ready(both); ++i) {
        SDL_Delay(1);
        sprites.pump(100);
      }
      EXPECT_TRUE(sprites.ready(both));
      EXPECT_EQ(sprites.cachedCount(), 2u);
      // A new want() replaces the earlier list instead of adding to it, so the quad is dropped at
      // once and the white square stays.
      sprites.want({"t/white"}, 480, 270);
      EXPECT_EQ(sprites.cachedCount(), 1u) << "the quad is no longer wanted";
      // ready() needs every picture in its list, and the quad is missing again.
      EXPECT_FALSE(sprites.ready(both));
      // A picture drawn before it is ready is still drawn, and then kept.
      sprites.draw(blackWith({{"t/quad", 0, 0, 2, 1, 0, {}}}), 480, 270);
      EXPECT_EQ(sprites.cachedCount(), 2u);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
}

TEST(SpriteRaster, ALargeDrawingCutIntoBandsOrItsMiddleMatchesItRasterisedWhole) {
  const std::string root = TC_CONTENT;
  const float scale = 0.85f;  // the natural window on a 1920x1080 screen
  const struct {
    const char* name;
    int middleW, middleH;
  } cases[] = {{"whole, in bands", 0, 0}, {"its middle", 1296, 736}, {"a middle band", 0, 300}};
  // A middle size of 0 means the full extent in that direction, so the last case keeps the whole
  // width and cuts the height alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RasterPicture cut = rasterisePicture(root, "frame/kitchen_bg", scale, 0, 0, BandPace::Frugal,
                                         c.middleW, c.middleH);
    ASSERT_TRUE(cut.surface) << cut.why;
    const SDL_Surface& got = *cut.surface;
    const bool part = c.middleW > 0 || c.middleH > 0;
    // The whole size is filled in only when a part was cut; otherwise it is 0 and the surface
    // itself is the whole.
    ASSERT_EQ(cut.wholeW > 0, part);
    const int wholeW = part ? cut.wholeW : got.w, wholeH = part ? cut.wholeH : got.h;
    const SDL_Rect at = part ? cut.part : SDL_Rect{0, 0, got.w, got.h};
    EXPECT_EQ(got.w, c.middleW > 0 ? c.middleW : wholeW);
    EXPECT_EQ(got.h, c.middleH > 0 ? c.middleH : wholeH);
    // The part sits in the middle, with an odd leftover pixel going to the far side by integer
    // division.
    EXPECT_EQ(at.x, (wholeW - got.w) / 2);
    EXPECT_EQ(at.y, (wholeH - got.h) / 2);
    SDL_RWops* rw = SDL_RWFromFile((root + "/sprites/frame/kitchen_bg.svg").c_str(), "rb");
    ASSERT_NE(rw, nullptr);
    // The reference comes straight from SDL_image in one piece, at the size the whole picture
    // would have. This call leaves the stream open, so it is closed by hand.
    SurfacePtr whole(IMG_LoadSizedSVG_RW(rw, wholeW, wholeH));
    SDL_RWclose(rw);
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->w, wholeW);
    // The loop below compares raw bytes, which means something only if both surfaces order their
    // channels alike.
    ASSERT_EQ(whole->format->format, got.format->format);
    long long total = 0;
    int worst = 0;
    for (int y = 0; y < got.h; ++y) {
      // Shifted by the part's position so that both pointers name the same pixel of the drawing.
      // Each surface uses its own pitch, as their rows differ in length when only a part was cut.
      const auto* a = static_cast<const Uint8*>(whole->pixels) +
                      static_cast<std::ptrdiff_t>(y + at.y) * whole->pitch + at.x * 4;
      const auto* b =
          static_cast<const Uint8*>(got.pixels) + static_cast<std::ptrdiff_t>(y) * got.pitch;
      for (int x = 0; x < got.w * 4; ++x) {
        const int d = std::abs(a[x] - b[x]);
        total += d;
        worst = std::max(worst, d);
      }
    }
    // The average is taken over all bytes, four per pixel. It catches a slight shift spread over
    // the picture, while the worst single byte catches a visible line at a cut.
    EXPECT_LT(static_cast<double>(total) / (got.w * got.h * 4.0), 0.05) << "no seams";
    EXPECT_LE(worst, 48) << "an edge crossing a cut may round differently, no more";
  }
}

TEST(SpriteRaster, BandsRasterisedAllAtOnceGiveTheSamePixelsAsTwoAtATime) {
  const std::string root = TC_CONTENT;
  for (const float scale : {0.7f, 0.85f}) {  // three bands and four
    // Uses the default pace, and the call after it differs in nothing but the pace. How many bands
    // run together may change time and memory, never a pixel.
    const RasterPicture frugal = rasterisePicture(root, "frame/kitchen_bg", scale);
    const RasterPicture hasty =
        rasterisePicture(root, "frame/kitchen_bg", scale, 0, 0, BandPace::AllAtOnce);
    ASSERT_TRUE(frugal.surface && hasty.surface) << frugal.why << hasty.why;
    ASSERT_EQ(frugal.surface->w, hasty.surface->w);
    ASSERT_EQ(frugal.surface->h, hasty.surface->h);
    for (int y = 0; y < frugal.surface->h; ++y) {
      const auto* a = static_cast<const Uint8*>(frugal.surface->pixels) +
                      static_cast<std::ptrdiff_t>(y) * frugal.surface->pitch;
      const auto* b = static_cast<const Uint8*>(hasty.surface->pixels) +
                      static_cast<std::ptrdiff_t>(y) * hasty.surface->pitch;
      // Compared row by row over w * 4 bytes, because the bytes that pad a row up to its pitch are
      // not part of the picture.
      ASSERT_EQ(std::memcmp(a, b, static_cast<std::size_t>(frugal.surface->w) * 4), 0)
          << "row " << y << " at scale " << scale;
    }
  }
}

}  // namespace
}  // namespace tc
