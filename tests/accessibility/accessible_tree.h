#pragma once

#include <string>
#include <vector>

class QWidget;

// What a screen reader finds in a window's accessible tree. Controls are
// the nodes a user meets: all but plain areas, panes, button rows,
// separators and scroll bars, which take their meaning from what they hold. Hidden
// widgets and what they hold are left out; each control is described as
// the path of class names (or roles) from the window down to it.

// Every control that has no name.
[[nodiscard]] std::vector<std::string> UnnamedControls(QWidget& window);
// Every name that two controls taking the focus share.
[[nodiscard]] std::vector<std::string> SharedNames(QWidget& window);
