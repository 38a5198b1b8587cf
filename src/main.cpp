// Tiny Chef: opens the game window, or runs headless for playtests and content checks.
#include <SDL.h>

#include <cstring>
#include <filesystem>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "frame/scene_table.h"
#include "game/content_check.h"
#include "game/picture_plan.h"
#include "game/playtest.h"
#include "game/register_scripts.h"
#include "platform/core/engine.h"
#include "platform/core/frame_trace.h"
#include "platform/core/preferences_file.h"
#include "platform/sdl/links_sdl.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/paths.h"
#include "platform/sdl/picture_rasteriser.h"
#include "platform/sdl/playtest_window.h"
#include "platform/sdl/raster_store.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sprite_renderer.h"
#include "platform/sdl/window_app.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web_page.h"
#include "platform/sdl/web_preferences.h"
#endif

namespace {

struct Args {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool check = false;
  bool fullScreen = false;
  std::string play;
  std::string scene = "MainMenu";
  std::string dataDir;
  std::string content;
};

constexpr const char* kUsage =
    "usage: tinychef [--scene NAME] [--fullscreen] [--data-dir DIR] [--content DIR]\n"
    "       tinychef [--headless] --play FILE [--data-dir DIR] [--content DIR] [--fullscreen]\n"
    "       tinychef --check [--content DIR]\n"
    "       tinychef --help | --version\n";

void usage() {
  std::cerr << kUsage;
}

void help() {
  std::cout
      << "Tiny Chef " TINYCHEF_VERSION
         ": a touch-first cooking game for children of about two to six.\n\n"
      << kUsage
      << "\n"
         "  --scene NAME       open the window at one scene (content work)\n"
         "  --fullscreen       open full screen (F11 switches in the game)\n"
         "  --data-dir DIR     keep the preferences in DIR instead of the user's data folder\n"
         "  --content DIR      read the game's content from DIR\n"
         "  --play FILE        run a playtest script in the window, in real time; exits\n"
         "                     non-zero naming the first failed line\n"
         "  --headless         with --play: no window, simulated time (tests)\n"
         "  --check            load every scene and report anything its scripts miss\n"
         "  --help             this text\n"
         "  --version          the version\n"
         "\n"
         "In the game: mouse or touch; Escape or Backspace is the back key. The grey\n"
         "button at the top right of the main menu is the parents' corner (music, sound\n"
         "effects, advertising), behind the grown-up check: hold a target while a second\n"
         "finger (Shift on a desktop) is down, for two seconds.\n"
         "The content folder can also be given in TINYCHEF_CONTENT.\n";
}

bool parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    std::string s = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    if (s == "--help" || s == "-h") {
      a.help = true;
    } else if (s == "--version") {
      a.version = true;
    } else if (s == "--headless") {
      a.headless = true;
    } else if (s == "--check") {
      a.check = true;
    } else if (s == "--fullscreen") {
      a.fullScreen = true;
    } else if (s == "--play") {
      if (!value(a.play)) return false;
    } else if (s == "--scene") {
      if (!value(a.scene)) return false;
    } else if (s == "--data-dir") {
      if (!value(a.dataDir)) return false;
    } else if (s == "--content") {
      if (!value(a.content)) return false;
    } else {
      std::cerr << "tinychef: unknown argument " << s << "\n";
      return false;
    }
  }
  return true;
}

int check(const std::string& root) {
  tc::ContentReport r = tc::checkContent(root, tc::sceneBuildOrder(), tc::sceneTable());
  for (const auto& n : r.notes) std::cout << "note: " << n << "\n";
  for (const auto& e : r.errors) std::cout << "error: " << e << "\n";
  std::cout << (r.errors.empty() ? "content is complete" : "content has errors") << " ("
            << r.errors.size() << " errors, " << r.notes.size() << " notes)\n";
  return r.errors.empty() ? 0 : 1;
}

// One offscreen renderer for each size in the run keeps its picture cache between shots.
class Offscreen {
 public:
  explicit Offscreen(std::string root) : root_(std::move(root)) {}
  tc::OffscreenRenderer& at(int w, int h) {
    auto& r = renderers_[{w, h}];
    if (!r) r = std::make_unique<tc::OffscreenRenderer>(root_, w, h);
    return *r;
  }
  bool screenshot(const tc::DrawList& list, const std::string& png, int w, int h,
                  std::string* err) {
    tc::OffscreenRenderer& renderer = at(w, h);
    if (!renderer.ok()) {
      if (err) *err = renderer.error();
      return false;
    }
    return renderer.savePng(list, png, err);
  }
  std::optional<float> light(const tc::DrawList& list, float x, float y) {
    return at(1920, 1080).light(list, x, y);
  }

