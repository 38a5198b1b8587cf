#pragma once
#include "platform/core/player_settings.h"
#include "platform/core/script.h"

namespace tc {

// One switch of the panel: its preference key, the word the log uses for it, and its
// three objects (the switch, its knob and its picture).
struct ParentsSwitch {
  ParentsSwitch(Script* owner, const char* prefKey, const char* word, const char* switchName,
                const char* knobName, const char* iconName)
      : key(prefKey),
        label(word),
        sw(owner, switchName),
        knob(owner, knobName),
        icon(owner, iconName) {}
  const char* key;
  const char* label;
  const Obj sw;
  const Obj knob;
  const Obj icon;
};

// The parents' corner of the main menu. Its small button asks for the grown-up check, then
// opens a panel of big switches (music, sound effects, full-screen advertising) that a
// child can read without words: a picture for each, the state by colour and by the side
// the knob sits on. Each choice is kept in the preferences and holds from the next frame.
class ParentsCorner : public Script {
 public:
  void start() override;
  void update() override;

  void Open();
  void Close();
  void ToggleMusic();
  void ToggleEffects();
  void ToggleAds();

  // Registers the class with its operations.
  static void registerClass(ScriptRegistry& r);

 private:
  const Obj panelName_{this, "ParentsPanel"};
  const Obj card_{this, "parents_card"};
  const Obj click_{this, "parents_click"};
  const Obj adsRow_{this, "ads_row"};
  const ParentsSwitch music_{
      this, PlayerSettings::kMusicKey, "music", "music_switch", "music_knob", "music_icon"};
  const ParentsSwitch effects_{this,           PlayerSettings::kEffectsKey,
                               "effects",      "effects_switch",
                               "effects_knob", "effects_icon"};
  const ParentsSwitch ads_{this,      PlayerSettings::kAdsKey, "ads", "ads_switch", "ads_knob",
                           "ads_icon"};

  void show();
  void toggle(const ParentsSwitch& s);
  void showState(const ParentsSwitch& s, bool on, float seconds);
  [[nodiscard]] bool isOn(const ParentsSwitch& s) const;
  GameObject* panel_ = nullptr;
  bool open_ = false;
};

}  // namespace tc
