#include "calc_window/frame_hints.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <xcb/xcb.h>

namespace {

// The Motif window-manager hints, as window managers read them.
constexpr std::uint32_t MWM_HINTS_FUNCTIONS = 1U << 0;
constexpr std::uint32_t MWM_HINTS_DECORATIONS = 1U << 1;
constexpr std::uint32_t MWM_FUNC_MOVE = 1U << 2;
constexpr std::uint32_t MWM_FUNC_MINIMIZE = 1U << 3;
constexpr std::uint32_t MWM_FUNC_CLOSE = 1U << 5;
constexpr std::uint32_t MWM_DECOR_BORDER = 1U << 1;
constexpr std::uint32_t MWM_DECOR_TITLE = 1U << 3;
constexpr std::uint32_t MWM_DECOR_MENU = 1U << 4;
constexpr std::uint32_t MWM_DECOR_MINIMIZE = 1U << 5;

xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

}  // namespace

void SetFixedFrameHints(QWidget& window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  const xcb_atom_t atom = InternAtom(connection, "_MOTIF_WM_HINTS");
  if (atom == XCB_ATOM_NONE) return;
  // flags, functions, decorations, input mode, status
  const std::array<std::uint32_t, 5> hints{MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS,
                                           MWM_FUNC_MOVE | MWM_FUNC_MINIMIZE | MWM_FUNC_CLOSE,
                                           MWM_DECOR_BORDER | MWM_DECOR_TITLE | MWM_DECOR_MENU | MWM_DECOR_MINIMIZE, 0,
                                           0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), atom, atom, 32,
                      static_cast<std::uint32_t>(hints.size()), hints.data());
  xcb_flush(connection);
}
