/*
 * Checks which pictures a scene is found to need, and that the engine holds a scene change back
 * until they are ready. The first two tests question ScenePictures directly over the fixture
 * content; the last runs an engine whose readiness callback the test switches from false to true.
 */
#include "platform/core/scene_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "harness.h"

namespace tc::test {
namespace {

bool has(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

TEST(ScenePictures, NamesSpritesEveryFrameOfAnAtlasAndParticlesBeforeTheSceneLoads) {
  ContentLibrary content(fixtureContent());
  ScenePictures pictures(content);
  const auto& anims = pictures.of("anims");
  // The space in "anim/f 4" has to come through unchanged.
  for (const char* p : {"box", "anim/f1", "anim/f2", "anim/f3", "anim/f 4"}) {
    EXPECT_TRUE(has(anims, p)) << p;
  }
  EXPECT_FALSE(has(anims, "wide")) << "only what the scene names";
  EXPECT_TRUE(pictures.of("no_such_scene").empty());
}

TEST(ScenePictures, WhatOnlyFieldsAndInactiveObjectsNameIsNotNeededAtTheStart) {
  ContentLibrary content(fixtureContent());
  ScenePictures pictures(content);
  // Comparing the whole list also proves that box is listed once, not twice.
  EXPECT_EQ(pictures.atStart("later"), std::vector<std::string>{"box"})
      << "box is shown at once, though a field names it too";
  const auto& all = pictures.of("later");
  for (const char* p : {"box", "wide", "anim/f1", "anim/f 4"}) EXPECT_TRUE(has(all, p)) << p;
}

TEST(ScenePictures, ALoadWaitsForItsPicturesWithTheCurrentSceneHeldThenSwitches) {
  // Captured by reference, so declared ahead of the harness to outlive it.
  bool ready = false;
  std::vector<std::string> asked;
  Harness h({.picturesReady = [&](const std::string& scene) {
    asked.push_back(scene);
    return ready;
  }});
  h.start("basic");
  h.frames(1);
  h.actor("Director").loadSceneIndex(3);
  EXPECT_EQ(h.engine().pendingScene(), "second");
  h.frames(1);
  // Read one frame after the request: whatever that frame counted is included, and the next ten
  // must add nothing.
  const long long held = h.engine().frame();
  h.frames(10);
  EXPECT_TRUE(h.engine().loadWaiting());
  EXPECT_EQ(h.engine().scene()->name, "basic");
  EXPECT_EQ(h.engine().frame(), held) << "no step runs while the load waits";
  // Calling back() on an empty vector is undefined, hence the ASSERT.
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(), "second");
  ready = true;
  h.frames(1);
  EXPECT_FALSE(h.engine().loadWaiting());
  EXPECT_EQ(h.engine().scene()->name, "second");
  EXPECT_EQ(h.engine().frame(), held + 1) << "the next step runs in the new scene";
  EXPECT_FALSE(h.engine().pendingScene().has_value());
}

}  // namespace
}  // namespace tc::test
