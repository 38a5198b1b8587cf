// Every shipped scene on the common screen shapes: what a child taps stays on the screen
// and clear of the banner at the screen's top, and the corner controls sit in the real
// corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../../engine/harness.h"
#include "frame/game_manager.h"
#include "frame/scene_table.h"
#include "game/register_scripts.h"

namespace tc::test {
namespace {

struct Shape {
  const char* name;
  float halfW, halfH;  // world units the screen shows each way
};

// 4:3 tablets, 16:9, 19.5:9 phones and 21:9.
constexpr Shape kShapes[] = {{"4:3", kViewWidth / 2, kViewWidth / 2 * 3 / 4},
                             {"16:9", kViewWidth / 2, 5},
                             {"19.5:9", 5 * 19.5f / 9, 5},
                             {"21:9", 5 * 21.0f / 9, 5}};
constexpr float kBannerHeight = 1.11f;

// The box a control covers on the screen (view units) once it has popped in: scale 0 is
// its resting state before.
Bounds shownBox(const Engine& e, const GameObject& o) {
  const Vec3 p = e.worldToView(o.worldPos().x, o.worldPos().y);
  Vec3 s = o.worldScale();
  if (s.x == 0 || s.y == 0) s = {1, 1, 1};
  const float toView = kViewHeight / e.scene()->camera.height;
  const float hw = std::abs(o.sprite->width * o.sprite->scale.x * s.x) * toView / 2;
  const float hh = std::abs(o.sprite->height * o.sprite->scale.y * s.y) * toView / 2;
  return {p.x - hw, p.y - hh, p.x + hw, p.y + hh, false};
}

TEST(ScreenShapes, ControlsStayOnScreenAndClearOfTheBanner) {
  registerGameScripts();
  for (const SceneRow& row : sceneTable()) {
    const std::string scene(row.name);
    GameManager::reset();
    HarnessOptions o;
    o.content = TC_CONTENT;
    o.buildOrder = sceneBuildOrder();
    Harness h(o);
    if (!h.engine().loadNow(scene)) continue;  // a scene whose content is not written yet
    h.frames(1);
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(scene + " at " + shape.name);
      h.engine().setView(shape.halfW, shape.halfH);
      for (const auto& up : h.engine().scene()->objects) {
        const GameObject& c = *up;
        // Root controls: menu buttons inside cards and shelves move with what holds them.
        if (c.parent || !c.button || !c.sprite || !c.activeInHierarchy()) continue;
        const Bounds b = shownBox(h.engine(), c);
        if (b.maxX < -shape.halfW || b.minX > shape.halfW) continue;  // parked off stage
        EXPECT_LT(b.maxY, shape.halfH - kBannerHeight + 0.05f) << c.name << " under the banner";
        EXPECT_GE(b.minY, -shape.halfH - 0.05f) << c.name << " cut by the bottom edge";
        EXPECT_GE(b.minX, -shape.halfW - 0.05f) << c.name << " cut by the left edge";
        EXPECT_LE(b.maxX, shape.halfW + 0.05f) << c.name << " cut by the right edge";
        if (c.anchorX != 0) {
          const float gap = c.anchorX < 0 ? b.minX + shape.halfW : shape.halfW - b.maxX;
          EXPECT_LT(gap, 0.6f) << c.name << " is not in its corner";
        }
      }
    }
  }
}

}  // namespace
}  // namespace tc::test
