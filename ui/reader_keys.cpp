#include "ui/reader_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace quiz::ui {

namespace {

bool IsAlt(int key) { return key == Qt::Key_Alt || key == Qt::Key_Meta || key == Qt::Key_AltGr; }

// A copy that the accessibility bridge sent again once the reader had seen
// the key: not from the window system, and without its time stamp.
bool ReaderCopy(const QEvent& event) {
  return !event.spontaneous() && static_cast<const QKeyEvent&>(event).timestamp() == 0;
}

// The toolkit sends a held key on once the reader has answered, or after
// 100 ms without an answer: no copy comes of a press older than this (the
// reader kept the key as a command of its own).
constexpr std::chrono::seconds kHeldAtMost{1};

bool InMenus(const QObject* watched, const QMenuBar* bar) {
  for (const QObject* o = watched; o != nullptr; o = o->parent()) {
    if (o == bar || qobject_cast<const QMenu*>(o) != nullptr) return true;
  }
  return false;
}

}  // namespace

ReaderKeys::ReaderKeys(QWidget& window, QMenuBar* menu_bar, std::function<void()> repeat)
    : QObject(&window), window_(window), menu_bar_(menu_bar), repeat_(std::move(repeat)) {
  // Shortcuts are taken before the key event is held back for a reader.
  if (menu_bar_ != nullptr) {
    auto* open = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    QObject::connect(open, &QShortcut::activated, this, [this] { OpenMenu(); });
  }
  auto* again = new QShortcut(QKeySequence(Qt::Key_F5), &window);
  QObject::connect(again, &QShortcut::activated, this, [this] {
    if (repeat_) repeat_();
  });
  qApp->installEventFilter(this);
}

void ReaderKeys::OpenMenu() {
  if (menu_bar_ == nullptr || menu_bar_->actions().isEmpty()) return;
  QAction* first = menu_bar_->actions().constFirst();
  menu_bar_->setActiveAction(first);
  if (QMenu* menu = first->menu(); menu != nullptr && !menu->actions().isEmpty()) {
    menu->setActiveAction(menu->actions().constFirst());
  }
}

bool ReaderKeys::MenuEntered() const {
  return menu_bar_ != nullptr && (menu_bar_->activeAction() != nullptr || menu_bar_->hasFocus());
}

bool ReaderKeys::InBarMenu(const QWidget& widget) const {
  if (menu_bar_ == nullptr || qobject_cast<const QMenu*>(widget.window()) == nullptr) return false;
  for (const QObject* o = widget.window(); o != nullptr; o = o->parent()) {
    if (o == menu_bar_) return true;
  }
  return false;
}

void ReaderKeys::ForgetKeptAlts() {
  const auto now = std::chrono::steady_clock::now();
  while (!held_alts_.empty() && now - held_alts_.front().at > kHeldAtMost) held_alts_.pop_front();
}

bool ReaderKeys::TakeHeldAlt() {
  ForgetKeptAlts();
  if (held_alts_.empty()) return true;
  const bool menu_open = held_alts_.front().menu_open;
  held_alts_.pop_front();
  return menu_open;
}

bool ReaderKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) {
    return false;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  const bool in_menu = InBarMenu(*widget);
  // The window's widgets, and the window it shows in while it shows: a key
  // that none of them takes goes on up to that one.
  const bool ours = widget == &window_ || window_.isAncestorOf(widget) ||
                    (widget == window_.window() && window_.isVisible());
  if (!in_menu && !ours) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (IsAlt(key.key())) {
    if (!ReaderCopy(*event)) {
      // Each press comes first as a shortcut override, which is not held.
      if (type == QEvent::ShortcutOverride && event->spontaneous()) {
        ForgetKeptAlts();
        held_alts_.push_back({std::chrono::steady_clock::now(), in_menu});
      }
      return false;
    }
    // A copy: dropped in the window, and in a menu that opened after its press.
    const bool menu_was_open = type != QEvent::KeyPress || TakeHeldAlt();
    return !in_menu || !menu_was_open;
  }
  if (type != QEvent::KeyPress || InMenus(watched, menu_bar_)) return false;
  return MenuEntered() || (key.modifiers() & Qt::AltModifier) != 0;
}

}  // namespace quiz::ui
