// Start-up benchmark: the time from starting a program to its top-level window being mapped,
// johnson against a bare Qt Widgets program with one empty window, launched alternately under
// the same X server so that both see the same machine load.
//
//   bench_startup [--runs N] [--johnson PATH] [--bare PATH]
//
// Each launch spawns the program in a scratch working directory and waits for the MapNotify of
// a top-level window on the root window (SubstructureNotify), then kills the program. Needs
// DISPLAY; run it under its own Xvfb (scripts/run-benchmarks.sh does).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWarmUpRuns = 2;  // first launches fill the page cache and font caches
constexpr auto kLaunchTimeout = std::chrono::seconds(30);

struct Options {
  int runs = 20;
  std::string johnson;
  std::string bare;
};

// One connection that listens for windows being mapped on the root window.
class MapWatcher {
 public:
  MapWatcher() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&it);
    root_ = it.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    const char name[] = "_NET_WM_PID";
    auto cookie = xcb_intern_atom(connection_, 0, std::strlen(name), name);
    if (auto* reply = xcb_intern_atom_reply(connection_, cookie, nullptr)) {
      netWmPid_ = reply->atom;
      std::free(reply);
    }
  }
  ~MapWatcher() { xcb_disconnect(connection_); }
  MapWatcher(const MapWatcher&) = delete;
  MapWatcher& operator=(const MapWatcher&) = delete;

  bool Ok() const { return xcb_connection_has_error(connection_) == 0; }
  int Fd() const { return xcb_get_file_descriptor(connection_); }

  // Drops the notifications left over from earlier launches (their windows being destroyed).
  void Drain() {
    xcb_flush(connection_);
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
  }

  // Handles the queued events; true when one says that a top-level window of `pid` (or of an
  // unknown process: the window has no _NET_WM_PID) was mapped.
  bool TakeMapOf(pid_t pid) {
    bool mapped = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
        auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        // Override-redirect windows are menus and tooltips, not the program's window.
        if (map->event == root_ && !map->override_redirect && OwnedBy(map->window, pid)) {
          mapped = true;
        }
      }
      std::free(event);
    }
    return mapped;
  }

 private:
  bool OwnedBy(xcb_window_t window, pid_t pid) {
    auto cookie = xcb_get_property(connection_, 0, window, netWmPid_, XCB_ATOM_CARDINAL, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
    if (reply == nullptr) return true;
    bool owned = true;
    if (xcb_get_property_value_length(reply) == 4) {
      owned = *static_cast<uint32_t*>(xcb_get_property_value(reply)) == static_cast<uint32_t>(pid);
    }
    std::free(reply);
    return owned;
  }

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_atom_t netWmPid_ = XCB_ATOM_NONE;
};

// Starts `program` in `workDir` with its output discarded; returns its pid or -1.
pid_t Spawn(const std::string& program, const fs::path& workDir) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  std::string arg0 = program;
  char* argv[] = {arg0.data(), nullptr};
  pid_t pid = -1;
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

// Milliseconds from the spawn to the map, or a negative value after printing why it failed.
double MeasureOnce(MapWatcher& watcher, const std::string& program, const fs::path& workDir) {
  watcher.Drain();
  const Clock::time_point start = Clock::now();
  const pid_t pid = Spawn(program, workDir);
  if (pid < 0) {
    std::fprintf(stderr, "bench_startup: cannot start %s: %s\n", program.c_str(),
                 std::strerror(errno));
    return -1;
  }
  const Clock::time_point deadline = start + kLaunchTimeout;
  double elapsed = -1;
  for (;;) {
    if (watcher.TakeMapOf(pid)) {
      elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      break;
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "bench_startup: %s ended (status %d) before showing a window\n",
                   program.c_str(), status);
      return -1;
    }
    if (!watcher.Ok() || Clock::now() > deadline) {
      std::fprintf(stderr, "bench_startup: no window of %s within %lld s\n", program.c_str(),
                   static_cast<long long>(kLaunchTimeout.count()));
      break;
    }
    pollfd fd{watcher.Fd(), POLLIN, 0};
    poll(&fd, 1, 50);  // wakes at once on an event; the slice only bounds the exit check
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return elapsed;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintRow(const char* name, const std::vector<double>& ms) {
  const auto [low, high] = std::minmax_element(ms.begin(), ms.end());
  std::printf("  %-12s %9.1f %9.1f %9.1f\n", name, Median(ms), *low, *high);
}

fs::path ExecutableDir() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : self.parent_path();
}

bool ParseOptions(int argc, char** argv, Options& options) {
  const fs::path dir = ExecutableDir();
  options.johnson = (dir / ".." / "app" / "johnson").lexically_normal();
  options.bare = dir / "bare_window";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    if (arg == "--runs") {
      options.runs = std::atoi(argv[++i]);
    } else if (arg == "--johnson") {
      options.johnson = argv[++i];
    } else if (arg == "--bare") {
      options.bare = argv[++i];
    } else {
      return false;
    }
  }
  return options.runs > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s [--runs N] [--johnson PATH] [--bare PATH]\n", argv[0]);
    return 2;
  }
  for (const std::string& program : {options.johnson, options.bare}) {
    if (access(program.c_str(), X_OK) != 0) {
      std::fprintf(stderr, "bench_startup: not an executable: %s\n", program.c_str());
      return 2;
    }
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  MapWatcher watcher;
  if (!watcher.Ok()) {
    std::fprintf(stderr, "bench_startup: cannot connect to the X server (DISPLAY)\n");
    return 2;
  }
  char pattern[] = "/tmp/bench_startup.XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    std::perror("bench_startup: mkdtemp");
    return 2;
  }
  const fs::path workDir = pattern;

  std::vector<double> johnson, bare;
  bool ok = true;
  // Alternate which one goes first so that neither always follows the other's exit.
  for (int i = -kWarmUpRuns; i < options.runs && ok; ++i) {
    const bool johnsonFirst = (i & 1) == 0;
    for (int k = 0; k < 2 && ok; ++k) {
      const bool isJohnson = (k == 0) == johnsonFirst;
      const double ms = MeasureOnce(watcher, isJohnson ? options.johnson : options.bare, workDir);
      ok = ms >= 0;
      if (ok && i >= 0) (isJohnson ? johnson : bare).push_back(ms);
    }
  }
  std::error_code ignored;
  fs::remove_all(workDir, ignored);
  if (!ok) return 1;

  std::printf("Start-up to the top-level window mapped, %d launches each, interleaved (ms):\n",
              options.runs);
  std::printf("  %-12s %9s %9s %9s\n", "program", "median", "min", "max");
  PrintRow("johnson", johnson);
  PrintRow("bare_window", bare);
  const double ratio = Median(johnson) / Median(bare);
  std::printf("Ratio johnson/bare_window of the medians: %.2f (target: at most 1.50, %s)\n", ratio,
              ratio <= 1.5 ? "met" : "NOT met");
  return 0;
}
