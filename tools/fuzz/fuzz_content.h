#pragma once
// What the fuzz targets share: a content folder of their own beside the real content, and
// services that record nothing.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/memory_preferences.h"
#include "platform/core/engine_io.h"
#include "platform/core/headless_audio.h"

namespace tc::fuzz {

// A folder whose sprites, sounds and effects are the real ones (linked), with a scenes
// folder of its own for what the target writes.
class ContentCopy {
 public:
  explicit ContentCopy(const std::string& name) {
    namespace fs = std::filesystem;
    root_ =
        fs::temp_directory_path() / ("tinychef_fuzz_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "scenes");
    for (const char* sub : {"sprites", "sounds", "effects"})
      fs::create_directory_symlink(fs::path(TC_CONTENT) / sub, root_ / sub);
  }
  ~ContentCopy() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ContentCopy(const ContentCopy&) = delete;
  ContentCopy& operator=(const ContentCopy&) = delete;
  [[nodiscard]] const std::filesystem::path& root() const { return root_; }
  [[nodiscard]] std::filesystem::path scenes() const { return root_ / "scenes"; }

 private:
  std::filesystem::path root_;
};

class NoLinks : public LinkOpener {
 public:
  void open(const std::string&) override {}
};

class NoWindow : public WindowControl {
 public:
  void setCursorVisible(bool) override {}
  void quit(int) override {}
};

struct QuietServices {
  HeadlessAudio audio{{}, [](const std::string&) {}};
  NoLinks links;
  MemoryPreferences prefs;
  NoWindow window;
  Services services() { return Services{&audio, &links, &prefs, &window}; }
};

}  // namespace tc::fuzz
