// The program's start-up as main() runs it: windows, the damaged settings file's box, the showing.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/program.h"
#include "toolkit/dialogs.h"

namespace app {

// What the start-up asks of its front-end; each may be left empty.
struct StartUpHooks {
  // Asked after each step that may have run a nested event loop: true ends
  // the start-up there (a termination signal came).
  std::function<bool()> stop;
  // After start() made the windows: the front-end makes their views.
  std::function<void()> bind_views;
};

// program.start(); the views; the store's notice of a damaged settings file
// (asked for once start() has read the file) in the error box; program.run().
// Returns whether the front-end's event loop is to run: not when `stop` ended
// the start-up or the application terminated during it.
bool start_up(Program& program, const std::function<std::optional<std::string>()>& take_notice,
              toolkit::Dialogs& dialogs, const StartUpHooks& hooks = {});

}  // namespace app
