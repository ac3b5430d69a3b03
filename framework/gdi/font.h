#pragma once

#include <cstdint>
#include <string>

// A font description in logical units. A positive height is the cell
// height, a negative one the character height, 0 the default size. A width
// of 0 keeps the face's own proportions; otherwise it is the average
// character width, and with height 0 the height follows from it.
struct LOGFONT {
  int lfHeight = 0;
  int lfWidth = 0;
  int lfWeight = 0;  // 0 default, 400 normal, 700 bold
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::string lfFaceName;  // empty: the default face
};

inline constexpr std::size_t LF_FACESIZE = 32;

class CFont {
 public:
  CFont() = default;

  // Fails, leaving the font empty, for a face name that does not fit in
  // LF_FACESIZE characters with its terminator, or a negative width.
  bool CreateFontIndirect(const LOGFONT& description);
  void DeleteObject() { m_bCreated = false; }

  [[nodiscard]] bool IsCreated() const { return m_bCreated; }
  [[nodiscard]] const LOGFONT& GetLogFont() const { return m_logFont; }

 private:
  bool m_bCreated = false;
  LOGFONT m_logFont;
};
