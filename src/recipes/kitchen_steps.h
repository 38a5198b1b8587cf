#pragma once
// Steps that more than one recipe's scene carries in the same form: one copy here.
#include "frame/scene_exits.h"

namespace tc {

// A mixing scene with an egg the child taps to crack into the bowl ("Egg" cracks and
// goes, "egg" shows in the bowl, group "8" brings the next step).
class EggCrackScene : public CookingController {
 public:
  void Egg_anim();
  Routine eg();
};

// A frying scene whose knob "btn" lights the flame "fir" under the hopping "pan".
class StoveScene : public CookingController {
 public:
  void stove();
};

}  // namespace tc
