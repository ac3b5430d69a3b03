#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// Lives while the QApplication is made. When Qt cannot open any display it
// gives up with a fatal message and an abort; this prints one line that says
// what is missing (the display, or the platform plugin asked for) instead
// and ends the program with status 1. What else Qt reports meanwhile is held
// back and handed on by Opened().
class CDisplayGuard {
 public:
  CDisplayGuard();
  ~CDisplayGuard();
  CDisplayGuard(const CDisplayGuard&) = delete;
  CDisplayGuard& operator=(const CDisplayGuard&) = delete;

  // The display is open: Qt's messages go their usual way again.
  void Opened();

  // The line printed when no display opens, for this environment.
  [[nodiscard]] static QString NoDisplayMessage();

 private:
  struct CHeldMessage {
    QtMsgType type;
    QString text;
  };

  // The line for Qt's fatal message: a platform plugin that does not
  // exist, or else the display that did not open.
  static QString FailureMessage(const QString& fatal);
  static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& text);

  QtMessageHandler m_previous = nullptr;
  std::vector<CHeldMessage> m_held;
  bool m_bActive = false;
};
