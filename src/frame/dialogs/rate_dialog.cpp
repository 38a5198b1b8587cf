#include "frame/dialogs/rate_dialog.h"

#include "frame/dialogs/store_links.h"
#include "frame/game_manager.h"
#include "platform/core/script_host.h"

namespace tc {

namespace {
constexpr const char* kCountKey = "ratecount";

// Without a preference store (tests of single scenes) the count lives for the process.
int gUnsavedCount = 0;
}  // namespace

void RateUSDailouge::created() {
  if (CallOut) setActive(*CallOut.obj, false);
}

void RateUSDailouge::ShowCallOut() {
  Preferences* prefs = host().prefs();
  const int stored = prefs ? prefs->getInt(kCountKey, 0) : gUnsavedCount;
  // Unsigned arithmetic: a hand-edited count at the top of the range wraps instead of
  // overflowing, and keeps alternating between even and odd.
  const int next = static_cast<int>(static_cast<unsigned>(stored) + 1u);
  if (prefs) {
    prefs->setInt(kCountKey, next);
  } else {
    gUnsavedCount = next;
  }
  const int count = prefs ? prefs->getInt(kCountKey, 0) : gUnsavedCount;
  if (count % 2 == 0) {
    if (CallOut) setActive(*CallOut.obj, true);
    if (aSrc) playSound(*aSrc.obj);
  }
  GameManager::Instance().b_isRateCall = false;
}

void RateUSDailouge::CloseCallOut() {
  GameManager::Instance().b_isRateCall = true;
  if (CallOut) setActive(*CallOut.obj, false);
}

void RateUSDailouge::RateUs() {
  openUrl(storePage(), "store");
}

RateUSDailouge* RateUSDailouge::inScene(const ScriptHost& host) {
  return singleScript<RateUSDailouge>(host);
}

void RateUSDailouge::registerClass(ScriptRegistry& r) {
  r.add<RateUSDailouge>("RateUSDailouge")
      .op("ShowCallOut", &RateUSDailouge::ShowCallOut)
      .op("CloseCallOut", &RateUSDailouge::CloseCallOut)
      .op("RateUs", &RateUSDailouge::RateUs);
}

}  // namespace tc
