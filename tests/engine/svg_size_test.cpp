/*
 * Checks that a picture's size is read from its svg tag, first from width and height, then from
 * the viewBox. Input without a usable size must give an empty optional.
 */
#include "platform/core/svg_size.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

TEST(SvgSize, ReadFromTheSvgTagAloneWithTheViewBoxAsFallback) {
  // The viewBox's last two numbers are the size, so "-5 -5, 300 150" gives 300 by 150. If one side
  // is missing, both come from there: height 9 is ignored for 8 by 8.
  const struct {
    const char* text;
    float w, h;  // 0: no size
  } cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="216" height="108">)", 216, 108},
      {R"(<?xml version="1.0"?><svg width='72px' height = " 36px " viewBox="0 0 1 1">)", 72, 36},
      {"<svg\n  width=\"1785.5\"\n  height=\"1020\"><rect width=\"3\" height=\"4\"/></svg>",
       1785.5f, 1020},
      // Sizes in other units or missing: the viewBox tells.
      {R"(<svg width="100%" height="100%" viewBox="-5 -5, 300 150">)", 300, 150},
      {R"(<svg viewBox="0 0 64 32"><rect width="9" height="9"/></svg>)", 64, 32},
      // Attribute names must be whole words: stroke-width is not a width.
      {R"(<svg stroke-width="4" height="9" viewBox="0 0 8 8">)", 8, 8},
      {R"(<svg width="." height=".">)", 0, 0},
      {R"(<svg width="0" height="10">)", 0, 0},
      {R"(<svg width="10" height="10)", 0, 0},
      {R"(<rect width="10" height="10"/>)", 0, 0},
      {"", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto size = svgSizeOf(c.text);
    // A width of 0 marks the rows that expect no size.
    if (c.w == 0) {
      EXPECT_FALSE(size.has_value());
      continue;
    }
    ASSERT_TRUE(size.has_value());
    EXPECT_FLOAT_EQ(size->first, c.w);
    EXPECT_FLOAT_EQ(size->second, c.h);
  }
}

}  // namespace
}  // namespace tc
