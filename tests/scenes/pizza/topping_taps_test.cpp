// Toppings tapped onto the pizza: the tap areas are boxes round a round pizza, so a tap out by
// the crust must still put the topping on the pizza, and a tap on the sauce puts it right there.
#include <gtest/gtest.h>

#include <cmath>

#include "../../engine/harness.h"
#include "frame/game_manager.h"
#include "frame/scene_table.h"
#include "game/register_scripts.h"

namespace tc::test {
namespace {

TEST(ToppingTaps, ATapByTheCrustLandsOnThePizzaAndOneOnTheSauceWhereItIs) {
  registerGameScripts();
  GameManager::reset();
  HarnessOptions o;
  o.content = TC_CONTENT;
  o.buildOrder = sceneBuildOrder();
  Harness h(o);
  ASSERT_TRUE(h.engine().loadNow("Piza_toping4"));
  h.seconds(2);  // the shelf is down and the pizza takes taps
  GameManager::Instance().sprink = 0;
  const Vec3 middle = h.obj("empt").worldPos();
  const struct {
    const char* where;
    float x, y;
    bool moved;
  } taps[] = {
      {"top right corner of the tap area", 0.8f, -0.6f, true},
      {"bottom left corner", -1.5f, -2.55f, true},
      {"on the sauce", -0.2f, -1.3f, false},
  };
  size_t copies = h.engine().findAll("topping_0").size();
  for (const auto& t : taps) {
    SCOPED_TRACE(t.where);
    h.tap(t.x, t.y);
    const auto all = h.engine().findAll("topping_0");
    ASSERT_EQ(all.size(), copies + 1) << h.allLog();
    copies = all.size();
    const Vec3 p = all.back()->worldPos();
    EXPECT_LT(std::hypot(p.x - middle.x, p.y - middle.y), 0.9f) << "on the pizza";
    if (!t.moved) {
      EXPECT_NEAR(p.x, t.x, 1e-3f);
      EXPECT_NEAR(p.y, t.y, 1e-3f);
    }
  }
}

}  // namespace
}  // namespace tc::test
