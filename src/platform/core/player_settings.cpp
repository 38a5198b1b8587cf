#include "platform/core/player_settings.h"

namespace tc {

PlayerSettings PlayerSettings::read(const Preferences* prefs) {
  PlayerSettings s;
  if (!prefs) return s;
  // Anything but 0 reads as on: a hand-edited file cannot switch a sound off by accident.
  s.music = prefs->getInt(kMusicKey, 1) != 0;
  s.effects = prefs->getInt(kEffectsKey, 1) != 0;
  s.ads = prefs->getInt(kAdsKey, 1) != 0;
  return s;
}

}  // namespace tc
