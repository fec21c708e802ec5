// Times a program from outside, on the X server it draws on: from its exec,
// or from a real click (XTest), to the moment its frame is on the screen.
//
//   frame_clock [--png DIR] startup PROGRAM ARGS...
//       exec to the first frame, then the peak resident memory once settled
//   frame_clock [--png DIR] quiz wait|click PROGRAM ARGS...
//       exec to the first frame; then the credits go (by waiting for them,
//       or by a click on them), and the whole quiz is played by clicks on
//       the places the layout gives: each ticket opened, its three questions
//       answered right, "Результаты" pressed. Prints every time and, in the
//       final view, the peak resident memory.
//
// Each figure is a line "figure <name> <value>" (times in ms, memory in kB).
//
// The clock: one DAMAGE object on the root window reports every drawing on
// the screen as it happens. After a burst of reports the screen's damaged
// box is read back (MIT-SHM) into a copy of the screen. Once nothing has
// been drawn for a while the screen has settled; the frame's time is the
// report after which the copy first equalled the settled screen. Regions
// that a program may fill on a timer of its own after the frame (the hub's
// score boxes) are left out of that comparison. Probes of the settled
// screen (colours the layout gives at known places) check that the frame
// is the window it should be.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/peers/quiz_plan.h"
#include "bench/x_screen.h"
#include "core/palette.h"

extern char** environ;

namespace quiz::bench {
namespace {

// The next click comes this long after the last frame: past the desktop's
// double-click interval (400 ms), which the quiz's buttons honour.
constexpr std::int64_t kPaceNs = 500 * kMs;
// After "Результаты", past the quiz's one-second score timers.
constexpr std::int64_t kReturnPaceNs = 1100 * kMs;

void SleepUntil(std::int64_t ns) {
  const timespec at{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
}

void PrintFigure(const char* name, double value) {
  std::printf("figure %s %.6g\n", name, value);
  std::fflush(stdout);
}

// --- The program under the clock ----------------------------------------------

pid_t Spawn(char** argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ) != 0) {
    Fail(std::string("cannot start ") + argv[0]);
  }
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

long StatusKb(pid_t pid, std::string_view field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
      return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
  }
  return -1;
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
}

// --- Playing the quiz from outside -----------------------------------------------

class Player {
 public:
  Player(XScreen& screen, const char* png_dir) : screen_(screen), png_dir_(png_dir) {}

  // Exec to the first frame of the hub.
  double Start(char** argv);
  // The credits go: by themselves, or by a click on them.
  void PassCredits(bool click);
  void PlayTicket(int k);
  pid_t Pid() const { return pid_; }

 private:
  // Clicks the middle of an element of the window at origin and returns
  // the time to the frame.
  double Click(const WindowPlan& plan, const TopLevel& window, std::string_view element,
               const std::vector<std::uint8_t>& mask, const std::string& what);
  // The one viewable window of this client size; ends the run if there is
  // none or another window is still there.
  TopLevel Find(const WindowPlan& plan, const std::string& what);
  void Expect(const WindowPlan& plan, const TopLevel& window, std::string_view element,
              Colour colour, const std::string& what);
  void Shot(const std::string& name);
  std::vector<std::uint8_t> ScoreMask(const TopLevel& hub) const;

