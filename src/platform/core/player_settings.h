#pragma once
// The grown-ups' choices from the parents' corner, kept in the preferences so that they
// hold across launches. Everything reads them through here, so the keys live in one place.
#include "platform/core/services.h"

namespace tc {

struct PlayerSettings {
  bool music = true;
  bool effects = true;
  bool ads = true;  // full-screen advertising at its normal frequency, or none

  static constexpr const char* kMusicKey = "music";
  static constexpr const char* kEffectsKey = "effects";
  static constexpr const char* kAdsKey = "ads";

  // Without a store, or with a key never written, everything is on.
  static PlayerSettings read(const Preferences* prefs);
  bool operator==(const PlayerSettings&) const = default;
};

}  // namespace tc
