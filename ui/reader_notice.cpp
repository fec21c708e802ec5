/*
 * Gives an invisible one-pixel widget the accessible role of a notification, through a factory
 * that the first instance registers with Qt.
 */
#include "ui/reader_notice.h"

#include <QAccessibleWidget>

namespace quiz::ui {

namespace {

QAccessibleInterface* NoticeInterface(const QString& key, QObject* object) {
  // Null for other classes lets Qt go on to the remaining factories.
  if (key != QLatin1String(ReaderNotice::staticMetaObject.className())) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

}  // namespace

ReaderNotice::ReaderNotice(QWidget* parent) : QWidget(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(NoticeInterface);
    return true;
  }();
  (void)installed;
  setObjectName(QStringLiteral("readerNotice"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, 1, 1);
  hide();
}

}  // namespace quiz::ui
