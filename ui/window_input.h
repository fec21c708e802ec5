#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/press_rules.h"

class QKeyEvent;
class QWidget;

namespace quiz::ui {

class CaptionButton;

// The keys that press a button (Return, Enter, Space) as they really are:
// down or up, and when each was last let go; and when a question of the run
// last closed. It is shared by the windows of a run, since a held key's
// repeats follow the focus into the next window, and the second tap of a
// double one that closed a question lands in the window below.
class KeyState {
 public:
  // Whether a press of one of the keys is a real press, the key having been
  // up before it; either way the key is down now. A repeat is a press
  // marked as one, a press of a key that is down, or a press that follows
  // the key's release within the same millisecond (under X11 a held key
  // sends a release and a press with one timestamp, which the toolkit only
  // marks as a repeat when both are queued at once). Events without a time
  // (made by a program) go by the first two rules alone.
  bool Press(const QKeyEvent& event);
  void Release(const QKeyEvent& event);
  // Every key up. A window that comes to the front takes the keyboard from
  // one that may have gone (hidden, or destroyed while a key was down), and
  // that one's releases never came.
  void Forget() { keys_ = {}; }

  // Whether the key is one of those that press a button.
  static bool Presses(int key);

  void QuestionClosed(std::int64_t at) { question_closed_ = at; }
  std::int64_t QuestionClosedAt() const { return question_closed_; }

 private:
  struct Key {
    bool down = false;
    std::uint64_t released_at = 0;  // the event's time; 0: never, or no time
  };
  Key& Of(int key);
  std::array<Key, 3> keys_{};
  std::int64_t question_closed_ = kLongAgo;
};

// The real input of one window: which key presses and mouse presses reach
// its buttons, and where the keyboard focus goes.
//
// A button is pressed by a real press of Return, Enter or Space (never by
// a repeat; every key clicks on the press, and releases press nothing), by
// Escape where it is the window's cancel button, and by the mouse; when
// such a press counts is PressCounts' to say: not within the desktop's
// double-click interval of the button appearing or of a question closing,
// and a key on a deliberate button only once the focus has stood on it for
// the interval. Moving the focus does not count as appearing. The arrow
// keys move the focus as Tab does, but never to a deliberate button; a
// modal window that hides is a question that has closed.
//
// The keys are taken as up whenever the window becomes active.
//
// The focus goes, whenever the window has no usable focus widget, to the
// default button if it can take it, else to the next button in tab order
// after the one that had it. A focused button that hides or is disabled
// keeps the focus until then, so that a screen reader is not sent through
// each sibling that hides next.
class WindowInput : public QObject {
 public:
  // Milliseconds on the desktop's clock.
  using Clock = std::function<std::int64_t()>;

  WindowInput(QWidget& window, KeyState& keys, Clock clock);

  // The buttons of the window in tab order, with the default and the cancel
  // button if any, and the deliberate ones.
  void Guard(std::vector<CaptionButton*> buttons, CaptionButton* default_button,
             CaptionButton* cancel_button, std::vector<CaptionButton*> deliberate);
  void EnsureFocus();
  // Whether the focus may move on along the tab chain now: not while the
  // focused button is hidden or disabled.
  bool FocusMayMove() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Counts(PressBy by, const CaptionButton& button) const;
  bool Deliberate(const CaptionButton& button) const;
  bool KeyPress(CaptionButton& button, const QKeyEvent& event);
  // Whether an arrow key on the button would take the focus to a
  // deliberate button.
  bool ArrowReachesDeliberate(const CaptionButton& button, int key) const;

  QWidget& window_;
  KeyState& keys_;
  Clock clock_;
  std::vector<CaptionButton*> buttons_;
  CaptionButton* default_ = nullptr;
  CaptionButton* cancel_ = nullptr;
  std::vector<CaptionButton*> deliberate_;
};

}  // namespace quiz::ui
