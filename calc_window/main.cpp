#include <QApplication>
#include <QFile>
#include <QtGlobal>

#include "calc_window/command_line.h"
#include "calc_window/orvantis_app.h"
#include "framework/qt/desktop_scale.h"
#include "framework/qt/display_guard.h"
#include "framework/qt/translations.h"

int main(int argc, char* argv[]) {
  const CCommandLine commandLine = ReadCommandLine({argv, static_cast<std::size_t>(argc)});
  if (commandLine.m_action != CCommandLine::Action::Start) return Report(commandLine);
  // Under X11 the window keeps its place; Wayland lets no program place its
  // windows, so prefer X11 (directly or through XWayland) when it is there.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  FollowDesktopScale();
  CQtArguments qtArguments(commandLine);
  CDisplayGuard displayGuard;
  QApplication application(qtArguments.Count(), qtArguments.Values());
  displayGuard.Opened();
  LoadTranslations(application);
  // Ties the window to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.orvantis.Orvantis"));
  COrvantisApp app(QFile::decodeName(commandLine.m_strPlotFile.c_str()));
  return app.Run();
}
