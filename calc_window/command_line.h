#pragma once

#include <span>
#include <string>
#include <vector>

// The command line, read before any display is opened. The program's own
// options are --help (-h) and --version; one other argument is a plot file
// to open, "--" ending the options for a file whose name starts with "-".
// Qt sees only the program name and what a session manager's restart
// command adds ("-session ID", and "-name NAME" when the program was
// started under another name): Qt's other options (-platform, -style,
// -stylesheet, -qwindowgeometry, ...) are refused like any unknown argument.
struct CCommandLine {
  enum class Action { Start, Help, Version, Refuse };

  Action m_action = Action::Start;
  std::string m_strPlotFile;               // the file to open; empty for none
  std::string m_strRefusal;                // why the command line was refused
  std::vector<std::string> m_qtArguments;  // the program name first
};

[[nodiscard]] CCommandLine ReadCommandLine(std::span<char* const> arguments);

// Prints the help or the version on standard output, or the refusal and
// the usage on standard error; returns the exit status (0, or 2 for a
// refusal). Only for an action other than Start.
[[nodiscard]] int Report(const CCommandLine& commandLine);

// argc and argv for the QApplication, which keeps both: this object must
// outlive it.
class CQtArguments {
 public:
  explicit CQtArguments(const CCommandLine& commandLine);
  CQtArguments(const CQtArguments&) = delete;
  CQtArguments& operator=(const CQtArguments&) = delete;

  [[nodiscard]] int& Count() { return m_nCount; }
  [[nodiscard]] char** Values() { return m_pointers.data(); }

 private:
  std::vector<std::string> m_strings;
  std::vector<char*> m_pointers;  // m_strings', then a null pointer
  int m_nCount = 0;
};
