// Program start: the application title, the main window's creation and showing.
#include "app/program.h"

#include "resources/resources.h"

namespace app {

Program::Program(toolkit::Application& app) : app_(app) {}

Program::~Program() = default;

void Program::start() {
  app_.set_title("TindleWick");
  resources::Picture icon = resources::load_picture_with_alpha("icon_window.png");
  app_.icon().set_image({std::move(icon.rgb), std::move(icon.alpha)});
  main_ = std::make_unique<TForm1>(app_);
  app_.deliver([this] { main_->create(); });
  // The dialogs, hidden: the event list editor (its creation loads the
  // events), the alarm dialog, the countdown dialog.
  form4_ = std::make_unique<companion::TForm4>(app_, *main_);
  app_.deliver([this] { form4_->create(); });
  form2_ = std::make_unique<timekeeping::TForm2>(app_, *main_);
  app_.deliver([this] { form2_->create(); });
  form3_ = std::make_unique<timekeeping::TForm3>(app_, *main_);
  app_.deliver([this] { form3_->create(); });
  main_->show_event_editor = [this] { form4_->show(); };
  main_->event_list_row_count = [this] { return form4_->row_count; };
  main_->show_alarm_dialog = [this] { form2_->show(); };
  main_->show_countdown_dialog = [this] { form3_->show(); };
  // The dialogs cannot include the main window (a layer above them), so
  // their intents are connected to its operations here.
  form2_->arm_alarm = [this](const std::string& hour, const std::string& minute) {
    main_->arm_alarm(hour, minute);
  };
  form2_->disarm_alarm = [this] { main_->disarm_alarm(); };
  form3_->start_countdown = [this](const std::string& minutes) { main_->start_countdown(minutes); };
}

void Program::run() {
  app_.deliver([this] { main_->show(); });
}

int Program::exit_status() const {
  return main_ && main_->ended_unsaved() ? kExitUnsaved : 0;
}

std::optional<std::string> Program::save_for_session_end() {
  if (!main_) return std::nullopt;
  return main_->save_for_session_end();
}

}  // namespace app
