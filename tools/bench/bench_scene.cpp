/*
 * Makes a throwaway content folder with one generated scene of 300 objects. The first call to
 * benchContent() builds it: the game's art, sounds and effects are linked in, its SVGs are listed
 * with their sizes, and a scene laid out from that list is written as JSON. Later calls return the
 * same path, and the folder is removed when the process exits.
 */
#include "bench_scene.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/content_library.h"

namespace tc::bench {

namespace fs = std::filesystem;
using nlohmann::json;

std::string gameContent() {
  if (const char* env = std::getenv("TINYCHEF_CONTENT")) return env;
  return TC_CONTENT;
}

namespace {

struct Picture {
  std::string name;
  float width, height;  // px
};

std::vector<Picture> pictures(const std::string& root) {
  std::vector<Picture> out;
  const fs::path base = fs::path(root) / "sprites";
  for (const auto& e : fs::recursive_directory_iterator(base)) {
    if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
    auto size = svgSize(e.path().string());
    if (!size) continue;
    out.push_back({fs::relative(e.path(), base).replace_extension().generic_string(), size->first,
                   size->second});
  }
  // Directory order is not specified, so sorting keeps the generated scene the same from run to
  // run.
  std::sort(out.begin(), out.end(),
            [](const Picture& a, const Picture& b) { return a.name < b.name; });
  return out;
}

json sceneJson(const std::vector<Picture>& all) {
  std::vector<const Picture*> small;
  const Picture* background = nullptr;
  for (const auto& p : all) {
    if (p.name.rfind("fx/", 0) == 0) continue;
    if (p.width <= 320 && p.height <= 320) small.push_back(&p);
    if (p.width >= 1900 && (!background || p.name < background->name)) background = &p;
  }
  json objects = json::array();
  if (background) {
    objects.push_back({{"name", "bg"}, {"sprite", {{"image", background->name}, {"order", -10}}}});
  }
  const char* effects[] = {"steam", "sizzle", "flame"};
  // Counts objects, not items, so a background leaves room for 299 items; the small pictures
  // repeat when they run out.
  for (int i = 0; static_cast<int>(objects.size()) < 300; ++i) {
    const Picture& p = *small[static_cast<size_t>(i) % small.size()];
    json o = {{"name", "item" + std::to_string(i)},
              {"pos", {-8.0 + (i % 20) * 0.84, -4.5 + ((i / 20) % 15) * 0.64}},
              {"sprite", {{"image", p.name}, {"order", i % 10}}},
              {"collider", json::object()}};
    // Items 0, 6, 12 up to 294 get a tween, 50 in all. The kinds take turns: i = 12 gives 2, a
    // scale to 1.2.
    if (i % 6 == 0 && i / 6 < 50) {
      const char* kinds[] = {"localMoveX", "rotate", "scale"};
      json t = {{"tween", kinds[(i / 6) % 3]},
                {"duration", 1 + (i % 5) * 0.25},
                {"loops", -1},
                {"loopType", "yoyo"}};
      if ((i / 6) % 3 == 0) t["by"] = 0.5;
      if ((i / 6) % 3 == 1) t["to"] = 30;
      if ((i / 6) % 3 == 2) t["to"] = 1.2;
      o["animator"] = {{"enabled", true}, {"tweens", {t}}};
    }
    // Picks items 5, 102 and 199, one for each effect.
    if (i % 97 == 5 && i / 97 < 3)
      o["effect"] = {{"preset", effects[i / 97]}, {"playOnStart", true}};
    objects.push_back(o);
  }
  return {{"name", "bench300"}, {"objects", objects}};
}

struct TempContent {
  fs::path dir;
  std::string path;
  TempContent() {
    const std::string game = gameContent();
    dir = fs::temp_directory_path() / ("tinychef_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    // The link targets are made absolute because a relative one would be resolved from the
    // temporary folder.
    for (const char* sub : {"sprites", "sounds", "effects"})
      fs::create_directory_symlink(fs::absolute(fs::path(game) / sub), dir / sub);
    std::ofstream(dir / "scenes" / "bench300.json") << sceneJson(pictures(game)).dump(1);
    path = dir.string();
  }
  ~TempContent() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

}  // namespace

const std::string& benchContent() {
  static TempContent content;
  return content.path;
}

}  // namespace tc::bench
