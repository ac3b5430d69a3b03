#include "calc_window/text_positions.h"

namespace {

int Utf8Length(char32_t codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  if (codePoint < 0x10000) return 3;
  return 4;
}

// Walks the characters until the one holding byte bytePos.
CharSpan Find(const QString& text, int bytePos) {
  int bytes = 0;
  for (int i = 0; i < text.size();) {
    const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
    const char32_t codePoint = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
    const int units = pair ? 2 : 1;
    bytes += Utf8Length(codePoint);
    if (bytePos < bytes) return {i, i + units};
    i += units;
  }
  const auto end = static_cast<int>(text.size());
  return {end, end};
}

}  // namespace

CharSpan SpanOfCharAtByte(const QString& text, int bytePos) {
  if (bytePos < 0) return {0, 0};
  return Find(text, bytePos);
}

CharSpan SpanOfCharBeforeByte(const QString& text, int bytePos) {
  if (bytePos <= 0) return {0, 0};
  return Find(text, bytePos - 1);
}
