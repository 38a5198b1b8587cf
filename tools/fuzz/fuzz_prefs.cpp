// Fuzzes the preferences reader: any bytes as prefs.json read as values or as defaults
// with a warning, and what is then written reads back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/preferences_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  static const fs::path dir =
      fs::temp_directory_path() / ("tinychef_fuzz_prefs_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    std::ofstream out(dir / "prefs.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto quiet = [](const std::string&) {};
  int count = 0;
  {
    tc::PreferencesFile prefs(dir, quiet);
    count = prefs.getInt("ratecount", 0);
    prefs.setInt("ratecount", static_cast<int>(static_cast<unsigned>(count) + 1u));
  }
  tc::PreferencesFile again(dir, quiet);
  if (again.getInt("ratecount", 0) != static_cast<int>(static_cast<unsigned>(count) + 1u))
    __builtin_trap();  // a write that does not read back
  return 0;
}
