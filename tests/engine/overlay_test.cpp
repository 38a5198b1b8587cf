/*
 * Checks what the engine's overlay does with advertising cards, the watch question and the
 * grown-up check for links. A test calls start(), acts through the Director script or taps in
 * world units, then moves time on with frames() or seconds(). Results come back as overlay flags,
 * log lines, noted scene presses and the list of opened links. Most waits sit just short of or
 * just past a limit, so changing a card's timing means changing the waits here too.
 */
#include <gtest/gtest.h>

#include <optional>

#include "harness.h"

namespace tc::test {
namespace {

// Where the house cards draw their controls, in world units.
constexpr float kCloseX = 7.6f, kCloseY = 4.1f;
// The targets mirror each other about x = 0, so the tests reach the left one as -kTargetX.
constexpr float kTargetX = 2.78f, kTargetY = -1.3f;
constexpr float kGateCloseX = 5.2f, kGateCloseY = 3.0f;

// Kept in an optional by the fixture, so "not called back yet" stays distinct from "called back
// with completed = false".
struct Reward {
  bool completed;
  std::string advertiser;
};

class HouseAds : public ::testing::Test {
 protected:
  // A second call replaces the harness and its engine, so references taken from d() or overlay()
  // before it must not be used afterwards. The single frame lets the scene run a step before the
  // test acts.
  void start(HarnessOptions o = {}) {
    h = std::make_unique<Harness>(o);
    h->start("input");
    h->frames(1);
  }
  TestActor& d() { return h->actor("Director"); }
  Overlay& overlay() { return h->engine().overlay(); }
  // The callback writes into the fixture, not into the harness, so the answer outlives a scene
  // change. A later callback overwrites an earlier one, which the tests use to notice a second
  // report.
  void askReward() {
    d().showRewardedAd([this](bool done, std::string who) { reward = Reward{done, who}; });
  }
  // The watch-to-unlock question, answered with its play button.
  void askAndWatch() {
    askReward();
    h->tap(Overlay::kYesX, Overlay::kAnswerY);
  }
  std::unique_ptr<Harness> h;
  std::optional<Reward> reward;
};

TEST_F(HouseAds, InterstitialBlocksTheSceneAndClosesOnlyOnceItsCloseShows) {
  start();
  d().showInterstitial();
  EXPECT_TRUE(overlay().interstitialOpen());
  // The same point is tapped again once the card is gone and then counts as a press, so the zero
  // here means blocked, not missed.
  h->tap(-5, 0);
  EXPECT_EQ(countNoted("Far:press"), 0) << "the scene under the card gets no press";
  h->tap(kCloseX, kCloseY);
  EXPECT_TRUE(overlay().interstitialOpen()) << "the close button is not there yet";
  h->seconds(1);
  h->tap(kCloseX, kCloseY);
  EXPECT_FALSE(overlay().interstitialOpen());
  h->tap(-5, 0);
  EXPECT_EQ(countNoted("Far:press"), 1);

  d().showInterstitial();
  // The first card was still open after one second and this one is gone after 4.1, so the card's
  // own limit lies between those two.
  h->seconds(4.1);
  EXPECT_FALSE(overlay().interstitialOpen()) << "a card left alone closes by itself";
  EXPECT_TRUE(h->logged("ads: interstitial closed"));
}

TEST_F(HouseAds, RewardedAsksFirstAndACrossGivesNothing) {
  start();
  askReward();
  EXPECT_TRUE(overlay().questionOpen());
  EXPECT_FALSE(overlay().rewardedOpen()) << "nothing plays before the yes";
  h->tap(-5, 0);
  // Five seconds is longer than a whole rewarded card, so a question that timed out or started
  // playing unasked would show up here.
  h->seconds(5);
  EXPECT_EQ(countNoted("Far:press"), 0) << "the question keeps the scene's presses";
  EXPECT_TRUE(overlay().questionOpen()) << "a question waits for its answer";
  EXPECT_FALSE(reward.has_value());
  h->tap(Overlay::kNoX, Overlay::kAnswerY);
  EXPECT_FALSE(overlay().questionOpen());
  EXPECT_FALSE(overlay().rewardedOpen());
  ASSERT_TRUE(reward.has_value());
  EXPECT_FALSE(reward->completed);
  EXPECT_TRUE(h->logged("ads: question no"));
}

TEST_F(HouseAds, RewardedCompletesAfterItsLengthOrReportsAnEarlyClose) {
  start();
  askAndWatch();
  EXPECT_TRUE(overlay().rewardedOpen());
  // 2.9 s is just short of the end and the next 0.2 s makes 3.1, which pins the card's length to
  // about three seconds.
  h->seconds(2.9);
  EXPECT_FALSE(reward.has_value());
  h->seconds(0.2);
  ASSERT_TRUE(reward.has_value());
  EXPECT_TRUE(reward->completed);
  EXPECT_FALSE(overlay().rewardedOpen());

  // Without the reset the first run's answer would still be there, and the has_value check below
  // would pass without a new callback.
  reward.reset();
  askAndWatch();
  h->seconds(1);
  h->tap(kCloseX, kCloseY);
  ASSERT_TRUE(reward.has_value());
  EXPECT_FALSE(reward->completed);
  // Waits past the card's full length. A completion that still fired would overwrite the reward
  // with completed = true.
  h->seconds(5);
  EXPECT_FALSE(reward->completed) << "reported once, as not completed";
}

TEST_F(HouseAds, ARewardWhoseSceneIsGoneNeverCallsBack) {
  // Leaves the scene once with the question still open and once with the card playing, as either
  // state holds a callback into the old scene.
  for (bool watching : {false, true}) {
    start();
    if (watching) {
      askAndWatch();
    } else {
      askReward();
    }
    d().loadScene("second");
    // Longer than the rewarded card runs, so a callback that had survived the load would have
    // arrived by now.
    h->seconds(5);
    EXPECT_EQ(h->engine().scene()->name, "second");
    EXPECT_FALSE(reward.has_value());
    EXPECT_FALSE(overlay().rewardedOpen());
    EXPECT_FALSE(overlay().questionOpen());
  }
}

TEST_F(HouseAds, ThePolicyDeclinesCardsEarlyInTheSessionAndTooSoonAfterAnother) {
  // Both limits are in seconds: 180 before the first card and 180 between two cards.
  start({.adPolicy = {.firstAfter = 180, .every = 180}});
  d().showInterstitial();
  EXPECT_FALSE(overlay().interstitialOpen()) << "none in the first three minutes";
  EXPECT_TRUE(h->logged("ads: declined interstitial"));
  h->seconds(180);
  d().showInterstitial();
  EXPECT_TRUE(overlay().interstitialOpen());
  h->seconds(5);
  EXPECT_FALSE(overlay().interstitialOpen());
  // 5 + 170 makes 175 s since the card opened, five short of the limit.
  h->seconds(170);
  d().showInterstitial();
  EXPECT_FALSE(overlay().interstitialOpen()) << "three minutes from the last card, not yet";
  // Now 180.1 s since the card opened. Counted from its closing, more than a second later, the
  // limit would not be reached yet, so the interval runs from the opening. The declined request in
  // between does not restart it either.
  h->seconds(5.1);
  d().showInterstitial();
  EXPECT_TRUE(overlay().interstitialOpen());
}

TEST_F(HouseAds, WithAdsOffNothingShowsAndARewardIsGiven) {
  start({.adsOff = true});
  d().showInterstitial();
  EXPECT_FALSE(overlay().interstitialOpen());
  // No frame runs between the request and the check, so with ads off the callback has to come from
  // inside the call.
  askReward();
  ASSERT_TRUE(reward.has_value());
  EXPECT_TRUE(reward->completed);
}

TEST_F(HouseAds, ALinkWaitsForTheGrownUpCheck) {
  start();
  d().openUrl("https://example.test/privacy", "privacy");
  // The request is recorded with its label at once, while links.opened stays empty until the check
  // is passed.
  ASSERT_EQ(h->engine().urls().size(), 1u);
  EXPECT_EQ(h->engine().urls()[0].text, "privacy");
  EXPECT_TRUE(overlay().gateOpen());
  EXPECT_TRUE(h->links.opened.empty());

  h->tap(kGateCloseX, kGateCloseY);
  EXPECT_FALSE(overlay().gateOpen());
  EXPECT_TRUE(h->logged("link cancelled at the grown-up check"));
  EXPECT_TRUE(h->links.opened.empty());

  // One finger on a target, however long, is what a small child does: no link.
  d().openUrl("https://example.test/privacy", "privacy");
  h->press(kTargetX, kTargetY);
  // Longer than the two-second hold, so what is missing is the second finger and not the time.
  h->seconds(3);
  h->release();
  EXPECT_TRUE(overlay().gateOpen());
  EXPECT_TRUE(h->links.opened.empty());

  // Two fingers held on the targets for two seconds: a grown-up.
  h->press(-kTargetX, kTargetY);
  // The second finger is passed as a flag without a position; the first one is the press held on
  // the left target.
  h->engine().secondTouch(true);
  h->seconds(1);
  EXPECT_TRUE(h->links.opened.empty());
  // 1 + 1.1 = 2.1 s of holding, just over the two seconds asked for.
  h->seconds(1.1);
  h->engine().secondTouch(false);
  h->release();
  ASSERT_EQ(h->links.opened.size(), 1u);
  EXPECT_EQ(h->links.opened[0], "https://example.test/privacy");
  EXPECT_FALSE(overlay().gateOpen());
  EXPECT_EQ(countNoted("Far:press"), 0) << "nothing reached the scene meanwhile";
}

// The back key in front of the check answers it as cancel: the scene underneath does not
// see it, and no link opens.
TEST_F(HouseAds, TheBackKeyCancelsTheCheckAndNothingElse) {
  start();
  d().openUrl("https://example.test/privacy", "privacy");
  ASSERT_TRUE(overlay().gateOpen());
  bool sawBack = false;
  // Keeps the flag once it is set, so a key seen in just one of several updates is not lost.
  d().onUpdate = [&](TestActor& a) { sawBack = sawBack || a.backKeyNow(); };
  h->engine().backKey(true);
  h->frames(1);
  h->engine().backKey(false);
  h->frames(1);
  EXPECT_FALSE(overlay().gateOpen());
  EXPECT_FALSE(sawBack) << "the scene saw the key";
  EXPECT_TRUE(h->logged("link cancelled at the grown-up check"));
  EXPECT_TRUE(h->links.opened.empty());
  // Without the check up, the key is the scene's again.
  h->engine().backKey(true);
  // The same handler now sees the key, which shows that the false above came from the check taking
  // it.
  h->frames(1);
  h->engine().backKey(false);
  EXPECT_TRUE(sawBack);
}

// The link opens inside the openUrl call, with no frame run in between.
TEST_F(HouseAds, WithoutTheCheckALinkOpensAtOnce) {
  start({.parentalGate = false});
  d().openUrl("https://example.test/more", "more");
  ASSERT_EQ(h->links.opened.size(), 1u);
  EXPECT_EQ(h->links.opened[0], "https://example.test/more");
}

}  // namespace
}  // namespace tc::test
