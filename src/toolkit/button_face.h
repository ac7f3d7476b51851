// The pixels of controls that are only pixels: the speed-button face and the shape.
#pragma once

#include <vector>

#include "toolkit/bitmap.h"
#include "toolkit/controls.h"
#include "toolkit/desktop.h"
#include "toolkit/geometry.h"

namespace toolkit {

// The pointer's part in a button's look.
struct ButtonLook {
  bool hot = false;         // the pointer is over it
  bool pressing = false;    // the left button went down on it and is still over it
  bool focus_mark = false;  // the keyboard's focus is on it (Form::shows_focus_mark)
};

// Draws a speed button's face into `out`, sized to the button: the face,
// the frame (a flat button shows it only under the pointer or while sunken),
// the glyph cell for the state (up, disabled, pressed, down) with its
// transparent colour left out, and the focus mark over all of it. `caption_width` is the caption's
// width in the platform's font; the caption goes in the returned rectangle (empty for no caption),
// which the front-end fills with text.
Rect draw_speed_button(const SpeedButton& button, ButtonLook look, const SystemColors& colors,
                       int caption_width, Bitmap& out);

// The dots of the focus mark on a control of this size: every other pixel
// of a rectangle 2 pixels inside its edges, as Windows draws it. A view
// inverts the pixels under them.
std::vector<Point> focus_mark_dots(int width, int height);

// Which cell of the glyph strip a button in this look shows.
int glyph_cell(const SpeedButton& button, ButtonLook look);

// A shape: the brush inside a one-pixel pen outline.
void draw_shape(const Shape& shape, Bitmap& out);

}  // namespace toolkit
