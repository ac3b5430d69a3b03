#include "framework/qt/profile_text.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class LineKind { Blank, Comment, Section, Key };

// One line of the text: its content and where the next line begins.
struct Line {
  std::size_t nBegin;
  std::size_t nEnd;
  std::size_t nNext;
  LineKind kind;
  std::string strName;  // of a section or key, decoded
};

bool IsBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }

int HexValue(std::string_view digits) {
  int value = 0;
  for (const char c : digits) {
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

void AppendUtf8(std::string& text, int code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A name as the reader decodes it: "%XX" and "%UXXXX" spell a character,
// a backslash is a slash.
std::string DecodedName(std::string_view raw) {
  raw = TrimBlanks(raw);
  std::string name;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const bool wide = raw[i] == '%' && i + 1 < raw.size() && raw[i + 1] == 'U';
    const std::size_t start = i + (wide ? 2 : 1);
    const std::size_t count = wide ? 4 : 2;
    const int code = raw[i] == '%' && start + count <= raw.size() ? HexValue(raw.substr(start, count)) : -1;
    if (code >= 0) {
      AppendUtf8(name, code);
      i = start + count - 1;
    } else {
      name += raw[i] == '\\' ? '/' : raw[i];
    }
  }
  return name;
}

// The line's kind, or none for a line this writer does not edit.
std::optional<LineKind> KindOf(std::string_view trimmed) {
  if (trimmed.empty()) return LineKind::Blank;
  // Only a ";" comment ends at its line's end; anything else goes on.
  if (trimmed.front() == ';') return LineKind::Comment;
  if (trimmed.back() == '\\') return std::nullopt;
  if (trimmed.front() == '#') return LineKind::Comment;
  if (trimmed.front() == '[') {
    if (trimmed.find(']') == std::string_view::npos) return std::nullopt;
    return LineKind::Section;
  }
  if (trimmed.find('=') == std::string_view::npos) return std::nullopt;
  return LineKind::Key;
}

std::string NameOf(std::string_view trimmed, LineKind kind) {
  if (kind == LineKind::Section) return DecodedName(trimmed.substr(1, trimmed.find(']') - 1));
  if (kind == LineKind::Key) return DecodedName(trimmed.substr(0, trimmed.find('=')));
  return {};
}

std::string_view TrimmedContent(std::string_view text, std::size_t begin, std::size_t end) {
  std::string_view content = text.substr(begin, end - begin);
  if (begin == 0 && content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
  return TrimBlanks(content);
}

// Lines end with "\r\n", "\n" or "\r"; the last may have no end.
std::optional<std::vector<Line>> Lines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", begin), text.size());
    const std::size_t next = text.substr(end).starts_with("\r\n") ? end + 2 : std::min(end + 1, text.size());
    const std::string_view trimmed = TrimmedContent(text, begin, end);
    const std::optional<LineKind> kind = KindOf(trimmed);
    if (!kind) return std::nullopt;
    lines.push_back(Line{begin, end, next, *kind, NameOf(trimmed, *kind)});
    begin = next;
  }
  return lines;
}

// Keys before the first section: a file of variables (an environment or
// properties file), not a profile of sections.
bool HasKeysOutsideSections(const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    if (line.kind == LineKind::Section) return false;
    if (line.kind == LineKind::Key) return true;
  }
  return false;
}

std::string_view LineEndOf(std::string_view text) {
  const auto end = text.find_first_of("\r\n");
  if (end == std::string_view::npos) return "\n";
  if (text.substr(end).starts_with("\r\n")) return "\r\n";
  return text.substr(end, 1);
}

// Where the key goes: the line that holds it, else the line to add it after.
struct Place {
  const Line* pKey = nullptr;
  const Line* pLastInSection = nullptr;
};

Place FindPlace(const std::vector<Line>& lines, std::string_view section, std::string_view entry) {
  Place place;
  bool inSection = false;
  for (const Line& line : lines) {
    if (line.kind == LineKind::Section) {
      inSection = line.strName == section;
      if (inSection) place.pLastInSection = &line;
    } else if (line.kind == LineKind::Key && inSection) {
      place.pLastInSection = &line;
      if (line.strName == entry) place.pKey = &line;
    }
  }
  return place;
}

// The value's bytes in a key line: after "=" and blanks, up to a ";"
// comment outside quotes, trailing blanks left out.
std::pair<std::size_t, std::size_t> ValueSpan(std::string_view text, const Line& line) {
  std::size_t begin = text.find('=', line.nBegin) + 1;
  while (begin < line.nEnd && IsBlank(text[begin])) ++begin;
  std::size_t end = begin;
  bool quoted = false;
  for (; end < line.nEnd && (quoted || text[end] != ';'); ++end) {
    if (text[end] == '"') quoted = !quoted;
    if (text[end] == '\\' && quoted && end + 1 < line.nEnd) ++end;
  }
  while (end > begin && IsBlank(text[end - 1])) --end;
  // An empty value takes the new one right after "=".
  if (end == begin) begin = end = text.find('=', line.nBegin) + 1;
  return {begin, end};
}

std::string SectionText(std::string_view text, const std::vector<Line>& lines, std::string_view section,
                        std::string_view keyLine) {
  const std::string_view eol = LineEndOf(text);
  std::string added;
  if (!lines.empty() && lines.back().nNext == lines.back().nEnd) added += eol;
  if (!lines.empty() && lines.back().kind != LineKind::Blank) added += eol;
  added.append("[").append(section).append("]").append(eol).append(keyLine).append(eol);
  return added;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::optional<std::string> WithProfileValue(std::string_view text, std::string_view section, std::string_view entry,
                                            std::string_view value) {
  if (text.size() > kMaxProfileBytes || text.find('\0') != std::string_view::npos) return std::nullopt;
  const std::optional<std::vector<Line>> lines = Lines(text);
  if (!lines || HasKeysOutsideSections(*lines)) return std::nullopt;
  const Place place = FindPlace(*lines, section, entry);
  std::string result(text);
  if (place.pKey != nullptr) {
    const auto [begin, end] = ValueSpan(text, *place.pKey);
    return result.replace(begin, end - begin, value);
  }
  const std::string keyLine = std::string(entry) + '=' + std::string(value);
  if (place.pLastInSection == nullptr) return result + SectionText(text, *lines, section, keyLine);
  const Line& after = *place.pLastInSection;
  const std::string_view eol = LineEndOf(text);
  if (after.nNext == after.nEnd) return result.insert(after.nNext, std::string(eol) + keyLine);
  return result.insert(after.nNext, keyLine + std::string(eol));
}
