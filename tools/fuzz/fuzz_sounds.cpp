// Fuzzes the sound table (content/sounds/sounds.json) as both readers see it: the content
// library that scenes are checked against, and the headless player.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/content_library.h"
#include "platform/core/headless_audio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  static const fs::path root = [] {
    fs::path r = fs::temp_directory_path() / ("tinychef_fuzz_sounds_" + std::to_string(::getpid()));
    fs::create_directories(r / "sounds");
    return r;
  }();
  const fs::path file = root / "sounds" / "sounds.json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tc::ContentLibrary lib(root.string());
  for (const auto& [name, seconds] : lib.clips())
    if (!(seconds >= 0)) __builtin_trap();  // a length the library let through must be usable
  tc::HeadlessAudio audio = tc::HeadlessAudio::fromFile(file.string(), [](const std::string&) {});
  for (const auto& [name, seconds] : lib.clips()) {
    int h = audio.play(name, true, 1);
    audio.advance(seconds + 0.5);
    audio.stop(h);
  }
  return 0;
}
