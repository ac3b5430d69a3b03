#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// Screen readers meet a popup button that opens a menu as a menu button
// with a popup, and can open it; other popup buttons stay push buttons.
QAccessibleInterface* AccessiblePopupButton(const QString& className, QObject* object);
