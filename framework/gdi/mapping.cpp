#include "framework/gdi/mapping.h"

#include <climits>
#include <cstdint>

namespace {

// Below this a quotient of doubles truncates to the exact integer
// quotient (for divisors below 2^31), and costs less than an integer
// division.
constexpr std::int64_t kExactQuotient = std::int64_t{1} << 52;

// value * num / den rounded to nearest, halves away from zero, clamped.
std::int64_t MulDivRound(std::int64_t value, std::int64_t num, std::int64_t den) {
  if (den == 0) return 0;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  const std::int64_t product = value * num;
  const std::int64_t magnitude = (product >= 0 ? product : -product) + den / 2;
  const std::int64_t quotient =
      magnitude < kExactQuotient ? static_cast<std::int64_t>(static_cast<double>(magnitude) / static_cast<double>(den))
                                 : magnitude / den;
  return product >= 0 ? quotient : -quotient;
}

int ClampToInt(std::int64_t value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int Map(int value, int fromOrg, int fromExt, int toExt, int toOrg) {
  return ClampToInt(MulDivRound(std::int64_t{value} - fromOrg, toExt, fromExt) + toOrg);
}

}  // namespace

int CMapping::SetMapMode(int mode) {
  if (mode != MM_TEXT && mode != MM_HIENGLISH) return 0;
  const int previous = m_nMode;
  m_nMode = mode;
  return previous;
}

CPoint CMapping::SetWindowOrg(CPoint origin) {
  const CPoint previous = m_ptWindowOrg;
  m_ptWindowOrg = origin;
  return previous;
}

CPoint CMapping::SetViewportOrg(CPoint origin) {
  const CPoint previous = m_ptViewportOrg;
  m_ptViewportOrg = origin;
  return previous;
}

CSize CMapping::GetWindowExt() const { return m_nMode == MM_HIENGLISH ? CSize{1000, 1000} : CSize{1, 1}; }

CSize CMapping::GetViewportExt() const { return m_nMode == MM_HIENGLISH ? CSize{m_nDpiX, -m_nDpiY} : CSize{1, 1}; }

CPoint CMapping::LPtoDP(CPoint logical) const {
  const CSize we = GetWindowExt();
  const CSize ve = GetViewportExt();
  return {Map(logical.x, m_ptWindowOrg.x, we.cx, ve.cx, m_ptViewportOrg.x),
          Map(logical.y, m_ptWindowOrg.y, we.cy, ve.cy, m_ptViewportOrg.y)};
}

CPoint CMapping::DPtoLP(CPoint device) const {
  const CSize we = GetWindowExt();
  const CSize ve = GetViewportExt();
  return {Map(device.x, m_ptViewportOrg.x, ve.cx, we.cx, m_ptWindowOrg.x),
          Map(device.y, m_ptViewportOrg.y, ve.cy, we.cy, m_ptWindowOrg.y)};
}

CSize CMapping::LPtoDP(CSize logical) const {
  const CSize we = GetWindowExt();
  const CSize ve = GetViewportExt();
  return {Map(logical.cx, 0, we.cx, ve.cx, 0), Map(logical.cy, 0, we.cy, ve.cy, 0)};
}

CSize CMapping::DPtoLP(CSize device) const {
  const CSize we = GetWindowExt();
  const CSize ve = GetViewportExt();
  return {Map(device.cx, 0, ve.cx, we.cx, 0), Map(device.cy, 0, ve.cy, we.cy, 0)};
}

CRect CMapping::LPtoDP(const CRect& logical) const {
  const CPoint a = LPtoDP(CPoint{logical.left, logical.top});
  const CPoint b = LPtoDP(CPoint{logical.right, logical.bottom});
  return {a.x, a.y, b.x, b.y};
}

CRect CMapping::DPtoLP(const CRect& device) const {
  const CPoint a = DPtoLP(CPoint{device.left, device.top});
  const CPoint b = DPtoLP(CPoint{device.right, device.bottom});
  return {a.x, a.y, b.x, b.y};
}
