// Fuzzes the scene loader with a few frames of play: any bytes as a scene file, loaded
// beside the real content (its sprites, sounds and effects, every game script), then
// pressed, dragged and released. A refusal is fine; a crash, a sanitizer report or a
// hang is not.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "frame/game_manager.h"
#include "frame/scene_table.h"
#include "fuzz_content.h"
#include "game/register_scripts.h"
#include "platform/core/engine.h"

namespace {

// One engine for the whole run: reading the content takes far longer than one input. Each
// input starts from an empty scene with nothing carried over.
struct Game {
  tc::fuzz::ContentCopy content{"scene"};
  tc::fuzz::QuietServices services;
  std::unique_ptr<tc::Engine> engine;
  Game() {
    tc::registerGameScripts();
    std::ofstream(content.scenes() / "Empty.json") << R"({"objects": []})";
    tc::EngineConfig c;
    c.contentRoot = content.root().string();
    c.buildOrder = tc::sceneBuildOrder();
    c.buildOrder.push_back("Fuzz");
    c.buildOrder.push_back("Empty");
    c.services = services.services();
    c.echoLog = false;
    engine = std::make_unique<tc::Engine>(std::move(c));
  }
  void reset() {
    tc::Engine& e = *engine;
    e.pointerUp(0, 0);
    e.backKey(false);
    e.secondTouch(false);
    if (tc::Scene* s = e.scene())
      for (auto& o : s->objects) o->survives = false;
    tc::Overlay& ov = e.overlay();
    if (ov.gateOpen()) ov.gateCancel();
    if (ov.interstitialOpen()) ov.closeCards();
    if (ov.rewardedOpen() || ov.questionOpen()) ov.closeRewardEarly();
    e.loadNow("Empty");
    e.step();
    tc::GameManager::reset();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Game game;
  game.reset();
  {
    std::ofstream out(game.content.scenes() / "Fuzz.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tc::Engine& engine = *game.engine;
  if (!engine.loadNow("Fuzz")) return 0;
  // A press near the middle, a drag across, a release, a back press: a few frames each.
  engine.step();
  engine.pointerDown(0.5f, -0.5f);
  engine.step();
  for (int i = 0; i < 6; ++i) {
    engine.pointerMove(0.5f - static_cast<float>(i), -0.5f + 0.3f * static_cast<float>(i));
    engine.step();
  }
  engine.pointerUp(-5, 1.3f);
  engine.step();
  engine.backKey(true);
  engine.step();
  engine.backKey(false);
  for (int i = 0; i < 20; ++i) engine.step();
  (void)engine.drawList();
  return 0;
}
