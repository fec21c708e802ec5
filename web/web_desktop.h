#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/progress_notice.h"
#include "core/session.h"
#include "web/dom.h"

namespace quiz::web {

// The keys the page hands on; every other key is the browser's.
enum class Key { kReturn, kEnter, kSpace, kEscape, kTab, kBackTab };

// The quiz in a page: every window of the session built from its model as
// nodes of the page, every change mirrored onto its node, and the page's
// clicks, keys and time handed to the session. It holds no quiz logic, only
// the desktop front end's rules for real input:
//
// - Return, Enter (the keypad's) and Space press the focused button on the
//   key's press, and only on a real press: a repeat, or a press of a key
//   that is still down, presses nothing. Escape presses the cancel button.
// - A button pressed (by key or mouse) within the double-click interval of
//   appearing is not pressed; moving the focus does not count as appearing.
// - Tab and Shift+Tab go round the top window's buttons in tab order, so
//   the focus never leaves a modal question.
// - Whenever the top window has no usable focus, it goes to the default
//   button, else to the next button in tab order after the one that had it.
// - One alarm, armed for the session's next due timer and for nothing while
//   every timer is parked.
class WebDesktop final : private Session::Observer, private WindowObserver {
 public:
  // Milliseconds on the page's clock.
  using Clock = std::function<std::int64_t()>;
  // Arms the one alarm after this many ms, or disarms it.
  using Alarm = std::function<void(std::optional<std::int64_t>)>;

  // The desktop's default double-click interval.
  static constexpr std::int64_t kDoubleClickMs = 400;

  WebDesktop(Session& session, Dom& dom, Clock clock, Alarm alarm);
  ~WebDesktop();
  WebDesktop(const WebDesktop&) = delete;
  WebDesktop& operator=(const WebDesktop&) = delete;

  // The page's area for the windows, in CSS pixels.
  void Viewport(int width, int height);
  // A key went down on the named node (empty: none has the focus); returns
  // whether the page is to do nothing more with it.
  bool KeyDown(Key key, bool repeat, std::string_view window, std::string_view name);
  void KeyUp(Key key);
  // The page lost the keyboard: releases will not come.
  void Blur();
  // A mouse button went down on a node: whether its click may press it.
  bool MouseDown(std::string_view window, std::string_view name);
  // A click on a node that MouseDown let through, or one that a screen
  // reader or another program made (by_mouse false).
  void Activate(std::string_view window, std::string_view name, bool by_mouse);
  // The page moved the focus to the node.
  void Focused(std::string_view window, std::string_view name);
  // The alarm went off.
  void Wake();

 private:
  struct Group {
    ElementId label;
    std::string name;
    std::vector<ElementId> buttons;  // in tab order
  };
  struct Built {
    const WindowModel* model;
    std::vector<std::int64_t> shown_at;  // per element
    std::vector<ElementId> chain;        // the buttons in tab order
    std::vector<Group> groups;
    std::optional<ElementId> menu;
    std::optional<ElementId> focus;  // the element that last had the focus
    bool changed = false;
  };

  void Opened(const WindowModel& window) override;
  void Destroyed(const WindowModel& window) override;
  void Ended() override;
  void Settled() override;
  void Changed(const WindowModel& model, ElementId id, Property property) override;

  void Build(Built& built);
  void AddElement(const Built& built, ElementId id);
  void Place(const Built& built);
  void Mirror(const Built& built, ElementId id, Property property);
  void MirrorGroups(const Built& built);
  void Name(const Built& built, ElementId id);
  void Shown(Built& built, ElementId id);
  void EnsureFocus(Built& built);
  void MoveFocus(Built& built, bool forward);
  static bool Usable(const Built& built, ElementId id);
  void Arm();
  std::int64_t Now() const { return clock_(); }
  Built* Find(std::string_view window);
  Built* Top();
  bool RunInProgress() const;

  Session& session_;
  Dom& dom_;
  Clock clock_;
  Alarm alarm_;
  ProgressNotice notice_;
  std::vector<std::unique_ptr<Built>> windows_;  // in the order they opened
  std::array<bool, 3> down_{};                   // Return, Enter, Space
  std::optional<std::pair<const WindowModel*, ElementId>> pressed_;
  int viewport_width_ = 0;
  int viewport_height_ = 0;
  bool asking_ = false;
};

}  // namespace quiz::web
