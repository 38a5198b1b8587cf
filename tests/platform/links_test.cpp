/*
 * Checks which addresses the link opener accepts: http or https in either case, with a host and
 * without spaces or control characters; the rest are refused and logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/links_sdl.h"

namespace tc {
namespace {

TEST(Links, OnlyWebAddressesAreOpened) {
  // The address is a std::string so that one case can carry a NUL: its explicit length of 26 takes
  // 25 visible characters and the NUL after them, where a plain C string would end early and look
  // valid.
  struct Case {
    std::string url;
    bool ok;
  } cases[] = {
      {"https://tinychef.example/privacy", true},
      {"http://tinychef.example", true},
      {"HTTPS://Tinychef.Example/Games?id=com.tinychef.cooking", true},
      {"https://play.google.com/store/apps/details?id=com.tinychef.cooking", true},
      {"", false},
      {"https://", false},
      {"https:///path-without-host", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"ftp://tinychef.example", false},
      {"tinychef.example/privacy", false},
      {" https://tinychef.example", false},
      {"https://tinychef.example/a b", false},
      {"https://tinychef.example/\n--flag", false},
      {std::string("https://tinychef.example/\0x", 26), false},
      {"httpsx://tinychef.example", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.ok) << '"' << c.url << '"';
}

// Only refused addresses are passed, so running the test starts no browser. The empty one is
// logged too, which puts the file address at index 1.
TEST(Links, RefusedAddressIsLoggedAndNotOpened) {
  std::vector<std::string> log;
  SdlLinkOpener links([&](std::string m) { log.push_back(std::move(m)); });
  links.open("");
  links.open("file:///etc/passwd");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[1].find("file:///etc/passwd"), std::string::npos);
}

}  // namespace
}  // namespace tc
