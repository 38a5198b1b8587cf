// A large picture goes to its texture band by band: never held whole beside it.
#include "platform/sdl/band_stream.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/picture_rasteriser.h"
#include "platform/sdl/sprite_raster.h"
#include "platform/sdl/sprite_renderer.h"

namespace tc {
namespace {

constexpr int kBucket = 1080;                    // scale 1
constexpr int kMiddleW = 1936, kMiddleH = 1096;  // a 1080p output and its margins

namespace fs = std::filesystem;

// Pictures of a full screen and more: a background from the game, larger than the screen; a
// panel from the game, mostly clear; and an opaque card of the screen's size.
class BandStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("tc_bands_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    for (const char* image : {"frame/kitchen_bg", "ui/gate_panel"}) {
      const fs::path to = root_ / "sprites" / (std::string(image) + ".svg");
      fs::create_directories(to.parent_path());
      fs::copy_file(fs::path(TC_CONTENT) / "sprites" / (std::string(image) + ".svg"), to);
    }
    fs::create_directories(root_ / "sprites" / "t");
    std::ofstream(root_ / "sprites" / "t" / "card.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080">)"
        << R"(<rect width="1920" height="1080" fill="#fff0b8"/>)"
        << R"(<circle cx="960" cy="520" r="330" fill="#f28b82"/>)"
        << R"(<polygon points="0,1080 960,200 1920,1080" fill="#7cc242" fill-opacity="0.5"/></svg>)";
  }
  void TearDown() override { fs::remove_all(root_); }
  [[nodiscard]] std::string root() const { return root_.string(); }

  fs::path root_;
};

bool settles(const PictureRasteriser& r, const std::string& image) {
  for (int i = 0; i < 5000 && r.pending(image, kBucket); ++i) SDL_Delay(1);
  return !r.pending(image, kBucket);
}

// The rows of `got` are those of `want` from row `y` on, byte for byte.
void expectRows(const SDL_Surface& want, int y, const SDL_Surface& got) {
  ASSERT_EQ(got.w, want.w);
  ASSERT_EQ(got.format->format, want.format->format);
  for (int r = 0; r < got.h; ++r) {
    ASSERT_EQ(std::memcmp(static_cast<const Uint8*>(want.pixels) +
                              static_cast<std::ptrdiff_t>(y + r) * want.pitch,
                          static_cast<const Uint8*>(got.pixels) +
                              static_cast<std::ptrdiff_t>(r) * got.pitch,
                          static_cast<std::size_t>(got.w) * 4),
              0)
        << "row " << y + r;
  }
}

TEST_F(BandStreamTest, ALargePictureComesBandByBandWithinTheBudgetAsTheWholeWouldBe) {
  const std::string root = this->root();
  const struct {
    const char* image;
    bool part;  // only its middle: a background larger than the output
  } cases[] = {{"frame/kitchen_bg", true}, {"t/card", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.image);
    const RasterPicture whole =
        rasterisePicture(root, c.image, 1.0f, 0, 0, BandPace::Frugal, kMiddleW, kMiddleH);
    ASSERT_TRUE(whole.surface) << whole.why;
    const std::size_t wholeBytes =
        static_cast<std::size_t>(whole.surface->h) * whole.surface->pitch;

    PictureRasteriser r(root, 1);
    r.limitHeld(1);  // the next bands wait for every one handed over to be let go of
    r.request(c.image, kBucket, false, 0, kMiddleW, kMiddleH);
    std::vector<PictureRasteriser::Done> done;
    for (int i = 0; i < 5000 && done.empty(); ++i, SDL_Delay(1)) done = r.takeDone();
    ASSERT_EQ(done.size(), 1u);
    PictureRasteriser::Done& d = done.front();
    ASSERT_TRUE(d.raster.streamed);
    ASSERT_TRUE(d.bands);
    EXPECT_FALSE(d.raster.surface);
    EXPECT_EQ(d.raster.part.w, whole.surface->w);
    EXPECT_EQ(d.raster.part.h, whole.surface->h);
    EXPECT_EQ(d.raster.wholeW > d.raster.part.w, c.part);

    int rows = 0;
    std::size_t mostHeld = 0;
    while (auto band = d.bands->next(true)) {
      mostHeld = std::max(mostHeld, r.heldBytes());
      expectRows(*whole.surface, band->band.y, *band->band.pixels);
      rows += band->band.pixels->h;
    }
    EXPECT_EQ(rows, whole.surface->h);
    EXPECT_EQ(d.bands->state(), BandStream::State::Finished);
    EXPECT_TRUE(d.bands->opaque());
    EXPECT_LE(mostHeld, wholeBytes / 2) << "two bands at most, never the whole";
    EXPECT_TRUE(settles(r, c.image));
    EXPECT_EQ(r.heldBytes(), 0u);
  }
}

