// Start-up benchmark: the time from starting a program to the first paint of its main window,
// johnson against two yardsticks launched in turn under the same X server, so that all see the
// same machine load: a plain Qt Widgets program showing the same main window (plain_window) and
// one that shows an empty window of that size (bare_window).
//
//   bench_startup [--runs N] [--johnson PATH] [--plain PATH] [--bare PATH]
//
// Each launch spawns the program in a scratch working directory and waits for the MapNotify of
// its top-level window on the root window (SubstructureNotify), then for the first drawing into
// that window (DAMAGE extension, reported on the root window, which includes its children), and
// kills the program. Each figure is the median of the per-round ratios johnson/yardstick. Needs
// DISPLAY; run it under its own Xvfb (scripts/run-benchmarks.sh does).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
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

constexpr int kWarmUpRounds = 2;  // first launches fill the page cache and font caches
constexpr auto kLaunchTimeout = std::chrono::seconds(30);
// Targets: johnson at most as slow as the plain program with the same window, and at most 1.3
// times the empty window.
constexpr double kPlainTarget = 1.0;
constexpr double kBareTarget = 1.3;

struct Options {
  int runs = 20;
  std::string johnson;
  std::string plain;
  std::string bare;
};

// When a launch reached its milestones, in milliseconds from the spawn; negative on failure.
struct Launch {
  double mapped = -1;
  double painted = -1;
};

// One connection that listens for windows being mapped on the root window and for drawing
// anywhere on the screen.
class ScreenWatcher {
 public:
  ScreenWatcher() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&it);
    root_ = it.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    netWmPid_ = Atom("_NET_WM_PID");
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (damage == nullptr || !damage->present) return;
    damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    std::free(xcb_damage_query_version_reply(connection_,
                                             xcb_damage_query_version(connection_, 1, 1), nullptr));
    const xcb_damage_damage_t damageId = xcb_generate_id(connection_);
    xcb_damage_create(connection_, damageId, root_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(connection_);
    hasDamage_ = true;
  }
  ~ScreenWatcher() { xcb_disconnect(connection_); }
  ScreenWatcher(const ScreenWatcher&) = delete;
  ScreenWatcher& operator=(const ScreenWatcher&) = delete;

  bool Ok() const { return xcb_connection_has_error(connection_) == 0 && hasDamage_; }
  int Fd() const { return xcb_get_file_descriptor(connection_); }

  // Drops the notifications left over from earlier launches (their windows being destroyed).
  void Drain() {
    xcb_flush(connection_);
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
    window_ = XCB_NONE;
  }

  // Handles the queued events; records when a top-level window of `pid` (or of an unknown
  // process: the window has no _NET_WM_PID) was mapped and when it was first drawn into.
  void Take(pid_t pid, Clock::time_point start, Launch& launch) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      const int type = event->response_type & 0x7f;
      if (type == XCB_MAP_NOTIFY && window_ == XCB_NONE) {
        auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        // Override-redirect windows are menus and tooltips, not the program's window.
        if (map->event == root_ && !map->override_redirect && OwnedBy(map->window, pid)) {
          launch.mapped = MillisecondsSince(start);
          window_ = map->window;
          bounds_ = Bounds(window_);
        }
      } else if (type == damageEvent_ && window_ != XCB_NONE && launch.painted < 0) {
        // Drawing before the map is not seen: the server draws nothing into an unmapped window.
        const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
        if (Overlaps(damage->area, bounds_)) launch.painted = MillisecondsSince(start);
      }
      std::free(event);
    }
  }

 private:
  static double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }

  static bool Overlaps(const xcb_rectangle_t& a, const xcb_rectangle_t& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
  }

  xcb_atom_t Atom(const char* name) {
    auto cookie = xcb_intern_atom(connection_, 0, std::strlen(name), name);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (auto* reply = xcb_intern_atom_reply(connection_, cookie, nullptr)) {
      atom = reply->atom;
      std::free(reply);
    }
    return atom;
  }

  // The window's place on the root window; the whole screen when it cannot be had.
  xcb_rectangle_t Bounds(xcb_window_t window) {
    xcb_rectangle_t bounds{0, 0, UINT16_MAX, UINT16_MAX};
    auto cookie = xcb_get_geometry(connection_, window);
    if (auto* reply = xcb_get_geometry_reply(connection_, cookie, nullptr)) {
      bounds = {reply->x, reply->y, reply->width, reply->height};
      std::free(reply);
    }
    return bounds;
  }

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
  int damageEvent_ = -1;
  bool hasDamage_ = false;
  xcb_window_t window_ = XCB_NONE;  // the launched program's window, once mapped
  xcb_rectangle_t bounds_{};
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

// Launches `program` once; painted < 0 after printing why it failed.
Launch MeasureOnce(ScreenWatcher& watcher, const std::string& program, const fs::path& workDir) {
  Launch launch;
  watcher.Drain();
  const Clock::time_point start = Clock::now();
  const pid_t pid = Spawn(program, workDir);
  if (pid < 0) {
    std::fprintf(stderr, "bench_startup: cannot start %s: %s\n", program.c_str(),
                 std::strerror(errno));
    return launch;
  }
  const Clock::time_point deadline = start + kLaunchTimeout;
  for (;;) {
    watcher.Take(pid, start, launch);
    if (launch.painted >= 0) break;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "bench_startup: %s ended (status %d) before painting a window\n",
                   program.c_str(), status);
      return launch;
    }
    if (!watcher.Ok() || Clock::now() > deadline) {
      std::fprintf(stderr, "bench_startup: no window of %s painted within %lld s\n",
                   program.c_str(), static_cast<long long>(kLaunchTimeout.count()));
      break;
    }
    pollfd fd{watcher.Fd(), POLLIN, 0};
    poll(&fd, 1, 50);  // wakes at once on an event; the slice only bounds the exit check
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return launch;
}

