// The monkey: seeded random presses, drags, releases, back presses, second fingers, waits
// and answers to the grown-up check and the ad cards, across every scene of the build, as
// playtest lines through the real driver. Presses lean towards what is on screen, so real
// drags happen. An episode runs in a child process, so a crash, a sanitizer report or a
// hang is caught too. A failure prints the seed, and a shortened playtest that
// reproduces it is written next to where the monkey runs.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "child_run.h"
#include "frame/scene_table.h"
#include "game/playtest.h"
#include "game/register_scripts.h"
#include "platform/core/engine.h"

namespace {

using monkey::inChild;
using monkey::kFailedExit;
using monkey::Outcome;
using monkey::Report;
using Clock = std::chrono::steady_clock;

// What the camera shows, in world units, less a margin a finger can still reach.
constexpr float kHalfW = 8.8f, kHalfH = 4.9f;

struct Options {
  std::uint64_t seed = 0;
  bool seedGiven = false;
  long long events = 20000;
  int perEpisode = 400;
  double timeout = 120;  // seconds of wall time an episode may take (a busy machine is slow)
  std::string content = TC_CONTENT;
  std::string outDir = ".";
  std::vector<std::string> scenes;  // empty: the whole build
  bool quiet = false;
  std::string shorten;  // a playtest to shorten instead of a run
};

// ---------------------------------------------------------------- choosing the next line

std::string num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.3f", static_cast<double>(v));
  return b;
}

struct Target {
  float x, y;
};

class Monkey {
 public:
  Monkey(std::uint64_t seed, const tc::Engine& e) : rng_(seed), engine_(e) {}

  // The next line to run, given what the game shows now.
  std::string next() {
    std::string l = choose();
    track(l);
    return l;
  }

  // Lines that let go of everything, so a scene's exits can be tried.
  std::vector<std::string> letGo() {
    std::vector<std::string> out = std::move(path_);
    path_.clear();
    bool held = held_, second = second_;
    for (const auto& l : out) {
      if (l.rfind("pointer up", 0) == 0) held = false;
    }
    if (held) out.push_back("pointer up " + num(at_.x) + " " + num(at_.y));
    if (second) out.push_back("touch2 up");
    for (const auto& l : out) track(l);
    return out;
  }

 private:
  std::string choose() {
    if (!path_.empty()) {
      std::string l = path_.front();
      path_.erase(path_.begin());
      return l;
    }
    tc::Overlay& ov = const_cast<tc::Engine&>(engine_).overlay();
    if (ov.gateOpen() && chance(0.4)) return chance(0.5) ? "gate pass" : "gate cancel";
    if (ov.questionOpen() && chance(0.4)) return chance(0.5) ? "ad yes" : "ad no";
    if ((ov.interstitialOpen() || ov.rewardedOpen() || ov.questionOpen()) && chance(0.3))
      return "ad close";
    const double r = uniform(0, 1);
    if (held_) {
      // A finger down: it mostly moves on, sometimes lifts, sometimes time passes.
      if (r < 0.55) return point("move", pick(true));
      if (r < 0.85) return point("up", at_);
      if (r < 0.92) return touch2();
      return frames();
    }
    if (r < 0.32) return tap(pick(false));
    if (r < 0.58) return drag();
    if (r < 0.64) return tap(anywhere());
    if (r < 0.70) return "back";
    if (r < 0.73) return touch2();
    if (r < 0.86) return frames();
    return wait();
  }

  // Keeps what the finger and the second finger do, as the lines are run.
  void track(const std::string& l) {
    float x = 0, y = 0;
    char kind[8] = {};
    if (std::sscanf(l.c_str(), "pointer %7s %f %f", kind, &x, &y) == 3) {
      at_ = {x, y};
      if (std::strcmp(kind, "down") == 0) held_ = true;
      if (std::strcmp(kind, "up") == 0) held_ = false;
    } else if (l == "touch2 down") {
      second_ = true;
    } else if (l == "touch2 up") {
      second_ = false;
    }
  }

