// Program start: the application title, the main window's creation and showing.
#include "app/program.h"

namespace app {

Program::Program(toolkit::Application& app) : app_(app) {}

Program::~Program() = default;

void Program::start() {
  app_.set_title("TindleWick");
  main_ = std::make_unique<TForm1>(app_);
  app_.deliver([this] { main_->create(); });
  form4_ = std::make_unique<companion::TForm4>(app_, *main_);
  main_->show_event_editor = [this] { form4_->show(); };
  main_->event_list_row_count = [this] { return form4_->row_count; };
  app_.deliver([this] { form4_->create(); });
}

void Program::run() {
  app_.deliver([this] { main_->show(); });
}

}  // namespace app
