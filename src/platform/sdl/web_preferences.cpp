#include "platform/sdl/web_preferences.h"

#include <emscripten.h>

#include <utility>

namespace tc::web {

SyncedPreferences::SyncedPreferences(PreferencesFile::Warn warn)
    : file_(kPreferencesFolder, std::move(warn)) {
  // Storage the browser refused leaves the folder empty: defaults, already said by the page.
}

int SyncedPreferences::getInt(const std::string& key, int fallback) const {
  return file_.getInt(key, fallback);
}

void SyncedPreferences::setInt(const std::string& key, int value) {
  file_.setInt(key, value);
  EM_ASM({ Module.tinychefKeepPrefs(); });
}

}  // namespace tc::web
