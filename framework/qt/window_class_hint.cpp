#include "framework/qt/window_class_hint.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdint>
#include <xcb/xcb.h>

void SetWindowClassHint(QWidget& window, const QString& className) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  // Instance and class, each ended by a NUL.
  const QByteArray value = QCoreApplication::applicationName().toLocal8Bit() + '\0' + className.toLocal8Bit() + '\0';
  xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(value.size()),
                      value.constData());
  xcb_flush(x11->connection());
}
