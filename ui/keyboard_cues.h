#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace quiz::ui {

// Keyboard cues, as desktops show them: the focus mark appears only once the
// player has pressed a key in this run, and stays for the rest of the run
// (mouse use included). The windows of the run carry the state; the buttons
// read it when they paint.
class KeyboardCues : public QObject {
 public:
  // Watches the application's key presses until the first one.
  KeyboardCues();
  ~KeyboardCues() override;
  KeyboardCues(const KeyboardCues&) = delete;
  KeyboardCues& operator=(const KeyboardCues&) = delete;

  // A window of the run: it gets the cues now, or with the first key press.
  void Follow(QWidget& window);
  bool Shown() const { return shown_; }
  // Whether the window (a button's window()) shows the cues.
  static bool ShownIn(const QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static void Give(QWidget& window);

  bool shown_ = false;
  std::vector<QPointer<QWidget>> windows_;
};

}  // namespace quiz::ui
