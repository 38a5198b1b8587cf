// The loading router's table, timings and its handling of names it does not know. The
// game state is set as the scene that routes would leave it; the rest is the real
// loading scene running frame by frame.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "../../engine/harness.h"
#include "frame/game_manager.h"
#include "frame/scene_table.h"
#include "game/register_scripts.h"

namespace tc::test {
namespace {

struct RouteCase {
  const char* scene;  // nullptr: unset
  int main;
  const char* loads;  // nullptr: nothing loads
  double seconds;     // from the start of the loading scene
  int mainAfter;
};

// The scene a load was asked for, if one was since `from`: a load that worked logs
// "scene NAME"; one whose content is not written yet names its file in an error.
std::optional<std::string> requested(const Engine& e, size_t from, const std::string& want) {
  const auto& lines = e.logLines();
  for (size_t i = from; i < lines.size(); ++i) {
    const std::string& t = lines[i].text;
    if (t == "scene " + want || t.find("/" + want + ".json") != std::string::npos) return want;
  }
  return std::nullopt;
}

class Router : public ::testing::TestWithParam<RouteCase> {};

TEST_P(Router, LoadsTheNamedSceneAfterItsWait) {
  const RouteCase& c = GetParam();
  registerGameScripts();
  GameManager::reset();
  GameManager& gm = GameManager::Instance();
  if (c.scene) gm.scene = c.scene;
  gm.main = c.main;

  HarnessOptions o;
  o.content = TC_CONTENT;
  o.buildOrder = sceneBuildOrder();
  Harness h(o);
  h.start("Loading");
  const size_t from = h.engine().logLines().size();

  const std::string want = c.loads ? c.loads : "";
  int frame = 0;
  for (; frame < 8 * 60; ++frame) {
    if (c.loads && requested(h.engine(), from, want)) break;
    h.frames(1);
  }
  if (!c.loads) {
    EXPECT_EQ(h.engine().scene()->name, "Loading");
    EXPECT_TRUE(
        h.logged("error: the router does not know the scene \"" + std::string(c.scene) + "\""))
        << h.allLog();
    return;
  }
  ASSERT_LT(frame, 8 * 60) << "no load of " << want << "\n" << h.allLog();
  EXPECT_NEAR(frame / 60.0, c.seconds, 1.5 / 60) << h.allLog();
  EXPECT_EQ(gm.main, c.mainAfter);
  EXPECT_FALSE(h.logged("router does not know"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Router,
    ::testing::Values(RouteCase{nullptr, 0, "MainMenu", 5.2, 0},
                      RouteCase{"MainMenu", 0, "MainMenu", 5.2, 0},
                      RouteCase{"Selection", 1, "Selection", 5.2, 0},
                      RouteCase{"Selection", 0, "Selection", 5.7, 0},
                      RouteCase{"Mixiing_Scene1", 0, "Mixiing_Scene1", 5.7, 0},
                      RouteCase{"Shap_Scene2", 0, "Shap_Scene2", 5.2, 0},
                      RouteCase{"baking_Scene3", 0, "baking_Scene3", 5.7, 0},
                      RouteCase{"Cuttin_Scene4", 0, "Cuttin_Scene4", 5.2, 0},
                      RouteCase{"Toping_Scene5", 0, "Toping_Scene5", 5.7, 0},
                      RouteCase{"EatBurger", 0, "EatBurger", 5.2, 0},
                      RouteCase{"Piza_mixing", 0, "Piza_mixing", 5.7, 0},
                      RouteCase{"Roallin_Scene2", 0, "Roallin_Scene2", 5.2, 0},
                      RouteCase{"Piza_toping4", 0, "Piza_toping4", 5.7, 0},
                      RouteCase{"EatPiza5", 0, "EatPiza5", 5.2, 0},
                      RouteCase{"HOtdogBagkin_Scene3", 0, "HOtdogBagkin_Scene3", 5.7, 0},
                      RouteCase{"HotDogCutting_Scene4", 0, "HotDogCutting_Scene4", 5.2, 0},
                      RouteCase{"MeatdogBagkin_Scene4", 0, "MeatdogBagkin_Scene4", 5.7, 0},
                      RouteCase{"Decoration_Scene5", 0, "Decoration_Scene5", 5.2, 0},
                      RouteCase{"HotDogEat", 0, "HotDogEat", 5.2, 0},
                      // `main` only matters on the way to the selection.
                      RouteCase{"Shap_Scene2", 1, "Shap_Scene2", 5.2, 1},
                      // Names outside the table, compared exactly.
                      RouteCase{"Baking_piza", 0, nullptr, 0, 0},
                      RouteCase{"Loading", 0, nullptr, 0, 0},
                      RouteCase{"mixiing_scene1", 0, nullptr, 0, 0},
                      RouteCase{"Selection ", 1, nullptr, 0, 1}, RouteCase{"", 0, nullptr, 0, 0}),
    [](const ::testing::TestParamInfo<RouteCase>& info) {
      std::string n = info.param.scene ? info.param.scene : "unset";
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return std::to_string(info.index) + "_" + n + "_main" + std::to_string(info.param.main);
    });

}  // namespace
}  // namespace tc::test
