// The main window's shown picture on the model at a set time: the core of both render_expected
// tools.
#pragma once

#include <string>

#include "app/program.h"
#include "fake_services.h"
#include "toolkit/application.h"

namespace e2e {

// The program on fake services, its clock at the given time of 2026-12-15,
// the desktop colours the front-end reads.
class ModelPicture {
 public:
  ModelPicture(int hour, int minute, int second, const toolkit::SystemColors& colors);
  // Puts each "name=integer" into the settings key, as stored values would
  // be, then starts the program as the front-end does and runs it to late in
  // that second. False, with a message on stderr, for a pair that is not one.
  bool start(int count, char* const* pairs);
  void next_second() { fake_.time.advance(1000); }
  const toolkit::Bitmap& picture() { return program_.main().hyouji.picture(); }
  const toolkit::SystemColors& colors() const { return fake_.desktop.colors; }
  // True, with its text on stderr, when the model showed an error box.
  bool showed_error() const;

 private:
  fakes::FakeServices fake_;
  toolkit::Application app_{fake_.services};
  app::Program program_{app_};
};

// Writes the bitmap as a binary PPM.
bool write_ppm(const std::string& path, const toolkit::Bitmap& b);

}  // namespace e2e
