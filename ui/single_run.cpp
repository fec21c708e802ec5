#include "ui/single_run.h"

#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace quiz::ui {

namespace {

// The display the windows go to, as part of a file name: ":0.0" gives
// "x11--0", "wayland-1" gives "wayland-wayland-1", Windows "windows";
// empty on a platform without one.
QString DisplayKey() {
  const QString platform = QGuiApplication::platformName();
  QString display;
  if (platform == QLatin1String("xcb")) {
    display = qEnvironmentVariable("DISPLAY");
    // The screen number (after the display number's dot) does not make
    // another desktop.
    const qsizetype dot = display.lastIndexOf(QLatin1Char('.'));
    if (dot > display.lastIndexOf(QLatin1Char(':'))) display.truncate(dot);
    display = QStringLiteral("x11-") + display;
  } else if (platform == QLatin1String("wayland")) {
    display = QStringLiteral("wayland-") + qEnvironmentVariable("WAYLAND_DISPLAY");
  } else if (platform == QLatin1String("windows")) {
    // One desktop per user session: the runtime directory is the user's own.
    display = QStringLiteral("windows");
  } else {
    return {};
  }
  for (QChar& c : display) {
    const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                       (c >= u'0' && c <= u'9') || c == u'_' || c == u'.' || c == u'-';
    if (!plain) c = u'-';
  }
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

SingleRun::~SingleRun() {
  // The lock removes its own file; the watched file goes here, so that a
  // run leaves nothing behind.
  if (lock_.isLocked()) QFile::remove(path_ + QStringLiteral(".ask"));
}

bool SingleRun::Take(const Asked& asked) {
  if (path_.isEmpty()) return true;
  const QString asks = path_ + QStringLiteral(".ask");
  if (lock_.tryLock(0)) {
    // Each later program appends a byte; the file starts empty with each run.
    QFile file(asks);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return true;
    file.close();
    QObject::connect(&asks_, &QFileSystemWatcher::fileChanged, &asks_,
                     [asked](const QString&) { asked(); });
    asks_.addPath(asks);
    return true;
  }
  // Without a lock to share (a runtime directory that cannot be written),
  // the quiz runs rather than refuse.
  if (lock_.error() != QLockFile::LockFailedError) return true;
  // The program that holds the lock may still be starting: it makes the
  // file a moment after taking the lock.
  for (int attempt = 0; attempt < 30; ++attempt) {
    QFile file(asks);
    if (file.exists() && file.open(QIODevice::WriteOnly | QIODevice::Append)) {
      file.write("\n", 1);
      return false;
    }
    QThread::msleep(100);
  }
  return false;
}

}  // namespace quiz::ui
