#include "ui/window_input.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <algorithm>

#include "ui/caption_button.h"

namespace quiz::ui {

namespace {

// When a button appeared, and when the focus last came to it.
constexpr char kShownAt[] = "quizShownAt";
constexpr char kFocusedAt[] = "quizFocusedAt";

std::int64_t Moment(const CaptionButton& button, const char* name) {
  return button.property(name).value<qint64>();
}

void SetMoment(CaptionButton& button, const char* name, std::int64_t at) {
  button.setProperty(name, QVariant::fromValue<qint64>(at));
}

bool IsArrow(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

bool KeyState::Presses(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

KeyState::Key& KeyState::Of(int key) {
  if (key == Qt::Key_Return) return keys_[0];
  if (key == Qt::Key_Enter) return keys_[1];
  return keys_[2];
}

bool KeyState::Press(const QKeyEvent& event) {
  Key& key = Of(event.key());
  const std::uint64_t at = event.timestamp();
  const bool repeat = event.isAutoRepeat() || key.down || (at != 0 && key.released_at == at);
  key.down = true;
  return !repeat;
}

void KeyState::Release(const QKeyEvent& event) {
  Key& key = Of(event.key());
  key.down = false;
  key.released_at = event.timestamp();
}

WindowInput::WindowInput(QWidget& window, KeyState& keys, Clock clock)
    : QObject(&window), window_(window), keys_(keys), clock_(std::move(clock)) {}

void WindowInput::Guard(std::vector<CaptionButton*> buttons, CaptionButton* default_button,
                        CaptionButton* cancel_button, std::vector<CaptionButton*> deliberate) {
  buttons_ = std::move(buttons);
  default_ = default_button;
  cancel_ = cancel_button;
  deliberate_ = std::move(deliberate);
  for (CaptionButton* button : buttons_) {
    SetMoment(*button, kShownAt, kLongAgo);
    SetMoment(*button, kFocusedAt, kLongAgo);
    button->installEventFilter(this);
  }
  window_.installEventFilter(this);
}

bool WindowInput::Deliberate(const CaptionButton& button) const {
  return std::find(deliberate_.begin(), deliberate_.end(), &button) != deliberate_.end();
}

bool WindowInput::Counts(PressBy by, const CaptionButton& button) const {
  return PressCounts(by, Deliberate(button),
                     {.shown = Moment(button, kShownAt),
                      .focused = Moment(button, kFocusedAt),
                      .question_closed = keys_.QuestionClosedAt()},
                     clock_(), QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

bool WindowInput::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    if (event->type() == QEvent::WindowActivate) keys_.Forget();
    if (event->type() == QEvent::Hide && window_.isModal()) keys_.QuestionClosed(clock_());
    return false;
  }
  // A button being destroyed is a button no more.
  auto* button = qobject_cast<CaptionButton*>(watched);
  if (button == nullptr) return false;
  switch (event->type()) {
    case QEvent::Show:
      SetMoment(*button, kShownAt, clock_());
      return false;
    case QEvent::FocusIn:
      SetMoment(*button, kFocusedAt, clock_());
      return false;
    case QEvent::KeyPress:
      return KeyPress(*button, static_cast<const QKeyEvent&>(*event));
    case QEvent::KeyRelease: {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      if (!KeyState::Presses(key.key())) return false;
      keys_.Release(key);
      return true;
    }
    // A double click's second press comes as a double-click event, which
    // the widget would turn into a press.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return !Counts(PressBy::kMouse, *button);
    default:
      return false;
  }
}

// Every key that presses a button is taken here, so the toolkit's own
// handling (Space clicking on its release, which a held key's repeats send
// too) never runs.
bool WindowInput::KeyPress(CaptionButton& button, const QKeyEvent& event) {
  if (event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier && cancel_ != nullptr) {
    if (cancel_->isVisible() && cancel_->isEnabled()) cancel_->click();
    return true;
  }
  if (IsArrow(event.key())) return ArrowReachesDeliberate(button, event.key());
  if (!KeyState::Presses(event.key())) return false;
  const bool real = keys_.Press(event);
  if (real && button.isVisible() && button.isEnabled() && Counts(PressBy::kKey, button)) {
    button.click();
  }
  return true;
}

// A button moves the focus on an arrow key as Tab and Shift+Tab do: right
// and down to the next button that can take it, left and up to the one
// before.
bool WindowInput::ArrowReachesDeliberate(const CaptionButton& button, int key) const {
  if (deliberate_.empty()) return false;
  const auto at = std::find(buttons_.begin(), buttons_.end(), &button);
  if (at == buttons_.end()) return false;
  const std::size_t count = buttons_.size();
  const std::size_t step = key == Qt::Key_Right || key == Qt::Key_Down ? 1 : count - 1;
  std::size_t i = static_cast<std::size_t>(at - buttons_.begin());
  for (std::size_t n = 1; n < count; ++n) {
    i = (i + step) % count;
    const CaptionButton& next = *buttons_[i];
    if (next.isVisible() && next.isEnabled()) return !ArrowMayFocus(Deliberate(next));
  }
  return false;
}

bool WindowInput::FocusMayMove() const {
  const QWidget* focus = window_.focusWidget();
  return focus == nullptr || (focus->isVisible() && focus->isEnabled());
}

void WindowInput::EnsureFocus() {
  if (!window_.isVisible()) return;
  const QWidget* current = window_.focusWidget();
  if (current != nullptr && current->isVisible() && current->isEnabled()) return;
  if (default_ != nullptr && default_->isVisible() && default_->isEnabled()) {
    default_->setFocus(Qt::TabFocusReason);
    return;
  }
  // The search starts after the button that kept the focus while it hid or
  // was disabled, as Tab would go on from it.
  const std::size_t count = buttons_.size();
  std::size_t start = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (buttons_[i] == current) start = i + 1;
  }
  for (std::size_t i = 0; i < count; ++i) {
    CaptionButton* button = buttons_[(start + i) % count];
    if (button->isVisible() && button->isEnabled()) {
      button->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

}  // namespace quiz::ui
