// Session-end signals routed into the event loop through a socket pair.
#include "platform/qt/session_end.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

namespace platform_qt {

namespace {

// The write end for the signal handler; a socket pair per process is enough,
// the program has one watcher.
int signal_fds[2] = {-1, -1};

void on_posix_signal(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(signal_fds[0], &byte, 1);
}

}  // namespace

SessionEndWatcher::SessionEndWatcher(std::function<void()> save, std::function<void()> quit)
    : save_(std::move(save)), quit_(std::move(quit)) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signal_fds) == 0) {
    notifier_ = new QSocketNotifier(signal_fds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { on_signal(); });
    struct sigaction action {};
    action.sa_handler = on_posix_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
  }
  connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
          [this](QSessionManager&) { save_(); });
}

SessionEndWatcher::~SessionEndWatcher() {
  signal(SIGTERM, SIG_DFL);
  signal(SIGHUP, SIG_DFL);
  if (signal_fds[0] >= 0) {
    ::close(signal_fds[0]);
    ::close(signal_fds[1]);
    signal_fds[0] = signal_fds[1] = -1;
  }
}

void SessionEndWatcher::on_signal() {
  char byte;
  [[maybe_unused]] ssize_t n = ::read(signal_fds[1], &byte, 1);
  save_();
  quit_();
}

}  // namespace platform_qt
