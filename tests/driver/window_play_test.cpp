// The same script in a window (SDL's offscreen video driver: no display needed) and
// headless: the same verdict, and screenshots read from the window. SDL's software renderer:
// a GL driver's code generator can deadlock under the address sanitizer's unwinder.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

int runBinary(const std::string& args, bool headless) {
  // Under the sanitizers the window's run checks no leaks: the video driver SDL opens and
  // closes again leaves allocations behind with no module left to name or suppress.
  const std::string env =
      headless ? ""
               : "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "
                 "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" ";
  const std::string cmd = env + "\"" + TC_BINARY + "\" " + (headless ? "--headless " : "") + args +
                          " --content \"" + TC_TEST_FIXTURES + "/driver\" >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A screenshot's three commonest colours, commonest first (none if it cannot be read). The
// window is smaller than the headless screen and scales the same flat art: its commonest
// colours are the same.
std::vector<std::uint32_t> commonestColours(const fs::path& png) {
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  SDL_Surface* rgb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
  SDL_FreeSurface(loaded);
  if (!rgb) return {};
  std::map<std::uint32_t, int> counts;
  for (int y = 0; y < rgb->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
    for (int x = 0; x < rgb->w; ++x)
      ++counts[row[3 * x] << 16 | row[3 * x + 1] << 8 | row[3 * x + 2]];
  }
  SDL_FreeSurface(rgb);
  std::vector<std::pair<int, std::uint32_t>> byCount;
  for (const auto& [colour, n] : counts) byCount.emplace_back(-n, colour);
  std::sort(byCount.begin(), byCount.end());
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < std::min<std::size_t>(3, byCount.size()); ++i)
    out.push_back(byCount[i].second);
  return out;
}

TEST(WindowPlay, EndsAsTheHeadlessRunDoesAndTakesItsScreenshotsFromTheWindow) {
  // Several checkouts may run their suites at once.
  const fs::path dir = fs::temp_directory_path() / ("tc_window_play_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path shot = dir / "shot.png";
  const struct {
    const char* name;
    std::string script;
    int rc;
  } cases[] = {
      {"passes",
       "start MainMenu\ntap btn\nexpect log \"tapped\"\nscreenshot " + shot.string() + "\n", 0},
      {"fails", "start MainMenu\nwait 0.2\nexpect scene Selection\n", 1},
      // Written beside the play, a screenshot that cannot be written still fails the run.
      {"unwritable", "start MainMenu\nscreenshot " + (dir / "no" / "such.png").string() + "\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path play = dir / (std::string(c.name) + ".play");
    std::ofstream(play) << c.script;
    EXPECT_EQ(runBinary("--play \"" + play.string() + "\"", true), c.rc);
    const std::vector<std::uint32_t> headless = commonestColours(shot);
    fs::remove(shot);
    EXPECT_EQ(runBinary("--play \"" + play.string() + "\"", false), c.rc);
    if (c.rc == 0) {
      ASSERT_TRUE(fs::is_regular_file(shot)) << "the window's screenshot";
      ASSERT_EQ(headless.size(), 3u);
      EXPECT_EQ(commonestColours(shot), headless) << "the window's screenshot reads back as shown";
    }
  }
  fs::remove_all(dir);
}

}  // namespace
