#include <gtest/gtest.h>

#include "harness.h"

namespace tc::test {
namespace {

constexpr float kTol = 1e-4f;

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override { h.start("basic"); }
  // The drawn quads of the scene's sprites, back to front, without the ad overlay.
  std::vector<DrawItem> items() { return h.engine().drawList().items; }
  Harness h;
};

TEST_F(Drawing, OrderIsSortingOrderThenDepthThenCreation) {
  // Order 0: Box (0, 0), Grandkid (0, 3), Note (-3, 1); then Parent (1) and Kid (2).
  auto list = items();
  ASSERT_EQ(list.size(), 5u);
  const float want[][2] = {{0, 0}, {0, 3}, {-3, 1}, {2, 1}, {2, 3}};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(list[i].x, want[i][0], kTol);
    EXPECT_NEAR(list[i].y, want[i][1], kTol);
  }
  h.obj("Box").localPos.z = -1;  // nearer than the other order-0 sprites
  list = items();
  EXPECT_NEAR(list[2].x, 0, kTol);
  EXPECT_NEAR(list[2].y, 0, kTol);
}

TEST_F(Drawing, HiddenAndInactiveSpritesAreNotDrawn) {
  h.obj("Box").sprite->visible = false;
  h.operations().setActive(h.obj("Music"), false);
  EXPECT_EQ(items().size(), 3u);
}

TEST_F(Drawing, QuadsCarryScaleTurnTiltAndMirror) {
  GameObject& box = h.obj("Box");
  auto parent = items()[3];
  EXPECT_EQ(parent.image, "wide");
  EXPECT_NEAR(parent.width, 4, kTol) << "two units wide at scale 2";
  EXPECT_NEAR(parent.height, 2, kTol);
  EXPECT_NEAR(parent.rotation, 90, kTol);
  EXPECT_NEAR(items()[4].rotation, 90, kTol) << "a child turns with its parent";

  box.localRot = {60, 0, 0};
  box.sprite->flipX = true;
  box.sprite->tint = {1, 0, 0, 0.5f};
  auto b = items()[0];
  EXPECT_NEAR(b.height, 0.5f, kTol) << "a tilt about x draws as a squash";
  EXPECT_NEAR(b.width, -1, kTol) << "mirrored";
  EXPECT_EQ(b.tint, (Color{1, 0, 0, 0.5f}));
}

TEST_F(Drawing, ATiltSquashesTheChildrenWithTheirParent) {
  // A pizza tilted into the oven is drawn by its children: they flatten and close in with it.
  GameObject& parent = h.obj("Parent");
  GameObject& kid = h.obj("Kid");
  parent.localRot = {0, 0, 0};
  kid.localPos = {0, 1, 0};
  const float upright = items()[4].height;
  parent.localRot = {60, 0, 0};
  auto k = items()[4];
  EXPECT_NEAR(k.height, upright * 0.5f, kTol);
  EXPECT_NEAR(k.y, parent.worldPos().y + parent.localScale.y * 0.5f, kTol);
  Bounds b = kid.spriteBounds();
  EXPECT_NEAR(b.maxY - b.minY, upright * 0.5f, kTol);
  kid.setWorldPos({2, 2, 0});
  EXPECT_NEAR(kid.worldPos().y, 2, kTol) << "placing a child undoes the squash";
}

TEST_F(Drawing, BoundsFollowWhatIsDrawn) {
  Bounds p = h.obj("Parent").spriteBounds();  // 4 x 2 turned upright about (2, 1)
  EXPECT_NEAR(p.minX, 1, kTol);
  EXPECT_NEAR(p.maxX, 3, kTol);
  EXPECT_NEAR(p.minY, -1, kTol);
  EXPECT_NEAR(p.maxY, 3, kTol);

  GameObject& box = h.obj("Box");
  box.localPos = {1, 1, 0};
  box.localScale = {2, 2, 1};
  box.sprite->scale = {0.5f, 0.5f, 1};
  box.collider->offsetX = 0.5f;
  Bounds s = box.spriteBounds();
  EXPECT_NEAR(s.maxX - s.minX, 1, kTol) << "sprite scale counts for sprite bounds";
  Bounds c = box.colliderBounds();
  EXPECT_NEAR(c.minX, 1, kTol) << "the offset scales with the object";
  EXPECT_NEAR(c.maxX, 3, kTol);
  EXPECT_NEAR(c.minY, 0, kTol);
  EXPECT_NEAR(c.maxY, 2, kTol);
  box.collider->enabled = false;
  EXPECT_TRUE(box.colliderBounds().empty) << "a disabled collider has empty bounds";
  EXPECT_FALSE(box.colliderBounds().containsStrict(2, 1));
}