TEST_F(BandStreamTest, APictureLetGoOfHalfWayStopsItsBandsAndHoldsNothing) {
  PictureRasteriser r(root(), 1);
  r.limitHeld(1);
  r.request("frame/kitchen_bg", kBucket, false, 0, kMiddleW, kMiddleH);
  std::vector<PictureRasteriser::Done> done;
  for (int i = 0; i < 5000 && done.empty(); ++i, SDL_Delay(1)) done = r.takeDone();
  ASSERT_EQ(done.size(), 1u);
  ASSERT_TRUE(done.front().bands);
  auto first = done.front().bands->next(true);
  ASSERT_TRUE(first);
  EXPECT_TRUE(r.pending("frame/kitchen_bg", kBucket)) << "held back for the budget";
  done.clear();  // no longer wanted, one band still in hand
  first.reset();
  EXPECT_TRUE(settles(r, "frame/kitchen_bg"));
  EXPECT_EQ(r.heldBytes(), 0u);

  // Asked for again before its worker noticed: it is made again, whole.
  r.request("frame/kitchen_bg", kBucket, false, 0, kMiddleW, kMiddleH);
  for (int i = 0; i < 5000 && done.empty(); ++i, SDL_Delay(1)) done = r.takeDone();
  ASSERT_EQ(done.size(), 1u);
  done.clear();
  r.request("frame/kitchen_bg", kBucket, false, 0, kMiddleW, kMiddleH);
  for (int i = 0; i < 5000 && done.empty(); ++i, SDL_Delay(1)) done = r.takeDone();
  ASSERT_EQ(done.size(), 1u);
  ASSERT_TRUE(done.front().bands);
  int rows = 0;
  while (auto band = done.front().bands->next(true)) rows += band->band.pixels->h;
  EXPECT_EQ(rows, kMiddleH);
  EXPECT_TRUE(settles(r, "frame/kitchen_bg"));
}

// Drawn at once or prepared ahead over frames (its bands held back for the budget), with the
// first frame drawn before they are all in: the same pixels on the screen.
TEST_F(BandStreamTest, APictureDrawnWhileItsBandsComeShowsAsOneMadeWhenDrawn) {
  const std::string root = this->root();
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(screen, nullptr);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(screen);
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  // An opaque card whose bands are handed over, and a panel mostly clear: made whole, trimmed.
  for (const std::string image : {"t/card", "ui/gate_panel"}) {
    SCOPED_TRACE(image);
    DrawList list;
    list.clear = {0, 0, 0, 1};
    list.items.push_back({image, 0, 0, 16.0f * 10 / 9, 10, 0, {}});
    auto shown = [&](bool ahead, int pumps) {
      PictureRasteriser rasteriser(root, 1);
      rasteriser.limitHeld(1);
      SpriteRenderer sprites(sdl, root, {}, ahead ? &rasteriser : nullptr);
      if (ahead) {
        sprites.want({image}, 1920, 1080);
        // -1: until it is ready.
        for (int i = 0; pumps < 0 ? i < 4000 && !sprites.ready({image}) : i < pumps; ++i) {
          SDL_Delay(1);
          sprites.pump(2);
        }
      }
      sprites.draw(list, 1920, 1080);
      const auto* p = static_cast<const Uint32*>(screen->pixels);
      std::vector<Uint32> px(p, p + static_cast<std::ptrdiff_t>(screen->pitch / 4) * screen->h);
      EXPECT_EQ(rasteriser.heldBytes(), 0u);
      return px;
    };
    const std::vector<Uint32> whenDrawn = shown(false, 0);
    for (const int pumps : {0, 3, -1}) {
      EXPECT_TRUE(shown(true, pumps) == whenDrawn) << "after " << pumps << " frames";
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(screen);
}

}  // namespace
}  // namespace tc
