#pragma once

class QKeyEvent;
class QWidget;

// Something that takes commands by id and may look at keys before the
// widget with the focus does: the application and its windows.
class CCmdTarget {
 public:
  virtual ~CCmdTarget() = default;

  // True when the command was handled.
  virtual bool OnCmdMsg(int nID);
  // True when the key is consumed. target is the widget the key is for.
  virtual bool PreTranslateMessage(QWidget* target, QKeyEvent& event);

 protected:
  CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = default;
  CCmdTarget& operator=(const CCmdTarget&) = default;
};

// The command target a widget is, or null.
[[nodiscard]] CCmdTarget* AsCmdTarget(QWidget* widget);
