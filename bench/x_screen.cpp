/*
 * Times what a program draws by watching the X server. A copy of the screen is kept in pixels_:
 * ReadReports() joins incoming damage reports into one box, and ReadBack() fetches that box
 * through shared memory. A measurement calls CatchUp(), takes t0 from Now(), sends its input and
 * then calls WaitFrame(), which compares against the copy as it stood on entry. Drawing left
 * unread before the trigger would otherwise count as part of the frame.
 */
#include "bench/x_screen.h"

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

namespace quiz::bench {

namespace {

// A pause in the reports this long ends a burst: the screen is read back.
constexpr std::int64_t kBurstGapNs = 300'000;
// Nothing drawn for this long: the screen has settled. FRAME_CLOCK_SETTLE_MS
// sets a longer wait, for a program slowed down by a profiler.
constexpr std::int64_t kSettleNs = 150 * kMs;
constexpr std::int64_t kTimeoutNs = 20'000 * kMs;

}  // namespace

std::int64_t Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void Fail(const std::string& why) {
  std::fprintf(stderr, "frame_clock: %s\n", why.c_str());
  std::exit(1);
}

// Grows the box to the smallest one that holds both. An empty box is replaced, because taking the
// minimum with its zero corner would stretch the result to the screen's origin.
void XScreen::Box::Add(int ax, int ay, int bx, int by) {
  if (Empty()) {
    *this = {ax, ay, bx, by};
    return;
  }
  x0 = std::min(x0, ax);
  y0 = std::min(y0, ay);
  x1 = std::max(x1, bx);
  y1 = std::max(y1, by);
}

XScreen::XScreen() : settle_ns_(kSettleNs) {
  if (const char* settle = std::getenv("FRAME_CLOCK_SETTLE_MS")) {
    // The variable can only lengthen the wait: 100, or text that is no number, leaves it at 150
    // ms.
    settle_ns_ = std::max<std::int64_t>(kSettleNs, std::atoll(settle) * kMs);
  }
  int preferred = 0;
  connection_ = xcb_connect(nullptr, &preferred);
  if (xcb_connection_has_error(connection_)) Fail("cannot connect to the X server");
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
  for (int i = 0; i < preferred; ++i) xcb_screen_next(&it);
  const xcb_screen_t* screen = it.data;
  // The four bytes a pixel in the shared segment and the shifts in At() rest on this depth.
  if (screen->root_depth != 24) Fail("the screen must have depth 24");
  root_ = screen->root;
  width_ = screen->width_in_pixels;
  height_ = screen->height_in_pixels;

  // These replies belong to the connection's cache and must not be freed.
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
  const xcb_query_extension_reply_t* test = xcb_get_extension_data(connection_, &xcb_test_id);
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection_, &xcb_shm_id);
  if (!damage->present || !test->present || !shm->present) {
    Fail("the X server lacks DAMAGE, XTEST or MIT-SHM");
  }
  // The server hands out event numbers when it runs, so a damage report is recognised by its
  // offset from this base.
  damage_event_ = damage->first_event;
  // The extension expects the version to be agreed before any other request to it.
  std::free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1),
                                           nullptr));
  const xcb_damage_damage_t report = xcb_generate_id(connection_);
  // Raw rectangles are reported for each drawing as it happens, with no need to clear the damage
  // in between. Listening starts before the first read-back, so drawing that falls between the two
  // is still reported.
  xcb_damage_create(connection_, report, root_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);

  // Room for the whole screen, so any box clipped to it fits.
  const std::size_t bytes = static_cast<std::size_t>(width_) * height_ * 4;
  shm_id_ = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (shm_id_ < 0) Fail("shmget failed");
  shm_ = static_cast<std::uint8_t*>(shmat(shm_id_, nullptr, 0));
  segment_ = xcb_generate_id(connection_);
  // The last argument leaves the segment writable for the server, which puts the images there.
  xcb_shm_attach(connection_, segment_, static_cast<std::uint32_t>(shm_id_), 0);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
  ReadBack({0, 0, width_, height_});
}

