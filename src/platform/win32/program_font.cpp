// GDI fonts: "ＭＳ Ｐゴシック" in the Shift-JIS character set, else the nearest Japanese face.
#include "platform/win32/program_font.h"

#include <cwchar>
#include <tuple>

namespace platform_win32 {
namespace {

int CALLBACK note_found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool face_exists(const wchar_t* face) {
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  std::wcsncpy(query.lfFaceName, face, LF_FACESIZE - 1);
  bool found = false;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &query, note_found, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}

// The first face of the list the system has; empty lets GDI pick by charset.
const wchar_t* program_face() {
  static const wchar_t* const kFaces[] = {L"ＭＳ Ｐゴシック", L"MS PGothic", L"IPAPGothic"};
  for (const wchar_t* face : kFaces)
    if (face_exists(face)) return face;
  return L"";
}

}  // namespace

FontCache::~FontCache() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT FontCache::get(const toolkit::Font& font, int scale) {
  const int n = scale > 1 ? scale : 1;
  const auto key = std::make_tuple(font.pixel_height, font.cell_height, font.bold, n);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  LOGFONTW wanted{};
  // GDI's own rule: a positive height is the cell, a negative one the em.
  const int height = font.pixel_height * n;
  wanted.lfHeight = font.cell_height ? height : -height;
  wanted.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  wanted.lfQuality = NONANTIALIASED_QUALITY;
  wanted.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  if (!face_) face_ = program_face();
  std::wcsncpy(wanted.lfFaceName, face_, LF_FACESIZE - 1);
  HFONT made = CreateFontIndirectW(&wanted);
  fonts_[key] = made;
  return made;
}

}  // namespace platform_win32
