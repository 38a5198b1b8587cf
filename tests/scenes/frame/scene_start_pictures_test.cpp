// A scene's later pictures (named only by its scripts' fields or by objects that start
// inactive) are made once it has opened. Played through as a child plays each recipe, what a
// scene draws in its first frames must be among what was made before it opened: its start
// pictures, the engine's own, or what the scene before it showed (the dish it hands over).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../engine/harness.h"
#include "game/playtest.h"
#include "game/register_scripts.h"
#include "platform/core/engine.h"
#include "platform/core/scene_pictures.h"
#include "platform/sdl/screenshot.h"

namespace tc::test {
namespace {

// A little over the time the window takes to make a scene's later pictures.
constexpr int kOpeningFrames = 20;

bool has(const std::vector<std::string>& list, const std::string& image) {
  return std::find(list.begin(), list.end(), image) != list.end();
}

TEST(SceneStartPictures, NoPlaythroughSceneDrawsALaterPictureAsItOpens) {
  registerGameScripts();
  ContentLibrary content(TC_CONTENT);
  ScenePictures pictures(content);
  OffscreenRenderer offscreen(TC_CONTENT);  // for the bites the scripts look at
  for (const char* recipe : {"burger", "pizza", "hotdog"}) {
    SCOPED_TRACE(recipe);
    std::string scene;
    int opening = 0;
    std::set<std::string> before, shown;  // drawn by the scene before, and in the last frame
    std::vector<std::string> early;
    std::set<std::string> scenes;
    PlaytestOptions o;
    o.contentRoot = TC_CONTENT;
    o.screenshot = [](const DrawList&, const std::string&, int, int, std::string*) { return true; };
    o.light = [&](const DrawList& list, float x, float y) { return offscreen.light(list, x, y); };
    o.frame = [&](const Engine& engine, float, float, bool) {
      if (!engine.scene()) return true;
      if (engine.scene()->name != scene) {
        scene = engine.scene()->name;
        scenes.insert(scene);
        before = shown;
        opening = kOpeningFrames;
      }
      shown.clear();
      for (const DrawItem& item : engine.drawList().items) shown.insert(item.image);
      if (opening > 0) {
        --opening;
        for (const std::string& image : shown) {
          if (!has(pictures.atStart(scene), image) && !has(ScenePictures::engineWide(), image) &&
              before.count(image) == 0)
            early.push_back(scene + ": " + image);
        }
      }
      return true;
    };
    std::ostringstream out;
    const std::string play = std::string(TC_CONTENT) + "/playthroughs/" + recipe + "_full.play";
    ASSERT_EQ(runPlaytestFile(play, o, out), 0) << out.str();
    EXPECT_GE(scenes.size(), 6u) << "the recipe was played through";
    std::sort(early.begin(), early.end());
    early.erase(std::unique(early.begin(), early.end()), early.end());
    for (const std::string& e : early) ADD_FAILURE() << "drawn before it was made: " << e;
  }
}

}  // namespace
}  // namespace tc::test
