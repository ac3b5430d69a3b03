#pragma once

#include <string_view>

// The text of a string-table entry (101-117 and the engine's 15000-15015,
// 16000-16015); empty when the table has none.
[[nodiscard]] std::string_view LoadString(int nID);
