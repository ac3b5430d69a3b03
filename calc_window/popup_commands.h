#pragma once

#include <array>
#include <string_view>

// The R popup's items; position i is radix code i.
inline constexpr std::array<std::string_view, 4> kRadixItems{"2 (bin)", "8 (oct)", "10 (dec)", "16 (hex)"};