 private:
  std::string root_;
  std::map<std::pair<int, int>, std::unique_ptr<tc::OffscreenRenderer>> renderers_;
};

int play(const Args& a, const std::string& root) {
  Offscreen offscreen(root);
  tc::PlaytestOptions o;
  o.contentRoot = root;
  o.dataDir = a.dataDir;
  o.screenshot = [&offscreen](const tc::DrawList& list, const std::string& png, int w, int h,
                              std::string* err) {
    return offscreen.screenshot(list, png, w, h, err);
  };
  o.light = [&offscreen](const tc::DrawList& list, float x, float y) {
    return offscreen.light(list, x, y);
  };
  return tc::runPlaytestFile(a.play, o, std::cout);
}

// The mask variants (tc::maskBit) a picture is drawn with, from how the scenes use it.
unsigned maskVariants(const tc::PicturePlan* plan, const std::string& image) {
  const unsigned use = plan ? plan->maskUse(image) : 0u;
  unsigned bits = 0;
  if ((use & tc::ScenePictures::kErase) != 0) bits |= tc::maskBit(tc::MaskVariant::White);
  if ((use & tc::ScenePictures::kEdge) != 0) bits |= tc::maskBit(tc::MaskVariant::Premultiplied);
  return bits;
}

// The same script played in a window in real time. Screenshots are read from the window;
// what `expect hole` looks at is drawn offscreen as in the headless run, so both agree.
int playInWindow(const Args& a, const std::string& root) {
  tc::PlaytestWindow window(root, a.fullScreen);
  if (!window.ok()) {
    std::cerr << "tinychef: " << window.error() << "\n";
    return 1;
  }
  tc::MixerAudio speakers(root);
  Offscreen offscreen(root);
  tc::PlaytestOptions o;
  o.contentRoot = root;
  o.dataDir = a.dataDir;
  o.speakers = &speakers;
  o.screenshot = [&window](const tc::DrawList& list, const std::string& png, int, int,
                           std::string* err) { return window.screenshot(list, png, err); };
  o.light = [&offscreen](const tc::DrawList& list, float x, float y) {
    return offscreen.light(list, x, y);
  };
  // Each `start` makes a fresh engine; the plan reads the content the run plays.
  tc::ContentLibrary content(root);
  tc::PicturePlan plan(content);
  o.frame = [&](const tc::Engine& engine, float x, float y, bool held) {
    std::optional<tc::TraceSpan> span(std::in_place, "hold");
    const tc::DrawList list = engine.drawList();
    std::vector<std::string> hold = plan.toHold(engine, list);
    span.reset();
    return window.show(list, hold, x, y, held);
  };
  o.picturesReady = [&](const std::string& scene) { return window.ready(plan.atStart(scene)); };
  window.setMaskUse([&](const std::string& image) { return maskVariants(&plan, image); });
  const int result = tc::runPlaytestFile(a.play, o, std::cout);
  std::string err;
  if (!window.finishWrites(&err)) {
    std::cerr << "tinychef: screenshot: " << err << "\n";
    return result != 0 ? result : 1;
  }
  return result;
}

tc::EngineConfig windowConfig(const std::string& root, const tc::Services& services) {
  tc::EngineConfig c;
  c.contentRoot = root;
  c.buildOrder = tc::sceneBuildOrder();
  c.services = services;
  c.adsOff = TINYCHEF_ADS_OFF != 0;
  c.adPolicy = tc::AdPolicy::fromBuild();
  c.parentalGate = TINYCHEF_PARENTAL_GATE != 0;
  return c;
}

void logWarning(const std::string& w) {
  SDL_Log("%s", w.c_str());
}

