/*
 * Checks that large textures are kept for reuse within a byte limit, and that a reused one shows
 * nothing of its former picture. The first test drives TexturePool directly; the second goes
 * through SpriteRenderer and PictureRasteriser with SVG files written to a temporary folder. Both
 * use a software renderer that draws into a surface in memory, so the second can read the
 * resulting pixels back without a window.
 */
#include "platform/sdl/texture_pool.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/picture_rasteriser.h"
#include "platform/sdl/sprite_renderer.h"

namespace tc {
namespace {

namespace fs = std::filesystem;

class TexturePoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // The renderer draws into the surface, so it goes first. It is still null if SetUp failed
    // early, as TearDown runs even then.
    if (sdl_) SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
  }
  SDL_Texture* make(int w, int h, int access = SDL_TEXTUREACCESS_STATIC) {
    return SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, access, w, h);
  }
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
};

TEST_F(TexturePoolTest, KeepsLargeTexturesWithinItsRoomAndHandsThemBackBySize) {
  // At 4 bytes per pixel this is 8,487,424 bytes, so a pool of twice that is exactly full with two
  // such textures.
  constexpr std::size_t kBackground = 1936u * 1096u * 4u;
  TexturePool pool(2 * kBackground, 3);
  SDL_Texture* a = make(1936, 1096);
  SDL_Texture* b = make(1936, 1096);
  SDL_Texture* c = make(1936, 1096);
  SDL_Texture* small = make(200, 200);
  SDL_Texture* target = make(1936, 1096, SDL_TEXTUREACCESS_TARGET);
  // A texture the pool accepts is its own to destroy; one it refuses stays with the caller. That
  // is why the loop at the end destroys c, small and target.
  EXPECT_TRUE(pool.keep(a));
  EXPECT_TRUE(pool.keep(b));
  EXPECT_FALSE(pool.keep(c)) << "no room for a third";
  EXPECT_FALSE(pool.keep(small)) << "quick to make again";
  EXPECT_FALSE(pool.keep(target));
  EXPECT_EQ(pool.bytes(), 2 * kBackground);
  // A larger texture does not serve a smaller request: the size must match exactly, and so must
  // the pixel format in the next check.
  EXPECT_EQ(pool.take(SDL_PIXELFORMAT_ARGB8888, 1920, 1080), nullptr);
  EXPECT_EQ(pool.take(SDL_PIXELFORMAT_ABGR8888, 1936, 1096), nullptr);
  SDL_Texture* back = pool.take(SDL_PIXELFORMAT_ARGB8888, 1936, 1096);
  EXPECT_TRUE(back == a || back == b);
  EXPECT_EQ(pool.bytes(), kBackground);
  // The one left waits three frames, then goes.
  for (int i = 0; i < 3; ++i) pool.age();
  EXPECT_EQ(pool.bytes(), kBackground);
  // The limit of 3 is inclusive: the texture outlasts three calls and is dropped on the fourth.
  pool.age();
  EXPECT_EQ(pool.bytes(), 0u);
  // The texture handed back by take belongs to the test again. The other one was destroyed by the
  // pool as it aged out.
  for (SDL_Texture* t : {back, c, small, target}) SDL_DestroyTexture(t);
}

// A full-screen picture of one colour.
std::string screenOf(const char* colour) {
  return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080">)") +
         R"(<rect width="1920" height="1080" fill=")" + colour + R"("/></svg>)";
}

TEST_F(TexturePoolTest, ABackgroundMadeInTheTextureOfTheLastOneShowsOnlyItself) {
  const fs::path root = fs::temp_directory_path() / "tc_texture_pool";
  fs::remove_all(root);
  fs::create_directories(root / "sprites" / "t");
  std::ofstream(root / "sprites" / "t" / "red.svg") << screenOf("#ff0000");
  std::ofstream(root / "sprites" / "t" / "blue.svg") << screenOf("#0000ff");
  std::ofstream(root / "sprites" / "t" / "dot.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><rect width="20" )"
         R"(height="20" fill="#00ff00"/></svg>)";
  {
    PictureRasteriser rasteriser(root.string(), 0);
    // The renderer is given a pointer to the rasteriser, so the rasteriser is declared first and
    // destroyed last. The enclosing block ends both before TearDown destroys the SDL renderer.
    SpriteRenderer sprites(sdl_, root.string(), {}, &rasteriser);
    auto show = [&](const std::string& image) {
      sprites.want({image}, 1920, 1080);
      // Loading takes a varying number of pumps, so this polls, but at most 50 times so that a
      // picture that never arrives fails the test instead of hanging it.
      for (int i = 0; i < 50 && !sprites.ready({image}); ++i) sprites.pump(100);
      ASSERT_TRUE(sprites.ready({image}));
      DrawList list;
      // The picture is 10 high and 160/9, about 17.78, wide, the same 16:9 shape as the 1920 by
      // 1080 screen: 108 pixels per unit both ways.
      list.items.push_back({image, 0, 0, 16.0f * 10 / 9, 10, 0, {}});
      sprites.draw(list, 1920, 1080);
    };
    // Red, then blue in red's texture: a band left unfilled would still be red.
    for (const std::string image : {"t/red", "t/blue"}) {
      SCOPED_TRACE(image);
      show(image);
      const auto* px = static_cast<const Uint32*>(surface_->pixels);
      const Uint32 want = image == "t/red" ? 0xffff0000u : 0xff0000ffu;
      // Samples the top, middle and bottom rows at the centre column. The pitch is in bytes, so
      // dividing by 4 gives pixels per row: with 7680 bytes that is 1920, and the last sample is
      // at 1079 * 1920 + 960.
      for (int y : {0, 539, 1079}) EXPECT_EQ(px[y * (surface_->pitch / 4) + 960], want) << y;
    }
    // Then only a small picture: nothing coming could take blue's texture, so it goes.
    show("t/dot");
    for (int i = 0; i < 2; ++i) sprites.pump(100);
    EXPECT_EQ(sprites.keptTextureBytes(), 0u);
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace tc
