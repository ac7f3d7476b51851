// Scripted colour answers and shell refusal rules of the recording fakes.
#include "recording_services.h"

namespace fakes {

// Plays back scripted colour dialog answers and models whether a notify icon is present, recording
// each call's arguments for tests to inspect.
std::optional<toolkit::ColorValue> RecordingDialogs::choose_color(toolkit::ColorValue initial,
                                                                  toolkit::CustomColors& custom,
                                                                  bool full_open) {
  color_initials.push_back(initial);
  color_full_open.push_back(full_open);
  // Applied once and independently of the answer, so custom colours change even when the dialog is
  // cancelled.
  if (custom_edit) {
    custom = *custom_edit;
    custom_edit.reset();
  }
  if (color_answers.empty()) return std::nullopt;
  auto answer = color_answers.front();
  color_answers.pop_front();
  return answer;
}

bool RecordingShell::notify(toolkit::NotifyRequest request, const toolkit::NotifyRecord& record) {
  bool accepted = false;
  if (!running) {
    // Refused calls are recorded too, and icon_present stays as it was.
    calls.push_back({request, record, accepted});
    return accepted;
  }
  switch (request) {
    case toolkit::NotifyRequest::Add:
      accepted = !icon_present;
      // A refused second Add leaves the icon present, so a later Modify is still accepted.
      icon_present = true;
      break;
    case toolkit::NotifyRequest::Modify:
      accepted = icon_present;
      break;
    case toolkit::NotifyRequest::Delete:
      accepted = icon_present;
      icon_present = false;
      break;
  }
  calls.push_back({request, record, accepted});
  return accepted;
}

}  // namespace fakes
