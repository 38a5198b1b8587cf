/*
 * Converts the build's ad timings from minutes to seconds.
 */
#include "platform/core/ad_policy.h"

namespace tc {

AdPolicy AdPolicy::fromBuild() {
  return {TINYCHEF_AD_FIRST_MINUTES * 60.0, TINYCHEF_AD_EVERY_MINUTES * 60.0};
}

}  // namespace tc
