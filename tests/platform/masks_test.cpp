#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/harness.h"
#include "game/bite_holes.h"
#include "platform/sdl/screen_mapping.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sprite_renderer.h"

namespace tc {
namespace {

// The sprite renderer over SDL's software renderer: what screenshots use, and the
// renderer with the fewest blend modes, so what passes here draws the same elsewhere.
class SoftwareTarget {
 public:
  SoftwareTarget(int w, int h)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
  ~SoftwareTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  [[nodiscard]] int width() const { return surface_->w; }
  [[nodiscard]] int height() const { return surface_->h; }
  // The colour at a world point, 0xRRGGBB.
  [[nodiscard]] Uint32 at(float wx, float wy) const {
    const Point2 p =
        worldToScreen({wx, wy}, static_cast<float>(surface_->w), static_cast<float>(surface_->h));
    const auto* row = static_cast<const Uint8*>(surface_->pixels) +
                      static_cast<std::ptrdiff_t>(p.y) * surface_->pitch;
    return reinterpret_cast<const Uint32*>(row)[static_cast<int>(p.x)] & 0xffffffu;
  }
  [[nodiscard]] std::vector<Uint32> pixels() const {
    std::vector<Uint32> out;
    for (int y = 0; y < surface_->h; ++y) {
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface_->pitch);
      out.insert(out.end(), row, row + surface_->w);
    }
    return out;
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

void expectNear(Uint32 got, Uint32 want, const std::string& where) {
  constexpr int kTol = 6;
  for (int shift : {16, 8, 0}) {
    EXPECT_NEAR(static_cast<int>((got >> shift) & 0xff), static_cast<int>((want >> shift) & 0xff),
                kTol)
        << where << ": got " << std::hex << got << ", want " << want;
  }
}

TEST(Masks, BitesShowWhatIsBehindAndEdgesDarkenOnlyTheFood) {
  test::HarnessOptions o;
  o.buildOrder = {"masks"};
  test::Harness h(o);
  h.start("masks");
  SoftwareTarget target(1920, 1080);
  ASSERT_NE(target.renderer(), nullptr) << SDL_GetError();
  SpriteRenderer sprites(target.renderer(), test::fixtureContent());
  sprites.draw(h.engine().drawList(), target.width(), target.height());

  constexpr Uint32 kOrange = 0xf4a742, kGreen = 0x7cc576, kBlack = 0;
  // Green multiplied by orange, channel by channel.
  constexpr Uint32 kEdged =
      (0x7c * 0xf4 / 255) << 16 | (0xc5 * 0xa7 / 255) << 8 | 0x76 * 0x42 / 255;
  struct Probe {
    float x, y;
    Uint32 colour;
    const char* what;
  } probes[] = {
      {2.5f, 0, kGreen, "food where nothing bit"},
      {0, 0, kOrange, "the topping over the food"},
      {1.3f, 0, kOrange, "a bite shows the dish beneath the food"},
      {1.1f, 1.0f, kGreen, "beside the bite the food stays"},
      {-2.6f, 0, kEdged, "the edge darkens the food it lies on"},
      {-3.15f, 0, kBlack, "but not the background beside the food"},
      {5, 0, kOrange, "other objects draw as ever"},
  };
  for (const Probe& p : probes) expectNear(target.at(p.x, p.y), p.colour, p.what);

  // A bite over the food's edge, and one beyond the dish: the background shows, and
  // masks never draw on their own.
  h.obj("Bite").localPos = {2.9f, 0, 0};
  h.obj("Rim").localPos = {7, 3, 0};
  sprites.draw(h.engine().drawList(), target.width(), target.height());
  expectNear(target.at(2.75f, 0), kBlack, "a bite at the rim leaves nothing");
  expectNear(target.at(7, 3), kBlack, "an edge off the food draws nothing");
  expectNear(target.at(1.3f, 0), kGreen, "the old bite moved away");

  // Both masks off the food: the layer draws as its plain objects, in their order.
  h.obj("Bite").localPos = {7, -3, 0};
  sprites.draw(h.engine().drawList(), target.width(), target.height());
  expectNear(target.at(2.75f, 0), kGreen, "the food's rim whole again");
  expectNear(target.at(-2.6f, 0), kGreen, "no edge left on the food");
  expectNear(target.at(0, 0), kOrange, "the topping still over the food");
  expectNear(target.at(7, -3), kBlack, "a bite off the food draws nothing");
}

// The layer's target follows the dish's box and is let go between bites: whatever target
// came before, a frame draws the same pixels as a renderer drawing it first.
TEST(Masks, ALayerDrawsTheSameWhateverTargetCameBefore) {
  test::HarnessOptions o;
  o.buildOrder = {"masks"};
  test::Harness h(o);
  h.start("masks");
  SoftwareTarget target(1280, 720);
  ASSERT_NE(target.renderer(), nullptr) << SDL_GetError();
  const auto frame = [&](SpriteRenderer& sprites) {
    sprites.draw(h.engine().drawList(), target.width(), target.height());
    return target.pixels();
  };
  const std::vector<Uint32> fresh = [&] {
    SpriteRenderer first(target.renderer(), test::fixtureContent());
    return frame(first);
  }();

  SpriteRenderer sprites(target.renderer(), test::fixtureContent());
  // Steps that end where the scene began must draw exactly what a first frame draws.
  struct Step {
    float dishScale, biteX, rimX;
    int frames;
    bool asBegun;
    const char* what;
  } steps[] = {
      {1.0f, 0.5f, 9.0f, 1, false, "a small dish bitten: a small target"},
      {3.0f, 1.1f, -2.8f, 1, true, "the dish grown: the target grows with it"},
      {3.0f, 9.0f, 9.0f, 40, false, "no mask on the dish for a while: the target is let go"},
      {3.0f, 1.1f, -2.8f, 1, true, "bitten again: a new target"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    h.obj("Dish").localScale = {s.dishScale, s.dishScale, 1};
    h.obj("Bite").localPos = {s.biteX, 0, 0};
    h.obj("Rim").localPos = {s.rimX, 0, 0};
    std::vector<Uint32> last;
    for (int i = 0; i < s.frames; ++i) last = frame(sprites);
    if (s.asBegun) {
      EXPECT_TRUE(last == fresh);
    }
  }
}

// `expect hole` judges drawn pixels: through a bite, not where the dish still shows nor
// where there never was a dish.
TEST(Masks, AHoleIsWhereABiteTookTheDishAway) {
  test::HarnessOptions o;
  o.buildOrder = {"masks"};
  test::Harness h(o);
  h.start("masks");
  OffscreenRenderer r(test::fixtureContent());
  ASSERT_TRUE(r.ok()) << r.error();
  LightProbe probe = [&r](const DrawList& list, float x, float y) -> std::optional<float> {
    Image img;
    if (!r.render(list, &img)) return std::nullopt;
    const Point2 p = worldToScreen({x, y}, 1920, 1080);
    return img.at(static_cast<int>(p.x), static_cast<int>(p.y)).r / 255.0f;
  };
  const DrawList list = h.engine().drawList();
  struct Case {
    float x, y;
    const char* says;  // empty: a hole
  } cases[] = {
      {1.3f, 0, ""},
      {1.1f, -1.0f, "the dish still shows there (100 %"},
      {-2.6f, 0, "the dish still shows there"},  // an edge is no hole
      {5, 0, "no dish there to bite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
    const std::string why = holeAt(list, c.x, c.y, probe);
    if (*c.says == 0) {
      EXPECT_EQ(why, "");
    } else {
      EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
  }
}

}  // namespace
}  // namespace tc
