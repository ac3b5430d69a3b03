#pragma once

#include <span>
#include <string_view>

// What a control of a dialog template is.
enum class ControlKind {
  Edit,
  PushButton,
  OwnerDrawButton,
  CheckBox,
  GroupBox,
  Static,
  Icon,
  ListBox,
};

// Styles of a template control, as flags.
enum class ItemStyle : unsigned {
  None = 0,
  TabStop = 1U << 0,
  Group = 1U << 1,
  Hidden = 1U << 2,
  Border = 1U << 3,
  ReadOnly = 1U << 4,
  MultiLine = 1U << 5,
  WantReturn = 1U << 6,
  AutoHScroll = 1U << 7,
  VScroll = 1U << 8,
  Sort = 1U << 9,
};

[[nodiscard]] constexpr ItemStyle operator|(ItemStyle a, ItemStyle b) {
  return static_cast<ItemStyle>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
[[nodiscard]] constexpr bool HasStyle(ItemStyle styles, ItemStyle flag) {
  return (static_cast<unsigned>(styles) & static_cast<unsigned>(flag)) != 0;
}

// One control: its id, kind, styles, place and size in dialog units, text.
// An icon control's text is the icon resource number.
struct DialogItem {
  int id;
  ControlKind kind;
  ItemStyle style;
  int x, y, cx, cy;
  std::string_view text;
};

// A dialog as data; positions and sizes are in dialog units of its font.
struct DialogTemplate {
  int id;
  std::string_view caption;
  std::string_view className;  // empty: the platform's dialog class
  std::string_view fontFace;
  int fontPoints;
  int x, y, cx, cy;
  std::span<const DialogItem> items;
};
