#pragma once

#include <Qt>
#include <optional>
#include <span>

class QKeyEvent;

// One key of an accelerator table and the command it becomes.
struct AccelEntry {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int command;
};

// A table of keys that become commands before any widget sees them.
class CAcceleratorTable {
 public:
  CAcceleratorTable() = default;
  explicit CAcceleratorTable(std::span<const AccelEntry> entries) : m_entries(entries) {}

  [[nodiscard]] bool IsLoaded() const { return !m_entries.empty(); }
  // The command of a key press, when the table has the key.
  [[nodiscard]] std::optional<int> Translate(const QKeyEvent& event) const;

 private:
  std::span<const AccelEntry> m_entries;
};
