// The bundle of platform services a program is built against.
#pragma once

#include "toolkit/clock.h"
#include "toolkit/desktop.h"
#include "toolkit/dialogs.h"
#include "toolkit/notify_shell.h"
#include "toolkit/settings_store.h"
#include "toolkit/sound.h"
#include "toolkit/timer_host.h"

namespace toolkit {

struct Services {
  Clock& clock;
  TimerHost& timers;
  SettingsStore& settings;
  Sound& sound;
  Dialogs& dialogs;
  Desktop& desktop;
  NotifyShell& shell;
};

}  // namespace toolkit
