#include "frame/parents/parents_corner.h"

#include <string>

#include "platform/core/player_settings.h"
#include "platform/core/script_host.h"

namespace tc {

namespace {
constexpr float kKnobX = 0.62f;  // the knob rests this far right (on) or left (off)
constexpr float kFlip = 0.18f;
constexpr float kPop = 0.35f;
constexpr Color kLit{1, 1, 1, 1};
constexpr Color kDimmed{0.55f, 0.55f, 0.55f, 0.7f};
}  // namespace

void ParentsCorner::start() {
  // The panel waits inactive, where find() does not see it.
  panel_ = host().findAny(panelName_.name());
  if (!panel_) host().warn("missing object \"" + panelName_.name() + "\" for the parents' corner");
}

void ParentsCorner::update() {
  if (open_ && backKey()) Close();
}

void ParentsCorner::Open() {
  if (open_) return;
  host().askGrownUp("parents' corner", [this] { show(); });
}

void ParentsCorner::show() {
  if (!panel_) return;
  open_ = true;
  setActive(*panel_, true);
  showState(music_, isOn(music_), 0);
  showState(effects_, isOn(effects_), 0);
  // A build without advertising has nothing to switch.
  if (TINYCHEF_ADS_OFF) {
    setActive(adsRow_, false);
  } else {
    showState(ads_, isOn(ads_), 0);
  }
  GameObject& card = find(card_);
  card.localScale = {0, 0, 1};
  TweenOpts o;
  o.ease = Ease::OutBack;
  scaleTo(card_, {1, 1, 1}, kPop, o);
  playSound(click_);
}

void ParentsCorner::Close() {
  if (!open_) return;
  open_ = false;
  playSound(click_);
  TweenOpts o;
  o.ease = Ease::InBack;
  // The panel stays up (and keeps the back key from the exit dialog) until it has shrunk.
  o.done = [this] {
    if (panel_ && !open_) setActive(*panel_, false);
  };
  scaleTo(card_, {0, 0, 1}, kPop * 0.7f, o);
}

void ParentsCorner::ToggleMusic() {
  toggle(music_);
}

void ParentsCorner::ToggleEffects() {
  toggle(effects_);
}

void ParentsCorner::ToggleAds() {
  toggle(ads_);
}

bool ParentsCorner::isOn(const ParentsSwitch& s) const {
  Preferences* prefs = host().prefs();
  return !prefs || prefs->getInt(s.key, 1) != 0;
}

void ParentsCorner::toggle(const ParentsSwitch& s) {
  if (!open_) return;
  Preferences* prefs = host().prefs();
  if (!prefs) {
    log("parents' corner: no preference store; nothing is kept");
    return;
  }
  const bool on = !isOn(s);
  // The click still uses the choice of this frame: switching sound back on is heard at once.
  playSound(click_);
  prefs->setInt(s.key, on ? 1 : 0);
  log(std::string("parents' corner: ") + s.label + (on ? " on" : " off"));
  showState(s, on, kFlip);
}

void ParentsCorner::showState(const ParentsSwitch& s, bool on, float seconds) {
  setSprite(s.sw, on ? "on" : "off");
  localMoveXTo(s.knob, on ? kKnobX : -kKnobX, seconds);
  colorTo(s.icon, on ? kLit : kDimmed, seconds);
}

void ParentsCorner::registerClass(ScriptRegistry& r) {
  r.add<ParentsCorner>("ParentsCorner")
      .op("Open", &ParentsCorner::Open)
      .op("Close", &ParentsCorner::Close)
      .op("ToggleMusic", &ParentsCorner::ToggleMusic)
      .op("ToggleEffects", &ParentsCorner::ToggleEffects)
      .op("ToggleAds", &ParentsCorner::ToggleAds);
}

}  // namespace tc
