#include "ui/window_widget.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "ui/accessibility.h"
#include "ui/choice_group.h"
#include "ui/mirror.h"
#include "ui/reader_keys.h"
#include "ui/reader_notice.h"
#include "ui/window_hints.h"
#include "ui/window_icon.h"

namespace quiz::ui {

WindowWidget::WindowWidget(const WindowModel& model, InputSink& input, QWidget* owner)
    // A tool window: no task-bar button of its own, like the windows of the
    // quiz; frameless, since they have no title bar or border.
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      model_(&model),
      input_(input),
      owner_(owner) {
  UseReaderRoles();
  // Modal before it is built: a reader takes the window's role from it.
  if (model.Window().modal) setWindowModality(Qt::ApplicationModal);
  built_ = BuildWindow(*this, model, [this](ElementId id) {
    if (model_ != nullptr) input_.Click(*model_, id);
  });
  GiveProgramIcon(*this);
  keys_and_focus_ = new WindowInput(*this, input.Keys(), [&input] { return input.Now(); });
  std::vector<CaptionButton*> buttons;
  CaptionButton* default_button = nullptr;
  CaptionButton* cancel_button = nullptr;
  std::vector<CaptionButton*> deliberate;
  for (ElementId id : built_.buttons_in_tab_order) {
    auto* button = std::get<CaptionButton*>(built_.views[static_cast<std::size_t>(id)]);
    buttons.push_back(button);
    if (model.At(id).layout.is_default) default_button = button;
    if (model.At(id).layout.is_cancel) cancel_button = button;
    if (model.At(id).layout.deliberate) deliberate.push_back(button);
  }
  keys_and_focus_->Guard(std::move(buttons), default_button, cancel_button, std::move(deliberate));
  notice_ = new ReaderNotice(built_.client);
  new ReaderKeys(*this, built_.menu_bar, [this] { RepeatQuestion(); });
  ShowWindow(model.Visible(WindowModel::kWindow));
  model_->AddObserver(this);
}

QWidget* WindowWidget::GroupWidget(ElementId label) const {
  const ChoiceGroupView* group = GroupNamedBy(built_, label);
  return group != nullptr ? group->widget : nullptr;
}

void WindowWidget::Announce(const QString& text) {
  if (!isVisible()) return;
  notice_->hide();
  notice_->setAccessibleName(text);
  notice_->show();
  // The reader speaks a notification as it shows, and reads its name then;
  // hidden again at once, it is not in the reader's review of the window.
  QMetaObject::invokeMethod(
      notice_, [notice = notice_] { notice->hide(); }, Qt::QueuedConnection);
}

// The question of the focused answer, in full, as its group reads it.
void WindowWidget::RepeatQuestion() {
  const QWidget* focus = focusWidget();
  for (const ChoiceGroupView& group : built_.groups) {
    if (focus != nullptr && group.widget->isAncestorOf(focus)) {
      Announce(group.widget->accessibleName());
      return;
    }
  }
}

// After the focus event that the reader is about to hear: a focus change is
// told to the reader only after its focusChanged signal.
void WindowWidget::AnnounceAfterFocus(const QString& text) {
  QMetaObject::invokeMethod(
      this, [this, text] { Announce(text); }, Qt::QueuedConnection);
}

WindowWidget::~WindowWidget() {
  if (model_ != nullptr) model_->RemoveObserver(this);
}

// A handler (of an input or a tick) may have hidden the focused button or
// shown the first ones; one that changed nothing here needs no look at the
// focus.
void WindowWidget::Settle() {
  if (model_ != nullptr && changed_) keys_and_focus_->EnsureFocus();
  changed_ = false;
  if (!to_announce_.isEmpty()) AnnounceAfterFocus(std::exchange(to_announce_, {}));
}

// A label that a reader hears when it shows waits for the end of the
// input, when the focus has settled.
void WindowWidget::AnnounceIfShown(ElementId id) {
  if (model_ == nullptr || !model_->At(id).layout.announced || !model_->Visible(id)) return;
  if (!to_announce_.isEmpty()) to_announce_ += QLatin1Char(' ');
  to_announce_ += Reading(*model_, id);
}

void WindowWidget::Changed(const WindowModel& model, ElementId id, Property property) {
  if (&model != model_) return;
  changed_ = true;
  if (id == WindowModel::kWindow && property == Property::kVisible) {
    ShowWindow(model.Visible(id));
  } else {
    Mirror(built_.views[static_cast<std::size_t>(id)], model.At(id), property);
    if (property == Property::kVisible && isVisible()) AnnounceIfShown(id);
    if (property == Property::kVisible) {
      // A group that comes with its first button brings the button with it.
      QWidget* shown = model.Visible(id) ? Widget(id) : nullptr;
      if (const ChoiceGroupView* group = GroupOfButton(built_, id)) {
        const bool was_visible = group->widget->isVisible();
        MirrorGroup(*group, model);
        if (!was_visible && group->widget->isVisible()) shown = group->widget;
      }
      if (shown != nullptr) {
        // Met by the reader while the window is hidden, the widget would
        // stay hidden to it: it is introduced when the window shows.
        if (isVisible()) {
          IntroduceShown(*shown);
        } else {
          shown_while_hidden_.emplace_back(shown);
        }
      }
    }
  }
  NameAndDescribeAfter(
      *model_, id, property, [this](ElementId e) { return Widget(e); },
      [this](ElementId label) { return GroupWidget(label); });
}

void WindowWidget::ShowWindow(bool visible) {
  if (!visible) {
    // The last notice is not said again when the window comes back.
    notice_->hide();
    hide();
    // A hidden window gives its native window and pixel buffer back; the
    // widgets and their state stay, and showing it again makes new ones.
    destroy(true, true);
    return;
  }
  // The toolkit's idea of the position is not to be trusted once a window
  // manager has had the window: it may have read it while the manager's
  // frame still stood at the screen's corner, and a new native window would
  // be made there.
  if (!place_) place_ = Centred();
  move(*place_);
  // The native window is made anew after every hide.
  AskToStayOffTaskBar(*this);
  OfferOnlyClosing(*this);
  if (owner_ != nullptr && owner_->windowHandle() != nullptr) {
    // Before the native window is mapped, which is when X11 hears of it.
    winId();
    windowHandle()->setTransientParent(owner_->windowHandle());
  }
  show();
  // The reader meets the window's widgets at its first showing; when it
  // comes back, only those that appeared meanwhile are new to it. Each
  // introduction is two events that the reader handles before it speaks.
  const std::vector<QPointer<QWidget>> shown_meanwhile = std::exchange(shown_while_hidden_, {});
  if (!introduced_) {
    IntroduceShown(*built_.client);
    if (built_.menu_bar != nullptr) IntroduceShown(*built_.menu_bar);
    introduced_ = QAccessible::isActive();
  } else {
    for (const QPointer<QWidget>& widget : shown_meanwhile) {
      if (widget != nullptr) IntroduceShown(*widget);
    }
  }
  if (!shown_before_) {
    for (ElementId id : model_->Elements()) AnnounceIfShown(id);
    shown_before_ = true;
  }
  // A tool window is not activated by showing it; without this the keys
  // would still go to the window that hid, or nowhere.
  activateWindow();
  keys_and_focus_->EnsureFocus();
}

QPoint WindowWidget::Centred() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return pos();
  const QRect available = screen->availableGeometry();
  QRect frame(QPoint(), size());
  frame.moveCenter(available.center());
  // Never above or left of the available area: the menu stays reachable.
  return {std::max(frame.left(), available.left()), std::max(frame.top(), available.top())};
}

void WindowWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isMinimized()) emit Minimised();
}

void WindowWidget::Detach() {
  if (model_ != nullptr) model_->RemoveObserver(this);
  model_ = nullptr;
  hide();
}

// Qt hands the focus of a button that hides or is disabled along the tab
// chain, through here. An answer handler hides the four answers of a
// question in turn, so the focus would visit each of the others before the
// window gives it to the next question; a hub ticket is disabled just before
// the hub hides. Every visit is a focus event that a screen reader reads out.
bool WindowWidget::focusNextPrevChild(bool next) {
  if (!keys_and_focus_->FocusMayMove()) return true;
  return QWidget::focusNextPrevChild(next);
}

// A close request from the desktop is the model's to decide; the widget
// itself never closes.
void WindowWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (model_ != nullptr) input_.RequestClose(*model_);
}

}  // namespace quiz::ui