// A mask erases what the descendants of its object draw; they are drawn together as one
// layer where the first of them comes, the object's own sprite and the rest of the scene
// as before.
TEST(DrawingMasks, MaskedDescendantsFormOneLayerWithTheirMasksLast) {
  HarnessOptions o;
  o.buildOrder = {"masks"};
  Harness h(o);
  h.start("masks");
  auto list = h.engine().drawList().items;
  struct Want {
    float x;
    int layer;  // 0: none, 1: the dish's
    DrawBlend blend;
  } want[] = {{0, 0, DrawBlend::Normal},    // the dish itself
              {0, 1, DrawBlend::Normal},    // food
              {0, 1, DrawBlend::Normal},    // topping
              {-2.8f, 1, DrawBlend::Edge},  // rim
              {1.1f, 1, DrawBlend::Erase},  // bite
              {5, 0, DrawBlend::Normal}};   // between, after the whole layer
  ASSERT_EQ(list.size(), std::size(want));
  const int dishLayer = list[1].layer;
  EXPECT_NE(dishLayer, 0);
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(list[i].x, want[i].x, kTol);
    EXPECT_EQ(list[i].layer, want[i].layer ? dishLayer : 0);
    EXPECT_EQ(list[i].blend, want[i].blend);
  }

  // Without the dish the masks have nothing to apply to and draw nothing.
  h.operations().setActive(h.obj("Dish"), false);
  list = h.engine().drawList().items;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_NEAR(list[0].x, 5, kTol);
}

// On a screen of another shape the view grows; anchored objects move out to the real
// corners with their children, presses follow them, and everything else stays.
TEST(DrawingAnchors, CornerControlsKeepToTheRealCorners) {
  HarnessOptions o;
  o.buildOrder = {"anchors"};
  Harness h(o);
  h.start("anchors");
  struct Shape {
    const char* name;
    float halfW, halfH;
    Vec3 home, pause;
  } shapes[] = {
      {"16:9", kViewWidth / 2, 5, {-7.8f, -3.95f, 0}, {7.8f, 3.1f, 0}},
      {"4:3", kViewWidth / 2, 6.667f, {-7.8f, -5.617f, 0}, {7.8f, 4.767f, 0}},
      {"21:9", 11.667f, 5, {-10.578f, -3.95f, 0}, {10.578f, 3.1f, 0}},
      {"narrower than 16:9 each way is still 16:9", 4, 2, {-7.8f, -3.95f, 0}, {7.8f, 3.1f, 0}},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    h.engine().setView(s.halfW, s.halfH);
    const Vec3 home = h.obj("Home").worldPos(), pause = h.obj("Pause").worldPos();
    EXPECT_NEAR(home.x, s.home.x, 1e-3f);
    EXPECT_NEAR(home.y, s.home.y, 1e-3f);
    EXPECT_NEAR(pause.x, s.pause.x, 1e-3f);
    EXPECT_NEAR(pause.y, s.pause.y, 1e-3f);
    EXPECT_NEAR(h.obj("Badge").worldPos().x, s.home.x + 0.5f, 1e-3f) << "children go along";
    EXPECT_NEAR(h.obj("Table").worldPos().x, 0, 1e-3f) << "the world stays";
    EXPECT_EQ(h.engine().hitTest(home.x, home.y), &h.obj("Home"));
  }
  // Moving an anchored object in world terms puts it there, whatever the shape.
  h.engine().setView(11.667f, 5);
  h.obj("Pause").setWorldPos({1, 1, 0});
  EXPECT_NEAR(h.obj("Pause").worldPos().x, 1, 1e-3f);
}

}  // namespace
}  // namespace tc::test