// The q-quantile (0..1) of the values, interpolated between neighbours.
double Quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  const double place = q * static_cast<double>(values.size() - 1);
  const size_t below = static_cast<size_t>(place);
  const size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (place - static_cast<double>(below));
}

double Median(const std::vector<double>& values) {
  return Quantile(values, 0.5);
}

// The launches of one program, round by round.
struct Series {
  const char* name;
  std::string path;
  std::vector<Launch> launches;

  std::vector<double> Mapped() const {
    std::vector<double> ms;
    for (const Launch& launch : launches) ms.push_back(launch.mapped);
    return ms;
  }
  std::vector<double> Painted() const {
    std::vector<double> ms;
    for (const Launch& launch : launches) ms.push_back(launch.painted);
    return ms;
  }
};

void PrintRow(const Series& series) {
  const std::vector<double> painted = series.Painted();
  const auto [low, high] = std::minmax_element(painted.begin(), painted.end());
  std::printf("  %-12s %9.1f %9.1f %9.1f %9.1f\n", series.name, Median(series.Mapped()),
              Median(painted), *low, *high);
}

// One summary line per figure, in the form the benchmark summary collects.
void PrintFigure(const char* what, const Series& ours, const Series& baseline, double target) {
  const std::vector<double> oursMs = ours.Painted();
  const std::vector<double> baseMs = baseline.Painted();
  std::vector<double> ratios;
  for (size_t i = 0; i < oursMs.size(); ++i) ratios.push_back(oursMs[i] / baseMs[i]);
  const double ratio = Median(ratios);
  std::printf(
      "FIGURE %s | ours %.1f ms | baseline %.1f ms | ratio %.2f (median of paired ratios, "
      "p10..p90 %.2f..%.2f) | target <= %.2f | %s\n",
      what, Median(oursMs), Median(baseMs), ratio, Quantile(ratios, 0.1), Quantile(ratios, 0.9),
      target, ratio <= target ? "met" : "NOT MET");
}

fs::path ExecutableDir() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : self.parent_path();
}

bool ParseOptions(int argc, char** argv, Options& options) {
  const fs::path dir = ExecutableDir();
  options.johnson = (dir / ".." / "app" / "johnson").lexically_normal();
  options.plain = dir / "startup" / "plain_window";
  options.bare = dir / "bare_window";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    if (arg == "--runs") {
      options.runs = std::atoi(argv[++i]);
    } else if (arg == "--johnson") {
      options.johnson = argv[++i];
    } else if (arg == "--plain") {
      options.plain = argv[++i];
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
    std::fprintf(stderr, "usage: %s [--runs N] [--johnson PATH] [--plain PATH] [--bare PATH]\n",
                 argv[0]);
    return 2;
  }
  std::array<Series, 3> series{Series{"johnson", options.johnson, {}},
                               Series{"plain_window", options.plain, {}},
                               Series{"bare_window", options.bare, {}}};
  for (const Series& program : series) {
    if (access(program.path.c_str(), X_OK) != 0) {
      std::fprintf(stderr, "bench_startup: not an executable: %s\n", program.path.c_str());
      return 2;
    }
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  ScreenWatcher watcher;
  if (!watcher.Ok()) {
    std::fprintf(stderr,
                 "bench_startup: cannot connect to the X server (DISPLAY) or it lacks DAMAGE\n");
    return 2;
  }
  char pattern[] = "/tmp/bench_startup.XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    std::perror("bench_startup: mkdtemp");
    return 2;
  }
  const fs::path workDir = pattern;

  bool ok = true;
  // Each round launches every program once; the order rotates, so that none always follows the
  // same one's exit.
  for (int round = -kWarmUpRounds; round < options.runs && ok; ++round) {
    for (size_t k = 0; k < series.size() && ok; ++k) {
      Series& program = series[(k + static_cast<size_t>(round + kWarmUpRounds)) % series.size()];
      const Launch launch = MeasureOnce(watcher, program.path, workDir);
      ok = launch.painted >= 0;
      if (ok && round >= 0) program.launches.push_back(launch);
    }
  }
  std::error_code ignored;
  fs::remove_all(workDir, ignored);
  if (!ok) return 1;

  std::printf("Start-up of the main window, %d launches each, interleaved (ms):\n", options.runs);
  std::printf("  %-12s %9s %9s %9s %9s\n", "program", "mapped", "painted", "min", "max");
  for (const Series& program : series) PrintRow(program);
  PrintFigure("start-up to the main window painted, johnson / plain Qt with the same window",
              series[0], series[1], kPlainTarget);
  PrintFigure("start-up to the main window painted, johnson / empty Qt window", series[0],
              series[2], kBareTarget);
  return 0;
}
