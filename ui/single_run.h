#pragma once

#include <QFileSystemWatcher>
#include <QLockFile>
#include <QString>
#include <functional>

namespace quiz::ui {

// One quiz per user and display: the first program holds a lock in the
// user's runtime directory and watches a file beside it; a later one writes
// to that file, which asks the first to bring its window to the front, and
// does not start a run. A lock left by a program that crashed is taken
// over. Only on desktop platforms: test platforms without a display run as
// many as they like.
class SingleRun {
 public:
  // Called when a later program has asked.
  using Asked = std::function<void()>;

  SingleRun();
  ~SingleRun();
  SingleRun(const SingleRun&) = delete;
  SingleRun& operator=(const SingleRun&) = delete;

  // Takes the run for this display; false when another program has it,
  // which has then been asked to come to the front.
  bool Take(const Asked& asked);

 private:
  QString path_;  // without its suffix; empty: no display to share
  QLockFile lock_;
  QFileSystemWatcher asks_;
};

}  // namespace quiz::ui
