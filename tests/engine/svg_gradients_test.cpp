// Which gradient coordinates the rasteriser would misread as pixels.
#include "platform/core/svg_gradients.h"

#include <gtest/gtest.h>

#include <string>

namespace tc {
namespace {

// Each row is one opening tag and the text its message must contain, or nullptr where nothing
// should be reported. Bare zeros pass, because 0 means the same place as a fraction and as a
// pixel.
TEST(SvgGradients, BareFractionsInBoundingBoxUnitsAreReportedByIdAndAttribute) {
  struct Case {
    const char* what;
    const char* tag;
    const char* says;  // nullptr: fine
  } cases[] = {
      {"percentages", R"(<linearGradient id="g" x1="0%" y1="0%" x2="100%" y2="0%">)", nullptr},
      {"bare zeros alone", R"(<linearGradient id="g" x1="0" y1="0.0" x2="100%" y2="0">)", nullptr},
      {"no coordinates", R"(<linearGradient id="g">)", nullptr},
      {"in pixels already",
       R"(<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" x2="210">)", nullptr},
      {"bare one", R"(<linearGradient id="st" x1="0" y1="0" x2="1" y2="0">)",
       "gradient \"st\": x2=\"1\" is a bare number"},
      {"single quotes, spaced", "<linearGradient\n  y2 = '0.5' id='sky'>",
       "gradient \"sky\": y2=\"0.5\""},
      {"explicit bounding box",
       R"(<linearGradient id="g" gradientUnits="objectBoundingBox" y2="1">)", "y2=\"1\""},
      {"radial centre", R"(<radialGradient id="glow" cx=".5" cy="50%" r="50%">)",
       "gradient \"glow\": cx=\".5\""},
      {"radial radius", R"(<radialGradient id="glow" r="0.7"/>)", "r=\"0.7\""},
      {"no id", R"(<linearGradient x1="1">)", "gradient (no id): x1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The gradient is mostly left unclosed, so the check has to work from the tag alone and not
    // need well-formed XML.
    const std::string svg =
        std::string(R"(<svg width="10" height="10"><defs>)") + c.tag + "</defs></svg>";
    const auto found = svgGradientProblems(svg);
    if (!c.says) {
      // found.front() is evaluated only when the expectation fails, and then the list is not
      // empty.
      EXPECT_TRUE(found.empty()) << found.front();
      continue;
    }
    // Exactly one report: in the "bare one" row, x1, y1 and y2 are zeros and must add nothing.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find(c.says), std::string::npos) << found[0];
  }
}

TEST(SvgGradients, EveryBadCoordinateOfEveryGradientIsNamed) {
  const auto found = svgGradientProblems(
      R"(<svg><linearGradient id="a" x2="1" y2="1"/><linearGradient id="ok" x2="100%"/>)"
      R"(<radialGradient id="b" fx="0.3"></radialGradient></svg>)");
  // Reports follow the order of the document, two for a, none for ok and one for b, so the checks
  // below can go by index.
  ASSERT_EQ(found.size(), 3u);
  EXPECT_NE(found[0].find("\"a\": x2"), std::string::npos);
  EXPECT_NE(found[1].find("\"a\": y2"), std::string::npos);
  EXPECT_NE(found[2].find("\"b\": fx"), std::string::npos);
}

}  // namespace
}  // namespace tc