  bool chance(double p) { return uniform(0, 1) < p; }
  double uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
  }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  static bool onScreen(float x, float y) {
    return std::fabs(x) <= kHalfW && std::fabs(y) <= kHalfH;
  }

  // A point on something that takes a press, or (for a drop) on anything drawn.
  Target pick(bool anyPicture) {
    std::vector<Target> found;
    const tc::Scene* sc = engine_.scene();
    if (sc) {
      for (const auto& up : sc->objects) {
        const tc::GameObject& o = *up;
        if (!o.activeInHierarchy() || o.destroyed) continue;
        const bool presses = (o.collider && o.collider->enabled) || (o.button && o.button->enabled);
        const bool drawn = o.sprite && o.sprite->visible;
        if (!presses && !(anyPicture && drawn)) continue;
        float x = 0, y = 0;
        if (!engine_.pressPoint(o, x, y) || !onScreen(x, y)) continue;
        found.push_back({x, y});
      }
    }
    if (found.empty() || chance(0.1)) return anywhere();
    Target t = found[static_cast<size_t>(between(0, static_cast<int>(found.size()) - 1))];
    // Small fingers land near the middle, not on it.
    t.x = std::clamp(t.x + static_cast<float>(uniform(-0.25, 0.25)), -kHalfW, kHalfW);
    t.y = std::clamp(t.y + static_cast<float>(uniform(-0.25, 0.25)), -kHalfH, kHalfH);
    return t;
  }
  Target anywhere() {
    return {static_cast<float>(uniform(-kHalfW, kHalfW)),
            static_cast<float>(uniform(-kHalfH, kHalfH))};
  }

  static std::string point(const char* kind, Target t) {
    return std::string("pointer ") + kind + " " + num(t.x) + " " + num(t.y);
  }
  std::string tap(Target t) {
    if (chance(0.3)) path_.push_back(frames());
    path_.push_back(point("up", t));
    return point("down", t);
  }
  // Press something, move it in small steps towards something else, and mostly let go.
  std::string drag() {
    Target from = pick(false), to = pick(true);
    const int steps = between(2, 30);
    for (int i = 1; i <= steps; ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(steps);
      path_.push_back(point("move", {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k}));
    }
    if (chance(0.85)) path_.push_back(point("up", to));
    return point("down", from);
  }
  std::string touch2() { return second_ ? "touch2 up" : "touch2 down"; }
  std::string frames() { return "frames " + std::to_string(between(1, 20)); }
  std::string wait() {
    static const float kWaits[] = {0.1f, 0.25f, 0.5f, 1, 1.5f, 2.5f, 4};
    return "wait " + num(kWaits[between(0, 6)]);
  }

  std::mt19937_64 rng_;
  const tc::Engine& engine_;
  std::vector<std::string> path_;  // lines already chosen (the rest of a tap or a drag)
  bool held_ = false, second_ = false;
  Target at_{0, 0};
};

// ---------------------------------------------------------------- one episode in a child

tc::PlaytestOptions playOptions(const Options& o) {
  tc::PlaytestOptions p;
  p.contentRoot = o.content;
  return p;  // preferences in memory, no screenshots
}

struct NullBuf : std::streambuf {
  int overflow(int c) override { return c; }
};

// Runs a generated episode; never returns.
[[noreturn]] void episodeChild(const Options& o, std::uint64_t seed, const std::string& scene,
                               int events, int fd) {
  NullBuf nb;
  std::ostream quiet(&nb);
  tc::PlaytestSession session(playOptions(o), quiet);
  Report report(fd);
  std::string why;
  auto run = [&](const std::string& line) {
    report.line(line);
    if (session.run(line, why) == tc::PlaytestSession::Result::Failed) {
      report.failed(why);
      _exit(kFailedExit);
    }
  };
  run("start " + scene);
  // Half the episodes run with the game's own advertising policy, half with cards at will.
  if (seed % 2 == 1) run("ad policy default");
  Monkey m(seed, *session.engine());
  for (int i = 0; i < events; ++i) run(m.next());
  // A child must always be able to leave: back, and time for what is on its way, must
  // bring another scene, except on the main menu, whose back key asks to quit.
  for (const auto& l : m.letGo()) run(l);
  const std::string before = session.engine()->scene()->name;
  if (before != "MainMenu") {
    bool left = false;
    for (int tries = 0; tries < 3 && !left; ++tries) {
      run("wait 2");
      left = session.engine()->scene()->name != before;
      if (left) break;
      run("back");
      left = session.engine()->scene()->name != before;
    }
    if (!left) {
      run("wait 4");
      run("expect scene not " + before);
    }
  }
  report.simulated(session.simulated());
  _exit(0);
}

