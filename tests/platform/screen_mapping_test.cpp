#include "platform/sdl/screen_mapping.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

struct MappingCase {
  const char* name;
  float windowW, windowH;
  float touchX, touchY;  // normalised finger position, 0..1 across the window
  float worldX, worldY;
};

// A window of another shape keeps the scale of its short side and shows more world.
TEST(ScreenMapping, TouchesLandOnTheRightWorldPoints) {
  const MappingCase cases[] = {
      {"1080p centre", 1920, 1080, 0.5f, 0.5f, 0, 0},
      {"1080p top right corner", 1920, 1080, 1, 0, 1920.0f / 2 / 108, 5},
      {"720p bottom left", 1280, 720, 0, 1, -1920.0f / 2 / 108, -5},
      {"wide window shows more x", 2560, 1080, 1, 0.5f, 1280.0f / 108, 0},
      {"wide window keeps y", 2560, 1080, 0.5f, 0, 0, 5},
      {"tall window shows more y", 1080, 1920, 0.5f, 0, 0, 960.0f / 60.75f},
      {"tall window keeps x", 1080, 1920, 1, 0.5f, 1920.0f / 2 / 108, 0},
      {"tall window, a quarter in", 1080, 1920, 0.25f, 0.75f, -270.0f / 60.75f, -480.0f / 60.75f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Point2 screen{c.touchX * c.windowW, c.touchY * c.windowH};
    const Point2 world = screenToWorld(screen, c.windowW, c.windowH);
    EXPECT_NEAR(world.x, c.worldX, 1e-4f);
    EXPECT_NEAR(world.y, c.worldY, 1e-4f);
    const Point2 back = worldToScreen(world, c.windowW, c.windowH);
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);
  }
}

TEST(ScreenMapping, ZeroSizedWindowDoesNotDivideByZero) {
  const Point2 world = screenToWorld({10, 10}, 0, 0);
  EXPECT_EQ(world.x, 0);
  EXPECT_EQ(world.y, 0);
}

}  // namespace
}  // namespace tc

TEST(ScreenMapping, FirstWindowFitsTheScreen) {
  struct Case {
    int screenW, screenH, w, h;
  } cases[] = {
      {1024, 768, 864, 486},     // a small screen: no window hanging off its sides
      {1920, 1080, 1632, 918},   // 85 % of a full-HD desktop
      {3840, 2160, 1920, 1080},  // never above full HD
      {0, 0, 1280, 720},         // unknown screen
      {700, 400, 640, 360},      // the smallest window
  };
  for (const Case& c : cases) {
    const tc::WindowSize s = tc::initialWindowSize(c.screenW, c.screenH);
    EXPECT_EQ(s.width, c.w) << c.screenW << "x" << c.screenH;
    EXPECT_EQ(s.height, c.h) << c.screenW << "x" << c.screenH;
  }
}
