// The school_server program: serves a school's data folder until it is interrupted.

#include <csignal>
#include <iostream>

#include "tools/school_server/school_server.h"
#include "tools/school_server/server_options.h"

namespace {

// Both signals must already be blocked when this runs; otherwise their default action would end
// the process before the server is stopped.
int wait_for_end_signal() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  int received = 0;
  sigwait(&signals, &received);
  return received;
}

// A signal that arrives while the server is still starting stays pending until wait_for_end_signal
// picks it up.
void block_end_signals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Before any thread starts, so every worker inherits the mask and only sigwait receives them.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = school::ServerOptions::parse({argv + 1, argv + argc});
  if (!parsed.options) {
    std::cerr << "school_server: " << parsed.error << "\n" << school::ServerOptions::usage();
    // Exit status 2 means bad options, 1 a folder that could not be loaded or an address that
    // could not be listened on.
    return 2;
  }
  const auto& options = *parsed.options;
  auto made = school::SchoolServer::from_folder(options.data_folder, options.base_path);
  if (!made.server) {
    std::cerr << "school_server: " << made.error << "\n";
    return 1;
  }
  // Set before the start, so the first request already meets the chosen switches.
  options.apply_to(made.server->switches());
  block_end_signals();
  if (!made.server->start(options.bind_address, options.port)) {
    std::cerr << "school_server: cannot listen on " << options.bind_address << " port " << options.port
              << "\n";
    return 1;
  }
  // The port stands alone on the first line, easy for a launching program to read, and std::endl
  // flushes it even into a pipe.
  std::cout << made.server->port() << "\n"
            << "school server at " << made.server->addresses().base() << std::endl;
  wait_for_end_signal();
  made.server->stop();
  return 0;
}