// Replays lines; never returns.
[[noreturn]] void replayChild(const Options& o, const std::vector<std::string>& lines, int fd) {
  NullBuf nb;
  std::ostream quiet(&nb);
  tc::PlaytestSession session(playOptions(o), quiet);
  Report report(fd);
  std::string why;
  for (const auto& l : lines) {
    report.line(l);
    if (session.run(l, why) == tc::PlaytestSession::Result::Failed) {
      report.failed(why);
      _exit(kFailedExit);
    }
  }
  report.simulated(session.simulated());
  _exit(0);
}

// ---------------------------------------------------------------- shortening

// Drops lines while the same failure still happens (delta debugging over the lines after
// `start`), within a budget of replays.
std::vector<std::string> shorten(const Options& o, std::vector<std::string> lines,
                                 const Outcome& want) {
  const auto until = Clock::now() + std::chrono::seconds(want.kind == Outcome::Hung ? 300 : 120);
  int budget = want.kind == Outcome::Hung ? 8 : 400;
  auto fails = [&](const std::vector<std::string>& candidate) {
    if (budget-- <= 0 || Clock::now() > until) return false;
    Outcome r = inChild([&](int fd) { replayChild(o, candidate, fd); }, o.timeout, false);
    return r.sameAs(want);
  };
  if (lines.size() < 3) return lines;
  const std::string first = lines.front();
  std::vector<std::string> rest(lines.begin() + 1, lines.end());
  auto with = [&](const std::vector<std::string>& r) {
    std::vector<std::string> all{first};
    all.insert(all.end(), r.begin(), r.end());
    return all;
  };
  size_t n = 2;
  while (rest.size() >= 2 && budget > 0 && Clock::now() < until) {
    const size_t chunk = (rest.size() + n - 1) / n;
    bool removed = false;
    for (size_t at = 0; at < rest.size(); at += chunk) {
      std::vector<std::string> trial(rest.begin(), rest.begin() + static_cast<long>(at));
      trial.insert(trial.end(), rest.begin() + static_cast<long>(std::min(rest.size(), at + chunk)),
                   rest.end());
      if (fails(with(trial))) {
        rest = std::move(trial);
        n = std::max<size_t>(n - 1, 2);
        removed = true;
        break;
      }
    }
    if (!removed) {
      if (n >= rest.size()) break;
      n = std::min(rest.size(), n * 2);
    }
  }
  return with(rest);
}

// Writes a shortened copy of a playtest that fails, keeping its comments at the top.
void writePlay(const std::string& file, const std::string& header,
               const std::vector<std::string>& lines) {
  std::ofstream out(file);
  out << header;
  for (const auto& l : lines) out << l << "\n";
}

int shortenFile(const Options& o) {
  std::ifstream in(o.shorten);
  if (!in) {
    std::cerr << "monkey: cannot read " << o.shorten << "\n";
    return 2;
  }
  std::vector<std::string> lines;
  std::string header, l;
  while (std::getline(in, l)) {
    if (l.empty()) continue;
    if (l[0] == '#') {
      if (lines.empty()) header += l + "\n";
      continue;
    }
    lines.push_back(l);
  }
  Outcome r = inChild([&](int fd) { replayChild(o, lines, fd); }, o.timeout, false);
  if (r.kind == Outcome::Passed) {
    std::cout << "monkey: " << o.shorten << " passes; nothing to shorten\n";
    return 0;
  }
  std::cout << "monkey: " << o.shorten << ": " << r.describe() << "\n";
  std::vector<std::string> kept(lines.begin(), lines.begin() + static_cast<long>(r.lines.size()));
  kept = shorten(o, kept, r);
  std::string file = o.shorten;
  if (file.ends_with(".play")) file.resize(file.size() - 5);
  file += ".short.play";
  writePlay(file, header, kept);
  std::cout << "monkey: " << kept.size() << " of " << lines.size() << " lines: " << file << "\n";
  return 1;
}

