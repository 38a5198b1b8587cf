// Engine costs: tweens, one frame of a busy scene (update and software drawing at
// 1920x1080), loading a scene and rasterising its sprites, and headless speed.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_scene.h"
#include "frame/scene_table.h"
#include "game/register_scripts.h"
#include "platform/core/engine.h"
#include "platform/core/headless_audio.h"
#include "platform/sdl/screenshot.h"

namespace {

using tc::bench::benchContent;

// Times one update of 10000 running tweens. Each tween keeps a raw pointer into objects, so the
// vector is sized up front and must not grow afterwards.
void BM_Tweens10000(benchmark::State& state) {
  constexpr int kCount = 10000;
  std::vector<tc::GameObject> objects(kCount);
  tc::TweenSystem tweens;
  const tc::TweenProp props[] = {tc::TweenProp::Pos, tc::TweenProp::LocalX, tc::TweenProp::Rot,
                                 tc::TweenProp::Scale};
  for (int i = 0; i < kCount; ++i) {
    auto t = std::make_unique<tc::Tween>();
    t->target = &objects[static_cast<size_t>(i)];
    // The four properties take turns, which gives 2500 tweens of each kind.
    t->prop = props[i % 4];
    t->to = {3, 2, 45};
    // Seven lengths from 1.0 to 1.6 s, so the tweens don't all turn round on the same frame; i = 8
    // gives 8 % 7 = 1 and 1.1 s.
    t->duration = 1.0f + static_cast<float>(i % 7) * 0.1f;
    // Endless loops keep the load constant: no tween finishes while the clock runs, however many
    // iterations the library picks.
    t->opts.loops = -1;
    t->opts.yoyo = true;
    tweens.add(std::move(t));
  }
  tweens.update(static_cast<float>(tc::kStep));  // all started
  for (auto _ : state) tweens.update(static_cast<float>(tc::kStep));
  state.counters["tweens"] = static_cast<double>(tweens.size());
}
BENCHMARK(BM_Tweens10000)->Unit(benchmark::kMicrosecond);

// The loaded bench scene shared by the benchmarks below. The engine holds a pointer to audio, so
// audio is declared first: members are destroyed in reverse order and the engine goes before it.
struct Busy {
  tc::HeadlessAudio audio{tc::HeadlessAudio::fromFile(benchContent() + "/sounds/sounds.json")};
  std::unique_ptr<tc::Engine> engine;
  Busy() {
    tc::EngineConfig c;
    c.contentRoot = benchContent();
    c.buildOrder = {"bench300"};
    c.services.audio = &audio;
    c.echoLog = false;
    engine = std::make_unique<tc::Engine>(std::move(c));
    if (engine->loadNow("bench300")) {
      // At 60 steps a second this is two simulated seconds, spent before any timing starts.
      for (int i = 0; i < 120; ++i) engine->step();  // effects up to their steady state
    }
  }
  // A failed load leaves no scene behind, so callers must check this before they step, draw or
  // describe.
  [[nodiscard]] bool ok() const { return engine->scene() != nullptr; }
};

// Reads through the scene pointer, so call it only after ok() has returned true.
void describe(benchmark::State& state, const Busy& b) {
  state.counters["objects"] = static_cast<double>(b.engine->scene()->objects.size());
  state.counters["tweens"] = static_cast<double>(b.engine->tweens().size());
}

void BM_Frame300Update(benchmark::State& state) {
  Busy b;
  if (!b.ok()) return state.SkipWithError("the bench scene did not load");
  for (auto _ : state) b.engine->step();
  describe(state, b);
}
BENCHMARK(BM_Frame300Update)->Unit(benchmark::kMicrosecond);

// The sprite renderer on SDL's software renderer, timed on the wall clock.
void BM_Frame300Draw(benchmark::State& state) {
  Busy b;
  if (!b.ok()) return state.SkipWithError("the bench scene did not load");
  tc::OffscreenRenderer r(benchContent(), 1920, 1080);
  if (!r.ok()) return state.SkipWithError(r.error().c_str());
  // Fills the picture cache outside the timing, so the loop measures drawing and not rasterising.
  r.render(b.engine->drawList(), nullptr);
  // The engine is not stepped, so the same moment is drawn each time, but building the draw list
  // is part of the measured cost.
  for (auto _ : state) r.render(b.engine->drawList(), nullptr);
  state.counters["items"] = static_cast<double>(b.engine->drawList().items.size());
}
BENCHMARK(BM_Frame300Draw)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole frame: one step and its picture, as the window does it.
void BM_Frame300(benchmark::State& state) {
  Busy b;
  if (!b.ok()) return state.SkipWithError("the bench scene did not load");
  tc::OffscreenRenderer r(benchContent(), 1920, 1080);
  if (!r.ok()) return state.SkipWithError(r.error().c_str());
  r.render(b.engine->drawList(), nullptr);
  for (auto _ : state) {
    b.engine->step();
    r.render(b.engine->drawList(), nullptr);
  }
  describe(state, b);
}
BENCHMARK(BM_Frame300)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first load happens in Busy, untimed; each iteration then loads the scene again over the one
// already there.
void BM_SceneLoad300(benchmark::State& state) {
  Busy b;
  if (!b.ok()) return state.SkipWithError("the bench scene did not load");
  for (auto _ : state) b.engine->loadNow("bench300");
}
BENCHMARK(BM_SceneLoad300)->Unit(benchmark::kMillisecond);

// Every picture the scene shows, rasterised from its SVG, then drawn from the cache.
void BM_SceneSpritesCold(benchmark::State& state) {
  Busy b;
  if (!b.ok()) return state.SkipWithError("the bench scene did not load");
  tc::OffscreenRenderer r(benchContent(), 1920, 1080);
  if (!r.ok()) return state.SkipWithError(r.error().c_str());
  // Taken once before the loop, so the cost of building the list stays out of the result.
  const tc::DrawList list = b.engine->drawList();
  for (auto _ : state) {
    // Clearing inside the loop makes every iteration rasterise again; without it only the first
    // one would be cold.
    r.clearCache();
    r.render(list, nullptr);
  }
}
BENCHMARK(BM_SceneSpritesCold)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same list as the cold run but with the cache kept, so the gap between the two results is
// roughly the cost of rasterising.
void BM_SceneSpritesCached(benchmark::State& state) {
  Busy b;
  if (!b.ok()) return state.SkipWithError("the bench scene did not load");
  tc::OffscreenRenderer r(benchContent(), 1920, 1080);
  if (!r.ok()) return state.SkipWithError(r.error().c_str());
  const tc::DrawList list = b.engine->drawList();
  r.render(list, nullptr);
  for (auto _ : state) r.render(list, nullptr);
}
BENCHMARK(BM_SceneSpritesCached)->Unit(benchmark::kMillisecond)->UseRealTime();

// A headless minute of the busy scene; "x_realtime" is simulated seconds per second.
void BM_HeadlessMinuteBusy(benchmark::State& state) {
  Busy b;
  if (!b.ok()) return state.SkipWithError("the bench scene did not load");
  for (auto _ : state) {
    for (int i = 0; i < 3600; ++i) b.engine->step();
  }
  // The library multiplies 60 by the iterations and divides by the elapsed time: 10 iterations in
  // 2 s give 60 * 10 / 2 = 300 times real time.
  state.counters["x_realtime"] =
      benchmark::Counter(60, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HeadlessMinuteBusy)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's own main menu with its scripts, run headless for a simulated minute.
void BM_HeadlessMinuteMainMenu(benchmark::State& state) {
  // The scripts must be registered before the menu loads, since this scene runs them; the
  // synthetic bench scene names none.
  tc::registerGameScripts();
  const std::string content = tc::bench::gameContent();
  // Declared before the engine, which keeps a pointer to it, so that it is destroyed after the
  // engine.
  tc::HeadlessAudio audio = tc::HeadlessAudio::fromFile(content + "/sounds/sounds.json");
  tc::EngineConfig c;
  c.contentRoot = content;
  c.buildOrder = tc::sceneBuildOrder();
  c.services.audio = &audio;
  c.echoLog = false;
  tc::Engine engine(std::move(c));
  if (!engine.loadNow("MainMenu")) return state.SkipWithError("MainMenu did not load");
  for (auto _ : state) {
    for (int i = 0; i < 3600; ++i) engine.step();
  }
  state.counters["objects"] = static_cast<double>(engine.scene()->objects.size());
  state.counters["x_realtime"] =
      benchmark::Counter(60, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HeadlessMinuteMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
