// What screen readers learn about the string grid: a table whose cells read their texts.
#pragma once

#include <QWidget>

#include "toolkit/string_grid.h"

namespace platform_qt {

// Gives the grid's widget a table for screen readers: one cell per model
// cell, the header row included, each named by its text and selected as the
// model's selection. Cells scrolled out of sight are still read.
void describe_grid(QWidget& widget, toolkit::StringGrid& grid);

// Tells screen readers that the grid's current cell has the focus now.
void announce_current_cell(QWidget& widget);

}  // namespace platform_qt
