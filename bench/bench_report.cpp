// Runs every benchmark, each measurement in fresh processes, and prints each
// figure with its target beside it. A figure outside its target is marked,
// never treated as a failure; only a benchmark program that fails to run
// makes the exit status non-zero.
//
//   bench_report [--quick|--rest]
//                            --quick: one whole quiz of each program instead of
//                            three, and a memory soak of 10 s against 60 s
//                            instead of 1 min against 10 min
//                            --rest: only the figures at rest (about a minute)
//                            --peers: only the three whole quizzes beside the
//                            peers, and their targets
//   QUIZ_BENCH_EARLIER=PROGRAM runs an earlier build of the quiz beside them,
//   for a comparison in the same run.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The figures one process printed: every "figure <name> <value>" line,
// values of the same name in order.
using Figures = std::map<std::string, std::vector<double>>;

fs::path g_bin_dir;
std::vector<std::string> g_missed;
bool g_failed = false;

std::int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// A running benchmark program and the read end of its standard output.
struct Child {
  std::string name;
  pid_t pid = -1;
  int out = -1;
  std::string pending;  // output read before Output() was called
};

// Starts a program of this directory.
Child Spawn(const std::vector<std::string>& args) {
  Child child;
  child.name = args[0] + (args.size() > 1 ? " " + args[1] : "");
  const std::string path = (g_bin_dir / args[0]).string();
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return child;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  if (posix_spawn(&child.pid, path.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    child.pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  child.out = out[0];
  return child;
}

// Reads the child's output until it prints the line "ready"; false if it
// ends first.
bool WaitForReady(Child& child) {
  char buffer[4096];
  while (child.pending.find("ready\n") == std::string::npos) {
    const ssize_t n = child.out >= 0 ? read(child.out, buffer, sizeof buffer) : -1;
    if (n <= 0) return false;
    child.pending.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

// Waits for the child to end and returns its standard output from where
// WaitForReady left off.
std::string Output(const Child& child) {
  std::string output;
  char buffer[4096];
  for (ssize_t n; child.out >= 0 && (n = read(child.out, buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<std::size_t>(n));
  }
  if (child.out >= 0) close(child.out);
  int status = 0;
  if (child.pid < 0 || waitpid(child.pid, &status, 0) != child.pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::printf("!! %s did not complete\n", child.name.c_str());
    g_failed = true;
  }
  return output;
}

Figures Parse(const std::string& output) {
  Figures figures;
  std::istringstream lines(output);
  std::string word, name;
  double value = 0;
  while (lines >> word) {
    if (word == "figure" && lines >> name >> value) figures[name].push_back(value);
  }
  return figures;
}

Figures Run(const std::vector<std::string>& args) { return Parse(Output(Spawn(args))); }

bool Built(std::string_view program) { return fs::exists(g_bin_dir / program); }

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Max(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

double First(const Figures& figures, const std::string& name) {
  const auto it = figures.find(name);
  return it == figures.end() || it->second.empty() ? 0 : it->second.front();
}

std::vector<double> All(const Figures& figures, const std::string& name) {
  const auto it = figures.find(name);
  return it == figures.end() ? std::vector<double>{} : it->second;
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Prints one figure line, marked when its target is missed.
void Line(const std::string& what, const std::string& text, bool met) {
  std::printf("%s: %s%s\n", what.c_str(), text.c_str(), met ? "" : "   << TARGET MISSED");
  std::fflush(stdout);
  if (!met) g_missed.push_back(what);
}

// --- The model (no window) ---------------------------------------------------

void ModelFigures() {
  std::istringstream csv(
      Output(Spawn({"model_bench", "--benchmark_format=csv", "--benchmark_repetitions=5",
                    "--benchmark_report_aggregates_only=true"})));
  std::map<std::string, double> ns;  // median CPU time by benchmark
  for (std::string row; std::getline(csv, row);) {
    std::vector<std::string> cells;
    std::istringstream fields(row);
    for (std::string cell; std::getline(fields, cell, ',');) {
      std::erase(cell, '"');
      cells.push_back(cell);
    }
    if (cells.size() < 5 || !cells[0].ends_with("_median") || cells[4] != "ns") continue;
    ns[cells[0].substr(0, cells[0].size() - 7)] = std::strtod(cells[3].c_str(), nullptr);
  }
  const double tick = ns["BM_Timer22TickFinalView"];
  Line("model, one Timer22 tick, final view", Fixed(tick, 1) + " ns (target <= 200 ns)",
       tick > 0 && tick <= 200);
  Line("model, one Timer22 tick, menu view",
       Fixed(ns["BM_Timer22TickMenuView"], 1) + " ns (no target)", true);
  const double write = ns["BM_UnchangedWrite"];
  Line("model, one unchanged property write", Fixed(write, 1) + " ns (target: a few ns, <= 10 ns)",
       write > 0 && write <= 10);
  Line("model, one Enabled read", Fixed(ns["BM_ReadEnabled"], 2) + " ns (no target)", true);
}

// --- At rest ------------------------------------------------------------------

// What a process has used so far, summed over its threads: voluntary context
// switches (each one a sleep that ended in a wake-up) and CPU time.
struct Usage {
  double switches = 0;
  double cpu_ns = 0;
};

Usage ReadUsage(pid_t pid) {
  Usage usage;
  std::error_code error;
  for (const fs::directory_entry& task :
       fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      constexpr std::string_view kField = "voluntary_ctxt_switches:";
      if (line.starts_with(kField))
        usage.switches += std::strtod(line.c_str() + kField.size(), nullptr);
    }
    // The first field of schedstat is the run time in ns; /proc/<pid>/stat
    // counts in 10 ms ticks, too coarse for a process that hardly runs.
    std::ifstream schedstat(task.path() / "schedstat");
    double run_ns = 0;
    if (schedstat >> run_ns) usage.cpu_ns += run_ns;
  }
  return usage;
}

// Wake-ups per second and CPU in % of one core between two readings.
struct Rate {
  double wakeups = 0;
  double cpu_percent = 0;
};

Rate RateBetween(const Usage& a, const Usage& b, double seconds) {
  return {(b.switches - a.switches) / seconds, 100.0 * (b.cpu_ns - a.cpu_ns) / 1e9 / seconds};
}

void SleepMs(std::int64_t ms) {
  if (ms <= 0) return;
  const timespec span{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1'000'000};
  nanosleep(&span, nullptr);
}

constexpr int kRestSettleMs = 1000;
constexpr int kRestMs = 10'000;

// The hub in one view and two bare windows (one with a 1 ms timer that does
// nothing, one with no timer at all), side by side and measured from outside
// over the same span: from kRestSettleMs after all three are ready, for
// kRestMs or, in the credits view, until shortly before the menu comes.
void RestView(const std::string& view) {
  const int stay_ms = kRestSettleMs + kRestMs + 3000;
  const std::string stay = std::to_string(stay_ms);
  Child hub = Spawn({"hub_bench", "rest", view, std::to_string(kRestSettleMs), stay});
  if (!WaitForReady(hub)) {
    Output(hub);
    return;
  }
  Child timer = Spawn({"baseline_window", "rest", "timer", stay});
  Child bare = Spawn({"baseline_window", "rest", "bare", stay});
  const bool baselines = WaitForReady(timer) && WaitForReady(bare);
  SleepMs(kRestSettleMs);
  std::int64_t span_ms = kRestMs;
  if (view == "credits") {
    // The menu view is due 4 s after the hub's session was made.
    const double menu_ns = First(Parse(hub.pending), "menu_due_ns");
    span_ms = std::min<std::int64_t>(
        span_ms,
        static_cast<std::int64_t>((menu_ns - static_cast<double>(MonotonicNs())) / 1e6) - 200);
  }
  const std::int64_t start_ns = MonotonicNs();
  const Usage hub_start = ReadUsage(hub.pid);
  const Usage timer_start = ReadUsage(timer.pid);
  const Usage bare_start = ReadUsage(bare.pid);
  SleepMs(span_ms);
  const double seconds = static_cast<double>(MonotonicNs() - start_ns) / 1e9;
  const Rate hub_rate = RateBetween(hub_start, ReadUsage(hub.pid), seconds);
  const Rate timer_rate = RateBetween(timer_start, ReadUsage(timer.pid), seconds);
  const Rate bare_rate = RateBetween(bare_start, ReadUsage(bare.pid), seconds);
  const Figures hub_figures = Parse(hub.pending + Output(hub));
  Output(timer);
  Output(bare);
  if (!baselines || span_ms <= 0) {
    std::printf("!! %s view: no span to measure\n", view.c_str());
    g_failed = true;
    return;
  }

  const std::string span = Fixed(seconds, 1) + " s";
  const std::string beside = " (bare window with a 1 ms timer " + Fixed(timer_rate.wakeups, 1) +
                             ", with none " + Fixed(bare_rate.wakeups, 1) + ")";
  Line("wake-ups per second, " + view + " view, " + span,
       Fixed(hub_rate.wakeups, 1) + beside + " (target <= 1)", hub_rate.wakeups <= 1);
  Line("CPU, " + view + " view, " + span,
       Fixed(hub_rate.cpu_percent, 3) + " % of a core (bare window with a 1 ms timer " +
           Fixed(timer_rate.cpu_percent, 3) + " %, with none " + Fixed(bare_rate.cpu_percent, 3) +
           " %) (target <= 0.05 %)",
       hub_rate.cpu_percent <= 0.05);
  const double paints = First(hub_figures, "paints");
  Line("hub paint events, " + view + " view, after the settle", Fixed(paints, 0) + " (target 0)",
       hub_figures.contains("paints") && paints == 0);
}

// --- Beside the peers, timed from outside ------------------------------------

// A program the frame clock runs: the quiz, the same quiz in another
// toolkit, or a bare window.
struct Program {
  std::string name;
  std::vector<std::string> command;
  std::string credits;  // "wait" or "click" for a whole quiz; empty: a window only
  Figures figures;      // every run's, pooled
};

std::string Cell(const std::vector<double>& values, double scale, int decimals) {
  if (values.empty()) return "—";
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  if (values.size() == 1) return Fixed(Median(values) * scale, decimals);
  return Fixed(Median(values) * scale, decimals) + " (" + Fixed(*low * scale, decimals) + "–" +
         Fixed(*high * scale, decimals) + ")";
}

void Pool(Figures& into, const Figures& from) {
  for (const auto& [name, values] : from) {
    into[name].insert(into[name].end(), values.begin(), values.end());
  }
}

// One launch of a program under the frame clock: a whole quiz, or only its
// first frame.
void Launch(Program& program, bool whole_quiz) {
  // The frame clock ends each program with SIGTERM, which leaves the quiz's
  // single-run files for this display behind; a start that found them would
  // wait a second for an answer from the quiz that had them.
  if (const char* display = std::getenv("DISPLAY"); display != nullptr && *display == ':') {
    const std::string number = std::string(display + 1).substr(0, std::strcspn(display + 1, "."));
    const std::string uid = std::to_string(getuid());
    for (const std::string& dir : {"/run/user/" + uid, "/tmp/veldran-quiz-" + uid}) {
      for (const char* end : {".ask", ".lock"}) {
        std::error_code error;
        fs::remove(dir + "/veldran-quiz-x11-" + number + end, error);
      }
    }
  }
  std::vector<std::string> args = {"frame_clock"};
  if (whole_quiz) {
    args.insert(args.end(), {"quiz", program.credits});
  } else {
    args.push_back("startup");
  }
  args.insert(args.end(), program.command.begin(), program.command.end());
  Figures figures = Run(args);
  // A quiz's peak counts over a whole quiz only.
  if (!whole_quiz && !program.credits.empty()) figures.erase("peak_kb");
  Pool(program.figures, figures);
}

constexpr const char* kFigureNames[] = {"first_frame_ms", "peak_kb", "open_ms", "return_ms",
                                        "answer_ms"};

void PeerTable(std::vector<Program>& programs, int quiz_rounds, int startup_rounds) {
  std::printf("(%d whole quizzes and %d more launches of each program, interleaved ...)\n",
              quiz_rounds, startup_rounds);
  std::fflush(stdout);
  // Each round runs every program once, starting one further on, so that no
  // program always follows the same one.
  for (int round = 0; round < quiz_rounds + startup_rounds; ++round) {
    for (std::size_t i = 0; i < programs.size(); ++i) {
      Program& program = programs[(i + static_cast<std::size_t>(round)) % programs.size()];
      Launch(program, round < quiz_rounds && !program.credits.empty());
    }
  }

  std::printf(
      "\n| program | exec → first frame, ms | peak RSS, whole quiz, MB | ticket click → drawn, ms "
      "| \"Результаты\" → hub drawn, ms | answer → next question, ms "
      "|\n|---|---|---|---|---|---|\n");
  for (const Program& program : programs) {
    std::printf("| %s |", program.name.c_str());
    for (const char* figure : kFigureNames) {
      const bool kb = std::string_view(figure) == "peak_kb";
      std::printf(" %s |", Cell(All(program.figures, figure), kb ? 1e-3 : 1, 1).c_str());
    }
    std::printf("\n");
  }
  // The quiz's medians over each other program's.
  const Figures& quiz = programs.front().figures;
  std::printf(
      "\n| %s over | exec → first frame | peak RSS | ticket click → drawn | \"Результаты\" → "
      "hub drawn | answer → next question |\n|---|---|---|---|---|---|\n",
      programs.front().name.c_str());
  for (std::size_t i = 1; i < programs.size(); ++i) {
    std::printf("| %s |", programs[i].name.c_str());
    for (const char* figure : kFigureNames) {
      const double peer = Median(All(programs[i].figures, figure));
      const double own = Median(All(quiz, figure));
      std::printf(" %s |", peer > 0 && own > 0 ? Fixed(own / peer, 2).c_str() : "—");
    }
    std::printf("\n");
  }
  std::printf("\n");
}

double MedianOf(const std::vector<Program>& programs, std::string_view name,
                const std::string& figure) {
  for (const Program& program : programs) {
    if (program.name == name) return Median(All(program.figures, figure));
  }
  return 0;
}

// The same quiz in the other toolkits.
constexpr std::array<std::string_view, 3> kPeers = {"the same quiz, plain Qt Widgets",
                                                    "the same quiz, GTK 3", "the same quiz, Tk"};

// The quickest peer's median of a figure, and its name.
std::pair<double, std::string_view> QuickestPeer(const std::vector<Program>& programs,
                                                 const std::string& figure) {
  std::pair<double, std::string_view> quickest{0, ""};
  for (std::string_view peer : kPeers) {
    const double median = MedianOf(programs, peer, figure);
    if (median > 0 && (quickest.first == 0 || median < quickest.first)) quickest = {median, peer};
  }
  return quickest;
}

// A time against the quickest peer's in the same run: its median at most
// the peer's, and, where a cap is given, none of at least 39 above it.
void AgainstQuickest(const std::vector<Program>& programs, const std::string& what,
                     const std::string& figure, std::optional<double> cap) {
  const std::vector<double> own = All(programs.front().figures, figure);
  const double median = Median(own);
  const auto [peer, name] = QuickestPeer(programs, figure);
  const double ratio = peer > 0 ? median / peer : 0;
  std::string text = "median " + Fixed(median, 2) + " ms, " + Fixed(ratio, 2) + "x " +
                     std::string(name) + " (" + Fixed(peer, 2) + " ms)";
  bool met = peer > 0 && median <= peer;
  if (cap) {
    text += ", max " + Fixed(Max(own), 2) + " ms of " + std::to_string(own.size());
    met = met && own.size() >= 39 && Max(own) <= *cap;
  }
  text += cap ? " (target: <= 1.0x the quickest peer, none of 39 above " + Fixed(*cap, 0) + " ms)"
              : " (target: <= 1.0x the quickest peer)";
  Line(what, text, met);
}

void PeerTargets(const std::vector<Program>& programs) {
  const Figures& quiz = programs.front().figures;
  const double start = Median(All(quiz, "first_frame_ms"));
  const double gtk = MedianOf(programs, "the same quiz, GTK 3", "first_frame_ms");
  Line("exec to the hub's first frame, median",
       Fixed(start, 1) + " ms, " + Fixed(gtk > 0 ? start / gtk : 0, 2) + "x the GTK peer (" +
           Fixed(gtk, 1) + " ms; target <= 1.0x)",
       gtk > 0 && start <= gtk);

  AgainstQuickest(programs, "ticket click to ticket window drawn", "open_ms", 16);
  AgainstQuickest(programs, "\"Результаты\" to hub drawn", "return_ms", 16);
  AgainstQuickest(programs, "answer to next question", "answer_ms", std::nullopt);

  const double peak = Median(All(quiz, "peak_kb"));
  const double text = MedianOf(programs, "a Qt window drawing the same text", "peak_kb");
  Line("peak resident memory, whole quiz, median",
       Fixed(peak / 1000, 2) + " MB, " + Fixed(text > 0 ? peak / text : 0, 3) +
           "x the same-text Qt window (" + Fixed(text / 1000, 2) +
           " MB; target <= 35.3 MB and <= 1.06x)",
       text > 0 && peak <= 35'300 && peak <= 1.06 * text);
}

// wish, where Tk is installed.
std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const fs::path candidate = fs::path(dir) / program;
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

std::vector<Program> Programs() {
  const fs::path quiz = g_bin_dir.parent_path() / "app" / "veldran-quiz";
  const fs::path peers = g_bin_dir / "peers";
  std::vector<Program> programs;
  // Each program with the file it needs.
  const auto add = [&](std::string name, std::vector<std::string> command, std::string credits,
                       const fs::path& needs) {
    if (!fs::exists(needs)) {
      std::printf("(%s left out: %s not built)\n", name.c_str(), needs.c_str());
      return;
    }
    programs.push_back({std::move(name), std::move(command), std::move(credits), {}});
  };
  add("this quiz", {quiz.string()}, "wait", quiz);
  add("the same quiz, plain Qt Widgets", {(peers / "qt_peer").string()}, "click",
      peers / "qt_peer");
  add("the same quiz, GTK 3", {(peers / "gtk_peer").string()}, "click", peers / "gtk_peer");
  if (const std::string wish = FindOnPath("wish"); !wish.empty()) {
    add("the same quiz, Tk", {wish, (peers / "tk_peer.tcl").string()}, "click",
        peers / "tk_peer_data.tcl");
  } else {
    std::printf("(the same quiz in Tk left out: wish not found)\n");
  }
  // An earlier build of the quiz, to compare with in the same run.
  if (const char* earlier = std::getenv("QUIZ_BENCH_EARLIER"); earlier != nullptr && *earlier) {
    add("this quiz, earlier build", {earlier}, "wait", earlier);
  }
  const fs::path floor = g_bin_dir / "baseline_window";
  add("a bare Qt window", {floor.string(), "show"}, "", floor);
  add("a Qt window drawing the same text", {floor.string(), "text"}, "", floor);
  return programs;
}

void MemoryGrowth(bool quick) {
  const int first = quick ? 10 : 60;
  const int second = quick ? 60 : 600;
  std::printf("(memory soak: %d s in the final view ...)\n", second);
  std::fflush(stdout);
  const Figures soak = Run({"hub_bench", "soak", std::to_string(first), std::to_string(second)});
  const double a = First(soak, "rss_first_kb");
  const double b = First(soak, "rss_second_kb");
  const double anon = First(soak, "anon_second_kb") - First(soak, "anon_first_kb");
  Line("resident memory, final view, " + std::to_string(first) + " s vs " + std::to_string(second) +
           " s",
       Fixed(a, 0) + " kB vs " + Fixed(b, 0) + " kB, growth " + Fixed(b - a, 0) +
           " kB (of it heap " + Fixed(anon, 0) + " kB; target 0)",
       a > 0 && b <= a);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view option = argc == 2 ? argv[1] : "";
  const bool quick = option == "--quick";
  const bool rest_only = option == "--rest";
  const bool peers_only = option == "--peers";
  if (argc > 2 || (argc == 2 && !quick && !rest_only && !peers_only)) {
    std::fprintf(stderr, "usage: bench_report [--quick|--rest|--peers]\n");
    return 2;
  }
  g_bin_dir = fs::canonical("/proc/self/exe").parent_path();
  // GTK 3 opens a GL context at start to choose its visual; on a virtual X
  // server that is Mesa's software renderer, some 50 MB of it. The GTK peer
  // draws with cairo alone, so it starts without.
  setenv("GDK_GL", "disable", 1);

  if (peers_only) {
    if (!Built("frame_clock")) return 1;
    std::vector<Program> programs = Programs();
    PeerTable(programs, 3, 7);
    PeerTargets(programs);
  } else if (!rest_only && Built("model_bench")) {
    ModelFigures();
  } else if (!rest_only) {
    std::printf("(model_bench not built: Google Benchmark missing)\n");
  }

  if (peers_only) {
    // The peers and their targets only.
  } else if (!Built("hub_bench") || !Built("baseline_window")) {
    std::printf("(hub_bench and baseline_window not built: Qt 6 Widgets missing)\n");
  } else {
    for (const char* view : {"credits", "menu", "ticket", "final"}) RestView(view);
    if (!rest_only) {
      if (Built("frame_clock")) {
        std::vector<Program> programs = Programs();
        PeerTable(programs, quick ? 1 : 3, quick ? 4 : 7);
        PeerTargets(programs);
      } else {
        std::printf("(frame_clock not built: the xcb DAMAGE, XTEST or MIT-SHM library missing)\n");
      }
      MemoryGrowth(quick);
    }
  }

  if (g_missed.empty()) {
    std::printf("every target met\n");
  } else {
    std::printf("targets missed: %zu\n", g_missed.size());
    for (const std::string& what : g_missed) std::printf("  - %s\n", what.c_str());
  }
  return g_failed ? 1 : 0;
}
