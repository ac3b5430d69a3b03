#pragma once

#include <optional>
#include <string>
#include <string_view>

// Setting one key in the text of an INI profile so that every other byte
// stays as the user wrote it: comments ("; " and "# " lines, "; " after a
// value), blank lines, the order of sections and keys, line ends, unknown
// keys and sections.
//
// The key's last line in its section is the one read back, so that line's
// value changes; a key not there is added after the last key of the
// section's last occurrence, a section not there at the end of the text.
// Section and key names compare as the reader compares them: trimmed,
// case-sensitive, with %XX escapes decoded.
//
// The text is none when it is not one this writer edits: a line that is
// neither blank, a comment, a section header nor a key=value line, a key
// before the first section, a line continued with a trailing backslash, a
// NUL byte, or more than
// kMaxProfileBytes. Such a file is not an INI profile, or not one whose
// meaning this writer could keep, and it is never overwritten.
[[nodiscard]] std::optional<std::string> WithProfileValue(std::string_view text, std::string_view section,
                                                          std::string_view entry, std::string_view value);

// The text without the blanks and tabs around it, as the reader trims.
[[nodiscard]] std::string_view TrimBlanks(std::string_view text);

// Far more than any profile of this program's keys.
inline constexpr std::size_t kMaxProfileBytes = std::size_t{1024} * 1024;
