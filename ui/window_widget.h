#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/window_model.h"
#include "ui/window_builder.h"
#include "ui/window_input.h"

namespace quiz::ui {

// Where the input of a window goes: the session's entrances, at the moment
// of the input; and what the windows' input rules share: the keys' state
// and the desktop's clock.
class InputSink {
 public:
  // A click on a button or a menu item.
  virtual void Click(const WindowModel& window, ElementId id) = 0;
  virtual void RequestClose(const WindowModel& window) = 0;
  virtual KeyState& Keys() = 0;
  // The desktop's time, in ms.
  virtual std::int64_t Now() const = 0;

 protected:
  ~InputSink() = default;
};

class WindowWidget;

// The one top-level window in which the quiz's windows show, one at a time
// (the hub, a ticket, ...): one native window and one pixel buffer for all
// of them. Each shown window takes it over: its title, name, size and place
// are set before the window shows in it. Going from one window to the next
// hides one and shows the other in a window that stays mapped, so there is
// no new native window, no new buffer to fault in and no second copy after
// an expose. A window manager and a screen reader meet it as the window it
// shows.
class ViewHost : public QWidget {
  Q_OBJECT

 public:
  ViewHost();
  ~ViewHost() override;
  ViewHost(const ViewHost&) = delete;
  ViewHost& operator=(const ViewHost&) = delete;

  // Shows view in the host at place (the host's top-left corner on the
  // screen), in place of the view shown before.
  void Present(WindowWidget& view, QPoint place);
  // The view has hidden. The host stays mapped until Settle, so that the
  // window that follows in the same input shows in it at once.
  void Withdraw(const WindowWidget& view);
  // The input has finished: a host with no view left hides.
  void Settle();
  // The view shown, or nullptr.
  WindowWidget* Shown() const { return shown_; }
  // The largest window that will show: the pixel buffer is made for it at
  // once, and every window after fits in it.
  void Reserve(QSize size) { reserve_ = size; }
  // What a reader takes for the host's activity: inactive for the moment
  // that one shown window gives way to the next.
  bool ReadsActive() const { return isActiveWindow() && !switching_; }

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void TellReaderActive();
  void GiveBackBuffer();

  WindowWidget* shown_ = nullptr;
  bool switching_ = false;
  QSize reserve_;
  // Where the buffer made for the largest window starts, and its bytes.
  std::pair<uchar*, qsizetype> buffer_{nullptr, 0};
  bool give_back_ = false;  // after the next frame
};

// One WindowModel's window, built from its element rows by BuildWindow and
// kept equal to the model's values by its change notices: a view shown in
// the host, or, without a host, a top-level window of its own. Clicks and
// close requests go to the input sink and nowhere else.
class WindowWidget : public QWidget, public WindowObserver {
  Q_OBJECT

 public:
  // Builds the window, hidden until the model shows element 0. A modal
  // window stands over its owner: the desktop keeps it above the owner and
  // minimises and restores the two together.
  WindowWidget(const WindowModel& model, InputSink& input, QWidget* owner = nullptr,
               ViewHost* host = nullptr);
  ~WindowWidget() override;

  // The model has destroyed its window: forget the model, so that no later
  // input names it, and hide.
  void Detach();
  // The session has finished an input or a tick.
  void Settle();

  // The model, or nullptr once detached.
  const WindowModel* Model() const { return model_; }
  // The area that holds the elements, below the menu bar if any.
  QWidget* Client() const { return built_.client; }
  // 1, or less where the layout was scaled down to fit the screen.
  double Scale() const { return built_.scale; }

  void Changed(const WindowModel& model, ElementId id, Property property) override;

  // Has a screen reader say text now, as a notification of the window;
  // nothing shows on screen.
  void Announce(const QString& text);
  // The host the window shows in, or nullptr for a top-level window.
  ViewHost* Host() const { return host_; }
  // The desktop asks to close the window.
  void AskToClose();

 signals:
  // The desktop has minimised the window.
  void Minimised();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  QWidget* Widget(ElementId id) const {
    return ViewWidget(built_.views[static_cast<std::size_t>(id)]);
  }
  void ShowWindow(bool visible);
  QPoint Centred() const;

  QWidget* GroupWidget(ElementId label) const;
  void RepeatQuestion();
  void AnnounceIfShown(ElementId id);
  void AnnounceAfterFocus(const QString& text);

  const WindowModel* model_;
  InputSink& input_;
  ViewHost* host_;
  QWidget* notice_ = nullptr;
  bool changed_ = false;  // a notice arrived since the last Settle
  // Where the window stands, once first placed: it comes back there every
  // time it is shown again.
  std::optional<QPoint> place_;
  QPointer<QWidget> owner_;
  QString to_announce_;  // at the next Settle
  bool shown_before_ = false;
  bool introduced_ = false;  // to a reader, at the first showing
  std::vector<QPointer<QWidget>> shown_while_hidden_;
  BuiltWindow built_;
  WindowInput* keys_and_focus_;
};

}  // namespace quiz::ui
