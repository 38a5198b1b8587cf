// Fuzzes the particle preset reader, then plays what it accepts for a few seconds: the
// counts must stay within what a screen shows and no number may overflow.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/json_util.h"
#include "platform/core/particles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tc::ParticlePreset p;
  try {
    p = tc::parsePreset(tc::parseJson(std::string_view(reinterpret_cast<const char*>(data), size)));
  } catch (const std::exception&) {
    return 0;
  }
  tc::ParticleEmitter e;
  std::vector<tc::DrawItem> out;
  e.play(p);
  for (int i = 0; i < 120; ++i) {
    e.update(p, 1.0f / 60, 0, 0);
    if (i % 30 == 0) e.play(p);
  }
  e.appendDraw(p, out);
  if (e.count() > 4000) __builtin_trap();  // more than a screen could ever show
  return 0;
}
