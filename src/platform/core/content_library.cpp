/*
 * Indexes the content folder once, in the constructor, into maps that the lookups then answer from
 * without going back to the disk. Sprites come first: each SVG is read whole, so that one text
 * serves its size, its tag check and its gradient reports. Clip lengths and particle presets
 * follow. Sprites, clip entries and presets that cannot be used are left out and noted in
 * problems_. The SVG checks are also free functions, taking a path or text already read.
 */
#include "platform/core/content_library.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/core/json_util.h"
#include "platform/core/svg_gradients.h"
#include "platform/core/svg_size.h"

namespace fs = std::filesystem;

namespace tc {

namespace {

// The whole file in one read: every picture is read at start-up.
std::optional<std::string> readWhole(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string text;
  char buf[16384];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  // The loop stops on a read error just as it does at the end of the file. Only ferror tells the
  // two apart, and it must be asked before fclose; a partly read file is then dropped.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return text;
}

}  // namespace

std::optional<std::pair<float, float>> svgSize(const std::string& path) {
  auto text = readWhole(path);
  if (!text) return std::nullopt;
  return svgSizeOf(*text);
}

std::optional<std::string> svgProblem(const std::string& path) {
  auto text = readWhole(path);
  // Unreadable counts as a problem, so nullopt means the text was read and passed.
  if (!text) return "cannot read the file";
  return svgTextProblem(*text);
}

// Goes from one '<' to the next with the names of the open elements on a stack, and returns the
// first fault. For "<svg><g></svg>" the stack holds svg and g when </svg> arrives, so the answer
// is "</svg> closes <g>".
std::optional<std::string> svgTextProblem(const std::string& text) {
  // Tags must close in the order they open, and the drawing must end with </svg>: a file
  // cut short or edited by hand draws nothing, or half a picture.
  std::vector<std::string> open;
  bool sawSvg = false;
  size_t i = 0;
  while ((i = text.find('<', i)) != std::string::npos) {
    // Moves i just past the next end marker; on false i has not moved.
    auto skipTo = [&](const char* end) {
      size_t e = text.find(end, i);
      if (e == std::string::npos) return false;
      i = e + std::strlen(end);
      return true;
    };
    // Comments and CDATA are tested before the plain "<!" case below, since they start the same
    // way and may hold a '>' that is not their end.
    if (text.compare(i, 4, "<!--") == 0) {
      if (!skipTo("-->")) return std::string("a comment is not closed");
      continue;
    }
    if (text.compare(i, 9, "<![CDATA[") == 0) {
      if (!skipTo("]]>")) return std::string("a CDATA section is not closed");
      continue;
    }
    if (text.compare(i, 2, "<?") == 0 || text.compare(i, 2, "<!") == 0) {
      if (!skipTo(">")) return std::string("the file ends inside a declaration");
      continue;
    }
    size_t end = i + 1;
    // A '>' inside a quoted attribute value does not end the tag. The opening quote is remembered
    // until the same character returns, so the other kind of quote may appear within.
    char quote = 0;
    for (; end < text.size(); ++end) {
      char c = text[end];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        break;
      }
    }
    if (end >= text.size()) return std::string("the file ends inside a tag");
    // Here end is inside the text and at least i + 1, so both reads stay in range.
    const bool closing = text[i + 1] == '/';
    const bool selfClosing = text[end - 1] == '/';
    size_t n = i + (closing ? 2 : 1), ne = n;
    while (ne < end && !std::isspace(static_cast<unsigned char>(text[ne])) && text[ne] != '/' &&
           text[ne] != '>')
      ++ne;
    const std::string name = text.substr(n, ne - n);
    if (name.empty()) return std::string("a tag without a name");
    if (closing) {
      if (open.empty() || open.back() != name)
        return "</" + name + "> closes " +
               (open.empty() ? std::string("nothing") : "<" + open.back() + ">");
      open.pop_back();
    } else if (!selfClosing) {
      // Self-closing tags never reach this branch: they are not pushed and do not set sawSvg, so a
      // lone <svg/> is reported as having no <svg> element.
      if (open.empty() && name != "svg") return "<" + name + "> outside <svg>";
      sawSvg = sawSvg || name == "svg";
      open.push_back(name);
    }
    i = end + 1;
  }
  if (!sawSvg) return std::string("no <svg> element");
  if (!open.empty()) return "the file ends before </" + open.back() + ">";
  return std::nullopt;
}

namespace {

// Reads just the first 24 bytes, without decoding the picture. The PNG header holds the width at
// byte 16 and the height at byte 20, highest byte first: 0, 0, 1, 44 gives 256 + 44 = 300.
std::optional<std::pair<float, float>> pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[24] = {};
  in.read(reinterpret_cast<char*>(b), 24);
  if (in.gcount() < 24 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return std::nullopt;
  auto be = [&](int i) {
    return static_cast<float>((b[i] << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]);
  };
  return std::make_pair(be(16), be(20));
}

}  // namespace

