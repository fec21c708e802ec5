#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QMenuBar;
class QWidget;

namespace quiz::ui {

// The keys of a window that a player without sight relies on, made to work
// the same with a screen reader running as without:
// - F10 opens the window's first menu, as Alt and its mnemonic do.
// - F5 has the reader say the current question again (repeat()).
// - While the menu bar is being entered (a menu open or its bar active), no
//   key reaches the window's other widgets, nor does a key pressed with Alt
//   held: a slip on the way to the menu never presses a button.
// With a reader, the toolkit holds every key press back until the reader has
// seen it, then sends it again as a copy without a time stamp; the menu bar
// would take a bare Alt twice (once as it came, once as the copy) and leave
// keyboard mode as soon as it had entered it. The copies of Alt are dropped.
class ReaderKeys : public QObject {
 public:
  // menu_bar may be nullptr (a window without a menu).
  ReaderKeys(QWidget& window, QMenuBar* menu_bar, std::function<void()> repeat);

  // Opens the first menu, its first item selected.
  void OpenMenu();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool MenuEntered() const;

  QWidget& window_;
  QPointer<QMenuBar> menu_bar_;
  std::function<void()> repeat_;
};

}  // namespace quiz::ui
