#pragma once

class QWidget;

// Tells an X11 window manager that the window can be moved, minimized and
// closed, but neither resized nor maximized (_MOTIF_WM_HINTS; Qt offers
// resizing there even for a window of fixed size). Makes the native window
// when it does not exist yet; nothing on other platforms.
void SetFixedFrameHints(QWidget& window);
