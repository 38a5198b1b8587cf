/*
 * Finds gradient coordinates written as bare numbers in bounding-box units, scanning the SVG text
 * directly instead of building an XML tree. svgGradientProblems looks for gradient opening tags;
 * checkTag reads a tag's attributes into a map, leaves userSpaceOnUse gradients alone and tests
 * the coordinates that belong to its kind, with bareNonZero judging the values. The messages
 * gather in one vector, in the order the tags stand in the text.
 */
#include "platform/core/svg_gradients.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <map>

namespace tc {
namespace {

bool space(char c) {
  // isspace is undefined for negative values other than EOF, and a char of UTF-8 text can be
  // negative, hence the cast.
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The attributes of the tag whose name ends at `p`, up to its '>' (quotes respected).
std::map<std::string, std::string> attributes(std::string_view text, std::size_t p) {
  std::map<std::string, std::string> out;
  while (p < text.size()) {
    while (p < text.size() && space(text[p])) ++p;
    if (p >= text.size() || text[p] == '>' || text[p] == '/') break;
    const std::size_t nameStart = p;
    while (p < text.size() && !space(text[p]) && text[p] != '=' && text[p] != '>') ++p;
    std::string name(text.substr(nameStart, p - nameStart));
    while (p < text.size() && space(text[p])) ++p;
    if (p >= text.size() || text[p] != '=') continue;  // a bare word: no value
    ++p;
    while (p < text.size() && space(text[p])) ++p;
    // An unquoted value ends the scan; the attributes read before it are still returned.
    if (p >= text.size() || (text[p] != '"' && text[p] != '\'')) break;
    const char quote = text[p++];
    // The value runs to the same kind of quote that opened it, so a '>' or the other quote inside
    // it does not end the tag.
    const std::size_t end = text.find(quote, p);
    if (end == std::string_view::npos) break;
    out[std::move(name)] = std::string(text.substr(p, end - p));
    p = end + 1;
  }
  return out;
}

// A number with no unit and no percent sign that is not zero.
bool bareNonZero(const std::string& value) {
  const char* begin = value.c_str();
  char* end = nullptr;
  // strtod stops at the first character that is not part of the number: "0.5" leaves nothing and
  // is reported, while "50%" leaves the percent sign and passes.
  const double v = std::strtod(begin, &end);
  if (end == begin) return false;
  while (*end != '\0' && space(*end)) ++end;
  return *end == '\0' && v != 0.0;
}

void checkTag(std::string_view text, std::size_t nameEnd, bool radial,
              std::vector<std::string>& problems) {
  const auto attrs = attributes(text, nameEnd);
  auto units = attrs.find("gradientUnits");
  if (units != attrs.end() && units->second == "userSpaceOnUse") return;
  static constexpr std::array<const char*, 4> kLinear = {"x1", "y1", "x2", "y2"};
  static constexpr std::array<const char*, 5> kRadial = {"cx", "cy", "r", "fx", "fy"};
  auto id = attrs.find("id");
  const std::string name = id == attrs.end() ? std::string("(no id)") : "\"" + id->second + "\"";
  auto check = [&](const char* coordinate) {
    auto a = attrs.find(coordinate);
    if (a == attrs.end() || !bareNonZero(a->second)) return;
    problems.push_back("gradient " + name + ": " + coordinate + "=\"" + a->second +
                       "\" is a bare number in bounding-box units, which draws as pixels (a "
                       "flat colour); write it as a percentage");
  };
  if (radial) {
    for (const char* c : kRadial) check(c);
  } else {
    for (const char* c : kLinear) check(c);
  }
}

}  // namespace

std::vector<std::string> svgGradientProblems(std::string_view text) {
  std::vector<std::string> problems;
  static constexpr std::string_view kLinearTag = "<linearGradient";
  static constexpr std::string_view kRadialTag = "<radialGradient";
  std::size_t at = 0;
  while ((at = text.find("Gradient", at)) != std::string_view::npos) {
    const std::size_t nameEnd = at + 8;
    at = nameEnd;
    if (nameEnd < text.size() && !space(text[nameEnd]) && text[nameEnd] != '>' &&
        text[nameEnd] != '/')
      continue;
    // The length test comes first because the subtraction would wrap around near the start of the
    // text. Matching from the opening bracket skips closing tags, where a slash precedes the name.
    const bool linear = nameEnd >= kLinearTag.size() &&
                        text.substr(nameEnd - kLinearTag.size(), kLinearTag.size()) == kLinearTag;
    const bool radial = nameEnd >= kRadialTag.size() &&
                        text.substr(nameEnd - kRadialTag.size(), kRadialTag.size()) == kRadialTag;
    if (linear || radial) checkTag(text, nameEnd, radial, problems);
  }
  return problems;
}

}  // namespace tc
