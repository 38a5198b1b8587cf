#pragma once
// Unlocking a locked item by watching a rewarded video.
//
// A controller carries it by deriving through it and registering its operation:
//   class Toping_Scene5 : public RewardedUnlock<CookingController> { ... };
//   auto b = addCookingController<Toping_Scene5>(r, "Toping_Scene5");
//   addRewardedUnlock(b);   // registers `rewardvideo`
// The lock is a UI control wired to "Toping_Scene5.rewardvideo", placed as a child of the
// item's UI button (which starts disabled). When the video completes, the lock's button and
// image are switched off and the item's button on.
#include <string>

#include "platform/core/script.h"

namespace tc {

template <class Base>
class RewardedUnlock : public Base {
 public:
  // Called by a lock control.
  void rewardvideo() {
    // Remember the lock now: the control pressed last may be another one by the time the
    // video ends, and that one must not be unlocked or switched off.
    GameObject* lock = this->lastPressedControl();
    if (!lock) {
      // Nothing could be unlocked afterwards: no video for nothing.
      this->log("rewarded unlock: no lock control was pressed");
      return;
    }
    this->showRewardedAd([this, lock](bool completed, std::string advertiser) {
      rewardLock_ = lock;
      CompleteMethod(completed, advertiser);
    });
  }

  // The rewarded video's report; the advertiser does not matter here.
  void CompleteMethod(bool completed, const std::string& advertiser) {
    (void)advertiser;
    GameObject* lock = rewardLock_;
    rewardLock_ = nullptr;
    if (!completed || !lock || lock->destroyed) return;
    this->setUiEnabled(*lock, UiPart::Button, false);
    this->setUiEnabled(*lock, UiPart::Image, false);
    if (lock->parent) this->setUiEnabled(*lock->parent, UiPart::Button, true);
  }

 private:
  GameObject* rewardLock_ = nullptr;
};

template <class T>
ClassBuilder<T>& addRewardedUnlock(ClassBuilder<T>& b) {
  return b.op("rewardvideo", &T::rewardvideo);
}

}  // namespace tc
