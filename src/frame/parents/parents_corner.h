#pragma once
#include "platform/core/script.h"

namespace tc {

// One switch of the panel: its preference key and the name its objects start with
// ("<prefix>_switch", "<prefix>_knob", "<prefix>_icon").
struct ParentsSwitch {
  const char* key;
  const char* prefix;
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

 private:
  void show();
  void toggle(const ParentsSwitch& s);
  void showState(const ParentsSwitch& s, bool on, float seconds);
  [[nodiscard]] bool isOn(const ParentsSwitch& s) const;
  GameObject* panel_ = nullptr;
  bool open_ = false;
};

}  // namespace tc
