#pragma once
#include "frame/scene_exits.h"

namespace tc {

// The front door: play, the privacy policy and the publisher's other games. Its back key
// belongs to the exit dialog.
class MainMenu : public SceneScript {
 public:
  void Play();
  void privicy();
  void moregames();
  Routine play_btn();

  // Registers the class with its operations and routines.
  static void registerClass(ScriptRegistry& r);

 private:
  const Obj select_{this, "select"};
  const Obj sparkle_{this, "p_btn"};
};

}  // namespace tc
