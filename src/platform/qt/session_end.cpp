// The session's end heard by the event loop: the signal pipe and the session manager.
#include "platform/qt/session_end.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include "platform/linux/termination_signals.h"

namespace platform_qt {

SessionEndWatcher::SessionEndWatcher(int signal_fd, std::function<void()> save)
    : signal_fd_(signal_fd), save_(std::move(save)) {
  if (signal_fd_ >= 0) {
    notifier_ = new QSocketNotifier(signal_fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { on_signal(); });
  }
  connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
          [this](QSessionManager&) { save_(); });
}

void SessionEndWatcher::on_signal() {
  if (!platform_linux::drain_termination_signals(signal_fd_) || signalled_) return;
  signalled_ = true;
  save_();
  // Ends the innermost loop and every one around it; loops started after
  // this (a box the unwinding start-up still shows) return at once.
  QCoreApplication::exit(0);
}

}  // namespace platform_qt
