#include "framework/gdi/font.h"

bool CFont::CreateFontIndirect(const LOGFONT& description) {
  m_bCreated = description.lfFaceName.size() < LF_FACESIZE && description.lfWidth >= 0;
  if (m_bCreated) m_logFont = description;
  return m_bCreated;
}
