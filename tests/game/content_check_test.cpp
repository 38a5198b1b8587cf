#include "game/content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/register_scripts.h"
#include "platform/core/script.h"

namespace {

// Finds what its members declare: two objects in every scene ("plate" arrives from
// another), one no scene has, a group no animation has; and two it looks for in only some
// scenes, one of which no scene has.
class TestNeedy : public tc::Script {
  const tc::Obj here_{this, "here"};
  const tc::Obj ghost_{this, "ghost"};
  const tc::Obj plate_{this, "plate"};
  const tc::Group seven_{this, "7"};
  const tc::ObjList some_{this, {"here", "nowhere"}, tc::Found::SomeScenes};
};

bool has(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

TEST(ContentCheck, ReportsEveryMissingNameWithItsScene) {
  tc::scriptRegistry().add<TestNeedy>("TestNeedy");
  auto r = tc::checkContent(std::string(TC_TEST_FIXTURES) + "/check",
                            {"MainMenu", "Selection", "Loading", "Unwritten"});
  // A found name that no object has, a group no animation has.
  EXPECT_TRUE(
      has(r.errors, "scene \"MainMenu\": script TestNeedy on \"ctl\" finds object \"ghost\""));
  EXPECT_TRUE(has(r.errors, "plays animation group \"7\""));
  EXPECT_TRUE(has(r.errors,
                  "script TestNeedy finds object \"nowhere\" in some scenes, which no scene "
                  "that carries it has"));
  // "here" is in the scene; "plate" survives from another scene.
  EXPECT_FALSE(has(r.errors, "\"here\""));
  EXPECT_FALSE(has(r.errors, "\"plate\""));
  // A broken scene names its file, object and field.
  EXPECT_TRUE(has(r.errors, "Selection.json"));
  EXPECT_TRUE(has(r.errors, "\"oops\""));
  EXPECT_TRUE(has(r.errors, "sprit"));
  EXPECT_EQ(r.errors.size(), 4u);
  EXPECT_TRUE(has(r.notes, "scene \"Unwritten\" (build index 3) has no content file yet"));
}

// Each row of a scene table is proved against its scene: the controller it names is in the
// scene, what it drops is somewhere in the build, and its targets are rows.
TEST(ContentCheck, ProvesEverySceneTableRowAgainstItsScene) {
  tc::scriptRegistry().add<TestNeedy>("TestNeedy");
  using tc::Back;
  using tc::Leave;
  using tc::Route;
  const tc::SceneRow rows[] = {
      {.name = "MainMenu", .controller = "TestNeedy", .route = Route::Menu, .drops = "plate"},
      {.name = "Loading",
       .controller = "TestNeedy",
       .back = Back::Previous,
       .drops = "nowhere",
       .leave = Leave::Router,
       .to = "Nowhere"},
      {.name = "Unwritten", .controller = "NoSuchClass"},
      {.name = "Shelf", .controller = "TestNeedy", .back = Back::ToScene, .backTo = "Gone"},
      {.name = "Stray",
       .controller = "TestNeedy",
       .drops = "ghost",
       .leave = Leave::Index,
       .toIndex = 9},
  };
  auto r = tc::checkContent(std::string(TC_TEST_FIXTURES) + "/check",
                            {"MainMenu", "Loading", "Unwritten", "Shelf", "Stray"}, rows);
  EXPECT_TRUE(has(r.errors, "row \"Loading\": the scene has no TestNeedy script"));
  EXPECT_FALSE(has(r.errors, "row \"MainMenu\""));
  EXPECT_TRUE(has(r.errors, "row \"Loading\": drops \"nowhere\", which no scene of the build has"));
  EXPECT_TRUE(has(r.errors, "row \"Loading\": hands over through the router to \"Nowhere\""));
  EXPECT_TRUE(has(r.errors, "row \"Unwritten\": no script class NoSuchClass"));
  EXPECT_TRUE(has(r.errors, "row \"Shelf\": the back key leads to \"Gone\", no scene"));
  EXPECT_TRUE(has(r.errors, "row \"Stray\": hands over to build index 9, past the table"));
}

// A sprite whose gradient would draw flat is named with its file and gradient; it still
// loads, and a shaded one passes.
TEST(ContentCheck, ReportsAGradientTheRasteriserWouldDrawFlat) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(testing::TempDir()) / "tinychef_flat_gradient";
  fs::remove_all(root);
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "sprites" / "pizza");
  const std::string before = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)";
  const std::string after = R"x(<rect width="20" height="20" fill="url(#st)"/></svg>)x";
  std::ofstream(root / "sprites" / "pizza" / "flat.svg")
      << before << R"(<linearGradient id="st" x1="0" y1="0" x2="1" y2="0"/>)" << after;
  std::ofstream(root / "sprites" / "pizza" / "shaded.svg")
      << before << R"(<linearGradient id="st" x1="0%" y1="0%" x2="100%" y2="0%"/>)" << after;
  const auto r = tc::checkContent(root.string(), {});
  ASSERT_EQ(r.errors.size(), 1u) << r.errors.front();
  EXPECT_TRUE(has(r.errors, "pizza/flat.svg: gradient \"st\": x2=\"1\""));
  fs::remove_all(root);
}

