#include "ui/window_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBackingStore>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <utility>
#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "ui/accessibility.h"
#include "ui/choice_group.h"
#include "ui/mirror.h"
#include "ui/reader_keys.h"
#include "ui/reader_notice.h"
#include "ui/window_hints.h"
#include "ui/window_icon.h"

namespace quiz::ui {

namespace {

// A tool window: no task-bar button of its own, like the windows of the
// quiz; frameless, since they have no title bar or border.
constexpr Qt::WindowFlags kTopLevel = Qt::Tool | Qt::FramelessWindowHint;

// The host, to a reader, is the window it shows: named by it, and active
// as the desktop has it, but for the moment one window gives way to the
// next, so that each is activated to the reader as a window of its own.
class HostAccessible : public QAccessibleWidget {
 public:
  explicit HostAccessible(ViewHost* host) : QAccessibleWidget(host, QAccessible::Window) {}
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.active = static_cast<const ViewHost*>(widget())->ReadsActive();
    return state;
  }
};

// A window shown in the host is, to a reader, only what holds its
// elements: the host carries its name.
class HostedAccessible : public QAccessibleWidget {
 public:
  explicit HostedAccessible(QWidget* view) : QAccessibleWidget(view, QAccessible::Client) {}
  QString text(QAccessible::Text text) const override {
    return text == QAccessible::Name ? QString() : QAccessibleWidget::text(text);
  }
};

QAccessibleInterface* HostRoles(const QString& key, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (key == QLatin1String(ViewHost::staticMetaObject.className())) {
    return new HostAccessible(static_cast<ViewHost*>(widget));
  }
  if (key == QLatin1String(WindowWidget::staticMetaObject.className()) && !widget->isWindow()) {
    return new HostedAccessible(widget);
  }
  return nullptr;
}

}  // namespace

ViewHost::ViewHost() : QWidget(nullptr, kTopLevel) {
  static const bool installed = [] {
    QAccessible::installFactory(HostRoles);
    return true;
  }();
  (void)installed;
  setObjectName(QStringLiteral("viewHost"));
  GiveProgramIcon(*this);
}

ViewHost::~ViewHost() {
  // The windows go while the host still knows them.
  qDeleteAll(findChildren<WindowWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void ViewHost::Present(WindowWidget& view, QPoint place) {
  const bool mapped = isVisible();
  // A reader hears the window that was shown go inactive, and the new one
  // become active, as when one window closes and another opens.
  const bool tell_reader = mapped && isActiveWindow() && QAccessible::isActive();
  if (tell_reader) {
    switching_ = true;
    TellReaderActive();
  }
  if (shown_ != nullptr && shown_ != &view) HideWindowOfHost(*shown_);
  shown_ = &view;
  setObjectName(view.objectName());
  setWindowTitle(view.windowTitle());
  setAccessibleName(view.accessibleName());
  give_back_ = mapped && view.size() != size();
  setFixedSize(view.size());
  move(place);
  if (!mapped) {
    // Each time the native window is mapped anew, before it is.
    AskToStayOffTaskBar(*this);
    OfferOnlyClosing(*this);
  }
  ShowWindowOfHost(view);
  // A child that shows is painted on a posted event of its own, after the
  // paint of the changes already due: the view goes into that same paint.
  QCoreApplication::removePostedEvents(&view, QEvent::UpdateLater);
  view.update();
  if (!mapped) {
    show();
    // Before the first paint: the toolkit keeps a buffer it fits in (as
    // long as it fills more than half of it) when the window changes size.
    QBackingStore* store = backingStore();
    if (store != nullptr && store->size().isEmpty()) {
      store->resize(reserve_.expandedTo(size()));
      const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
      if (image != nullptr)
        buffer_ = {const_cast<uchar*>(image->constBits()), image->sizeInBytes()};
    }
    return;
  }
  // The view comes to the front of a window that is already active: it is
  // told so, as a window that comes to the front would be.
  if (isActiveWindow()) {
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&view, &activate);
  }
  if (tell_reader) {
    switching_ = false;
    TellReaderActive();
  }
}

bool ViewHost::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::UpdateRequest && give_back_) GiveBackBuffer();
  return handled;
}

