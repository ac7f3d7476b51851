// The command line: --help and --version, Qt's own display options, nothing else.
#pragma once

#include <QStringList>
#include <optional>
#include <string>

namespace platform_qt {

struct CommandLineOutcome {
  int status = 0;
  std::string out;  // for stdout
  std::string err;  // for stderr, one line
};

// Reads the arguments (program name first). Empty when the clock should start;
// otherwise what to print and the exit status. Needs no display.
std::optional<CommandLineOutcome> read_command_line(const QStringList& arguments);

// Whether the arguments name the window system themselves (-platform ...),
// so that the environment need not.
bool names_platform(const QStringList& arguments);

}  // namespace platform_qt
