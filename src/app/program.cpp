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
}

void Program::run() {
  app_.deliver([this] { main_->show(); });
}

}  // namespace app
