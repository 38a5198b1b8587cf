#pragma once
#include <string>

#include "platform/core/script.h"

namespace tc {

// On the pause button and on each menu button: a press hands the button's own name to the
// scene's menu, which acts on it.
class Pause_Menu_Get_Name : public Script {
 public:
  void pointerDown() override;

  std::string name;  // taken from the object at each press

 private:
  void squash();
};

}  // namespace tc