#ifdef __EMSCRIPTEN__
// In a browser the page's frames keep calling into the game after this returns, so what
// the game uses lives on the heap for good. Preferences live in the page's IndexedDB.
int window(const Args& a, const std::string& root) {
  // Pictures are prepared as on the desktop, on the one thread a few a frame: a scene
  // change waits for them, the current scene still drawn.
  struct Game {
    explicit Game(const std::string& root)
        : prefs(logWarning),
          audio(root),
          rasteriser(root, 0),
          engine(config(root)),
          plan(engine.content()) {}
    tc::EngineConfig config(const std::string& root) {
      tc::EngineConfig c = windowConfig(root, {&audio, &links, &prefs, &control});
      c.picturesReady = [this](const std::string& scene) {
        return !sprites || sprites->ready(plan.atStart(scene));
      };
      return c;
    }
    tc::web::SyncedPreferences prefs;
    tc::MixerAudio audio;
    tc::SdlLinkOpener links;
    tc::SdlWindowControl control;
    tc::PictureRasteriser rasteriser;
    tc::Engine engine;
    tc::PicturePlan plan;
    tc::SpriteRenderer* sprites = nullptr;
  };
  auto& g = *new Game(root);
  if (!g.engine.loadNow(a.scene)) {
    std::cerr << "tinychef: scene \"" << a.scene << "\" could not be opened\n";
    return 1;
  }
  tc::web::attachEngine(g.engine);
  tc::WindowOptions w;
  w.contentRoot = root;
  w.control = &g.control;
  w.rasteriser = &g.rasteriser;
  w.pictures = [&g](const tc::DrawList& shown) { return g.plan.toHold(g.engine, shown); };
  w.spritesReady = [&g](tc::SpriteRenderer* s) {
    g.sprites = s;
    if (s) s->setMaskUse([&g](const std::string& image) { return maskVariants(&g.plan, image); });
  };
  return tc::runWindow(g.engine, w);
}
#else
int window(const Args& a, const std::string& root) {
  std::string dataDir = a.dataDir.empty() ? tc::defaultDataDir() : a.dataDir;
  tc::PreferencesFile prefs(dataDir, logWarning);
  // SDL's audio starts here; the device opens with the engine, on its thread.
  tc::MixerAudio audio(root, {}, {}, tc::MixerAudio::Opening::Later);
  tc::SdlLinkOpener links;
  tc::SdlWindowControl control;
  // The first frame's pictures as the last run rasterised them, beside the preferences;
  // made before the workers that use it, so that it outlives them.
  const tc::RasterStore store(dataDir.empty() ? std::filesystem::path()
                                              : std::filesystem::path(dataDir) / "pictures");
  // Pictures are prepared on workers; a scene change waits for them, the current
  // scene still drawn, instead of stalling the frame that loads it.
  tc::PictureRasteriser rasteriser(root);
  rasteriser.keepIn(&store);
  std::unique_ptr<tc::PicturePlan> plan;
  tc::SpriteRenderer* sprites = nullptr;
  std::optional<tc::Engine> engine;
  // Opening the sound device, reading the content and opening the first scene happen
  // while video starts.
  auto makeEngine = [&]() -> tc::EngineIO* {
    std::optional<tc::TraceSpan> span(std::in_place, "audio-open");
    audio.open();
    span.emplace("engine-make");
    tc::EngineConfig c = windowConfig(root, {&audio, &links, &prefs, &control});
    c.picturesReady = [&](const std::string& scene) {
      return !sprites || !plan || sprites->ready(plan->atStart(scene));
    };
    engine.emplace(std::move(c));
    plan = std::make_unique<tc::PicturePlan>(engine->content());
    span.reset();
    if (!engine->loadNow(a.scene)) {
      std::cerr << "tinychef: scene \"" << a.scene << "\" could not be opened\n";
      return nullptr;
    }
    return &*engine;
  };
  tc::WindowOptions w;
  w.contentRoot = root;
  w.fullScreen = a.fullScreen;
  w.control = &control;
  w.prefs = &prefs;
  w.rasteriser = &rasteriser;
  w.pictures = [&](const tc::DrawList& shown) { return plan->toHold(*engine, shown); };
  w.spritesReady = [&](tc::SpriteRenderer* s) {
    sprites = s;
    if (s) s->setMaskUse([&](const std::string& image) { return maskVariants(plan.get(), image); });
  };
  return tc::runWindow(makeEngine, w);
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures are megabytes each and come and go with the scenes: a fixed threshold keeps
  // them in their own mappings, handed back when freed, rather than in a heap that only
  // grows (glibc raises the threshold as large blocks are freed).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  Args a;
  if (!parse(argc, argv, a)) {
    usage();
    return 2;
  }
  if (a.help) {
    help();
    return 0;
  }
  if (a.version) {
    std::cout << "tinychef " TINYCHEF_VERSION "\n";
    return 0;
  }
  std::string root = a.content.empty() ? tc::findContentRoot() : a.content;
  if (root.empty()) {
    std::cerr << "tinychef: cannot find the game's content folder (set TINYCHEF_CONTENT)\n";
    return 1;
  }
  tc::registerGameScripts();
  if (a.check) return check(root);
  if (a.headless) {
    if (a.play.empty()) {
      usage();
      return 2;
    }
    return play(a, root);
  }
  if (!a.play.empty()) return playInWindow(a, root);
  return window(a, root);
}
