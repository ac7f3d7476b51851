// The program's font on Qt: the Japanese desktop font where present.
#pragma once

#include <QFont>

#include "toolkit/font.h"

namespace platform_qt {

// The family list for the program's texts: the Japanese desktop font first,
// then the free equivalents Debian ships.
QFont program_font(const toolkit::Font& font);

}  // namespace platform_qt