// ---------------------------------------------------------------- the run

std::uint64_t mix(std::uint64_t seed, std::uint64_t episode) {
  std::uint64_t z = seed + 0x9e3779b97f4a7c15ull * (episode + 1);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

void usage() {
  std::cerr << "usage: tinychef_monkey [--seed N] [--events N] [--episode N] [--timeout S]\n"
               "                       [--scenes A,B,...] [--content DIR] [--out DIR] [--quiet]\n"
               "       tinychef_monkey --shorten FILE.play   (writes FILE.short.play)\n";
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    try {
      if (a == "--quiet") {
        o.quiet = true;
        continue;
      }
      if (!(v = value())) return false;
      if (a == "--shorten") {
        o.shorten = *v;
      } else if (a == "--seed") {
        o.seed = std::stoull(*v);
        o.seedGiven = true;
      } else if (a == "--events") {
        o.events = std::stoll(*v);
      } else if (a == "--episode") {
        o.perEpisode = std::max(1, std::stoi(*v));
      } else if (a == "--timeout") {
        o.timeout = std::stod(*v);
      } else if (a == "--content") {
        o.content = *v;
      } else if (a == "--out") {
        o.outDir = *v;
      } else if (a == "--scenes") {
        std::stringstream ss(*v);
        std::string s;
        while (std::getline(ss, s, ',')) o.scenes.push_back(s);
      } else {
        return false;
      }
    } catch (const std::exception&) {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    usage();
    return 2;
  }
  if (!o.seedGiven)
    o.seed = std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32);
  if (o.scenes.empty()) o.scenes = tc::sceneBuildOrder();
  tc::registerGameScripts();
  if (!o.shorten.empty()) return shortenFile(o);
  std::cout << "monkey: seed " << o.seed << ", " << o.events << " events over " << o.scenes.size()
            << " scenes\n"
            << std::flush;

  const auto t0 = Clock::now();
  long long events = 0;
  double simulated = 0;
  for (std::uint64_t ep = 0; events < o.events; ++ep) {
    const std::uint64_t s = mix(o.seed, ep);
    const std::string& scene = o.scenes[s % o.scenes.size()];
    const int n = static_cast<int>(std::min<long long>(o.perEpisode, o.events - events));
    Outcome r = inChild([&](int fd) { episodeChild(o, s, scene, n, fd); }, o.timeout, true);
    events += static_cast<long long>(r.lines.size());
    simulated += r.simulated;
    if (!o.quiet && ep % 50 == 49)
      std::cout << "monkey: " << events << " events, " << ep + 1 << " episodes\n" << std::flush;
    if (r.kind == Outcome::Passed) continue;

    std::cout << "monkey: FAILED in episode " << ep << " (seed " << o.seed << ", scene " << scene
              << "): " << r.describe() << "\n  after " << r.lines.size()
              << " lines; shortening...\n"
              << std::flush;
    std::vector<std::string> lines = shorten(o, r.lines, r);
    const std::string file =
        o.outDir + "/monkey-" + std::to_string(o.seed) + "-" + std::to_string(ep) + ".play";
    writePlay(file,
              "# Found by tinychef_monkey --seed " + std::to_string(o.seed) + " --events " +
                  std::to_string(o.events) + " (episode " + std::to_string(ep) + ").\n# " +
                  r.describe() + "\n",
              lines);
    std::cout << "monkey: " << lines.size() << " lines reproduce it: " << file << "\n"
              << "  replay: tinychef --headless --play " << file << "\n";
    return 1;
  }
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  std::cout << "monkey: PASS seed " << o.seed << ": " << events << " events, "
            << static_cast<long long>(simulated) << " s simulated, " << static_cast<int>(wall)
            << " s\n";
  return 0;
}
