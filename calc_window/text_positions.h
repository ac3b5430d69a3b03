#pragma once

#include <QString>

// A range of UTF-16 positions in a QString: [start, end).
struct CharSpan {
  int start;
  int end;
};

// The engine counts positions in bytes of the UTF-8 text it was given;
// widgets count UTF-16 units. These find the whole character a byte
// position points into, or the empty span at the end of the text.
[[nodiscard]] CharSpan SpanOfCharAtByte(const QString& text, int bytePos);
// The character that ends at a byte position (the one before it).
[[nodiscard]] CharSpan SpanOfCharBeforeByte(const QString& text, int bytePos);
