// SPDX-License-Identifier: GPL-3.0-or-later
// A crash report kept whole under a file-size limit.
//
// RLIMIT_FSIZE holds every regular file the process writes, standard error
// among them when it is redirected to a file (fuzz_session 2> log): a
// report written after the log has reached the limit would fail, and the
// crash would be lost. relay_standard_error() keeps standard error out of
// the limit: when it is a regular file, a helper process, forked before
// the limit is set and so without it, copies a pipe into that file, and
// the process's standard error becomes the pipe (pipes have no size
// limit). The helper ends when every writer of the pipe has closed it,
// that is after the process has exited or died and its last words are
// written. A terminal or a pipe as standard error is left as it is.
//
// Call it before setrlimit, from a single thread (the fuzzer's
// initialisation hook).
#pragma once

#include <errno.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace qtv_fuzz {

inline void relay_standard_error() {
  struct stat status {};
  if (fstat(STDERR_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return;
  int ends[2];
  if (pipe(ends) != 0) std::abort();
  const pid_t helper = fork();
  if (helper < 0) std::abort();
  if (helper == 0) {
    // The helper: only async-signal-safe calls. An interrupt or a
    // termination meant for the fuzzer must not cut the report short: the
    // helper ends at the end of the pipe.
    signal(SIGINT, SIG_IGN);
    signal(SIGTERM, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
    close(ends[1]);
    char buffer[4096];
    for (;;) {
      const ssize_t got = read(ends[0], buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      for (ssize_t done = 0; done < got;) {
        const ssize_t put = write(STDERR_FILENO, buffer + done, static_cast<size_t>(got - done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) _exit(1);
        done += put;
      }
    }
    _exit(0);
  }
  close(ends[0]);
  if (dup2(ends[1], STDERR_FILENO) < 0) std::abort();
  close(ends[1]);
}

}  // namespace qtv_fuzz
