#pragma once

#include <QColor>

#include "framework/gdi/types.h"

[[nodiscard]] inline QColor ToQColor(COLORREF cr) { return {GetRValue(cr), GetGValue(cr), GetBValue(cr)}; }
