// The drag skeleton on the real pointer path: press, drag frames with the scene's rules,
// release. A small scene whose controller carries a rule table of its own.
#include <gtest/gtest.h>

#include <cmath>

#include "../../engine/harness.h"
#include "behaviours/drag/recipe_drag.h"
#include "game/register_scripts.h"

namespace tc::test {
namespace {

// Four rules cover the cases the tests need: piece has two sprite zones and a collider zone, spoon
// has one zone with a rectangle. The "A" and "gate" rules remove the drag when they fire; "B" and
// "stir" keep it.
class DragRuleFixture : public Script, public DropRuleSource {
 public:
  DragRuleFixture() {
    rules_.emplace_back(piece_, DropZone::sprite(zoneA_), [this](RecipeDrag& d) {
      log("A");
      d.removeSelf();
    });
    rules_.emplace_back(piece_, DropZone::sprite(zoneB_), [this](RecipeDrag&) { log("B"); });
    rules_.emplace_back(piece_, DropZone::collider(gate_), [this](RecipeDrag& d) {
      log("gate");
      d.removeSelf();
    });
    rules_.emplace_back(
        spoon_, DropZone::sprite(zoneA_), [this](RecipeDrag&) { log("stir"); },
        ClampRect{-0.5f, 0.5f, -0.5f, 0.5f});
  }
  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  const Obj piece_{this, "piece"};
  const Obj spoon_{this, "spoon"};
  const Obj zoneA_{this, "zoneA"};
  const Obj zoneB_{this, "zoneB"};
  const Obj gate_{this, "gate"};
  DropRules rules_;
};

// Registration goes into a registry shared by the whole process, so the static flag keeps it to
// the first call however many tests run.
HarnessOptions fixture() {
  static bool registered = false;
  if (!registered) {
    registered = true;
    registerGameScripts();
    scriptRegistry().add<DragRuleFixture>("DragRuleFixture");
  }
  HarnessOptions o;
  o.content = std::string(TC_TEST_FIXTURES) + "/../behaviours/drag/fixture";
  o.buildOrder = {"drag", "rolling", "hotdog"};
  return o;
}

// Counts lines whose whole text equals the argument; a line that merely contains it does not
// count.
int logCount(Harness& h, const std::string& line) {
  int n = 0;
  for (const auto& l : h.engine().logLines()) n += l.text == line ? 1 : 0;
  return n;
}

// Compares world x and y only, and names the object when it fails.
void expectAt(Harness& h, const std::string& name, float x, float y) {
  Vec3 p = h.obj(name).worldPos();
  EXPECT_NEAR(p.x, x, 1e-4) << name;
  EXPECT_NEAR(p.y, y, 1e-4) << name;
}

TEST(DragSkeleton, PressWithoutMovingPlaysAddAndLeavesTheObjectWhereItIs) {
  Harness h(fixture());
  h.start("drag");
  // Pressed 0.2 off the centre in x and y, so a piece that snapped to the pointer would show up
  // below.
  h.press(-3.8f, 0.2f);
  h.frames(3);
  h.release();
  EXPECT_EQ(h.soundsOf("add"), 1);
  expectAt(h, "piece", -4, 0);
}

TEST(DragSkeleton, FollowsThePointerKeepingTheGrabOffsetAndReturnsOnRelease) {
  Harness h(fixture());
  h.start("drag");
  h.press(-3.8f, 0.2f);
  h.moveTo(-2.8f, 2.2f);
  // The grab offset of 0.2 is kept: pointer (-2.8, 2.2) puts the piece at (-3, 2).
  expectAt(h, "piece", -3.0f, 2.0f);
  h.release();
  expectAt(h, "piece", -4, 0);
  // And it can be tried again, this time into the zone.
  h.press(-4, 0);
  h.moveTo(0, -0.2f);
  h.release();
  EXPECT_EQ(h.soundsOf("add"), 2);
  EXPECT_EQ(logCount(h, "A"), 1);
  // Rule A removed the drag, so this release does not send the piece home.
  expectAt(h, "piece", 0, -0.2f);
}

TEST(DragSkeleton, AFrameExactlyOnAZoneEdgeDoesNotFire) {
  Harness h(fixture());
  h.start("drag");
  struct Edge {
    float x, y;
  };
  // Zone A reaches from -1 to 1 on both axes, and each of these points lies exactly on one side of
  // it. Pressing at the piece's centre makes the grab offset zero, so the piece lands on the very
  // point given.
  for (Edge e : {Edge{-1, 0}, Edge{1, 0.7f}, Edge{-0.4f, -1}, Edge{-0.4f, 1}}) {
    h.press(-4, 0);
    h.moveTo(e.x, e.y);
    h.release();
    EXPECT_EQ(logCount(h, "A"), 0) << "edge at " << e.x << ", " << e.y;
    expectAt(h, "piece", -4, 0);
  }
  // A hundredth inside the left edge is enough to fire.
  h.press(-4, 0);
  h.moveTo(-0.99f, 0);
  EXPECT_EQ(logCount(h, "A"), 1);
}

// Removing the drag takes effect after the frame's rules have run: A removes it first, yet B still
// logs once. The two later moves add nothing to either count.
TEST(DragSkeleton, ARemovingRuleFiresOnceAndOverlappingRulesBothFireInThatFrame) {
  Harness h(fixture());
  h.start("drag");
  h.press(-4, 0);
  h.moveTo(0, 0);  // inside both zones at once
  EXPECT_EQ(logCount(h, "A"), 1);
  EXPECT_EQ(logCount(h, "B"), 1);
  h.moveTo(0.2f, 0);
  h.moveTo(0.4f, 0);
  h.release();
  EXPECT_EQ(logCount(h, "A"), 1);
  EXPECT_EQ(logCount(h, "B"), 1);
  // No drag frame and no release reach it any more: it stays where the rule found it.
  expectAt(h, "piece", 0, 0);
  h.press(0, 0);
  h.moveTo(-3, -3);
  h.release();
  expectAt(h, "piece", 0, 0);
  // Still one sound from the first press: the second press found no drag to start.
  EXPECT_EQ(h.soundsOf("add"), 1);
}

TEST(DragSkeleton, ADisabledColliderZoneNeverAcceptsADrop) {
  Harness h(fixture());
  h.start("drag");
  h.press(-4, 0);
  // The detour by y = 2 brings the piece to the gate without touching zone A or B, whose rules
  // would spoil the count.
  h.moveTo(-2, 2);  // around the other zones
  h.moveTo(4, 2);
  h.moveTo(4, 0);
  h.frames(10);
  h.release();
  EXPECT_EQ(logCount(h, "gate"), 0);
  expectAt(h, "piece", -4, 0);

  // The release above sent the piece home, so the same route can be repeated with only the
  // collider changed.
  h.obj("gate").collider->enabled = true;
  h.press(-4, 0);
  h.moveTo(-2, 2);
  h.moveTo(4, 2);
  h.moveTo(4, 0);
  EXPECT_EQ(logCount(h, "gate"), 1);
}

// The zone is tested on the clamped position: the pointer at (6, 6) is far outside zone A, but the
// spoon at (0.5, 0.5) is inside. One move and 60 still frames make 61 calls, and the move after
// the second press makes 62.
TEST(DragSkeleton, AKeptRuleClampsFirstAndRunsOnEveryFrameWhileHeldStill) {
  Harness h(fixture());
  h.start("drag");
  h.press(-4, 3);
  h.moveTo(6, 6);  // far outside: the clamp pulls it to the corner of its rectangle
  expectAt(h, "spoon", 0.5f, 0.5f);
  EXPECT_EQ(logCount(h, "stir"), 1);
  h.frames(60);
  EXPECT_EQ(logCount(h, "stir"), 61);
  h.release();
  expectAt(h, "spoon", -4, 3);
  // The script stays, so it can stir again.
  h.press(-4, 3);
  h.moveTo(0, 0);
  EXPECT_EQ(logCount(h, "stir"), 62);
}

// The move listener hears two of the three moves because it leaves before the last one. The press
// and the release do not count as moves.
TEST(DragSkeleton, NotificationListsReachWhoJoinedUntilTheyLeave) {
  Harness h(fixture());
  h.start("drag");
  auto* drag = dynamic_cast<RecipeDrag*>(h.obj("piece").scriptOf("Burger_Drage"));
  // ASSERT ends the test here if the script is absent or of another type, before the pointer is
  // used.
  ASSERT_NE(drag, nullptr);
  int down = 0, move = 0, up = 0;
  drag->ActionDownEvent.add([&] { ++down; });
  const auto moveId = drag->ActionMoveEvent.add([&] { ++move; });
  drag->ActionUpEvent.add([&] { ++up; });
  h.press(-4, 0);
  h.moveTo(-4, 1);
  h.moveTo(-4, 2);
  drag->ActionMoveEvent.remove(moveId);
  h.moveTo(-4, 2.5f);
  h.release();
  EXPECT_EQ(down, 1);
  EXPECT_EQ(move, 2);
  EXPECT_EQ(up, 1);
}

// This object has no rule and no home to return to: it stays at the drop point and plays no "add"
// sound.
TEST(DragSkeleton, PlainDragLeavesTheObjectWhereItIsDropped) {
  Harness h(fixture());
  h.start("drag");
  h.press(-4, -3);
  h.moveTo(-1, -2);
  h.release();
  expectAt(h, "free", -1, -2);
  EXPECT_EQ(h.soundsOf("add"), 0);
}

// Two taps, two frames apart, must give a single reward. The half second lets the slide to x = -8
// finish before the position is read.
TEST(DragSkeleton, RollingFinishesOnceButPlaysItsGroupEachTime) {
  Harness h(fixture());
  h.start("rolling");
  h.tapObject("finish");
  h.frames(2);
  h.tapObject("finish");
  h.seconds(0.5);
  EXPECT_EQ(h.obj("Rolar").scriptOf("Piza_Drage"), nullptr);
  expectAt(h, "Rolar", -8, 0);
  EXPECT_EQ(h.soundsOf("fantastic"), 1);
  EXPECT_EQ(h.soundsOf("done"), 1);
  EXPECT_EQ(logCount(h, "group 111 done"), 1);
}

// The bottle is upright within two frames, still at x = -3 after about half a second, and at x = 8
// after about 1.1 seconds.
TEST(DragSkeleton, PizzaSauceAndHintSteps) {
  Harness h(fixture());
  h.start("rolling");
  h.tapObject("hint");
  EXPECT_TRUE(h.obj("h1").sprite->visible);
  h.tapObject("sauced");
  h.frames(2);
  EXPECT_NEAR(h.obj("ketchup").localRot.z, 0, 1e-4);
  EXPECT_EQ(h.soundsOf("fantastic"), 1);  // the upright bottle rewards with the pizza voice
  h.seconds(0.5);
  expectAt(h, "ketchup", -3, 2);
  h.seconds(0.6);
  expectAt(h, "ketchup", 8, 2);
  EXPECT_NEAR(h.obj("ketchup").localRot.z, 0, 1e-4);  // its looping tilt is off
  EXPECT_EQ(logCount(h, "group 2 done"), 1);
}

// The waits add up: 1.2 + 6 = 7.2 seconds is past the end of the sauce's growth at 2 + 4.5 = 6.5,
// and 10.2 seconds is past the end of the slide at 9 + 1 = 10.
TEST(DragSkeleton, HotDogBunAndSauceSteps) {
  Harness h(fixture());
  h.start("hotdog");
  h.tapObject("opened");
  EXPECT_TRUE(h.obj("open-bun-1").sprite->visible);
  EXPECT_FALSE(h.obj("bun-up").sprite->visible);
  EXPECT_FALSE(h.obj("bun-down").sprite->visible);

  h.tapObject("sauced");
  EXPECT_EQ(logCount(h, "in move"), 1);
  EXPECT_TRUE(h.obj("katch").sprite->visible);
  EXPECT_FALSE(h.obj("katch1").sprite->visible);
  h.seconds(1.2);
  expectAt(h, "katch", 3, 2);  // along its path
  EXPECT_EQ(logCount(h, "group 111 done"), 1);
  h.seconds(6);
  EXPECT_NEAR(h.obj("sauce-layer").localScale.x, 1, 1e-3);  // 2 s wait, 4.5 s growth
  h.seconds(3);
  expectAt(h, "katch", -8, 2);  // gone 9 s after, in 1 s
}

}  // namespace
}  // namespace tc::test
