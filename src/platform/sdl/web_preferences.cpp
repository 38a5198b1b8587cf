#include "platform/sdl/web_preferences.h"

#include <SDL.h>
#include <emscripten.h>

#include <utility>

namespace tc::web {

SyncedPreferences::SyncedPreferences(PreferencesFile::Warn warn)
    : file_(kPreferencesFolder, std::move(warn)) {
  // Storage the browser refused (a private window, a full disk) reads as defaults.
  if (EM_ASM_INT({ return Module.tinychefStorageRefused ? 1 : 0; }) != 0)
    SDL_Log("preferences: the browser keeps no storage for this page; using defaults");
}

int SyncedPreferences::getInt(const std::string& key, int fallback) const {
  return file_.getInt(key, fallback);
}

void SyncedPreferences::setInt(const std::string& key, int value) {
  file_.setInt(key, value);
  EM_ASM({
    if (Module.tinychefStorageRefused) return;
    FS.syncfs(
        false, function(err) {
          if (err) console.warn("preferences: could not be kept in the browser's storage: " + err);
        });
  });
}

}  // namespace tc::web