XScreen::~XScreen() {
  xcb_shm_detach(connection_, segment_);
  xcb_flush(connection_);
  shmdt(shm_);
  shmctl(shm_id_, IPC_RMID, nullptr);
  xcb_disconnect(connection_);
}

Rgb XScreen::At(int x, int y) const {
  const std::uint32_t p = pixels_[static_cast<std::size_t>(y) * width_ + x];
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
          static_cast<int>(p & 0xFF)};
}

// The box must be non-empty and inside the screen. The server packs its rows without gaps from the
// start of the segment: in a box 10 wide, row 2 starts at pixel 20. They are therefore copied one
// by one to their places in the full-width copy.
void XScreen::ReadBack(const Box& box) {
  const int w = box.x1 - box.x0;
  const int h = box.y1 - box.y0;
  const xcb_shm_get_image_cookie_t cookie =
      xcb_shm_get_image(connection_, root_, static_cast<std::int16_t>(box.x0),
                        static_cast<std::int16_t>(box.y0), static_cast<std::uint16_t>(w),
                        static_cast<std::uint16_t>(h), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment_, 0);
  // The reply carries no pixels, but waiting for it is what makes the segment ready to read.
  std::free(xcb_shm_get_image_reply(connection_, cookie, nullptr));
  const auto* rows = reinterpret_cast<const std::uint32_t*>(shm_);
  for (int y = 0; y < h; ++y) {
    std::memcpy(&pixels_[static_cast<std::size_t>(box.y0 + y) * width_ + box.x0],
                rows + static_cast<std::size_t>(y) * w, static_cast<std::size_t>(w) * 4);
  }
}

