/*
 * Checks that objects keep their world placement when their parent changes, and what a copy takes
 * over from its original. The tests act through the Director's script in the "basic" scene, where
 * Parent holds Kid and Kid holds Grandkid. SetUp steps one frame so that the scene's own start
 * calls are already in the journal before a test counts those of a copy.
 */
#include <gtest/gtest.h>

#include "harness.h"

namespace tc::test {
namespace {

constexpr float kTol = 1e-4f;

// EXPECT rather than ASSERT, so one run reports every component that is off.
void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, kTol);
  EXPECT_NEAR(a.y, b.y, kTol);
  EXPECT_NEAR(a.z, b.z, kTol);
}

class Hierarchy : public ::testing::Test {
 protected:
  void SetUp() override {
    h.start("basic");
    h.frames(1);
  }
  TestActor& d() { return h.actor("Director"); }
  Harness h;
};

TEST_F(Hierarchy, SetParentAndDetachKeepTheWorldPlacement) {
  // Parent stands at (2, 1), turned 90 degrees and scaled 2.
  GameObject& box = h.obj("Box");
  d().setParent("Box", "Parent");
  EXPECT_EQ(box.parent, &h.obj("Parent"));
  expectNear(box.worldPos(), {0, 0, 0});
  expectNear(box.worldScale(), {1, 1, 1});
  EXPECT_NEAR(box.worldRotZ(), 0, kTol);
  // From Parent the box lies at (-2, -1); turning that back by 90 degrees gives (-1, 2), and
  // dividing by the scale of 2 gives (-0.5, 1).
  expectNear(box.localPos, {-0.5f, 1, 0});

  h.obj("Parent").localPos = {4, 1, 0};
  // Parent moved two to the right and took the box along.
  expectNear(box.worldPos(), {2, 0, 0});
  d().detach("Box");
  EXPECT_EQ(box.parent, nullptr);
  expectNear(box.worldPos(), {2, 0, 0});
  // The local scale was 0.5 under Parent, and detaching multiplies it by Parent's 2.
  expectNear(box.localScale, {1, 1, 1});
  EXPECT_TRUE(h.obj("Parent").children.size() == 1u) << "only Kid is left";

  // Grandkid hangs below Parent, so this would close a loop.
  d().setParent("Parent", "Grandkid");
  EXPECT_EQ(h.obj("Parent").parent, nullptr) << "an object never becomes its own ancestor";
}

TEST_F(Hierarchy, SpawnCopyCopiesChildrenComponentsAndScripts) {
  GameObject& copy = d().spawnCopy("Kid", {-6, -3, 0});
  EXPECT_EQ(copy.name, "Kid");
  EXPECT_EQ(copy.parent, nullptr);
  expectNear(copy.worldPos(), {-6, -3, 0});
  // Placing the copy must not shift the original.
  expectNear(h.obj("Kid").localPos, {1, 0, 0});
  EXPECT_EQ(h.engine().findAll("Kid").size(), 2u);
  EXPECT_EQ(h.engine().find("Kid"), &h.obj("Kid")) << "find still finds the first";

  ASSERT_EQ(copy.children.size(), 1u);
  GameObject& grandkid = *copy.children[0];
  EXPECT_EQ(grandkid.name, "Grandkid");
  EXPECT_EQ(grandkid.parent, &copy);
  EXPECT_NE(&grandkid, &h.obj("Grandkid"));
  ASSERT_TRUE(copy.sprite && copy.collider && copy.sound);
  EXPECT_EQ(copy.sprite->picture, "box");

  auto* s = static_cast<TestActor*>(copy.scriptOf("TestActor"));
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s, &h.actor("Kid"));
  EXPECT_EQ(&s->self(), &copy);
  EXPECT_FLOAT_EQ(s->Speed, 2.5f);
  EXPECT_EQ(s->Count, 3);
  EXPECT_TRUE(s->Flag);
  EXPECT_EQ(s->Label, "hi");
  EXPECT_EQ(s->Spot, (Vec3{1, 2, 3}));
  EXPECT_EQ(s->Target.obj, &h.obj("Box"));
  EXPECT_EQ(countNoted("Kid:created"), 2) << "the copy is created at once";
  // This one belongs to the original, from the frame in SetUp.
  EXPECT_EQ(countNoted("Kid:start"), 1);
  h.frames(1);
  EXPECT_EQ(countNoted("Kid:start"), 2) << "and starts on the next frame";

  h.tap(-6, -3);
  EXPECT_EQ(countNoted("Kid:press"), 1) << "its collider takes presses where it stands";
  // Passed as an object, because the name "Kid" would pick the original.
  d().playSound(copy);
  EXPECT_TRUE(h.engine().isSoundPlaying(copy));
  EXPECT_FALSE(h.engine().isSoundPlaying(h.obj("Kid")));
}

TEST_F(Hierarchy, ACopyOfACopyAndDestroyingACopyLeaveTheOriginal) {
  GameObject& first = d().spawnCopy("Parent", {0, -3, 0});
  // Copies the copy by reference; by name it would copy the scene's Parent again.
  GameObject& second = h.engine().spawnCopy(first, {3, -3, 0});
  EXPECT_EQ(h.engine().findAll("Grandkid").size(), 3u);
  d().destroyObject(first, 0);
  h.frames(1);
  EXPECT_EQ(h.engine().findAll("Grandkid").size(), 2u);
  // Copies stand unrotated: Kid sits 2 to the right at scale 2, Grandkid 2 above it.
  expectNear(second.children[0]->children[0]->worldPos(), {5, -1, 0});
}

}  // namespace
}  // namespace tc::test
