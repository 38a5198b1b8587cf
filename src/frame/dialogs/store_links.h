#pragma once
#include <string>

namespace tc {

// This game's own store listing: the store's page address followed by the package id.
// Both are build settings.
inline std::string storePage() {
  return std::string(TINYCHEF_STORE_URL) + TINYCHEF_PACKAGE_ID;
}

}  // namespace tc
