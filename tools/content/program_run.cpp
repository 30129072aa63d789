/*
 * Starts a program found through PATH, waits for it to end and turns the outcome into a text that
 * is empty only for exit status 0.
 */
#include "tools/content/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace content {

namespace {

// Exit status, or a text for a program that ended by a signal.
std::string wait_for(pid_t child, const std::string& name) {
  int status = 0;
  // A signal handled by this process can interrupt waitpid with EINTR while the child still runs,
  // so the wait is repeated.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return name + ": cannot wait: " + std::strerror(errno);
  }
  if (WIFEXITED(status)) {
    int code = WEXITSTATUS(status);
    return code == 0 ? "" : name + " exited with status " + std::to_string(code);
  }
  return name + " ended by signal " + std::to_string(WTERMSIG(status));
}

}  // namespace

std::string ProgramRun::run(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return "no program to run";
  std::vector<char*> argv;
  // These pointers borrow from `arguments`, which outlives the spawn call. The null pointer added
  // next marks the end of the array.
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A program that reads its input meets the end of file at once instead of waiting on the
  // terminal.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  // posix_spawnp returns the error number itself, so strerror below takes `failed` and not errno.
  int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return arguments[0] + ": cannot start: " + std::strerror(failed);
  return wait_for(child, arguments[0]);
}

}  // namespace content
