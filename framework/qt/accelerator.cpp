#include "framework/qt/accelerator.h"

#include <QKeyEvent>

std::optional<int> CAcceleratorTable::Translate(const QKeyEvent& event) const {
  // Keypad state says nothing about which command a key means.
  constexpr Qt::KeyboardModifiers kRelevant =
      Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  const Qt::KeyboardModifiers mods = event.modifiers() & kRelevant;
  for (const AccelEntry& entry : m_entries) {
    if (entry.key == event.key() && entry.modifiers == mods) return entry.command;
  }
  return std::nullopt;
}
