#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/core/particles.h"

namespace tc {

// What the content folder holds: sprite sizes, atlas frames, clip lengths and particle
// presets. Read once at start-up; plain files, no rendering.
class ContentLibrary {
 public:
  explicit ContentLibrary(std::string root);
  [[nodiscard]] const std::string& root() const { return root_; }
  // Natural size in world units of a picture or atlas frame ("burger1/milk/milk1").
  [[nodiscard]] std::optional<std::pair<float, float>> imageSize(const std::string& image) const;
  [[nodiscard]] bool hasAtlas(const std::string& atlas) const;
  // Every picture name ("atlas/frame" or a plain picture's path), in order.
  [[nodiscard]] const std::map<std::string, std::pair<float, float>>& images() const {
    return images_;
  }
  [[nodiscard]] bool hasFrame(const std::string& atlas, const std::string& frame) const;
  [[nodiscard]] std::optional<double> clipLength(const std::string& clip) const;
  [[nodiscard]] const ParticlePreset* preset(const std::string& name) const;
  [[nodiscard]] const std::map<std::string, double>& clips() const { return clips_; }
  [[nodiscard]] std::string sceneFile(const std::string& scene) const;
  // Problems found while reading (a broken preset, an SVG without a size).
  [[nodiscard]] const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::string root_;
  std::map<std::string, std::pair<float, float>> images_;
  std::set<std::string> atlases_;
  std::map<std::string, double> clips_;
  std::map<std::string, ParticlePreset> presets_;
  std::vector<std::string> problems_;
};

// Reads width/height (or the viewBox) of an SVG file; px.
std::optional<std::pair<float, float>> svgSize(const std::string& path);
// Why an SVG file cannot be drawn (cut short, tags that do not close), if it cannot.
std::optional<std::string> svgProblem(const std::string& path);
// The same for a drawing already read.
std::optional<std::string> svgTextProblem(const std::string& text);
// A picture side past this (px) is no sprite a screen shows.
constexpr float kMaxPictureSide = 16384;

}  // namespace tc
