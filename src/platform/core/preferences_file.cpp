#include "platform/core/preferences_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/core/json_util.h"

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

namespace {

// One counter and a few settings fit in a few hundred bytes; anything much bigger is not ours.
constexpr std::uintmax_t kMaxFileSize = std::uintmax_t{64} * 1024;
// A temporary this old belongs to no write still in progress: a crash left it.
constexpr auto kStaleTemporary = std::chrono::minutes(10);

bool isOurTemporary(const fs::path& p) {
  const std::string n = p.filename().string();
  return n == "prefs.json.tmp" || (n.starts_with("prefs.json.") && n.ends_with(".tmp"));
}

}  // namespace

void PreferencesFile::load() {
  std::error_code ec;
  removeStaleTemporaries();
  const auto status = fs::status(file_, ec);
  if (!fs::exists(status)) return;  // first launch: defaults, nothing to say
  // Only a small regular file is read: a pipe would block start-up for ever, a device
  // never ends, and a huge file takes seconds.
  if (!fs::is_regular_file(status)) {
    warn_("preferences: " + file_.string() + " is not a regular file; using defaults");
    return;
  }
  const auto size = fs::file_size(file_, ec);
  if (ec || size > kMaxFileSize) {
    warn_("preferences: " + file_.string() + " is " +
          (ec ? "unreadable" : "larger than " + std::to_string(kMaxFileSize / 1024) + " KiB") +
          "; using defaults");
    return;
  }
  std::ifstream in(file_, std::ios::binary);
  if (!in.is_open()) {
    warn_("preferences: cannot read " + file_.string() + "; using defaults");
    return;
  }
  std::string text(static_cast<size_t>(kMaxFileSize) + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxFileSize) {
    warn_("preferences: " + file_.string() + " grew past " + std::to_string(kMaxFileSize / 1024) +
          " KiB; using defaults");
    return;
  }
  nlohmann::json doc;
  try {
    doc = parseJson(text);
  } catch (const std::exception&) {
    doc = nlohmann::json();  // reported below as not an object
  }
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

std::string PreferencesFile::uniqueTag() const {
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
#ifdef TC_HAVE_FSYNC
  const auto pid = static_cast<unsigned long>(::getpid());
#else
  const unsigned long pid = 0;
#endif
  char tag[64];
  std::snprintf(tag, sizeof tag, "%lu-%08x-%u", pid, seed, counter.fetch_add(1));
  return tag;
}

void PreferencesFile::removeStaleTemporaries() const {
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (const auto& e : fs::directory_iterator(folder_, ec)) {
    std::error_code ignore;
    if (!isOurTemporary(e.path()) || !e.is_regular_file(ignore)) continue;
    const auto when = fs::last_write_time(e.path(), ignore);
    if (!ignore && now - when > kStaleTemporary) fs::remove(e.path(), ignore);
  }
}

bool PreferencesFile::save(std::string* why) const {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    *why = ec.message();
    return false;
  }
  const std::string text = nlohmann::json(values_).dump(2) + "\n";
  // A temporary of this write's own, beside the file so the rename stays on one disk: two
  // running copies never write into each other's.
  fs::path tmp;
  std::FILE* f = nullptr;
  for (int attempt = 0; attempt < 16 && !f; ++attempt) {
    tmp = folder_ / ("prefs.json." + uniqueTag() + ".tmp");
    f = std::fopen(tmp.string().c_str(), "wbx");  // x: fails if the name is taken
    if (!f && errno != EEXIST) break;
  }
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
