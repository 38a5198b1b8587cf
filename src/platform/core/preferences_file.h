#pragma once
// The key-value store kept across launches: one small JSON object in
// <folder>/prefs.json. A broken file must never stop the game, so anything
// unreadable (or not a small regular file) reads as defaults; writes go through a
// temporary file of their own, flushed to disk, and a rename, so a crash mid-write or a
// second running copy leaves either the old file or a new one.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/core/services.h"

namespace tc {

class PreferencesFile : public Preferences {
 public:
  using Warn = std::function<void(std::string)>;

  // Loads at once. `warn` hears one line about a file that is present but broken,
  // and about failed writes; it defaults to standard error.
  PreferencesFile(std::filesystem::path folder, Warn warn);

  [[nodiscard]] int getInt(const std::string& key, int fallback) const override;
  void setInt(const std::string& key, int value) override;

  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

 private:
  void load();
  bool save(std::string* why) const;
  [[nodiscard]] std::string uniqueTag() const;
  void removeStaleTemporaries() const;

  std::filesystem::path folder_;
  std::filesystem::path file_;
  Warn warn_;
  std::map<std::string, int> values_;
};

}  // namespace tc