  XScreen& screen_;
  const char* png_dir_;
  pid_t pid_ = -1;
  std::int64_t last_frame_ = 0;
  bool off_centre_told_ = false;
};

// The client area lies at the bottom of the window, below a menu bar if
// the window has one.
int ClientTop(const WindowPlan& plan, const TopLevel& window) {
  return window.y + window.height - plan.ClientHeight();
}

TopLevel Player::Find(const WindowPlan& plan, const std::string& what) {
  const std::vector<TopLevel> windows = screen_.Windows();
  if (windows.size() != 1 || windows[0].width != plan.ClientWidth() ||
      windows[0].height < plan.ClientHeight()) {
    std::string seen;
    char text[64];
    for (const TopLevel& w : windows) {
      std::snprintf(text, sizeof text, " %dx%d+%d+%d", w.width, w.height, w.x, w.y);
      seen += text;
    }
    std::snprintf(text, sizeof text, ", not one window with a client area of %dx%d",
                  plan.ClientWidth(), plan.ClientHeight());
    Fail("after " + what + " the screen shows" + (seen.empty() ? " no window" : seen) + text);
  }
  const TopLevel& w = windows[0];
  if (!off_centre_told_ && (std::abs(w.x - (screen_.Width() - w.width) / 2) > 8 ||
                            std::abs(w.y - (screen_.Height() - w.height) / 2) > 8)) {
    std::fprintf(stderr, "frame_clock: note: after %s the window is not centred (%d, %d)\n",
                 what.c_str(), w.x, w.y);
    off_centre_told_ = true;
  }
  return w;
}

void Player::Expect(const WindowPlan& plan, const TopLevel& window, std::string_view element,
                    Colour colour, const std::string& what) {
  int x = window.x + 3;
  int y = ClientTop(plan, window) + 3;
  if (!element.empty()) {
    // Inside the bevel, clear of a caption.
    const PixelRect rect = plan.ClientRect(element);
    x = window.x + rect.x + 6;
    y = ClientTop(plan, window) + rect.y + 6;
  }
  const Rgb seen = screen_.At(x, y);
  const Rgb want = ToRgb(colour);
  // A toolkit may shade a button's face (a gradient of its colour): a
  // button is checked only for being that colour rather than another of the
  // quiz's.
  const int slack = element.empty() ? 8 : 72;
  if (std::abs(seen.red - want.red) > slack || std::abs(seen.green - want.green) > slack ||
      std::abs(seen.blue - want.blue) > slack) {
    char text[160];
    std::snprintf(text, sizeof text, "after %s, %.*s shows #%02x%02x%02x at (%d, %d), not %s",
                  what.c_str(), static_cast<int>(element.size()), element.data(), seen.red,
                  seen.green, seen.blue, x, y, Hex(colour).c_str());
    Shot("failed");
    Fail(text);
  }
}

void Player::Shot(const std::string& name) {
  if (png_dir_ != nullptr) screen_.WritePng(std::string(png_dir_) + "/" + name + ".png");
}

std::vector<std::uint8_t> Player::ScoreMask(const TopLevel& hub) const {
  const HubPlan& plan = Hub();
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(screen_.Width()) * screen_.Height(), 0);
  std::vector<std::string_view> boxes(plan.results_boxes.begin(), plan.results_boxes.end());
  boxes.push_back(plan.total_box);
  boxes.push_back(plan.final_total);
  const int top = ClientTop(plan, hub);
  for (std::string_view box : boxes) {
    const PixelRect r = plan.ClientRect(box);
    for (int y = std::max(0, top + r.y - 3);
         y < std::min(screen_.Height(), top + r.y + r.height + 3); ++y) {
      for (int x = std::max(0, hub.x + r.x - 3);
           x < std::min(screen_.Width(), hub.x + r.x + r.width + 3); ++x) {
        mask[static_cast<std::size_t>(y) * screen_.Width() + x] = 1;
      }
    }
  }
  return mask;
}

double Player::Start(char** argv) {
  const std::int64_t t0 = Now();
  pid_ = Spawn(argv);
  const double ms = screen_.WaitFrame(t0, {}, "exec");
  last_frame_ = t0 + static_cast<std::int64_t>(ms * kMs);
  Shot("start");
  return ms;
}

double Player::Click(const WindowPlan& plan, const TopLevel& window, std::string_view element,
                     const std::vector<std::uint8_t>& mask, const std::string& what) {
  const PixelRect rect = plan.ClientRect(element);
  screen_.Point(window.x + rect.x + rect.width / 2,
                ClientTop(plan, window) + rect.y + rect.height / 2);
  SleepUntil(last_frame_ + kPaceNs);
  // Whatever was drawn since (a hover look, a timer's text) is no part of
  // this click's frame.
  screen_.CatchUp();
  const std::int64_t t0 = Now();
  screen_.Press();
  const double ms = screen_.WaitFrame(t0, mask, what);
  last_frame_ = t0 + static_cast<std::int64_t>(ms * kMs);
  return ms;
}

