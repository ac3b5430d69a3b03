#pragma once

class QIODevice;

// Whether the device holds a whole PDF file as a PDF writer ends one: the
// trailer's cross-reference offset, which counts every byte the writer
// wrote before it, leads to the cross-reference table, and the file ends
// right after the trailer. A file cut short anywhere, or missing bytes
// before the table, fails.
[[nodiscard]] bool IsCompletePdf(QIODevice& device);
