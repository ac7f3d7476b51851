// The command line: --help and --version, Qt's own display options, nothing else.
#include "platform/qt/command_line.h"

#include <QCommandLineParser>

namespace platform_qt {
namespace {

// Options every Qt program takes (the application object consumes them);
// accepted here so that they are not reported as unknown.
const char* const kQtValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin",
    "display",  "qwindowgeometry",    "qwindowtitle",  "qwindowicon",
    "style",    "stylesheet",         "session"};
// These take no value, so an argument after one is read on its own: in "-reverse foo", foo is
// positional and gets refused.
const char* const kQtFlagOptions[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};

void add_qt_options(QCommandLineParser& parser) {
  for (const char* name : kQtValueOptions) {
    // The value name, the third argument, makes the parser take the next argument as the option's
    // value. Without it, the xcb in "-platform xcb" would count as positional and end the program
    // with status 2.
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : kQtFlagOptions) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

}  // namespace

// Errors are checked before the two printing options, so "--help foo" yields status 2 and the
// complaint about foo, not the help text.
std::optional<CommandLineOutcome> read_command_line(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("A small desktop clock with an owl: alarm, countdown, greetings and "
                     "anniversaries.\nSettings: $XDG_CONFIG_HOME/brannowelt/VARNE.json"));
  // Qt's options come with one dash (-platform xcb).
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version(QStringLiteral("version"),
                                   QStringLiteral("Show the version and exit."));
  parser.addOption(help);
  parser.addOption(version);
  add_qt_options(parser);

  const std::string program = "tindlewick";
  // Unlike process(), parse() neither prints nor exits on a bad option; it returns false, and the
  // caller gets the message and status.
  if (!parser.parse(arguments))
    return CommandLineOutcome{
        2,
        {},
        program + ": " + parser.errorText().toStdString() + " Try '" + program + " --help'."};
  if (!parser.positionalArguments().isEmpty())
    return CommandLineOutcome{2,
                              {},
                              program + ": unexpected argument '" +
                                  parser.positionalArguments().first().toStdString() + "'. Try '" +
                                  program + " --help'."};
  // Help is tested first, so it wins when --version is given as well.
  if (parser.isSet(help)) {
    // Read before Qt starts, the help text has no program name of its own.
    QString text = parser.helpText();
    text.replace(QLatin1String("<executable_name>"), QString::fromStdString(program));
    return CommandLineOutcome{0, text.toStdString(), {}};
  }
  // TW_VERSION must be a string literal, since it is joined to its neighbours at compile time.
  if (parser.isSet(version)) return CommandLineOutcome{0, program + " " TW_VERSION "\n", {}};
  return std::nullopt;
}

// Matches whole words or a prefix ending in "=", so "-platform" and "--platform=xcb" count but
// "-platformtheme" does not.
bool names_platform(const QStringList& arguments) {
  for (const QString& a : arguments)
    if (a == QLatin1String("-platform") || a == QLatin1String("--platform") ||
        a.startsWith(QLatin1String("-platform=")) || a.startsWith(QLatin1String("--platform=")))
      return true;
  return false;
}

}  // namespace platform_qt
