#pragma once

// The screen as the X server has it, seen from outside the program on it:
// damage reports timed as they come, the screen read back through MIT-SHM,
// the viewable top-level windows, and real input through XTest.

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/peers/quiz_plan.h"

namespace quiz::bench {

constexpr std::int64_t kMs = 1'000'000;

// CLOCK_MONOTONIC in ns.
std::int64_t Now();

// Prints why and ends the program with status 1.
[[noreturn]] void Fail(const std::string& why);

// A window on the screen.
struct TopLevel {
  xcb_window_t id = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

class XScreen {
 public:
  // Connects to $DISPLAY and starts listening to the damage reports of the
  // whole screen.
  XScreen();
  ~XScreen();
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixel at x, y of the copy of the screen.
  Rgb At(int x, int y) const;

  // Reads back what was drawn since the last wait, so that the copy of the
  // screen is current before a trigger.
  void CatchUp();
  // Waits for the frame that the trigger at t0 (ns) brings, and returns its
  // time in ms from t0. The mask (one byte a pixel, 1: not compared) may be
  // empty.
  double WaitFrame(std::int64_t t0, const std::vector<std::uint8_t>& mask, const std::string& what);

  // Moves the pointer there.
  void Point(int x, int y);
  // A click of the first button where the pointer is; the pointer then
  // moves off every window.
  void Press();
  // The viewable top-level windows, in stacking order.
  std::vector<TopLevel> Windows();
  // The copy of the screen as an (uncompressed) PNG file.
  void WritePng(const std::string& path) const;

 private:
  // A box of the screen, half-open.
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    void Add(int ax, int ay, int bx, int by);
  };

  // Reads the reports that are there, waiting for one at most until
  // deadline (ns); false when none came.
  bool ReadReports(std::int64_t deadline);
  void ReadBack(const Box& box);

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  int width_ = 0, height_ = 0;
  std::uint8_t damage_event_ = 0;
  xcb_shm_seg_t segment_ = 0;
  int shm_id_ = -1;
  std::uint8_t* shm_ = nullptr;
  std::vector<std::uint32_t> pixels_;  // the copy of the screen, 0x00RRGGBB
  // Reports since the last read-back: their box and the time of the last.
  Box damaged_;
  std::int64_t last_report_ = -1;
  std::int64_t settle_ns_;
};

}  // namespace quiz::bench
