// The pizza and hot-dog eating controllers and bite areas, played through the driver on
// small stand-in scenes until those recipes bring their own.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/playtest.h"
#include "game/register_scripts.h"

namespace {

struct Tap {
  const char* at;  // "X Y"
  bool bites;
};

// Taps each point in turn and checks that exactly the bites left a mark.
std::string tapsScript(const std::vector<Tap>& taps) {
  std::string s;
  int marks = 1;  // the template
  for (const Tap& t : taps) {
    s += std::string("pointer down ") + t.at + "\npointer up " + t.at + "\n";
    s += t.bites ? "expect log \"eating \"\n" : "expect nolog \"eating \"\n";
    if (t.bites) ++marks;
    s += "expect count DPM " + std::to_string(marks) + "\n";
  }
  return s;
}

void expectPasses(const std::string& script) {
  tc::registerGameScripts();
  tc::PlaytestOptions o;
  o.contentRoot = std::string(TC_TEST_FIXTURES) + "/../scenes/eating/dish_fixture";
  std::ostringstream out;
  EXPECT_EQ(tc::runPlaytest(script, "dish.play", o, out), 0) << out.str();
}

TEST(HotDogEat, PlaysItsOpeningAndBitesInsideItsArea) {
  expectPasses("start HotDogEat\nwait 0.6\nexpect near plate 3 -1\n" +
               tapsScript({{"1.759 0", false},
                           {"1.758 0", true},
                           {"-1.821 0", false},
                           {"-1.82 0", true},
                           {"0 0.6", false},
                           {"0 0.599", true},
                           {"0 -1", false},
                           {"0 -0.999", true}}) +
               // The back key takes the plate along to a scene this stand-in does not have.
               "allow error \"Decoration_Scene5\"\nback\nexpect count plate 0\n");
}

TEST(EatPiza5, SwitchesThePizzaOffHopsItAndBitesInsideItsArea) {
  std::string tenBites;
  for (int i = 0; i < 10; ++i) tenBites += "pointer down 0 -1\npointer up 0 -1\n";
  expectPasses(
      "start EatPiza5\nframes 1\nexpect collider piza off\nwait 0.8\nexpect near piza 2 -1\n" +
      tapsScript({{"1.01 -1", false},
                  {"1 -1", true},
                  {"-1.71 -1", false},
                  {"-1.7 -1", true},
                  {"0 -0.38", false},
                  {"0 -0.39", true},
                  {"0 -2.77", false},
                  {"0 -2.76", true}}) +
      // Fourteen bites: no ending yet; the fifteenth brings it.
      tenBites + "wait 0.2\nexpect count DPM 15\nexpect near done_marker 5 3\n" +
      "pointer down 0 -1\npointer up 0 -1\nwait 0.2\nexpect near done_marker 5 -3\n" +
      // Home routes to the selection and takes the pizza along.
      "allow error \"Loading\"\ntap home_btn\nexpect count piza 0\n"
      "expect state scene Selection\n");
}

}  // namespace
