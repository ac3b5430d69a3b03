#include "calc_window/command_line.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

#include "orvantis_version.h"

namespace {

constexpr std::string_view kUsageLine = "Usage: orvantis [--help | --version | [--] PLOT.orvplot]\n";

constexpr std::string_view kHelp =
    "A calculator with a function plotter. Without options it opens its window,\n"
    "with a saved plot also the plot window showing it.\n"
    "\n"
    "  --help, -h  print this text and exit\n"
    "  --version   print the version and exit\n"
    "  --          what follows is the plot file, even when it starts with \"-\"\n"
    "\n"
    "Any other argument is refused with exit status 2.\n";

// What a session manager's restart command adds, each with a value.
constexpr std::array<std::string_view, 2> kSessionOptions{"-session", "-name"};

void Write(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

bool IsSessionOption(std::string_view argument) {
  for (const std::string_view option : kSessionOptions) {
    if (argument == option) return true;
  }
  return false;
}

CCommandLine Refuse(CCommandLine commandLine, std::string strRefusal) {
  commandLine.m_action = CCommandLine::Action::Refuse;
  commandLine.m_strRefusal = std::move(strRefusal);
  return commandLine;
}

std::string Unknown(std::string_view argument) { return "unknown argument '" + std::string(argument) + "'"; }

}  // namespace

CCommandLine ReadCommandLine(std::span<char* const> arguments) {
  CCommandLine commandLine;
  commandLine.m_qtArguments.emplace_back(arguments.empty() || arguments[0] == nullptr ? "orvantis" : arguments[0]);
  bool bOptions = true;
  bool bFile = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (bOptions && (argument == "--help" || argument == "-h")) {
      commandLine.m_action = CCommandLine::Action::Help;
      return commandLine;
    }
    if (bOptions && argument == "--version") {
      commandLine.m_action = CCommandLine::Action::Version;
      return commandLine;
    }
    if (bOptions && argument == "--") {
      bOptions = false;
      continue;
    }
    if (bOptions && IsSessionOption(argument)) {
      if (i + 1 >= arguments.size() || *arguments[i + 1] == '\0') {
        return Refuse(std::move(commandLine), "option '" + std::string(argument) + "' needs a value");
      }
      commandLine.m_qtArguments.emplace_back(argument);
      commandLine.m_qtArguments.emplace_back(arguments[++i]);
      continue;
    }
    if ((bOptions && argument.starts_with('-')) || argument.empty() || bFile) {
      return Refuse(std::move(commandLine), Unknown(argument));
    }
    commandLine.m_strPlotFile = argument;
    bFile = true;
  }
  return commandLine;
}

int Report(const CCommandLine& commandLine) {
  switch (commandLine.m_action) {
    case CCommandLine::Action::Help:
      Write(stdout, kUsageLine);
      Write(stdout, kHelp);
      return 0;
    case CCommandLine::Action::Version:
      Write(stdout, "orvantis ");
      Write(stdout, kOrvantisVersion);
      Write(stdout, "\n");
      return 0;
    case CCommandLine::Action::Refuse:
    case CCommandLine::Action::Start:
      break;
  }
  Write(stderr, "orvantis: ");
  Write(stderr, commandLine.m_strRefusal);
  Write(stderr, "\n");
  Write(stderr, kUsageLine);
  Write(stderr, "'orvantis --help' lists the options.\n");
  return 2;
}

CQtArguments::CQtArguments(const CCommandLine& commandLine)
    : m_strings(commandLine.m_qtArguments), m_nCount(static_cast<int>(m_strings.size())) {
  for (std::string& argument : m_strings) m_pointers.push_back(argument.data());
  m_pointers.push_back(nullptr);
}
