#include "ui/single_run.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <cstdio>

#include "core/display_identity.h"

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace quiz::ui {

namespace {

// How long a later program waits for the holder of the lock to answer. A
// running quiz answers within milliseconds; one that is still starting
// answers once its event loop runs.
constexpr int kAnswerWaitMs = 5000;
// How long one that took the lock waits for an answer through a watched
// file that is already there: a quiz whose lock file was removed while it
// runs still answers at once; after a crash nobody does.
constexpr int kOrphanAnswerWaitMs = 1000;
// A later program asks again this often while it waits, in case the watched
// file was made anew after its first ask.
constexpr int kAskAgainMs = 1000;
constexpr char kAnswerInfix[] = ".answer-";

// The display the windows go to, as part of a file name: "x11-71" for
// DISPLAY=:71, unix:71 or :71.0, "wayland-run-user-1000-wayland-0",
// "windows"; empty on a platform without one.
QString DisplayKey() {
  const QString platform = QGuiApplication::platformName();
  std::string key;
  if (platform == QLatin1String("xcb")) {
    const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
    const std::string identity = X11DisplayIdentity(display);
    // A value with no display number still names one display.
    std::string part = FileNamePart(identity.empty() ? display : identity);
    if (part.starts_with('-')) part.erase(0, 1);
    key = "x11-" + part;
  } else if (platform == QLatin1String("wayland")) {
    key = "wayland" + FileNamePart(WaylandDisplayIdentity(
                          qEnvironmentVariable("WAYLAND_DISPLAY").toStdString(),
                          qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString()));
  } else if (platform == QLatin1String("windows")) {
    // One desktop per user session.
    key = "windows";
  }
  return QString::fromStdString(key);
}

#if defined(Q_OS_UNIX)
// A directory that is the user's alone: not a link, owned by the user, and
// open to nobody else.
bool IsPrivate(const QByteArray& path, QString* why) {
  struct stat status {};
  if (::lstat(path.constData(), &status) != 0) {
    *why = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  if (!S_ISDIR(status.st_mode)) {
    *why = QStringLiteral("not a directory");
  } else if (status.st_uid != ::getuid()) {
    *why = QStringLiteral("owned by user %1").arg(status.st_uid);
  } else if ((status.st_mode & 07777) != 0700) {
    *why = QStringLiteral("mode %1, not 0700").arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
  } else {
    return true;
  }
  return false;
}

// The user's runtime directory as the system makes it for each user
// (/run/user/UID), whatever XDG_RUNTIME_DIR says in this environment; else a
// private directory of the user's in /tmp, made if need be. Empty, with why
// in `why`, when neither is the user's alone.
QString LockDirectory(QString* why) {
  const QByteArray uid = QByteArray::number(::getuid());
  const QByteArray runtime = "/run/user/" + uid;
  QString ignored;
  if (IsPrivate(runtime, &ignored)) return QString::fromLocal8Bit(runtime);
  const QByteArray own = "/tmp/veldran-quiz-" + uid;
  if (::mkdir(own.constData(), 0700) != 0 && errno != EEXIST) {
    *why = QString::fromLocal8Bit(own) + QStringLiteral(": ") +
           QString::fromLocal8Bit(std::strerror(errno));
    return {};
  }
  QString not_private;
  if (IsPrivate(own, &not_private)) return QString::fromLocal8Bit(own);
  *why = QString::fromLocal8Bit(own) + QStringLiteral(": ") + not_private;
  return {};
}
#else
QString LockDirectory(QString* why) {
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) *why = QStringLiteral("no runtime directory");
  return dir;
}
#endif

QString LockPath(QString* why) {
  const QString key = DisplayKey();
  if (key.isEmpty()) return {};
  const QString dir = LockDirectory(why);
  if (dir.isEmpty()) return {};
  return QDir(dir).filePath(QStringLiteral("veldran-quiz-") + key);
}

void SayNoLock(const QString& why) {
  const QByteArray text = why.toLocal8Bit();
  std::fprintf(stderr,
               "veldran-quiz: блокировку создать не удалось (%s), викторина запущена без неё, "
               "второй экземпляр не будет замечен / no lock could be made (%s); the quiz runs "
               "without one, and another start will not be noticed\n",
               text.constData(), text.constData());
  std::fflush(stderr);
}

QString LockErrorText(QLockFile::LockError error) {
  switch (error) {
    case QLockFile::PermissionError:
      return QStringLiteral("permission denied");
    case QLockFile::LockFailedError:
      return QStringLiteral("held by another start each time");
    default:
      return QStringLiteral("unknown error");
  }
}

}  // namespace

SingleRun::SingleRun() : path_(LockPath(&no_lock_)), lock_(path_ + QStringLiteral(".lock")) {
  // QLockFile's own test of staleness takes a process with the same id and
  // name for the holder; an unanswered ask decides instead.
  lock_.setStaleLockTime(0);
}

SingleRun::~SingleRun() {
  // The lock removes its own file; the watched file goes here, so that a
  // run leaves nothing behind. A later program that only asked leaves the
  // holder's file alone.
  if (lock_.isLocked()) QFile::remove(AskPath());
}

bool SingleRun::Take(const Asked& asked) {
  if (path_.isEmpty()) {
    if (!no_lock_.isEmpty()) SayNoLock(no_lock_);
    return true;
  }
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (lock_.tryLock(0)) {
      if (QFile::exists(AskPath()) && AskTheHolder(kOrphanAnswerWaitMs)) {
        lock_.unlock();
        return false;
      }
      Own(asked);
      return true;
    }
    if (lock_.error() != QLockFile::LockFailedError) break;
    if (AskTheHolder(kAnswerWaitMs)) return false;
    // Stale. Where the holder still holds the lock file open (a quiz that
    // hangs), the file goes all the same.
    if (!lock_.removeStaleLockFile()) QFile::remove(lock_.fileName());
  }
  SayNoLock(QDir::toNativeSeparators(lock_.fileName()) + QStringLiteral(": ") +
            LockErrorText(lock_.error()));
  return true;
}

