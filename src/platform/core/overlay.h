#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ad_policy.h"
#include "platform/core/draw_list.h"
#include "platform/core/services.h"

namespace tc {

// The parents' choice of full-screen advertising: at the policy's frequency, or none.
enum class AdFrequency { Off, Normal };

// What sits above every scene: the house advertising (a banner, a full-screen card and a
// rewarded card) and the grown-up check in front of every link that leaves the game.
// The house provider is child-directed: it shows only the game's own cards, personalises
// nothing and collects nothing, whatever consent is recorded.
class Overlay {
 public:
  struct Options {
    bool adsOff = false;
    bool parentalGate = true;
    AdPolicy policy;  // the default shows every full-screen request
    LinkOpener* links = nullptr;
    AudioService* audio = nullptr;
    std::function<void(const std::string&)> log;
  };
  explicit Overlay(Options o);

  // Advertising.
  void setConsent(bool granted) { consent_ = granted; }
  void init() { initialised_ = true; }
  void showBanner(const std::string& edge, const std::string& kind);
  // Declined (and recorded as "declined interstitial") when the policy does not allow one.
  void showInterstitial();
  // Asks first: a "watch to unlock" card with a play button (yes) and a cross (no). A no
  // reports not completed; a yes plays the rewarded card.
  void showRewarded(std::function<void(bool, std::string)> done);
  void setPolicy(AdPolicy p) { o_.policy = p; }
  // Off declines every full-screen card; the banner and a rewarded card the child asks
  // for stay.
  void setAdFrequency(AdFrequency f) { frequency_ = f; }
  // Links: held behind the grown-up check when it is on.
  void requestLink(const std::string& url);
  // Anything else a grown-up must allow (the parents' corner): `onPass` runs once the
  // check is passed, at once when the build has none, and never when it is cancelled.
  void requestGrownUp(const std::string& what, std::function<void()> onPass);

  // Input; returns true when the overlay took the press (a modal card takes them all).
  [[nodiscard]] bool modal() const;
  // The back key acts on whatever sits in front, as its cancel or close does (nothing
  // before a card's close shows); true when something was in front, so nothing under it
  // sees the key.
  bool backKey();
  bool pointerDown(float x, float y);
  void pointerMove(float x, float y);
  void pointerUp(float x, float y);
  void secondTouch(bool down) { second_ = down; }
  void update(float dt);
  void appendDraw(std::vector<DrawItem>& out) const;

  // What a grown-up would do, and what tests read.
  [[nodiscard]] bool gateOpen() const { return gate_.open; }
  // Seconds the check has been held so far (back to 0 when a finger lifts).
  [[nodiscard]] float gateHeld() const { return gate_.held; }
  void gatePass();
  void gateCancel();
  [[nodiscard]] bool interstitialOpen() const { return card_.open; }
  // Whether a full-screen card may show at all (the policy may still decline one).
  [[nodiscard]] bool cardsAllowed() const { return !o_.adsOff && frequency_ != AdFrequency::Off; }
  // Whether a full-screen card asked for at any time in the next `seconds` would show, so
  // that one is made ready only when it will be seen.
  [[nodiscard]] bool cardDueWithin(double seconds) const {
    return cardsAllowed() && o_.policy.allows(clock_ + seconds, lastCard_);
  }
  [[nodiscard]] bool rewardedOpen() const { return reward_.open; }
  [[nodiscard]] bool questionOpen() const { return ask_.open; }
  // Where the question's answers sit, for a driver that presses them.
  static constexpr float kYesX = -2.3f, kNoX = 2.3f, kAnswerY = -1.7f, kAnswerR = 1.2f;
  void closeCards();
  // The child closes the rewarded card before it ends: no reward.
  void closeRewardEarly();
  // A scene change drops a reward whose scene is gone; nothing calls back into it.
  void cancelReward() {
    reward_ = {};
    ask_ = {};
  }
  [[nodiscard]] const std::vector<std::string>& events() const { return events_; }

  static constexpr float kCardCloseAfter = 1.0f;  // the close button shows by then
  static constexpr float kCardAutoClose = 4.0f;   // a house card never strands a child
  static constexpr float kRewardLength = 3.0f;
  static constexpr float kGateHold = 2.0f;

  // How much world the screen shows (half width and height), for what fills it or keeps
  // to its top.
  void setView(float halfWidth, float halfHeight) {
    viewHalfW_ = halfWidth;
    viewHalfH_ = halfHeight;
  }

 private:
  void sound(const char* clip);
  void record(const std::string& e);
  void answer(bool yes);
  Options o_;
  bool consent_ = false;
  bool initialised_ = false;
  bool banner_ = false;
  float viewHalfW_ = kViewWidth / 2, viewHalfH_ = kViewHeight / 2;
  struct Card {
    bool open = false;
    float age = 0;
  } card_;
  struct Reward {
    bool open = false;
    float age = 0;
    std::function<void(bool, std::string)> done;
  } reward_, ask_;
  struct Gate {
    bool open = false;
    std::string what;
    std::function<void()> onPass;
    float held = 0;
  } gate_;
  AdFrequency frequency_ = AdFrequency::Normal;
  bool pointerOnTarget_ = false;
  bool pointerHeld_ = false;
  bool second_ = false;
  float px_ = 0, py_ = 0;
  double clock_ = 0;  // seconds of this session, for the policy
  std::optional<double> lastCard_;
  std::vector<std::string> events_;
};

}  // namespace tc
