// The idle hint's share of a frame: a cooking scene with its list of candidates, run headless
// for a simulated minute with no touch, against the same scene with the list emptied.
#include <benchmark/benchmark.h>

#include "bench_scene.h"
#include "frame/scene_table.h"
#include "game/register_scripts.h"
#include "platform/core/engine.h"
#include "platform/core/headless_audio.h"

namespace {

void idleMinute(benchmark::State& state, bool withList) {
  tc::registerGameScripts();
  const std::string content = tc::bench::gameContent();
  tc::HeadlessAudio audio = tc::HeadlessAudio::fromFile(content + "/sounds/sounds.json");
  tc::EngineConfig c;
  c.contentRoot = content;
  c.buildOrder = tc::sceneBuildOrder();
  c.services.audio = &audio;
  c.echoLog = false;
  tc::Engine engine(std::move(c));
  if (!engine.loadNow("Mixiing_Scene1")) return state.SkipWithError("the scene did not load");
  if (!withList) engine.scene()->nudge.next.clear();
  for (auto _ : state) {
    for (int i = 0; i < 3600; ++i) engine.step();
  }
  state.counters["candidates"] = static_cast<double>(engine.scene()->nudge.next.size());
  state.counters["objects"] = static_cast<double>(engine.scene()->objects.size());
}

void BM_IdleMinuteMixingWithNudge(benchmark::State& state) {
  idleMinute(state, true);
}
BENCHMARK(BM_IdleMinuteMixingWithNudge)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdleMinuteMixingWithoutNudge(benchmark::State& state) {
  idleMinute(state, false);
}
BENCHMARK(BM_IdleMinuteMixingWithoutNudge)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