void SingleRun::Own(const Asked& asked) {
  asked_ = asked;
  // Each later program appends a line; the file starts empty with each run.
  QFile file(AskPath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  file.close();
  read_ = 0;
  QObject::connect(&asks_, &QFileSystemWatcher::fileChanged, &asks_,
                   [this](const QString&) { AnswerAsks(); });
  asks_.addPath(AskPath());
}

bool SingleRun::AskTheHolder(int wait_ms) const {
  QTemporaryFile answer(path_ + QLatin1String(kAnswerInfix) + QStringLiteral("XXXXXX"));
  if (!answer.open()) return false;
  const QByteArray line = QFileInfo(answer.fileName()).fileName().toLocal8Bit() + '\n';
  const QDeadlineTimer deadline(wait_ms);
  QDeadlineTimer ask_again(0);
  // The holder may still be starting: it makes the watched file a moment
  // after it takes the lock, and answers once its event loop runs.
  while (!deadline.hasExpired()) {
    if (ask_again.hasExpired()) {
      QFile asks(AskPath());
      if (asks.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly) &&
          asks.write(line) == line.size()) {
        ask_again.setRemainingTime(kAskAgainMs);
      }
    }
    if (answer.size() > 0) return true;
    QThread::msleep(10);
  }
  return false;
}

void SingleRun::AnswerAsks() {
  QFile asks(AskPath());
  if (!asks.exists()) {
    // Removed by someone else: made again, so that later programs still
    // reach this one.
    if (asks.open(QIODevice::WriteOnly)) asks.close();
    read_ = 0;
  }
  if (!asks_.files().contains(AskPath())) asks_.addPath(AskPath());
  if (!asks.open(QIODevice::ReadOnly)) return;
  if (asks.size() < read_) read_ = 0;
  asks.seek(read_);
  QByteArray text = asks.readAll();
  text.truncate(text.lastIndexOf('\n') + 1);
  read_ += text.size();
  const QList<QByteArray> names = text.split('\n');
  bool asked = false;
  const QString prefix = QFileInfo(path_).fileName() + QLatin1String(kAnswerInfix);
  for (const QByteArray& name : names) {
    const QString file_name = QString::fromLocal8Bit(name);
    if (!file_name.startsWith(prefix) || file_name.contains(QLatin1Char('/'))) continue;
    if (!asked && asked_) asked_();
    asked = true;
    QFile answer(QFileInfo(path_).dir().filePath(file_name));
    if (answer.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly)) {
      answer.write("front\n");
    }
  }
}

}  // namespace quiz::ui