// Empties the event queue and returns as soon as it is empty and something was drawn; it sleeps
// only while nothing has come. Reports are timed when they are handled here, by the same clock as
// t0.
bool XScreen::ReadReports(std::int64_t deadline) {
  bool any = false;
  while (true) {
    xcb_generic_event_t* event = xcb_poll_for_event(connection_);
    if (event == nullptr) {
      if (any) return true;
      const std::int64_t wait = deadline - Now();
      if (wait <= 0) return false;
      pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
      const timespec span{static_cast<time_t>(wait / 1'000'000'000),
                          static_cast<long>(wait % 1'000'000'000)};
      // ppoll takes nanoseconds, which the burst gap of 0.3 ms needs; poll counts whole
      // milliseconds.
      if (ppoll(&fd, 1, &span, nullptr) <= 0) return false;
      event = xcb_poll_for_event(connection_);
      // The socket can wake without a complete event, so the wait goes on unless the connection is
      // gone, which would otherwise make this loop spin.
      if (event == nullptr) {
        if (xcb_connection_has_error(connection_)) Fail("lost the X server");
        continue;
      }
    }
    // The top bit only marks an event sent by another client.
    if ((event->response_type & 0x7F) == damage_event_ + XCB_DAMAGE_NOTIFY) {
      const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
      // Clipped to the screen, as the read-back needs: x -5 with width 20 becomes 0 to 15. A
      // report with nothing left does not count as drawing.
      const int x0 = std::max(0, static_cast<int>(notify->area.x));
      const int y0 = std::max(0, static_cast<int>(notify->area.y));
      const int x1 = std::min(width_, notify->area.x + notify->area.width);
      const int y1 = std::min(height_, notify->area.y + notify->area.height);
      if (x1 > x0 && y1 > y0) {
        damaged_.Add(x0, y0, x1, y1);
        last_report_ = Now();
        any = true;
      }
    }
    std::free(event);
  }
}

void XScreen::CatchUp() {
  // A deadline of now takes the reports that have arrived without waiting for more.
  ReadReports(Now());
  if (!damaged_.Empty()) ReadBack(damaged_);
  damaged_ = {};
}

// Works in two passes. The first collects read-backs until the screen has changed and stayed quiet
// for settle_ns_; the second replays them to find the earliest after which every compared pixel
// has its final value. With read-backs at 8, 16 and 40 ms, where the last redraws the same pixels,
// the result is 16. The time is that of the burst's last report, so neither the gap that ends the
// burst nor the copying is counted.
double XScreen::WaitFrame(std::int64_t t0, const std::vector<std::uint8_t>& mask,
                          const std::string& what) {
  // Each read-back: when its reports ended, and the pixels it brought.
  struct Shot {
    std::int64_t at;
    Box box;
    std::vector<std::uint32_t> pixels;
  };
  const std::vector<std::uint32_t> before = pixels_;
  std::vector<Shot> shots;
  const std::int64_t give_up = t0 + kTimeoutNs;
  std::int64_t quiet_since = -1;
  const auto compared = [&](std::size_t i) { return mask.empty() || mask[i] == 0; };
  const auto changed = [&] {
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (compared(i) && before[i] != pixels_[i]) return true;
    }
    return false;
  };
  while (true) {
    const bool dirty = !damaged_.Empty();
    const std::int64_t now = Now();
    if (!dirty && !shots.empty() && now - quiet_since >= settle_ns_) {
      // Drawing that left the screen as it was (a window mapped before its
      // first paint) is not the frame: wait on.
      if (changed()) break;
      // The compared pixels are back at their starting values, so the replay can still begin from
      // the old screen without these read-backs.
      shots.clear();
    }
    if (now > give_up) Fail("no frame after " + what);
    // An open burst ends 0.3 ms after its last report. Otherwise the wait runs to the end of the
    // settle time, or to the time limit while nothing has been read back.
    const std::int64_t deadline =
        dirty ? last_report_ + kBurstGapNs : (shots.empty() ? give_up : quiet_since + settle_ns_);
    // New reports move the burst's end, so the deadline is worked out afresh. With no box pending,
    // the checks at the top decide.
    if (ReadReports(deadline) || damaged_.Empty()) continue;
    // A burst has ended: read its box back. Reports that come in with the
    // reply were made before the read, so the read holds their drawing too,
    // but perhaps not all of it: their box is read again.
    const Box box = damaged_;
    const std::int64_t at = last_report_;
    damaged_ = {};
    ReadBack(box);
    Shot shot{at, box, {}};
    for (int y = box.y0; y < box.y1; ++y) {
      const auto* row = &pixels_[static_cast<std::size_t>(y) * width_];
      shot.pixels.insert(shot.pixels.end(), row + box.x0, row + box.x1);
    }
    shots.push_back(std::move(shot));
    // Counted from after the read-back, so that a slow copy does not use up the settle time.
    quiet_since = Now();
  }

  // The settled screen is pixels_. Replay the read-backs over the screen as
  // it was and count the compared pixels that still differ from it.
  std::vector<std::uint32_t> screen = before;
  // Kept up to date pixel by pixel, so each replayed read-back costs only its own box. It starts
  // above zero, because the first pass ends only on a change.
  long differing = 0;
  for (std::size_t i = 0; i < screen.size(); ++i) {
    if (compared(i) && screen[i] != pixels_[i]) ++differing;
  }
  for (const Shot& shot : shots) {
    std::size_t n = 0;
    for (int y = shot.box.y0; y < shot.box.y1; ++y) {
      for (int x = shot.box.x0; x < shot.box.x1; ++x, ++n) {
        const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
        if (!compared(i)) {
          screen[i] = shot.pixels[n];
          continue;
        }
        // The pixel's old state is taken out of the count and its new state put in: wrong to right
        // lowers it by one, right to wrong raises it by one.
        differing -= screen[i] != pixels_[i];
        screen[i] = shot.pixels[n];
        differing += screen[i] != pixels_[i];
      }
    }
    if (differing == 0) {
      if (std::getenv("FRAME_CLOCK_DEBUG") != nullptr) {
        std::fprintf(stderr, "%s: from %lld ns:", what.c_str(), static_cast<long long>(t0));
        for (const Shot& s : shots) {
          // The star marks the read-back that completed the frame.
          std::fprintf(stderr, " %.2f%s(%dx%d)", static_cast<double>(s.at - t0) / kMs,
                       &s == &shot ? "*" : "", s.box.x1 - s.box.x0, s.box.y1 - s.box.y0);
        }
        std::fprintf(stderr, "\n");
      }
      return static_cast<double>(shot.at - t0) / kMs;
    }
  }
  // Changes to the copy come from recorded read-backs, so the replay should reach the settled
  // screen before this point.
  Fail("the settled screen was never read back after " + what);
}

void XScreen::Point(int x, int y) {
  xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                      static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
  // Requests wait in a buffer on this side until they are flushed.
  xcb_flush(connection_);
}

// Clicks where the pointer is and leaves it at 0, 0, so each click needs its own Point() before
// it.
void XScreen::Press() {
  xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
  xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
  // Then off every window, so that no hover look follows the pointer.
  xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, 0, 0, 0);
  xcb_flush(connection_);
}

std::vector<TopLevel> XScreen::Windows() {
  std::vector<TopLevel> windows;
  xcb_query_tree_reply_t* tree =
      xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
  if (tree == nullptr) return windows;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, children[i]), nullptr);
    // A window can vanish between the requests; its missing reply then just leaves it out.
    const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    if (!viewable) continue;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, children[i]), nullptr);
    if (geometry == nullptr) continue;
    windows.push_back({children[i], geometry->x, geometry->y, geometry->width, geometry->height});
    std::free(geometry);
  }
  std::free(tree);
  return windows;
}

