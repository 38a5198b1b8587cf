#pragma once
// Gradients the rasteriser would draw as one flat colour. In bounding-box units (the
// default) a bare number is a fraction of the shape, but SDL_image's rasteriser takes it as
// pixels: x2="1" runs the whole gradient over one pixel. Percentages mean the same in both.
#include <string>
#include <string_view>
#include <vector>

namespace tc {

// One line per offending coordinate, naming the gradient's id, the attribute and its
// value. A bare 0 is left alone; gradients in userSpaceOnUse are in pixels already.
std::vector<std::string> svgGradientProblems(std::string_view text);

}  // namespace tc
