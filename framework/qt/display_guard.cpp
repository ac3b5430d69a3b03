#include "framework/qt/display_guard.h"

#include <QDir>
#include <QLibraryInfo>
#include <cstdio>
#include <cstdlib>

namespace {

CDisplayGuard* g_pGuard = nullptr;

// Where Qt looks for platform plugins: its own folder unless told another.
bool HasWaylandPlugin() {
  const QString told = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
  const QDir platforms(told.isEmpty() ? QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms")
                                      : told);
  return !platforms.entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty();
}

// Qt names a platform plugin it cannot find in a warning before it gives up;
// its fatal message lists the plugins it has.
QString MissingPluginMessage(const QString& warning, const QString& fatal) {
  const QString missing = warning.section(u'"', 1, 1);
  const QString listed = QStringLiteral("Available platform plugins are: ");
  const qsizetype list = fatal.indexOf(listed);
  QString available = list < 0 ? QString() : fatal.mid(list + listed.size()).trimmed();
  if (available.endsWith(u'.')) available.chop(1);
  return QStringLiteral("orvantis: Qt has no platform plugin \"%1\" (QT_QPA_PLATFORM); it has %2")
      .arg(missing, available);
}

}  // namespace

CDisplayGuard::CDisplayGuard() : m_bActive(true) {
  g_pGuard = this;
  m_previous = qInstallMessageHandler(&CDisplayGuard::Handler);
}

CDisplayGuard::~CDisplayGuard() { Opened(); }

void CDisplayGuard::Opened() {
  if (!m_bActive) return;
  m_bActive = false;
  qInstallMessageHandler(m_previous);
  g_pGuard = nullptr;
  const QMessageLogContext context;
  for (const CHeldMessage& message : m_held) {
    if (m_previous) {
      m_previous(message.type, context, message.text);
    } else {
      std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
    }
  }
  m_held.clear();
}

QString CDisplayGuard::NoDisplayMessage() {
  const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
  if (wayland && !x11 && !HasWaylandPlugin()) {
    return QStringLiteral(
        "orvantis: cannot open the Wayland display without Qt's Wayland plugin "
        "(install qt6-wayland), and no X display is set (DISPLAY)");
  }
  if (!wayland && !x11) {
    return QStringLiteral("orvantis: no display to open: neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set");
  }
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  return QStringLiteral("orvantis: cannot open the display%1%2%3")
      .arg(x11 ? QStringLiteral(" DISPLAY=") + qEnvironmentVariable("DISPLAY") : QString(),
           wayland ? QStringLiteral(" WAYLAND_DISPLAY=") + qEnvironmentVariable("WAYLAND_DISPLAY") : QString(),
           platform.isEmpty() ? QString() : QStringLiteral(" on the platform ") + platform);
}

QString CDisplayGuard::FailureMessage(const QString& fatal) {
  if (g_pGuard) {
    for (const CHeldMessage& message : g_pGuard->m_held) {
      if (message.text.startsWith(QStringLiteral("Could not find the Qt platform plugin"))) {
        return MissingPluginMessage(message.text, fatal);
      }
    }
  }
  return NoDisplayMessage();
}

void CDisplayGuard::Handler(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", FailureMessage(text).toLocal8Bit().constData());
    std::_Exit(1);
  }
  if (g_pGuard) g_pGuard->m_held.push_back({type, text});
}
