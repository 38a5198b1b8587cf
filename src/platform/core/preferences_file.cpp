#include "platform/core/preferences_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#if __has_include(<unistd.h>)
#include <unistd.h>
#define TC_HAVE_FSYNC 1
#endif

namespace tc {

namespace fs = std::filesystem;

PreferencesFile::PreferencesFile(fs::path folder, Warn warn)
    : folder_(std::move(folder)), file_(folder_ / "prefs.json"), warn_(std::move(warn)) {
  if (!warn_) warn_ = [](const std::string& m) { std::cerr << m << '\n'; };
  load();
}

void PreferencesFile::load() {
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;  // first launch: defaults, nothing to say
  std::ifstream in;
  if (!fs::is_directory(file_, ec)) in.open(file_, std::ios::binary);
  if (!in.is_open()) {
    warn_("preferences: cannot read " + file_.string() + "; using defaults");
    return;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    warn_("preferences: " + file_.string() + " is " +
          (text.empty() ? "empty" : "not a JSON object") + "; using defaults");
    return;
  }
  std::string bad;
  for (const auto& [key, value] : doc.items()) {
    const bool fits = value.is_number_integer() &&
                      (value.is_number_unsigned()
                           ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                           : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                 value.get<std::int64_t>() <= std::numeric_limits<int>::max());
    if (fits) {
      values_[key] = static_cast<int>(value.get<std::int64_t>());
    } else {
      bad += (bad.empty() ? "\"" : ", \"") + key + "\"";
    }
  }
  if (!bad.empty()) {
    warn_("preferences: " + file_.string() + ": " + bad + " not a whole number; using the default");
  }
}

int PreferencesFile::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void PreferencesFile::setInt(const std::string& key, int value) {
  values_[key] = value;
  std::string why;
  if (!save(&why)) warn_("preferences: cannot save " + file_.string() + ": " + why);
}

bool PreferencesFile::save(std::string* why) const {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    *why = ec.message();
    return false;
  }
  const std::string text = nlohmann::json(values_).dump(2) + "\n";
  const fs::path tmp = folder_ / "prefs.json.tmp";

  std::FILE* f = std::fopen(tmp.string().c_str(), "wb");
  if (!f) {
    *why = std::strerror(errno);
    return false;
  }
  bool good = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  good = std::fflush(f) == 0 && good;
#ifdef TC_HAVE_FSYNC
  // The data must be on disk before the rename makes it the file.
  good = ::fsync(::fileno(f)) == 0 && good;
#endif
  good = std::fclose(f) == 0 && good;
  if (!good) {
    *why = std::strerror(errno);
    fs::remove(tmp, ec);
    return false;
  }
  fs::rename(tmp, file_, ec);
  if (ec) {
    *why = ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace tc
