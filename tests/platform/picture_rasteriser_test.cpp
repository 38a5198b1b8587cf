#include "platform/sdl/picture_rasteriser.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tc {
namespace {

namespace fs = std::filesystem;

constexpr int kBucket = 1080;  // scale 1: a 100 x 100 drawing is 40,000 bytes of pixels

bool settles(const PictureRasteriser& r, const std::string& image) {
  for (int i = 0; i < 2000 && r.pending(image, kBucket); ++i) SDL_Delay(1);
  return !r.pending(image, kBucket);
}

TEST(PictureRasteriser, WorkersWaitWhileFinishedPicturesHoldTheBudgetButAWaitedOneGoes) {
  const fs::path root = fs::temp_directory_path() / "tc_rasteriser_budget";
  fs::remove_all(root);
  fs::create_directories(root / "sprites");
  for (int i = 0; i < 6; ++i) {
    std::ofstream(root / "sprites" / ("p" + std::to_string(i) + ".svg"))
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
        << R"(<rect width="100" height="100" fill="#f80"/></svg>)";
  }
  {
    PictureRasteriser r(root.string(), 1);
    r.limitHeld(100'000);  // reached by the third picture
    for (int i = 0; i < 6; ++i) r.request("p" + std::to_string(i), kBucket);
    ASSERT_TRUE(settles(r, "p2"));
    SDL_Delay(100);
    EXPECT_TRUE(r.pending("p3", kBucket)) << "the fourth waits for the first three to go";
    EXPECT_EQ(r.heldBytes(), 120'000u);

    r.waitFor("p5", kBucket);  // what a frame needs now goes ahead, budget or not
    EXPECT_FALSE(r.pending("p5", kBucket));
    EXPECT_TRUE(r.pending("p3", kBucket));

    std::vector<PictureRasteriser::Done> done = r.takeDone();
    EXPECT_EQ(done.size(), 4u);
    EXPECT_EQ(r.heldBytes(), 160'000u) << "taken is not yet let go of";
    done.clear();  // let go of: the other two go on
    EXPECT_TRUE(settles(r, "p3"));
    EXPECT_TRUE(settles(r, "p4"));
    EXPECT_EQ(r.heldBytes(), 80'000u);
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace tc