// A PNG of the copy of the screen, uncompressed (stored deflate blocks).
void XScreen::WritePng(const std::string& path) const {
  // The table for the CRC-32 that PNG uses, one entry for each byte value.
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  std::string out = "\x89PNG\r\n\x1a\n";
  const auto put32 = [](std::string& to, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) to.push_back(static_cast<char>(v >> shift));
  };
  const auto chunk = [&](const char* type, const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length.
    std::string body = type + data;
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : body) crc = table[(crc ^ c) & 0xFF] ^ (crc >> 8);
    out += body;
    put32(out, crc ^ 0xFFFFFFFFu);
  };
  std::string header;
  put32(header, static_cast<std::uint32_t>(width_));
  put32(header, static_cast<std::uint32_t>(height_));
  // The length is given because the zero bytes would end the string early.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  chunk("IHDR", header);
  std::string raw;
  for (int y = 0; y < height_; ++y) {
    // Each row starts with its filter type; 0 means the bytes are stored as they are.
    raw.push_back(0);
    for (int x = 0; x < width_; ++x) {
      const Rgb c = At(x, y);
      raw.push_back(static_cast<char>(c.red));
      raw.push_back(static_cast<char>(c.green));
      raw.push_back(static_cast<char>(c.blue));
    }
  }
  std::string z = "\x78\x01";
  // The two sums of Adler-32, taken over the raw bytes, which close the zlib stream.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block has a 16-bit length, so it holds at most 65535 bytes: 70000 bytes make blocks
  // of 65535 and 4465. Each begins with a flag for the last block, then the length and its
  // complement, low byte first.
  for (std::size_t at = 0; at < raw.size(); at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    z.push_back(at + n == raw.size() ? 1 : 0);
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>((~n >> 8) & 0xFF));
    z.append(raw, at, n);
  }
  // Unlike the block lengths, this checksum goes high byte first.
  put32(z, (b << 16) | a);
  chunk("IDAT", z);
  chunk("IEND", "");
  std::ofstream(path, std::ios::binary) << out;
}

}  // namespace quiz::bench
