#include "frame/dialogs/exit_dialog.h"

#include <algorithm>
#include <cmath>

#include "frame/dialogs/store_links.h"
#include "platform/core/script_host.h"

namespace tc {

namespace {
constexpr float kShownX = 0;
constexpr float kHiddenX = -10;
constexpr float kSlide = 0.5f;
constexpr float kDim = 0.5f;         // how dark the menu gets behind the open dialog
constexpr float kRestSlack = 0.05f;  // within this of its resting place the card is put away
}  // namespace

void ExitDialog::update() {
  // An open parents' corner takes the key for itself.
  if (backKey() && !host().find(parentsPanel_.name())) {
    slideTo(kShownX);
    setMenuButtons(false);
  }
  followSlide();
}

// A card wide enough to read as a dialog would still show at its resting place on wide screens,
// and its buttons would take presses there, so it is scaled away whenever it rests.
void ExitDialog::followSlide() {
  const float x = find(exitDialog_).worldPos().x;
  const float card = x > kHiddenX + kRestSlack ? 1.f : 0.f;
  if (find(exitPanel_).localScale.x != card) scaleTo(exitPanel_, {card, card, 1}, 0);
  const float open = std::clamp((x - kHiddenX) / (kShownX - kHiddenX), 0.f, 1.f);
  const GameObject& dim = find(exitDim_);
  if (dim.sprite && std::abs(dim.sprite->tint.a - kDim * open) > 0.01f) {
    colorTo(exitDim_, {1, 1, 1, kDim * open}, 0);
  }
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
  moveXTo(exitDialog_, x, kSlide, o);
}

void ExitDialog::setMenuButtons(bool on) {
  setButtonEnabled(play_, on);
  setButtonEnabled(moreGame_, on);
  setButtonEnabled(privacyPolicy_, on);
  // The parents' corner waits too: its panel would open over the dialog.
  setButtonEnabled(parents_, on);
}

void ExitDialog::registerClass(ScriptRegistry& r) {
  r.add<ExitDialog>("ExitDialog")
      .op("YesBtn", &ExitDialog::YesBtn)
      .op("NoBtn", &ExitDialog::NoBtn)
      .op("XBtn", &ExitDialog::XBtn);
}

}  // namespace tc
