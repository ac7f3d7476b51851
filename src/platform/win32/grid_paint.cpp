// Blits the grid's bitmap and sets each cell text with DrawTextW, clipped to its cell.
#include "platform/win32/grid_paint.h"

#include <vector>

#include "platform/win32/text_convert.h"
#include "platform/win32/win32_services.h"
#include "toolkit/grid_face.h"
#include "toolkit/screen_scale.h"

namespace platform_win32 {

void paint_string_grid(HDC dc, const toolkit::StringGrid& grid, HFONT font,
                       const toolkit::SystemColors& colors, int scale) {
  toolkit::Bitmap pixels;
  const std::vector<toolkit::GridText> texts = toolkit::draw_string_grid(grid, colors, pixels);
  const int n = scale > 1 ? scale : 1;
  const int x = grid.left() * n, y = grid.top() * n;
  blit(dc, x, y, pixels, n);
  const int saved = SaveDC(dc);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  for (const toolkit::GridText& t : texts) {
    // The clip (added to whatever clip the caller has) cuts a partly shown
    // row; the text itself is laid out in its whole box, never elided.
    const int before = SaveDC(dc);
    const toolkit::Rect clip = toolkit::scaled(t.clip, n), cell = toolkit::scaled(t.box, n);
    IntersectClipRect(dc, x + clip.left, y + clip.top, x + clip.right(), y + clip.bottom());
    SetTextColor(dc, RGB(t.color.r, t.color.g, t.color.b));
    RECT box{x + cell.left + toolkit::kGridTextMargin * n, y + cell.top, x + cell.right(),
             y + cell.bottom()};
    const std::wstring wide = wide_of(t.text);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    RestoreDC(dc, before);
  }
  RestoreDC(dc, saved);
}

}  // namespace platform_win32
