#pragma once
#include <optional>

namespace tc {

// How often the house provider shows a full-screen card, as a child-directed network would:
// none in the first minutes of a session, then at most one per interval. The scripts ask
// where they always did; the provider declines what the policy does not allow.
struct AdPolicy {
  double firstAfter = 0;  // seconds of play before the first card
  double every = 0;       // seconds from one card shown to the next
  // The build settings (minutes in the CMake cache).
  static AdPolicy fromBuild();
  // Whether a card may show now, given when the last one showed (none yet: nullopt).
  [[nodiscard]] bool allows(double now, std::optional<double> lastShown) const {
    if (now < firstAfter) return false;
    return !lastShown || now - *lastShown >= every;
  }
};

}  // namespace tc
