// Every service faked at once, bundled for a model Application in tests.
#pragma once

#include "memory_settings_store.h"
#include "recording_services.h"
#include "simulated_time.h"
#include "toolkit/services.h"

namespace fakes {

struct FakeServices {
  SimulatedTime time;
  MemorySettingsStore settings;
  RecordingSound sound;
  RecordingDialogs dialogs;
  RecordingDesktop desktop;
  RecordingShell shell;
  toolkit::Services services{time, time, settings, sound, dialogs, desktop, shell};
};

}  // namespace fakes
