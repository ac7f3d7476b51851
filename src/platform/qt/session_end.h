// Notices the end of the session: a termination signal, or the session manager's call to save.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace platform_qt {

// Calls `save` when the session manager asks the program to commit its data.
// When a termination signal waits in the pipe of catch_termination_signals(),
// calls `save` and ends every running event loop, nested ones (a modal box)
// included; main() then asks signalled() instead of entering its own loop,
// which would clear that request.
class SessionEndWatcher : public QObject {
 public:
  // `signal_fd`: the pipe's read end, or -1 when there is none.
  SessionEndWatcher(int signal_fd, std::function<void()> save);

  bool signalled() const { return signalled_; }

 private:
  void on_signal();

  int signal_fd_;
  std::function<void()> save_;
  QSocketNotifier* notifier_ = nullptr;
  bool signalled_ = false;
};

}  // namespace platform_qt
