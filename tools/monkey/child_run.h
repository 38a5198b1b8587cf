#pragma once
// Runs one episode of the monkey in a child process and reads back what it did, so that a
// crash, a sanitizer report or a hang ends the episode and not the monkey. The child reports
// each line before it runs it, so a crash still tells what led to it.
#include <functional>
#include <string>
#include <vector>

namespace monkey {

// A child that found a fault exits with this, after reporting the failure.
constexpr int kFailedExit = 3;

// The child's side: what it tells the parent through the pipe.
class Report {
 public:
  explicit Report(int fd) : fd_(fd) {}
  void line(const std::string& l) { send("L " + l + "\n"); }
  void failed(const std::string& why) { send("F " + why + "\n"); }
  void simulated(double s) { send("S " + std::to_string(s) + "\n"); }

 private:
  void send(const std::string& s) const;
  int fd_;
};

struct Outcome {
  enum Kind { Passed, Failed, Crashed, Hung } kind = Passed;
  std::string what;                // the driver's failure, or how the process ended
  std::vector<std::string> lines;  // every line the child began, in order
  double simulated = 0;
  [[nodiscard]] std::string describe() const {
    switch (kind) {
      case Passed:
        return "passed";
      case Failed:
        return what;
      case Crashed:
        return "crashed (" + what + ")";
      case Hung:
        return "hung (" + what + ")";
    }
    return what;
  }
  [[nodiscard]] bool sameAs(const Outcome& o) const {
    return kind == o.kind && (kind != Failed || what == o.what);
  }
};

// Runs `body` (given the pipe's write end) in a child with at most `timeout` seconds of wall
// time; its stderr is dropped unless `keepStderr`.
Outcome inChild(const std::function<void(int)>& body, double timeout, bool keepStderr);

}  // namespace monkey
