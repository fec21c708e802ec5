#include "ui/progress_announcer.h"

#include <QApplication>
#include <QPointer>

#include "ui/units.h"

namespace quiz::ui {

ProgressAnnouncer::ProgressAnnouncer(Session& session, WindowOf window_of)
    : session_(session), window_of_(std::move(window_of)) {
  session_.AddObserver(this);
  QObject::connect(qApp, &QApplication::focusChanged, &listening_,
                   [this](QWidget*, QWidget*) { AnnounceIfDue(); });
}

ProgressAnnouncer::~ProgressAnnouncer() { session_.RemoveObserver(this); }

void ProgressAnnouncer::Destroyed(const WindowModel& window) {
  if (const auto* ticket = dynamic_cast<const TicketForm*>(&window)) notice_.TicketLeft(*ticket);
}

void ProgressAnnouncer::AnnounceIfDue() {
  if (session_.Ended()) return;
  WindowWidget* hub = window_of_(session_.Hub());
  const QWidget* focus = QApplication::focusWidget();
  if (hub == nullptr || focus == nullptr || (focus != hub && !hub->isAncestorOf(focus))) return;
  if (const std::optional<std::string> text = notice_.Due(session_.Hub(), session_.Ledger())) {
    // After the focus event that the reader is about to hear: a focus
    // change is told to the reader only after its focusChanged signal.
    QMetaObject::invokeMethod(
        &listening_,
        [hub = QPointer<WindowWidget>(hub), text = ToQString(*text)] {
          if (hub) hub->Announce(text);
        },
        Qt::QueuedConnection);
  }
}

}  // namespace quiz::ui
