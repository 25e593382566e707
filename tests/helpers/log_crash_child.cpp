// Spawned by LogTest: logs numbered info lines to the log file it is given, then crashes with the
// signal named by its second argument ("segv" or "abort"), as a fault in the game would.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Log.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: log_crash_child LOG_FILE segv|abort LINES\n");
    return 2;
  }
  velmo::Log::SetConsole(false);
  velmo::Log::FlushOnFatalSignals();
  if (!velmo::Log::OpenFile(argv[1])) return 3;
  const int lines = std::atoi(argv[3]);
  for (int i = 0; i < lines; ++i) velmo::Log::Info("line " + std::to_string(i));
  if (std::strcmp(argv[2], "abort") == 0) std::abort();
  std::raise(SIGSEGV);
  return 4;
}
