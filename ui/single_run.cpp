#include "ui/single_run.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace quiz::ui {

namespace {

// The display the windows go to, as part of a file name: ":0.0" gives
// "x11-0", "wayland-1" gives "wayland-wayland-1", Windows "windows";
// empty on a platform without one.
QString DisplayKey() {
  const QString platform = QGuiApplication::platformName();
  QString display;
  if (platform == QLatin1String("xcb")) {
    display = qEnvironmentVariable("DISPLAY");
    // The screen number does not make another desktop.
    display.remove(QRegularExpression(QStringLiteral("\\.[0-9]+$")));
    display = QStringLiteral("x11-") + display;
  } else if (platform == QLatin1String("wayland")) {
    display = QStringLiteral("wayland-") + qEnvironmentVariable("WAYLAND_DISPLAY");
  } else if (platform == QLatin1String("windows")) {
    // One desktop per user session: the runtime directory is the user's own.
    display = QStringLiteral("windows");
  } else {
    return {};
  }
  display.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("-"));
  return display;
}

QString LockPath() {
  const QString key = DisplayKey();
  if (key.isEmpty()) return {};
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) return {};
  return QDir(dir).filePath(QStringLiteral("veldran-quiz-") + key);
}

}  // namespace

SingleRun::SingleRun() : path_(LockPath()), lock_(path_ + QStringLiteral(".lock")) {
  // A lock is stale only when its program is gone, however old it is.
  lock_.setStaleLockTime(0);
}

bool SingleRun::Take(const Asked& asked) {
  if (path_.isEmpty()) return true;
  const QString socket = path_ + QStringLiteral(".socket");
  if (lock_.tryLock(0)) {
    // A socket file left by a program that crashed would stop the listening.
    QLocalServer::removeServer(socket);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this, asked] {
      while (QLocalSocket* other = server_.nextPendingConnection()) {
        other->deleteLater();
        asked();
      }
    });
    server_.listen(socket);
    return true;
  }
  // Without a lock to share (a runtime directory that cannot be written),
  // the quiz runs rather than refuse.
  if (lock_.error() != QLockFile::LockFailedError) return true;
  // The program that holds the lock may still be starting: it listens a
  // moment after taking it.
  for (int attempt = 0; attempt < 30; ++attempt) {
    QLocalSocket other;
    other.connectToServer(socket);
    if (other.waitForConnected(100)) {
      other.disconnectFromServer();
      return false;
    }
    QThread::msleep(100);
  }
  return false;
}

}  // namespace quiz::ui
