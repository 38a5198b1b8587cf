#pragma once
// The natural size of an SVG drawing, read from its <svg> tag without parsing the
// rest: read for every picture at start-up, so it must be cheap.
#include <optional>
#include <string_view>
#include <utility>

namespace tc {

// Width and height in px: the width and height attributes ("216", "216px"), else the
// viewBox's size. Nothing when neither gives two positive numbers.
std::optional<std::pair<float, float>> svgSizeOf(std::string_view text);

// The width and height attributes alone (px); nothing when either is missing or in
// another unit.
std::optional<std::pair<float, float>> svgAttributeSize(std::string_view text);

}  // namespace tc
