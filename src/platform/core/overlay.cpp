/*
 * Runs the panels that sit above a scene: a banner, a timed card, a question that leads to a
 * rewarded card, and a check held with two fingers. Requests open a panel by filling its state
 * struct, pointer calls and the back key act on the frontmost one, and update ages them and closes
 * those whose time is up. Results go back through callbacks stored in the panel's state, which is
 * emptied before the callback runs. The draw list is rebuilt from the same state on each call.
 */
#include "platform/core/overlay.h"

#include <cmath>

namespace tc {

namespace {
constexpr float kCloseX = 7.6f, kCloseY = 4.1f, kCloseR = 0.8f;
// The two hand targets sit in the sockets drawn on the gate panel.
constexpr float kTargetX = 2.78f, kTargetY = -1.3f, kTargetR = 1.15f;
constexpr int kRingPieces = 8;
constexpr float kGateCloseX = 5.2f, kGateCloseY = 3.0f;
bool within(float x, float y, float cx, float cy, float r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r;
}
}  // namespace

Overlay::Overlay(Options o) : o_(std::move(o)) {}

void Overlay::record(const std::string& e) {
  events_.push_back(e);
  if (o_.log) o_.log("ads: " + e);
}

void Overlay::sound(const char* clip) {
  if (o_.audio) o_.audio->play(clip, false, 0.8f);
}

void Overlay::showBanner(const std::string& edge, const std::string& kind) {
  if (o_.adsOff) return;
  banner_ = true;
  record("banner " + edge + " " + kind);
}

void Overlay::showInterstitial() {
  // These cases return without a trace; the refusals below are recorded as events.
  if (o_.adsOff || card_.open || gate_.open) return;
  if (frequency_ == AdFrequency::Off) {
    record("declined interstitial (advertising off)");
    return;
  }
  if (!o_.policy.allows(clock_, lastCard_)) {
    record("declined interstitial");
    return;
  }
  card_ = {true, 0};
  // The policy's spacing counts from when a card opens, not from when it closes. Until the first
  // card lastCard_ is empty.
  lastCard_ = clock_;
  record("interstitial");
}

void Overlay::showRewarded(std::function<void(bool, std::string)> done) {
  if (o_.adsOff) {
    // Without ads a reward is simply given: the lock is for the ad, not for the child.
    if (done) done(true, "none");
    return;
  }
  if (reward_.open || ask_.open) return;
  // A tap on a lock is often an accident at two: ask before anything plays.
  ask_ = {true, 0, std::move(done)};
  sound("pop");
  record("question");
}

void Overlay::answer(bool yes) {
  if (!ask_.open) return;
  // The callback is moved out before the reset, which would otherwise destroy it, and it then
  // travels on into the rewarded card. On a no, the question is already closed when it runs, so it
  // may ask again at once.
  auto done = std::move(ask_.done);
  ask_ = {};
  if (!yes) {
    sound("gate_no");
    record("question no");
    if (done) done(false, "house");
    return;
  }
  sound("click");
  reward_ = {true, 0, std::move(done)};
  record("rewarded");
}

void Overlay::requestLink(const std::string& url) {
  // The url is captured by copy because the lambda may run long after the caller's string is gone.
  requestGrownUp("link", [this, url] {
    if (o_.links) o_.links->open(url);
  });
}

void Overlay::requestGrownUp(const std::string& what, std::function<void()> onPass) {
  if (!o_.parentalGate) {
    if (onPass) onPass();
    return;
  }
  gate_ = {true, what, std::move(onPass), 0};
  // The press that opened the check does not count by itself: a new press or a move has to put the
  // pointer on a target.
  pointerOnTarget_ = false;
  sound("pop");
}

bool Overlay::modal() const {
  return card_.open || reward_.open || ask_.open || gate_.open;
}

bool Overlay::backKey() {
  // Same front-to-back order as pointerDown, so the key acts on the panel that would take a press.
  if (gate_.open) {
    gateCancel();
  } else if (ask_.open || reward_.open) {
    closeRewardEarly();
  } else if (card_.open) {
    if (card_.age >= kCardCloseAfter) closeCards();
  } else {
    return false;
  }
  return true;
}

bool Overlay::pointerDown(float x, float y) {
  px_ = x;
  py_ = y;
  pointerHeld_ = true;
  if (gate_.open) {
    if (within(x, y, kGateCloseX, kGateCloseY, kCloseR)) {
      gateCancel();
      return true;
    }
    // Either socket will do for this pointer; the other finger is known only as the flag set by
    // secondTouch, without a position.
    pointerOnTarget_ =
        within(x, y, -kTargetX, kTargetY, kTargetR) || within(x, y, kTargetX, kTargetY, kTargetR);
    return true;
  }
  if (ask_.open) {
    if (within(x, y, kYesX, kAnswerY, kAnswerR)) {
      answer(true);
    } else if (within(x, y, kNoX, kAnswerY, kAnswerR)) {
      answer(false);
    }
    return true;
  }
  if (reward_.open) {
    if (within(x, y, kCloseX, kCloseY, kCloseR)) closeRewardEarly();
    return true;
  }
  if (card_.open) {
    // An early press on the close button does nothing but is still taken, so it cannot reach the
    // scene below.
    if (card_.age >= kCardCloseAfter && within(x, y, kCloseX, kCloseY, kCloseR)) closeCards();
    return true;
  }
  return false;
}

void Overlay::pointerMove(float x, float y) {
  px_ = x;
  py_ = y;
  // Sliding onto a target counts like pressing it, and sliding off makes the next update set the
  // hold back to 0.
  if (gate_.open && pointerHeld_) {
    pointerOnTarget_ =
        within(x, y, -kTargetX, kTargetY, kTargetR) || within(x, y, kTargetX, kTargetY, kTargetR);
  }
}

void Overlay::pointerUp(float x, float y) {
  px_ = x;
  py_ = y;
  pointerHeld_ = false;
  pointerOnTarget_ = false;
}

void Overlay::update(float dt) {
  // Session time is the sum of the steps passed in, so the policy's intervals stand still whenever
  // update is not called.
  clock_ += dt;
  if (ask_.open) ask_.age += dt;
  if (gate_.open) {
    // Two fingers at once for a while: a small child does not do that by chance.
    if (pointerHeld_ && pointerOnTarget_ && second_) {
      gate_.held += dt;
      if (gate_.held >= kGateHold) gatePass();
    } else {
      gate_.held = 0;
    }
  }
  if (reward_.open) {
    reward_.age += dt;
    if (reward_.age >= kRewardLength) {
      // Cleared before the callback runs, so that a new request made inside it is neither refused
      // as already open nor wiped afterwards.
      auto done = std::move(reward_.done);
      reward_ = {};
      record("rewarded completed");
      sound("sparkle");
      if (done) done(true, "house");
    }
  }
  if (card_.open) {
    card_.age += dt;
    if (card_.age >= kCardAutoClose) closeCards();
  }
}

void Overlay::gatePass() {
  if (!gate_.open) return;
  // Moved to a local first, since onPass may open another check and a later reset would throw that
  // one away.
  Gate g = std::move(gate_);
  gate_ = {};
  sound("gate_ok");
  if (o_.log) o_.log(g.what + " opened after the grown-up check");
  if (g.onPass) g.onPass();
}

void Overlay::gateCancel() {
  if (!gate_.open) return;
  const std::string what = gate_.what;
  gate_ = {};
  sound("gate_no");
  if (o_.log) o_.log(what + " cancelled at the grown-up check");
}

void Overlay::closeRewardEarly() {
  // Backing out of the question is a no, which reports not completed like closing the card itself.
  if (ask_.open) {
    answer(false);
    return;
  }
  if (!reward_.open) return;
  auto done = std::move(reward_.done);
  reward_ = {};
  record("rewarded closed early");
  if (done) done(false, "house");
}

void Overlay::closeCards() {
  if (card_.open) record("interstitial closed");
  card_ = {};
}

void Overlay::appendDraw(std::vector<DrawItem>& out) const {
  // Panels are appended in the reverse of the order pointerDown tests them, so in a list drawn
  // from first to last the panel on top is the one that takes the press.
  const Color white{1, 1, 1, 1};
  // The banner keeps to the screen's real top; panels behind a card fill the whole screen.
  const float viewW = 2 * viewHalfW_, viewH = 2 * viewHalfH_;
  if (banner_) out.push_back({"ui/ad_banner", 0, viewHalfH_ - 0.56f, 17.78f, 1.11f, 0, white});
  if (card_.open) {
    // Grows to full size in a quarter of a second: at age 0.1 the factor is 0.4, from 0.25 on it
    // stays 1.
    float pop = std::min(1.0f, card_.age * 4);
    out.push_back({"ui/screen_dim", 0, 0, viewW * pop, viewH * pop, 0, white});
    out.push_back({"ui/ad_card", 0, 0, 17.78f * pop, 10.0f * pop, 0, white});
    if (card_.age >= kCardCloseAfter)
      out.push_back({"ui/btn_close", kCloseX, kCloseY, 1.4f, 1.4f, 0, white});
  }
  if (reward_.open) {
    out.push_back({"ui/screen_dim", 0, 0, viewW, viewH, 0, {1, 1, 1, 0.9f}});
    out.push_back({"ui/gate_panel", 0, 0, 17.78f, 10.0f, 0, {1, 1, 1, 0.9f}});
    float bob = std::sin(reward_.age * 6) * 0.1f;
    out.push_back({"ui/ad_reward", 0, bob, 9.26f, 6.48f, 0, white});
    out.push_back({"ui/btn_close", kCloseX, kCloseY, 1.4f, 1.4f, 0, white});
  }
  if (ask_.open) {
    out.push_back({"ui/screen_dim", 0, 0, viewW, viewH, 0, {1, 1, 1, 0.9f}});
    out.push_back({"ui/gate_panel", 0, 0, 17.78f, 10.0f, 0, {1, 1, 1, 0.9f}});
    const float pop = std::min(1.0f, ask_.age * 4);
    out.push_back({"ui/unlock_card", 0, 0.2f, 9.26f * pop, 7.4f * pop, 0, white});
    // The yes button breathes so the eye goes there first.
    const float size = 2 * kAnswerR * pop;
    const float breathe = size * (1 + 0.06f * std::sin(ask_.age * 5));
    out.push_back({"ui/btn_play", kYesX, kAnswerY, breathe, breathe, 0, white});
    out.push_back({"ui/btn_no", kNoX, kAnswerY, size, size, 0, white});
  }
  if (gate_.open) {
    out.push_back({"ui/screen_dim", 0, 0, viewW, viewH, 0, white});
    out.push_back({"ui/gate_panel", 0, 0, 17.78f, 10.0f, 0, white});
    float k = gate_.held / kGateHold;
    for (float sx : {-1.0f, 1.0f}) {
      float s = 2.04f * (1 + 0.05f * std::sin(k * 20));
      out.push_back({"ui/gate_target", sx * kTargetX, kTargetY, s, s, 0, white});
      // The ring fills clockwise from twelve o'clock, one piece per eighth of the hold.
      const int pieces = static_cast<int>(std::ceil(k * kRingPieces));
      for (int i = 0; i < pieces; ++i)
        out.push_back({"ui/progress_ring", sx * kTargetX, kTargetY, 2.4f, 2.4f,
                       -360.0f / kRingPieces * static_cast<float>(i), white});
    }
    out.push_back({"ui/btn_close", kGateCloseX, kGateCloseY, 1.4f, 1.4f, 0, white});
  }
}

}  // namespace tc
