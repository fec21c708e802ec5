#pragma once

#include <QFileSystemWatcher>
#include <QLockFile>
#include <QString>
#include <functional>

namespace quiz::ui {

// One quiz per user and display. The first program holds a lock named by
// the display's identity in a directory of the user's own, and watches a
// file beside it. A later one appends the name of an answer file of its own
// to the watched file and waits a short while: the first brings its windows
// to the front and writes to the answer file, and the later one does not
// start a run. A lock whose holder does not answer in that while is stale
// (its program has gone, maybe leaving its process id to another program,
// or hangs) and is taken over. One that finds no lock but the watched file
// asks too, for a moment: the lock file may have been removed under a
// running quiz. Where no lock can be made the quiz runs and
// says so. Only on desktop platforms: test platforms without a display run
// as many as they like.
class SingleRun {
 public:
  // Called when a later program has asked.
  using Asked = std::function<void()>;

  SingleRun();
  ~SingleRun();
  SingleRun(const SingleRun&) = delete;
  SingleRun& operator=(const SingleRun&) = delete;

  // Takes the run for this display; false when another program has it and
  // has answered that it came to the front.
  bool Take(const Asked& asked);

 private:
  void Own(const Asked& asked);
  // True once the quiz that watches the file has answered, within wait_ms.
  bool AskTheHolder(int wait_ms) const;
  void AnswerAsks();
  QString AskPath() const { return path_ + QStringLiteral(".ask"); }

  // Why there is no lock, where the display has one to share; before
  // path_, which is found with it.
  QString no_lock_;
  QString path_;  // without its suffix; empty: no lock for this display
  QLockFile lock_;
  QFileSystemWatcher asks_;
  Asked asked_;
  qint64 read_ = 0;  // how much of the watched file has been answered
};

}  // namespace quiz::ui
