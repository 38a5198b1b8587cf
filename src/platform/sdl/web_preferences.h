#pragma once
// Preferences in a browser: the same file as on the desktop, in a folder the page
// keeps in IndexedDB (mounted and read before the game starts), copied back to
// IndexedDB after every change so a reload or a closed tab keeps it.
#include <string>

#include "platform/core/preferences_file.h"

namespace tc::web {

// The folder the page mounts from IndexedDB.
inline constexpr const char* kPreferencesFolder = "/prefs";

class SyncedPreferences : public Preferences {
 public:
  explicit SyncedPreferences(PreferencesFile::Warn warn);

  [[nodiscard]] int getInt(const std::string& key, int fallback) const override;
  void setInt(const std::string& key, int value) override;

 private:
  PreferencesFile file_;
};

}  // namespace tc::web
