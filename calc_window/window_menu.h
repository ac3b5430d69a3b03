#pragma once

#include <QMenu>
#include <functional>

// Commands of the window menu, numbered as the system's window commands.
inline constexpr int IDM_ABOUTBOX = 16;
inline constexpr int SC_MOVE = 0xF010;
inline constexpr int SC_MINIMIZE = 0xF020;
inline constexpr int SC_CLOSE = 0xF060;

// The calculator's own window menu, for Alt+Space and a right click on the
// window's background: what a window manager's menu keeps for a window of
// fixed size (Move, Minimize, Close; no Size, no Maximize), a separator
// and "&About Orvantis".
class CWindowMenu {
 public:
  // onCommand gets the chosen command.
  CWindowMenu(QWidget& window, std::function<void(int nID)> onCommand);

  // Opens the menu at a point of the screen; it stays until chosen or dismissed.
  void Popup(QPoint globalPos);
  [[nodiscard]] QMenu& GetMenu() { return m_menu; }

 private:
  void AddCommand(const QString& text, int nID);

  QMenu m_menu;
  std::function<void(int)> m_onCommand;
};
