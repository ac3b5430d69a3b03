#include "plot_window/frame/pdf_check.h"

#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <optional>

namespace {

// Room for the trailer dictionary and the offset after it.
constexpr qint64 kTailSize = 1024;
// One entry of the table: ten digits, a blank, five digits, a blank, the
// kind, and an end of line of two characters.
constexpr qint64 kXrefEntrySize = 20;
constexpr qint64 kMaxNumberDigits = 15;

// A number of digits at pos, with pos moved past it.
std::optional<qint64> ReadNumber(const QByteArray& text, qsizetype& pos) {
  const qsizetype start = pos;
  while (pos < text.size() && pos - start < kMaxNumberDigits && text[pos] >= '0' && text[pos] <= '9') ++pos;
  if (pos == start) return std::nullopt;
  return text.mid(start, pos - start).toLongLong();
}

bool Skip(const QByteArray& text, qsizetype& pos, const char* expected) {
  const QByteArray bytes(expected);
  if (!text.mid(pos).startsWith(bytes)) return false;
  pos += bytes.size();
  return true;
}

void SkipBlanks(const QByteArray& text, qsizetype& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
}

// "startxref", the table's offset and "%%EOF", which end the file.
std::optional<qint64> XrefOffset(QIODevice& device, qint64 size) {
  const qint64 start = std::max<qint64>(size - kTailSize, 0);
  if (!device.seek(start)) return std::nullopt;
  const QByteArray tail = device.read(size - start);
  const qsizetype keyword = tail.lastIndexOf("startxref\n");
  qsizetype pos = keyword;
  if (keyword < 0 || !Skip(tail, pos, "startxref\n")) return std::nullopt;
  const std::optional<qint64> offset = ReadNumber(tail, pos);
  SkipBlanks(tail, pos);
  if (!offset || !Skip(tail, pos, "\n%%EOF\n")) return std::nullopt;
  // The table comes before the trailer that points to it.
  return pos == tail.size() && *offset < start + keyword ? offset : std::nullopt;
}

}  // namespace

bool IsCompletePdf(QIODevice& device) {
  const qint64 size = device.size();
  if (!device.seek(0) || !device.read(5).startsWith("%PDF-")) return false;
  const std::optional<qint64> offset = XrefOffset(device, size);
  if (!offset || !device.seek(*offset)) return false;
  // "xref", the first object's number (0) and the count, then the entries.
  const QByteArray head = device.read(32);
  qsizetype pos = 0;
  if (!Skip(head, pos, "xref\n0 ")) return false;
  const std::optional<qint64> count = ReadNumber(head, pos);
  SkipBlanks(head, pos);
  if (!count || !Skip(head, pos, "\n")) return false;
  const qint64 trailer = *offset + pos + *count * kXrefEntrySize;
  return trailer < size && device.seek(trailer) && device.read(8) == "trailer\n";
}
