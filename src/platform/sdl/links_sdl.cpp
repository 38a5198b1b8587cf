/*
 * Checks an address and passes it to SDL only if it is acceptable; a refusal or a failure is
 * logged, not reported to the caller.
 */
#include "platform/sdl/links_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace tc {

bool isOpenableUrl(const std::string& url) {
  // Eight characters cover the longer scheme; a shorter address just yields a shorter copy.
  std::string lower(url.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::size_t host = 0;
  if (lower.starts_with("https://")) {
    host = 8;
  } else if (lower.starts_with("http://")) {
    host = 7;
  } else {
    return false;
  }
  if (host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#') return false;
  return std::none_of(url.begin(), url.end(),
                      [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

SdlLinkOpener::SdlLinkOpener(Log log) : log_(std::move(log)) {
  if (!log_) log_ = [](const std::string& m) { SDL_Log("%s", m.c_str()); };
}

void SdlLinkOpener::open(const std::string& url) {
  if (!isOpenableUrl(url)) {
    log_("links: refused to open \"" + url + "\" (not an http or https address)");
    return;
  }
  // The result is not checked: a device without a browser simply shows nothing.
  if (SDL_OpenURL(url.c_str()) != 0) log_("links: could not open " + url + ": " + SDL_GetError());
}

}  // namespace tc
