#include "frame/dialogs/exit_dialog.h"

#include "frame/dialogs/store_links.h"

namespace tc {

namespace {
constexpr float kShownX = 0;
constexpr float kHiddenX = -10;
constexpr float kSlide = 0.5f;
}  // namespace

void ExitDialog::update() {
  if (!backKey()) return;
  slideTo(kShownX);
  setMenuButtons(false);
}

void ExitDialog::NoBtn() {
  quit(0);
}

void ExitDialog::YesBtn() {
  openUrl(storePage(), "store");
  XBtn();
}

void ExitDialog::XBtn() {
  slideTo(kHiddenX);
  setMenuButtons(true);
}

void ExitDialog::slideTo(float x) {
  TweenOpts o;
  o.ease = Ease::OutBack;
  moveXTo("ExitDialog", x, kSlide, o);
}

void ExitDialog::setMenuButtons(bool on) {
  setButtonEnabled("play", on);
  setButtonEnabled("more-game", on);
  setButtonEnabled("PrivacyPolicy", on);
}

}  // namespace tc