ContentLibrary::ContentLibrary(std::string root) : root_(std::move(root)) {
  // With an error code passed, a missing folder makes these checks false instead of throwing, and
  // its part of the library stays empty.
  std::error_code ec;
  fs::path sprites = fs::path(root_) / "sprites";
  if (fs::is_directory(sprites, ec)) {
    for (const auto& e : fs::recursive_directory_iterator(sprites, ec)) {
      if (!e.is_regular_file()) continue;
      auto ext = e.path().extension().string();
      if (ext != ".svg" && ext != ".png") continue;
      fs::path rel = fs::relative(e.path(), sprites, ec);
      // The path below sprites without its extension, with forward slashes on every platform:
      // sprites/burger1/milk/milk1.svg becomes burger1/milk/milk1.
      std::string key = (rel.parent_path() / rel.stem()).generic_string();
      // Directory order is unspecified. A bitmap met after its drawing is skipped here; one met
      // before it is overwritten below. If the drawing is refused, the bitmap's entry stands.
      if (ext == ".png" && images_.count(key)) continue;  // the drawing wins over a bitmap
      std::optional<std::string> text;
      if (ext == ".svg") text = readWhole(e.path().string());
      auto size = ext == ".png" ? pngSize(e.path().string())
                  : text        ? svgSizeOf(*text)
                                : std::nullopt;
      // Written as !(side > 0) so that NaN is refused along with zero and negative sides.
      if (!size || !(size->first > 0) || !(size->second > 0) || size->first > kMaxPictureSide ||
          size->second > kMaxPictureSide) {
        problems_.push_back(e.path().string() + ": no usable width and height");
        continue;
      }
      if (ext == ".svg") {
        // An SVG that could not be read has no size and was refused above, so text holds a value
        // here.
        if (auto why = svgTextProblem(*text)) {
          problems_.push_back(e.path().string() + ": cannot be drawn: " + *why);
          continue;
        }
        // Drawn flat, but drawn: reported, and the sprite stays usable.
        for (const auto& g : svgGradientProblems(*text))
          problems_.push_back(e.path().string() + ": " + g);
      }
      images_[key] = {size->first / kPixelsPerUnit, size->second / kPixelsPerUnit};
      // A picture's folder is its atlas: burger1/milk/milk1 enters burger1/milk, but not burger1.
      atlases_.insert(rel.parent_path().generic_string());
    }
  }
  fs::path sounds = fs::path(root_) / "sounds" / "sounds.json";
  if (fs::exists(sounds, ec)) {
    // An exception from the file as a whole becomes one problem line, and the presets below are
    // still read.
    try {
      std::ifstream in(sounds);
      auto j = parseJson(in);
      if (!j.is_object()) throw std::runtime_error("expected an object of clip lengths");
      // One bad entry is refused on its own; the other clips stay usable.
      for (auto& [k, v] : j.items()) {
        if (v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0 &&
            v.get<double>() <= kMaxContentNumber) {
          clips_[k] = v.get<double>();
        } else {
          problems_.push_back(sounds.string() + ": clip \"" + k +
                              "\": length: expected seconds (a number of 0 or more), got " +
                              v.dump().substr(0, 40));
        }
      }
    } catch (const std::exception& ex) {
      problems_.push_back(sounds.string() + ": " + ex.what());
    }
  }
  fs::path effects = fs::path(root_) / "effects";
  if (fs::is_directory(effects, ec)) {
    for (const auto& e : fs::directory_iterator(effects, ec)) {
      if (e.path().extension() != ".json") continue;
      try {
        std::ifstream in(e.path());
        auto j = parseJson(in);
        // The right side is evaluated first, so a preset that throws leaves no empty entry behind
        // for preset() to find.
        presets_[e.path().stem().string()] = parsePreset(j);
      } catch (const std::exception& ex) {
        problems_.push_back(e.path().string() + ": " + ex.what());
      }
    }
  }
}

std::optional<std::pair<float, float>> ContentLibrary::imageSize(const std::string& image) const {
  auto it = images_.find(image);
  if (it == images_.end()) return std::nullopt;
  return it->second;
}

bool ContentLibrary::hasAtlas(const std::string& atlas) const {
  return atlases_.count(atlas) > 0;
}

// Frames have no table of their own; the joined name is looked up among the pictures.
bool ContentLibrary::hasFrame(const std::string& atlas, const std::string& frame) const {
  return images_.count(atlas + "/" + frame) > 0;
}

std::optional<double> ContentLibrary::clipLength(const std::string& clip) const {
  auto it = clips_.find(clip);
  if (it == clips_.end()) return std::nullopt;
  return it->second;
}

// The pointer is into presets_, which is filled only in the constructor; it must not outlive the
// library.
const ParticlePreset* ContentLibrary::preset(const std::string& name) const {
  auto it = presets_.find(name);
  return it == presets_.end() ? nullptr : &it->second;
}

// Only builds the path; whether the file exists is not checked.
std::string ContentLibrary::sceneFile(const std::string& scene) const {
  return (fs::path(root_) / "scenes" / (scene + ".json")).string();
}

}  // namespace tc
