// A message handler that turns Qt's "Wayland connection broke" into the guard's save and exit.
#include "platform/qt/wayland_loss.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/linux/exit_guard.h"

namespace platform_qt {
namespace {

// The message handler can reach these only through process-wide values.
platform_linux::ExitGuard* guard = nullptr;
QtMessageHandler previous = nullptr;
std::atomic<bool> asked{false};

// Qt's two texts just before its _exit(1) (QWaylandDisplay).
bool says_connection_lost(const QString& message) {
  return message.startsWith(QLatin1String("The Wayland connection broke")) ||
         message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (previous) previous(type, context, message);
  if (!guard || !says_connection_lost(message)) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() == app->thread()) {
    guard->end_now();
    return;
  }
  if (!asked.exchange(true))
    QMetaObject::invokeMethod(
        app, [] { guard->end_now(); }, Qt::QueuedConnection);
  // The reader thread would end the program next: it waits for the save on
  // the model's thread, which ends the program. Bounded: should the model's
  // thread itself wait on this reader, Qt's own end comes after all.
  std::this_thread::sleep_for(std::chrono::seconds(5));
}

}  // namespace

void end_through_guard_on_wayland_loss(platform_linux::ExitGuard& g) {
  guard = &g;
  previous = qInstallMessageHandler(handle);
}

}  // namespace platform_qt