void Player::PassCredits(bool click) {
  const HubPlan& hub = Hub();
  const TopLevel window = Find(hub, "exec");
  Expect(hub, window, {}, hub.window.back_color, "exec");
  if (click) {
    Click(hub, window, hub.credits, {}, "a click on the credits");
  } else {
    const std::int64_t t0 = Now();
    last_frame_ = t0 + static_cast<std::int64_t>(screen_.WaitFrame(t0, {}, "the credits") * kMs);
  }
  Shot("menu");
  Expect(hub, Find(hub, "the credits"), hub.ticket_buttons[0], palette::kLightGreen, "the credits");
}

void Player::PlayTicket(int k) {
  const HubPlan& hub = Hub();
  const TicketPlan& ticket = Ticket(k);
  const std::string name = "ticket " + std::to_string(k);
  const TopLevel hub_window = Find(hub, "the hub's frame");
  SleepUntil(last_frame_ + kReturnPaceNs);
  PrintFigure("open_ms", Click(hub, hub_window, hub.ticket_buttons[static_cast<std::size_t>(k - 1)],
                               {}, "opening " + name));
  TopLevel window = Find(ticket, "opening " + name);
  if (k == 1) Shot("ticket1");
  Expect(ticket, window, {}, ticket.window.back_color, "opening " + name);
  for (std::size_t q = 0; q < 3; ++q) {
    const std::string what = "answering question " + std::to_string(q + 1) + " of " + name;
    Expect(ticket, window, ticket.answers[q][0], palette::kLightOrange, what);
    PrintFigure("answer_ms", Click(ticket, window, ticket.scoring[q], {}, what));
    window = Find(ticket, what);
  }
  Expect(ticket, window, ticket.results, palette::kOrange, name + "'s last answer");
  const double back =
      Click(ticket, window, ticket.results, ScoreMask(hub_window), "leaving " + name);
  PrintFigure("return_ms", back);
  const TopLevel returned = Find(hub, "leaving " + name);
  if (k < 13) {
    Expect(hub, returned, hub.ticket_buttons[static_cast<std::size_t>(k - 1)], palette::kRed,
           "leaving " + name);
  } else {
    Shot("final");
    Expect(hub, returned, hub.exit_button, palette::kLightBlue, "leaving " + name);
  }
}

int Usage() {
  std::fprintf(stderr,
               "usage: frame_clock [--png DIR] startup PROGRAM ARGS...\n"
               "       frame_clock [--png DIR] quiz wait|click PROGRAM ARGS...\n");
  return 2;
}

}  // namespace
}  // namespace quiz::bench

int main(int argc, char** argv) {
  using namespace quiz::bench;
  int at = 1;
  const char* png_dir = nullptr;
  if (argc > at + 1 && std::string_view(argv[at]) == "--png") {
    png_dir = argv[at + 1];
    at += 2;
  }
  if (argc <= at + 1) return Usage();
  const std::string_view mode = argv[at];
  XScreen screen;
  Player player(screen, png_dir);
  if (mode == "startup") {
    PrintFigure("first_frame_ms", player.Start(argv + at + 1));
    PrintFigure("peak_kb", static_cast<double>(StatusKb(player.Pid(), "VmHWM")));
  } else if (mode == "quiz" && argc > at + 2) {
    const std::string_view credits = argv[at + 1];
    if (credits != "wait" && credits != "click") return Usage();
    PrintFigure("first_frame_ms", player.Start(argv + at + 2));
    player.PassCredits(credits == "click");
    for (int k = 1; k <= 13; ++k) player.PlayTicket(k);
    PrintFigure("peak_kb", static_cast<double>(StatusKb(player.Pid(), "VmHWM")));
  } else {
    return Usage();
  }
  // For a look at where the memory goes: the program's mappings as it ends.
  if (const char* smaps = std::getenv("FRAME_CLOCK_SMAPS")) {
    std::ofstream(smaps)
        << std::ifstream("/proc/" + std::to_string(player.Pid()) + "/smaps").rdbuf();
  }
  Stop(player.Pid());
  return 0;
}
