// Fuzzes the playtest parser and driver: any bytes as a script, run against the driver's
// small fixture content. A failing script is fine; a crash or a hang is not.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "game/playtest.h"
#include "game/register_scripts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (tc::registerGameScripts(), true);
  (void)registered;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words;
  std::string error;
  std::istringstream lines(text);
  for (std::string l; std::getline(lines, l);) (void)tc::splitPlaytestLine(l, words, error);
  tc::PlaytestOptions o;
  o.contentRoot = TINYCHEF_FUZZ_DRIVER_CONTENT;
  std::ostringstream out;
  (void)tc::runPlaytest(text, "fuzz.play", o, out);
  return 0;
}