// The buffer stays made for the largest window. A smaller one draws into its
// start; the pages past that, which a larger window last drew, go back to
// the system after the smaller one's frame, until a larger window shows and
// repaints them.
void ViewHost::GiveBackBuffer() {
  give_back_ = false;
#ifdef __linux__
  QBackingStore* store = backingStore();
  const auto* image =
      store != nullptr ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
  // Only the buffer made at first, in shared memory that the toolkit keeps.
  if (image == nullptr || image->size() != size() || image->constBits() != buffer_.first) return;
  // In whole pages, counted from the page the buffer starts in.
  const auto page = static_cast<qsizetype>(sysconf(_SC_PAGESIZE));
  const auto skew = static_cast<qsizetype>(reinterpret_cast<std::uintptr_t>(buffer_.first) % page);
  const qsizetype used = (skew + image->sizeInBytes() + page - 1) / page * page - skew;
  const qsizetype end = (skew + buffer_.second) / page * page - skew;
  if (end <= used) return;
  // The X server may still be reading an earlier frame from those pages.
  QGuiApplication::sync();
  madvise(buffer_.first + used, static_cast<std::size_t>(end - used), MADV_REMOVE);
#endif
}

void ViewHost::Withdraw(const WindowWidget& view) {
  if (shown_ == &view) shown_ = nullptr;
}

void ViewHost::Settle() {
  if (shown_ == nullptr && isVisible()) hide();
}

void ViewHost::TellReaderActive() {
  QAccessible::State active;
  active.active = true;
  QAccessibleStateChangeEvent change(this, active);
  QAccessible::updateAccessibility(&change);
}

void ViewHost::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isMinimized() && shown_ != nullptr) {
    emit shown_->Minimised();
  }
}

// A close request from the desktop goes to the window shown.
void ViewHost::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (shown_ != nullptr) shown_->AskToClose();
}

WindowWidget::WindowWidget(const WindowModel& model, InputSink& input, QWidget* owner,
                           ViewHost* host)
    : QWidget(host, host != nullptr ? Qt::WindowFlags() : kTopLevel),
      model_(&model),
      input_(input),
      host_(host),
      owner_(owner) {
  // Shown only when the model shows it, not with the host.
  if (host_ != nullptr) hide();
  UseReaderRoles();
  QuietUntilShown(*this);
  // Modal before it is built: a reader takes the window's role from it.
  if (model.Window().modal) setWindowModality(Qt::ApplicationModal);
  built_ = BuildWindow(*this, model, [this](ElementId id) {
    if (model_ != nullptr) input_.Click(*model_, id);
  });
  GiveProgramIcon(*this);
  // In the host, the menu bar and the client area cover the window and
  // paint their own backgrounds: the window paints nothing of its own, and
  // the host nothing under it.
  if (host_ != nullptr) setAttribute(Qt::WA_OpaquePaintEvent);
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
  // A reader that connects while this still shows hears it then.
  WhenReaderConnects(*this, [this, text] { Announce(text); });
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
  if (host_ != nullptr) host_->Withdraw(*this);
}

void WindowWidget::AskToClose() {
  if (model_ != nullptr) input_.RequestClose(*model_);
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
    if (host_ != nullptr) HideWindowOfHost(*this);
    hide();
    if (host_ != nullptr) {
      // The host keeps its native window and buffer for the next window.
      host_->Withdraw(*this);
      return;
    }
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
  if (host_ != nullptr) {
    host_->Present(*this, *place_);
  } else {
    move(*place_);
    // The native window is made anew after every hide.
    AskToStayOffTaskBar(*this);
    OfferOnlyClosing(*this);
    QWindow* over = owner_ != nullptr ? owner_->window()->windowHandle() : nullptr;
    if (over != nullptr) {
      // Before the native window is mapped, which is when X11 hears of it.
      winId();
      windowHandle()->setTransientParent(over);
    }
    show();
  }
  // The reader meets the window's widgets at its first showing; when it
  // comes back, only those that appeared meanwhile are new to it. Each
  // introduction is two events that the reader handles before it speaks.
  const std::vector<QPointer<QWidget>> shown_meanwhile = std::exchange(shown_while_hidden_, {});
  ShownToReader(*this);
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
  // In the host, which may already be active, the focus comes back as it
  // would to a window that is activated: to the widget that last had it.
  if (host_ != nullptr && host_->isActiveWindow()) {
    QWidget* last = focusWidget();
    if (last != nullptr && last->isVisible() && last->isEnabled() && !last->hasFocus()) {
      last->setFocus(Qt::ActiveWindowFocusReason);
    }
  }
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
  if (host_ != nullptr) {
    host_->Withdraw(*this);
    // A child that is deleted has the host repaint the place it had, though
    // it was hidden: with no place left, the window shown in its stead is
    // not painted again.
    setFixedSize(0, 0);
  }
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
  AskToClose();
}

}  // namespace quiz::ui
