#include "game/content_check.h"

#include <gtest/gtest.h>

#include "platform/core/script.h"

namespace {

class TestNeedy : public tc::Script {};

bool has(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

TEST(ContentCheck, ReportsEveryMissingNameWithItsScene) {
  tc::scriptRegistry().add<TestNeedy>("TestNeedy").needs({"here", "ghost", "plate"}).groups({"7"});
  auto r = tc::checkContent(std::string(TC_TEST_FIXTURES) + "/check",
                            {"MainMenu", "Selection", "Loading", "Unwritten"});
  // A found name that no object has, a group no animation has.
  EXPECT_TRUE(
      has(r.errors, "scene \"MainMenu\": script TestNeedy on \"ctl\" finds object \"ghost\""));
  EXPECT_TRUE(has(r.errors, "plays animation group \"7\""));
  // "here" is in the scene; "plate" survives from another scene.
  EXPECT_FALSE(has(r.errors, "\"here\""));
  EXPECT_FALSE(has(r.errors, "\"plate\""));
  // A broken scene names its file, object and field.
  EXPECT_TRUE(has(r.errors, "Selection.json"));
  EXPECT_TRUE(has(r.errors, "\"oops\""));
  EXPECT_TRUE(has(r.errors, "sprit"));
  EXPECT_EQ(r.errors.size(), 3u);
  EXPECT_TRUE(has(r.notes, "scene \"Unwritten\" (build index 3) has no content file yet"));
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
