#pragma once

class QString;
class QWidget;

// Names the window's class for the window system: on X11 the class part of
// WM_CLASS, which window managers and task bars group windows by. Other
// platforms have no such hint; there nothing happens.
void SetWindowClassHint(QWidget& window, const QString& className);
