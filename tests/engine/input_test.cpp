/*
 * Checks which object receives a press, how long it keeps the gesture, and how buttons, scroll
 * lists and the back key respond. Each test loads the "input" scene, sends pointer events through
 * the harness, which steps a frame after each, and counts journal entries. Controls report to the
 * Director with a number of their own: 10 for WorldBtn, 20 for UiBtn and 30 for Item1. Counts run
 * on through a test, so later expectations include earlier events.
 */
#include <gtest/gtest.h>

#include "harness.h"

namespace tc::test {
namespace {

class Input : public ::testing::Test {
 protected:
  void SetUp() override { h.start("input"); }
  // Looked up anew on each call, so after a scene change it gives the new scene's Director.
  TestActor& d() { return h.actor("Director"); }
  Harness h;
};

TEST_F(Input, PressGoesToTheTopmostEnabledCollider) {
  // Low (order 1) spans x -0.5..0.5, High (order 5) spans 0..1.
  h.tap(0.25f, 0);
  // x 0.25 lies inside both colliders, and order 5 beats order 1.
  EXPECT_EQ(countNoted("High:press"), 1);
  EXPECT_EQ(countNoted("Low:press"), 0);
  h.actor("Director").setColliderEnabled("High", false);
  h.tap(0.25f, 0);
  EXPECT_EQ(countNoted("Low:press"), 1) << "a disabled collider lets the press through";
  // Only High covers x 0.75, and it is still switched off, so its count stays at 1.
  h.tap(0.75f, 0);
  EXPECT_EQ(countNoted("High:press"), 1) << "and takes none itself";
  // Same sorting order: the nearer one (lower z) is on top, as it is drawn.
  h.tap(5, -3);
  EXPECT_EQ(countNoted("Front:press"), 1);
  EXPECT_EQ(countNoted("Back:press"), 0);
  h.tap(7, -1);
  EXPECT_EQ(countNoted("HeldKid:press"), 1) << "a child stands at its parent's depth";
  EXPECT_EQ(countNoted("Plain:press"), 0);
}

TEST_F(Input, SortingOrderChangesWhoIsOnTop) {
  // 9 now beats High's 5; the press order follows the sprite's current value.
  h.obj("Low").sprite->order = 9;
  h.tap(0.25f, 0);
  EXPECT_EQ(countNoted("Low:press"), 1);
  EXPECT_EQ(countNoted("High:press"), 0);
}

// A point exactly on an edge is outside, so (4, 3) misses where (4.01, 3) hits.
TEST_F(Input, TheHitTestIsStrict) {
  // Edge spans x 4..6 and y 2..4.
  struct Case {
    float x, y;
    bool hit;
  };
  const Case cases[] = {{4, 3, false},     {6, 3, false},    {5, 2, false},    {5, 4, false},
                        {4.01f, 3, true},  {5.99f, 3, true}, {5, 2.01f, true}, {3.99f, 3, false},
                        {5, 4.01f, false}, {5, 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    // Earlier cases have already added presses, so only the difference counts.
    const int before = countNoted("Edge:press");
    h.tap(c.x, c.y);
    EXPECT_EQ(countNoted("Edge:press") - before, c.hit ? 1 : 0);
  }
}

TEST_F(Input, DragFramesComeEveryHeldFrameWhereverThePointerIs) {
  h.press(-5, 0);
  EXPECT_EQ(countNoted("Far:press"), 1);
  EXPECT_EQ(countNoted("Far:drag"), 0) << "no drag frame in the frame of the press";
  h.frames(10);
  EXPECT_EQ(countNoted("Far:drag"), 10) << "held still, it still drags every frame";
  // Each move steps one frame and so brings one more drag: 10 held frames and two moves make 12.
  h.moveTo(0.25f, 0);  // over High and Low: they get nothing
  h.moveTo(8, 4);      // off every collider
  EXPECT_EQ(countNoted("Far:drag"), 12);
  h.release();
  EXPECT_EQ(countNoted("Far:release"), 1) << "release goes to the pressed object";
  EXPECT_EQ(countNoted("High:press") + countNoted("High:release") + countNoted("Edge:release"), 0);
  h.frames(5);
  EXPECT_EQ(countNoted("Far:drag"), 12) << "nothing after the release";
}

TEST_F(Input, DragFramesFollowThePointerSoAScriptCanMoveItsObject) {
  h.actor("Far").onDrag = [](TestActor& a) {
    Vec3 p = a.pointerWorld();
    a.self().setWorldPos({p.x, p.y, 0});
  };
  h.press(-5, 0);
  h.moveTo(-3, 1);
  // The drag ran in the step inside moveTo, so the object has already followed.
  EXPECT_EQ(h.obj("Far").worldPos(), (Vec3{-3, 1, 0}));
  h.release();
  h.tap(-3, 1);
  EXPECT_EQ(countNoted("Far:press"), 2) << "it can be pressed where it was dropped";
}

TEST_F(Input, AScriptRemovedDuringADragGetsNoMoreDragsNorTheRelease) {
  h.actor("Far").onDrag = [](TestActor& a) {
    // The hook is a member of the script it removes, so that script has to stay alive until the
    // call returns; the note after it depends on this.
    a.removeScript("Far", "TestActor");
    a.note("rest of the frame");
  };
  h.press(-5, 0);
  h.frames(5);
  // The pointer is still down for the engine, but the pressed script is gone and nobody is told.
  h.release();
  EXPECT_EQ(countNoted("Far:drag"), 1);
  EXPECT_EQ(countNoted("Far:rest of the frame"), 1);
  EXPECT_EQ(countNoted("Far:release"), 0);
}

// The collider matters only when the press picks its target; after that, drags and the release go
// to the pressed object regardless.
TEST_F(Input, AColliderSwitchedOffWhileHeldKeepsItsGesture) {
  h.press(-5, 0);
  d().setColliderEnabled("Far", false);
  h.frames(3);
  h.release();
  EXPECT_EQ(countNoted("Far:drag"), 3);
  EXPECT_EQ(countNoted("Far:release"), 1);
  h.tap(-5, 0);
  EXPECT_EQ(countNoted("Far:press"), 1) << "but a new press does not reach it";
}

TEST_F(Input, ButtonsClickOnReleaseOverThemAndNotWhenDisabled) {
  h.press(-5, -3);
  EXPECT_EQ(countNoted("Director:count 10"), 0) << "not on the press";
  h.release();
  EXPECT_EQ(countNoted("Director:count 10"), 1);
  EXPECT_EQ(h.actor("Director").lastPressedControl(), &h.obj("WorldBtn"));

  h.press(-5, -3);
  // The release then falls at x 0, away from the button, which cancels the click.
  h.moveTo(0, -3);
  h.release();
  EXPECT_EQ(countNoted("Director:count 10"), 1) << "slid off before the release";

  // Disabling the button alone is enough; the count stays at 1.
  h.obj("WorldBtn").button->enabled = false;
  h.tap(-5, -3);
  EXPECT_EQ(countNoted("Director:count 10"), 1);
}

TEST_F(Input, UiControlsTakeThePressFirst) {
  // UnderUi is a world collider with sorting order 10 at the same place as UiBtn.
  h.tap(-5, 3);
  // The control wins although the collider under it has the high sorting order.
  EXPECT_EQ(countNoted("Director:count 20"), 1);
  EXPECT_EQ(countNoted("UnderUi:press"), 0);
  h.obj("UiBtn").button->enabled = false;
  h.tap(-5, 3);
  EXPECT_EQ(countNoted("UnderUi:press"), 1) << "a disabled control lets the press through";
}

TEST_F(Input, ScrollListsMoveTheirContentAndADragScrollsInsteadOfClicking) {
  GameObject& items = h.obj("Items");
  d().setScrollPosition("List", 0.5f);
  // 0.5 of 6 is 3, negative because the content slides left as the position grows.
  EXPECT_FLOAT_EQ(items.localPos.x, -3) << "half of the six units the content is wider by";
  d().setScrollPosition("List", 2);
  EXPECT_FLOAT_EQ(h.obj("List").scroll->posX, 1) << "clamped to the end";
  EXPECT_FLOAT_EQ(items.localPos.x, -6);
  d().setScrollPosition("List", 0);
  EXPECT_FLOAT_EQ(items.localPos.x, 0);

  h.tapObject("Item1");  // at the centre of its picture: it has no collider
  EXPECT_EQ(countNoted("Director:count 30"), 1) << "a tap on an item clicks it";

  h.press(-2, 3);
  h.moveTo(-3, 3);
  // From the press at -2 to -5 the pointer travels 3 units left, half of the 6 that can scroll,
  // hence the position of 0.5 below.
  h.moveTo(-5, 3);
  h.release();
  EXPECT_EQ(countNoted("Director:count 30"), 1) << "a drag scrolls and does not click";
  EXPECT_NEAR(h.obj("List").scroll->posX, 0.5f, 1e-4);
  EXPECT_NEAR(items.localPos.x, -3, 1e-4);
}

TEST_F(Input, AVerticalListShowsItsTopAsLaidOut) {
  GameObject& items = h.obj("VItems");
  EXPECT_FLOAT_EQ(items.localPos.y, 0.5f) << "loading does not move it";
  d().setScrollPosition("VList", 0, 0);
  // Vertical positions count from the bottom: 1 is the laid-out top at y 0.5, 0 adds all four
  // units, and 0.5 adds two, giving 2.5.
  EXPECT_FLOAT_EQ(items.localPos.y, 4.5f) << "at the bottom it has slid up by four units";
  d().setScrollPosition("VList", 0, 0.5f);
  EXPECT_FLOAT_EQ(items.localPos.y, 2.5f);
  // Without a y argument the vertical position from the line before is kept.
  d().setScrollPosition("VList", 0);
  EXPECT_FLOAT_EQ(items.localPos.y, 2.5f) << "a horizontal position alone leaves it";
}

TEST_F(Input, TheBackKeyCountsOncePerPress) {
  int seen = 0;
  d().onUpdate = [&](TestActor& a) { seen += a.backKeyNow() ? 1 : 0; };
  h.engine().backKey(true);
  h.frames(30);
  EXPECT_EQ(seen, 1) << "a long press is one press";
  h.engine().backKey(false);
  h.frames(1);
  // Both changes arrive before any step, so the press has to be remembered until the next frame;
  // the second of the two frames must not see it again.
  h.engine().backKey(true);
  h.engine().backKey(false);
  h.frames(2);
  EXPECT_EQ(seen, 2) << "a press and release between two frames still counts";
}

TEST_F(Input, ASceneThatStartsWhileTheBackKeyIsDownWaitsForANewPress) {
  // This hook belongs to the first scene's Director and goes with it; the one in "second" gets its
  // own below.
  d().onUpdate = [](TestActor& a) {
    if (a.backKeyNow()) a.loadScene("second");
  };
  h.engine().backKey(true);
  h.frames(1);
  ASSERT_EQ(h.engine().scene()->name, "second");
  int seen = 0;
  h.actor("Director").onUpdate = [&](TestActor& a) { seen += a.backKeyNow() ? 1 : 0; };
  h.frames(20);
  // The key has been down since before the scene began, so none of the 20 frames reports it.
  EXPECT_EQ(seen, 0);
  // Going up and down again makes a new press, even with no frame in between.
  h.engine().backKey(false);
  h.engine().backKey(true);
  h.frames(1);
  EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace tc::test
