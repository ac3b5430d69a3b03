#pragma once

#include <span>

#include "framework/qt/accelerator.h"

// The accelerator table with the resource number, empty when unknown.
[[nodiscard]] std::span<const AccelEntry> LoadAcceleratorTable(int nID);
