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

bool ReaderKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) {
    return false;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  // The window's widgets, and the window it shows in while it shows: a key
  // that none of them takes goes on up to that one.
  const bool ours = widget != nullptr && (widget == &window_ || window_.isAncestorOf(widget) ||
                                          (widget == window_.window() && window_.isVisible()));
  if (!ours) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (IsAlt(key.key())) return ReaderCopy(*event);
  if (type != QEvent::KeyPress || InMenus(watched, menu_bar_)) return false;
  return MenuEntered() || (key.modifiers() & Qt::AltModifier) != 0;
}

}  // namespace quiz::ui
