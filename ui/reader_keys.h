#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <deque>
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
// A reader slow to answer (a loaded machine) lets the copy of the Alt of
// Alt+М come after the mnemonic has opened the menu, which an Alt closes:
// a copy of an Alt pressed before the menu opened is dropped there too, while
// an Alt pressed in the open menu still closes it.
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
  // Whether widget is in one of the menu bar's menus (windows of their own).
  bool InBarMenu(const QWidget& widget) const;
  // Forgets the presses whose copy can no longer come.
  void ForgetKeptAlts();
  // The copy of the oldest Alt press held back for the reader has come:
  // whether one of the bar's menus was open when it was pressed.
  bool TakeHeldAlt();

  // An Alt press whose copy has not come yet.
  struct HeldAlt {
    std::chrono::steady_clock::time_point at;
    bool menu_open;
  };

  QWidget& window_;
  QPointer<QMenuBar> menu_bar_;
  std::function<void()> repeat_;
  std::deque<HeldAlt> held_alts_;  // oldest first
};

}  // namespace quiz::ui
