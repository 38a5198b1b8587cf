/*
 * Checks how the content folder is found at start-up. One function turns an environment value, the
 * program's folder and the source tree into an ordered list of places; a second walks that list
 * and returns the first place that is a folder with scenes/ in it, or an empty string. An empty
 * input adds no candidate.
 */
#include "platform/sdl/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tc {
namespace {

namespace fs = std::filesystem;

TEST(Paths, CandidatesInOrder) {
  const auto all = contentRootCandidates("/env/content", "/opt/tc/bin/", "/src/content");
  const std::vector<std::string> want{
      "/env/content",           "/opt/tc/bin/content",
      "/opt/tc/bin/../content", "/opt/tc/bin/../share/tinychef/content",
      "/src/content",
  };
  EXPECT_EQ(all, want);
  EXPECT_EQ(contentRootCandidates("", "", "/src/content"),
            std::vector<std::string>{"/src/content"});
}

TEST(Paths, FirstFolderWithScenesWins) {
  const fs::path tmp = fs::temp_directory_path() / "tc_paths_test";
  fs::remove_all(tmp);
  fs::create_directories(tmp / "bin");
  fs::create_directories(tmp / "empty");               // no scenes/
  fs::create_directories(tmp / "content" / "scenes");  // found through bin/..
  fs::create_directories(tmp / "src" / "scenes");
  std::ofstream(tmp / "bin" / "content") << "a file, not a folder";

  // The walk passes tmp/empty (no scenes/) and tmp/bin/content (a plain file), then stops at
  // tmp/bin/../content. tmp/src would do as well, but it stands later in the list and must lose.
  const auto candidates = contentRootCandidates((tmp / "empty").string(), (tmp / "bin").string(),
                                                (tmp / "src").string());
  EXPECT_EQ(firstContentRoot(candidates), (tmp / "content").string()) << "normalised, .. resolved";
  EXPECT_EQ(firstContentRoot({(tmp / "empty").string(), (tmp / "src").string()}),
            (tmp / "src").string());
  EXPECT_EQ(firstContentRoot({(tmp / "empty").string(), (tmp / "nowhere").string()}), "");
  fs::remove_all(tmp);
}

}  // namespace
}  // namespace tc