// The shipped table holds together and matches the shipped scenes.
TEST(ContentCheck, TheGameSceneTableHoldsTogether) {
  EXPECT_TRUE(tc::sceneTableProblems(tc::sceneTable()).empty());
  ASSERT_EQ(tc::sceneRow("Baking_piza") - tc::sceneTable().data(), 11) << "index 11 hands over";
  EXPECT_EQ(tc::controllerRow("SceneTwo")->name, "Selection");
  EXPECT_EQ(tc::controllerRow("LastScene")->back, tc::Back::Previous);
}

// The shipped content with one object of one scene renamed: everything but the scenes is
// linked, the scenes are copied.
std::string contentWithout(const std::string& scene, const std::string& object) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(testing::TempDir()) / ("tinychef_without_" + object);
  fs::remove_all(root);
  fs::create_directories(root / "scenes");
  for (const auto& e : fs::directory_iterator(TC_CONTENT)) {
    if (e.path().filename() != "scenes")
      fs::create_directory_symlink(e.path(), root / e.path().filename());
  }
  for (const auto& e : fs::directory_iterator(fs::path(TC_CONTENT) / "scenes")) {
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    if (e.path().stem() == scene) {
      const std::string from = "\"name\": \"" + object + "\"";
      const size_t at = json.find(from);
      EXPECT_NE(at, std::string::npos) << object;
      if (at != std::string::npos) json.replace(at, from.size(), "\"name\": \"renamed\"");
    }
    std::ofstream(root / "scenes" / e.path().filename()) << json;
  }
  return root.string();
}

// What the checker proves of the game's own scripts comes from their declarations: take an
// object one of them finds out of a shipped scene and the check names the script and the
// object, for a controller, a frame script and a shared drag script's step.
TEST(ContentCheck, TheShippedScriptsDeclarationsAreProvedAgainstTheShippedScenes) {
  tc::registerGameScripts();
  const auto shipped = tc::checkContent(TC_CONTENT, tc::sceneBuildOrder(), tc::sceneTable());
  EXPECT_TRUE(shipped.errors.empty()) << shipped.errors.front();
  struct Case {
    const char* scene;
    const char* object;
    const char* error;
  };
  const Case cases[] = {
      {"Cuttin_Scene4", "cutting_bread",
       "scene \"Cuttin_Scene4\": script Cuttin_Scene4 on \"controller\" finds object "
       "\"cutting_bread\", which the scene does not have"},
      {"MainMenu", "parents_click",
       "script ParentsCorner on \"parents_corner\" finds object \"parents_click\""},
      {"Decoration_Scene5", "sauce-layer",
       "script HotDog_Drage finds object \"sauce-layer\" in some scenes, which no scene that "
       "carries it has"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    const auto r = tc::checkContent(contentWithout(c.scene, c.object), tc::sceneBuildOrder(),
                                    tc::sceneTable());
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_TRUE(has(r.errors, c.error)) << r.errors[0];
  }
}

// A folder that is not content (missing, a plain file, an empty folder) is an error, not a
// clean bill.
TEST(ContentCheck, AFolderThatIsNotContentFails) {
  for (const std::string& root : {std::string("/nonexistent/tinychef"),
                                  std::string(TC_TEST_FIXTURES) + "/check/scenes/MainMenu.json",
                                  std::string(TC_TEST_FIXTURES) + "/check/scenes"}) {
    SCOPED_TRACE(root);
    auto r = tc::checkContent(root, {"MainMenu"});
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_TRUE(has(r.errors, "is not a content folder")) << r.errors[0];
  }
}

}  // namespace
