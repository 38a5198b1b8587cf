#pragma once
#include "platform/core/script.h"

namespace tc {

// The main menu's back key: a dialog slides in that rates the game, quits, or closes.
// The menu's own buttons stay off while it is open.
class ExitDialog : public Script {
 public:
  void update() override;
  void YesBtn();
  void NoBtn();
  void XBtn();
  // Registers the class with its operations.
  static void registerClass(ScriptRegistry& r);

 private:
  const Obj parentsPanel_{this, "ParentsPanel"};
  const Obj exitDialog_{this, "ExitDialog"};
  const Obj exitPanel_{this, "exit_panel"};
  const Obj exitDim_{this, "exit_dim"};
  const Obj play_{this, "play"};
  const Obj moreGame_{this, "more-game"};
  const Obj privacyPolicy_{this, "PrivacyPolicy"};
  const Obj parents_{this, "parents"};

  void slideTo(float x);
  void setMenuButtons(bool on);
  // The card and the dimmed menu behind it follow the dialog's slide.
  void followSlide();
};

}  // namespace tc
