// Starts a program and reports how long it took from exec to the mapping of
// its first top-level window, and its resident memory a while later.
// Listens for the map itself (SubstructureNotify on the root window, set up
// before exec), so the figure has no polling delay in it.
// Usage: startup_map_wait SETTLE_SECONDS PROGRAM [ARGUMENTS...]
// Prints: <seconds to map> <resident kB after settling>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SETTLE_SECONDS PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  const double settle = std::strtod(argv[1], nullptr);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the X display\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[2], argv + 2);
    std::perror("exec");
    _exit(127);
  }
  if (child < 0) {
    std::perror("fork");
    return 1;
  }
  XEvent event;
  for (;;) {
    XNextEvent(display, &event);
    if (event.type == MapNotify && !event.xmap.override_redirect) break;
  }
  const std::chrono::duration<double> mapped = std::chrono::steady_clock::now() - start;
  std::this_thread::sleep_for(std::chrono::duration<double>(settle));
  const long rss = ResidentKilobytes(child);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  std::printf("%.4f %ld\n", mapped.count(), rss);
  return 0;
}
