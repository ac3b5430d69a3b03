#pragma once

#include "framework/qt/dialog_template.h"

// The dialog template with the resource number, or null.
[[nodiscard]] const DialogTemplate* FindDialogTemplate(int nID);
