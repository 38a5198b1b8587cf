#include "platform/core/svg_size.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace tc {
namespace {

bool space(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The <svg ...> tag's attributes, or nothing.
std::optional<std::string_view> svgTag(std::string_view text) {
  const std::size_t open = text.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = text.find('>', open);
  if (close == std::string_view::npos) return text.substr(open + 4);
  return text.substr(open + 4, close - open - 4);
}

// The quoted value of attribute `name`, which must start a word.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
  std::size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    const bool wordStart = at > 0 && space(tag[at - 1]);
    std::size_t p = at + name.size();
    at = p;
    if (!wordStart) continue;
    while (p < tag.size() && space(tag[p])) ++p;
    if (p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && space(tag[p])) ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
    const char quote = tag[p++];
    const std::size_t end = tag.find(quote, p);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(p, end - p);
  }
  return std::nullopt;
}

// Reads one number at the front of `s` and drops it (and the separators after it).
std::optional<float> number(std::string_view& s) {
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  // Digits, a dot and an exponent only, as SVG writes numbers (the web toolchain's library
  // has no from_chars for floats, and strtof alone would also take hex, "inf" and "nan").
  std::size_t n = 0;
  while (n < s.size() && (std::isdigit(static_cast<unsigned char>(s[n])) != 0 || s[n] == '.' ||
                          s[n] == '-' || s[n] == 'e' || s[n] == 'E' ||
                          (s[n] == '+' && n > 0 && (s[n - 1] == 'e' || s[n - 1] == 'E')))) {
    ++n;
  }
  const std::string text(s.substr(0, n));
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(text.c_str(), &end);
  if (end == text.c_str() || errno == ERANGE) return std::nullopt;
  s.remove_prefix(static_cast<std::size_t>(end - text.c_str()));
  while (!s.empty() && (space(s.front()) || s.front() == ',')) s.remove_prefix(1);
  return v;
}

std::optional<float> length(std::string_view tag, std::string_view name) {
  auto value = attribute(tag, name);
  if (!value) return std::nullopt;
  auto v = number(*value);
  while (!value->empty() && space(value->back())) value->remove_suffix(1);
  if (!v || !(*v > 0) || !(*value == "" || *value == "px")) return std::nullopt;
  return v;
}

}  // namespace

std::optional<std::pair<float, float>> svgAttributeSize(std::string_view text) {
  auto tag = svgTag(text);
  if (!tag) return std::nullopt;
  auto w = length(*tag, "width");
  auto h = length(*tag, "height");
  if (!w || !h) return std::nullopt;
  return std::make_pair(*w, *h);
}

std::optional<std::pair<float, float>> svgSizeOf(std::string_view text) {
  if (auto size = svgAttributeSize(text)) return size;
  auto tag = svgTag(text);
  if (!tag) return std::nullopt;
  auto box = attribute(*tag, "viewBox");
  if (!box) return std::nullopt;
  auto x = number(*box), y = number(*box), w = number(*box), h = number(*box);
  if (!x || !y || !w || !h || !(*w > 0) || !(*h > 0)) return std::nullopt;
  return std::make_pair(*w, *h);
}

}  // namespace tc
