/*
 * Forks a child to run the given body and turns what comes back into an Outcome. The child writes
 * tagged text lines through Report::send into a pipe, and the parent collects the bytes until end
 * of file or the deadline. Only after the child is reaped is the text parsed and weighed against
 * its exit status.
 */
#include "child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>

namespace monkey {

using Clock = std::chrono::steady_clock;

void Report::send(const std::string& s) const {
  size_t done = 0;
  while (done < s.size()) {
    ssize_t n = ::write(fd_, s.data() + done, s.size() - done);
    // The child ends here with a status that inChild reports as Crashed.
    if (n <= 0) _exit(70);
    done += static_cast<size_t>(n);
  }
}

Outcome inChild(const std::function<void(int)>& body, double timeout, bool keepStderr) {
  int fds[2];
  if (::pipe(fds) != 0) {
    std::perror("monkey: pipe");
    std::exit(2);
  }
  // Text still buffered at the fork would be copied into the child and could be printed twice.
  std::cout.flush();
  std::cerr.flush();
  pid_t pid = ::fork();
  if (pid < 0) {
    std::perror("monkey: fork");
    std::exit(2);
  }
  if (pid == 0) {
    ::close(fds[0]);
    if (!keepStderr) {
      int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) ::dup2(null, 2);
    }
    body(fds[1]);
    // Skips the exit handlers and static destructors inherited from the parent.
    _exit(0);
  }
  ::close(fds[1]);
  Outcome out;
  std::string buf;
  const auto deadline = Clock::now() + std::chrono::duration<double>(timeout);
  bool hung = false;
  char chunk[65536];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      hung = true;
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    // Waits a second at most, then the deadline is checked again; with 120000 ms left it passes
    // 1000.
    int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) continue;
    ssize_t n = ::read(fds[0], chunk, sizeof chunk);
    // End of file comes only because the parent closed its own write end.
    if (n <= 0) break;
    buf.append(chunk, static_cast<size_t>(n));
  }
  // Without the kill, waitpid would block on a child still running.
  if (hung) ::kill(pid, SIGKILL);
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::istringstream in(buf);
  std::string l;
  std::optional<std::string> failure;
  while (std::getline(in, l)) {
    if (l.rfind("L ", 0) == 0) out.lines.push_back(l.substr(2));
    if (l.rfind("F ", 0) == 0) failure = l.substr(2);
    if (l.rfind("S ", 0) == 0) out.simulated = std::atof(l.c_str() + 2);
  }
  // Tested first, or the SIGKILL above would count as a crash.
  if (hung) {
    out.kind = Outcome::Hung;
    out.what = "no end after " + std::to_string(static_cast<int>(timeout)) + " s";
  } else if (WIFSIGNALED(status)) {
    out.kind = Outcome::Crashed;
    out.what = std::string("signal ") + std::to_string(WTERMSIG(status)) + ", " +
               strsignal(WTERMSIG(status));
  } else if (WEXITSTATUS(status) == kFailedExit && failure) {
    // Exit 3 without an F line falls through to Crashed.
    out.kind = Outcome::Failed;
    out.what = *failure;
  } else if (WEXITSTATUS(status) != 0) {
    out.kind = Outcome::Crashed;
    out.what = "exit " + std::to_string(WEXITSTATUS(status)) + ", likely a sanitizer report";
  }
  return out;
}

}  // namespace monkey
