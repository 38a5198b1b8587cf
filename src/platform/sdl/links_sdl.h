#pragma once
#include <functional>
#include <string>

#include "platform/core/services.h"

namespace tc {

// Only web pages leave the game: an http or https address with a host and no
// spaces or control characters.
[[nodiscard]] bool isOpenableUrl(const std::string& url);

// Hands links to the system browser through SDL_OpenURL; never through a shell.
class SdlLinkOpener : public LinkOpener {
 public:
  using Log = std::function<void(std::string)>;
  explicit SdlLinkOpener(Log log = {});  // defaults to SDL_Log
  void open(const std::string& url) override;

 private:
  Log log_;
};

}  // namespace tc
