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

 private:
  void slideTo(float x);
  void setMenuButtons(bool on);
  // The card and the dimmed menu behind it follow the dialog's slide.
  void followSlide();
};

}  // namespace tc
