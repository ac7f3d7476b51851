// Notices the end of the desktop session (log-out, shutdown, SIGTERM, SIGHUP).
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace platform_qt {

// Calls `save` when the session manager asks the program to commit its data,
// and `save` then `quit` when SIGTERM or SIGHUP arrives. The signals reach the
// event loop through a socket pair, so the handlers run on the UI thread.
class SessionEndWatcher : public QObject {
 public:
  SessionEndWatcher(std::function<void()> save, std::function<void()> quit);
  ~SessionEndWatcher() override;

 private:
  void on_signal();
  std::function<void()> save_;
  std::function<void()> quit_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace platform_qt
