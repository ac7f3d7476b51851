// The start-up's steps in their order, with the front-end's checks between them.
#include "app/start_up.h"

#include "runtime/error.h"

namespace app {

bool start_up(Program& program, const std::function<std::optional<std::string>()>& take_notice,
              toolkit::Dialogs& dialogs, const StartUpHooks& hooks) {
  const auto stopped = [&] { return hooks.stop && hooks.stop(); };
  program.start();
  if (stopped()) return false;
  if (hooks.bind_views) hooks.bind_views();
  // The box waits for the user; a signal meanwhile ends its loop and ours.
  if (auto notice = take_notice ? take_notice() : std::nullopt)
    dialogs.error_box(program.application().title(), runtime::error_box_text(*notice));
  if (stopped()) return false;
  program.run();
  return !program.application().terminated() && !stopped();
}

}  // namespace app
