#include "plot_data/plot_file.h"

#include <array>
#include <cmath>
#include <exception>
#include <new>

#include "engine/translatable.h"
#include "framework/core/archive.h"
#include "plot_data/program_plot.h"

namespace {

// Marks the range after the document.
constexpr std::array<std::byte, 4> kRangeTag{std::byte{'O'}, std::byte{'R'}, std::byte{'V'}, std::byte{'R'}};
constexpr std::size_t kRangeSize = kRangeTag.size() + 4 * sizeof(double);
// The platform's pen styles run from solid (0) to none (5).
constexpr int kLastPenStyle = 5;

constexpr const char* kDamaged = ORVANTIS_TRANSLATE_NOOP("CPlotFile", "The file is damaged.");

const char* CauseText(CArchiveException::Cause cause) {
  switch (cause) {
    case CArchiveException::Cause::endOfFile:
      return ORVANTIS_TRANSLATE_NOOP("CPlotFile", "The file ends too early: it is cut off, or not a plot file.");
    case CArchiveException::Cause::badClass:
      return ORVANTIS_TRANSLATE_NOOP("CPlotFile", "The file is not a plot file: it holds something other than curves.");
    case CArchiveException::Cause::badSchema:
      return ORVANTIS_TRANSLATE_NOOP("CPlotFile", "The file holds curves of another version of the program.");
    case CArchiveException::Cause::badIndex:
      return ORVANTIS_TRANSLATE_NOOP("CPlotFile", "The file is damaged: it refers to data it does not hold.");
    default:
      return kDamaged;
  }
}

CPlotFileError CurveError(std::size_t index, const char* text) { return {text, {std::to_string(index + 1)}}; }

// What a curve saved by the program always has.
bool CheckCurve(const CDrawPlot& plot, std::size_t index, CPlotFileError& error) {
  const char* fault = nullptr;
  if (!std::isfinite(plot.GetLower()) || !std::isfinite(plot.GetUpper()) || plot.GetLower() > plot.GetUpper()) {
    fault = ORVANTIS_TRANSLATE_NOOP("CPlotFile", "Curve %1 is damaged: its limits are not two ordered numbers.");
  } else if ((plot.m_crColor & 0xFF000000U) != 0) {
    fault = ORVANTIS_TRANSLATE_NOOP("CPlotFile", "Curve %1 is damaged: its colour is not a colour.");
  } else if (plot.m_nPenWidth < 0 || plot.m_nPenWidth > kMaxPlotPenWidth) {
    fault = ORVANTIS_TRANSLATE_NOOP("CPlotFile", "Curve %1 is damaged: its pen width is out of range.");
  } else if (plot.m_nPenStyle < 0 || plot.m_nPenStyle > kLastPenStyle) {
    fault = ORVANTIS_TRANSLATE_NOOP("CPlotFile", "Curve %1 is damaged: its pen style is unknown.");
  } else if (plot.GetRunBinding() < RB_NONE || plot.GetRunBinding() > RB_ORDINATE) {
    fault = ORVANTIS_TRANSLATE_NOOP("CPlotFile", "Curve %1 is damaged: its running parameter is bound to no axis.");
  }
  if (fault != nullptr) error = CurveError(index, fault);
  return fault == nullptr;
}

bool IsRange(const CXYRect& r) {
  return std::isfinite(r.xMin) && std::isfinite(r.xMax) && std::isfinite(r.yMin) && std::isfinite(r.yMax) &&
         r.xMin < r.xMax && r.yMin < r.yMax;
}

std::optional<CXYRect> ReadRange(CArchive& ar, CPlotFileError& error) {
  if (ar.GetRemaining() == 0) return std::nullopt;
  std::array<std::byte, kRangeTag.size()> tag{};
  if (ar.GetRemaining() == kRangeSize) ar.Read(tag);
  if (tag != kRangeTag) {
    error = {ORVANTIS_TRANSLATE_NOOP("CPlotFile", "The file has data after its last curve that is not a plot's range."),
             {}};
    return std::nullopt;
  }
  CXYRect r;
  ar >> r.xMin >> r.yMin >> r.xMax >> r.yMax;
  if (!IsRange(r))
    error = {ORVANTIS_TRANSLATE_NOOP("CPlotFile", "The range the plot was saved with is not a range."), {}};
  return r;
}

}  // namespace

std::string CPlotFileError::English() const {
  std::string sentence;
  for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
    const auto arg = static_cast<std::size_t>(c[1] - '1');
    if (c[0] == '%' && c[1] >= '1' && arg < args.size()) {
      sentence += args[arg];
      ++c;
    } else {
      sentence += *c;
    }
  }
  return sentence;
}

std::vector<std::byte> StorePlotFile(std::span<const CDrawPlot* const> plots, const std::optional<CXYRect>& range) {
  std::vector<std::byte> bytes;
  CArchive ar(bytes);
  ar.WriteCount(plots.size());
  for (const CDrawPlot* plot : plots) ar.WriteObject(plot);
  if (range) {
    ar.Write(kRangeTag);
    ar << range->xMin << range->yMin << range->xMax << range->yMax;
  }
  return bytes;
}

std::optional<CPlotFile> LoadPlotFile(std::span<const std::byte> bytes, CPlotFileError& error) {
  error = {};
  if (bytes.empty()) {
    error = {ORVANTIS_TRANSLATE_NOOP("CPlotFile", "The file is empty."), {}};
    return std::nullopt;
  }
  if (bytes.size() > kMaxPlotFileSize) {
    error = {ORVANTIS_TRANSLATE_NOOP("CPlotFile", "The file is too large to be a plot file."), {}};
    return std::nullopt;
  }
  CPlotFile file;
  try {
    CArchive ar(bytes);
    const std::uint16_t count = ar.ReadCount();
    if (count == 0) {
      error = {ORVANTIS_TRANSLATE_NOOP("CPlotFile", "The file holds no curve."), {}};
      return std::nullopt;
    }
    if (count > kMaxPlotFileCurves) {
      error = {ORVANTIS_TRANSLATE_NOOP(
                   "CPlotFile", "The file is not a plot file: it would hold %1 curves, and a plot shows at most %2."),
               {std::to_string(count), std::to_string(kMaxPlotFileCurves)}};
      return std::nullopt;
    }
    file.plots.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      // Program plots are the only curves there are; naming the class also
      // links it in, so that the archive can create it by name.
      std::unique_ptr<CObject> object = ar.ReadObject(&CProgramPlot::classCProgramPlot);
      if (!object) {
        error = CurveError(i, ORVANTIS_TRANSLATE_NOOP("CPlotFile", "Curve %1 is damaged: it is missing."));
        return std::nullopt;
      }
      std::unique_ptr<CDrawPlot> plot(static_cast<CDrawPlot*>(object.release()));
      if (!CheckCurve(*plot, i, error)) return std::nullopt;
      file.plots.push_back(std::move(plot));
    }
    file.range = ReadRange(ar, error);
  } catch (const CArchiveException& e) {
    error = {CauseText(e.m_cause), {}};
  } catch (const std::bad_alloc&) {
    error = {ORVANTIS_TRANSLATE_NOOP("CPlotFile", "There is not enough memory to open the file."), {}};
  } catch (const CException&) {
    error = {kDamaged, {}};
  } catch (const std::exception&) {
    error = {kDamaged, {}};
  }
  if (error.IsSet()) return std::nullopt;
  return file;
}
