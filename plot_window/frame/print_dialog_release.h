#pragma once

#include <memory>

class QDialog;
class QPrinter;

// True while a dialog of the print dialog's own (printer properties, a file
// chooser, a question) runs its loop inside the print dialog's code.
[[nodiscard]] bool RunsInnerDialog(const QDialog& dialog);

// Lets a print dialog go that may not be deleted yet because a dialog of its
// own still runs: the inner dialogs are rejected, the print dialog leaves its
// parent hidden with the printer it works on, and is deleted once no inner
// dialog runs any more.
void ReleasePrintDialog(QDialog& dialog, std::unique_ptr<QPrinter> printer);
