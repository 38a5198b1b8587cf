#include "frame/parents/parents_corner.h"

#include <string>

#include "platform/core/player_settings.h"
#include "platform/core/script_host.h"

namespace tc {

namespace {
constexpr const char* kPanel = "ParentsPanel";
constexpr float kKnobX = 0.62f;  // the knob rests this far right (on) or left (off)
constexpr float kFlip = 0.18f;
constexpr float kPop = 0.35f;
constexpr Color kLit{1, 1, 1, 1};
constexpr Color kDimmed{0.55f, 0.55f, 0.55f, 0.7f};

constexpr ParentsSwitch kMusic{PlayerSettings::kMusicKey, "music"};
constexpr ParentsSwitch kEffects{PlayerSettings::kEffectsKey, "effects"};
constexpr ParentsSwitch kAds{PlayerSettings::kAdsKey, "ads"};
}  // namespace

void ParentsCorner::start() {
  // The panel waits inactive, where find() does not see it.
  panel_ = host().findAny(kPanel);
  if (!panel_)
    host().warn(std::string("missing object \"") + kPanel + "\" for the parents' corner");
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
  showState(kMusic, isOn(kMusic), 0);
  showState(kEffects, isOn(kEffects), 0);
  // A build without advertising has nothing to switch.
  if (TINYCHEF_ADS_OFF) {
    setActive("ads_row", false);
  } else {
    showState(kAds, isOn(kAds), 0);
  }
  GameObject& card = find("parents_card");
  card.localScale = {0, 0, 1};
  TweenOpts o;
  o.ease = Ease::OutBack;
  scaleTo("parents_card", {1, 1, 1}, kPop, o);
  playSound("parents_click");
}

void ParentsCorner::Close() {
  if (!open_) return;
  open_ = false;
  playSound("parents_click");
  TweenOpts o;
  o.ease = Ease::InBack;
  // The panel stays up (and keeps the back key from the exit dialog) until it has shrunk.
  o.done = [this] {
    if (panel_ && !open_) setActive(*panel_, false);
  };
  scaleTo("parents_card", {0, 0, 1}, kPop * 0.7f, o);
}

void ParentsCorner::ToggleMusic() {
  toggle(kMusic);
}

void ParentsCorner::ToggleEffects() {
  toggle(kEffects);
}

void ParentsCorner::ToggleAds() {
  toggle(kAds);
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
  playSound("parents_click");
  prefs->setInt(s.key, on ? 1 : 0);
  log(std::string("parents' corner: ") + s.prefix + (on ? " on" : " off"));
  showState(s, on, kFlip);
}

void ParentsCorner::showState(const ParentsSwitch& s, bool on, float seconds) {
  const std::string p = s.prefix;
  setSprite(p + "_switch", on ? "on" : "off");
  localMoveXTo(p + "_knob", on ? kKnobX : -kKnobX, seconds);
  colorTo(p + "_icon", on ? kLit : kDimmed, seconds);
}

}  // namespace tc
