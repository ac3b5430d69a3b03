#include "resources/string_table.h"

#include <array>
#include <utility>

#include "engine/errors.h"
#include "resources/resource_ids.h"

namespace {

constexpr std::array<std::pair<int, std::string_view>, 20> kStrings{{
    {IDS_ABOUTBOX, "&About Orvantis"},
    {IDS_COPY, "Copy"},
    {IDS_CUT, "Cut"},
    {IDS_PASTE, "Paste"},
    {IDS_COPY_RESULT, "Copy Res"},
    {IDS_UNDO, "Undo"},
    {IDS_PLOTTER, " Plotter"},
    {IDS_PLOT, "Plot"},
    {IDS_CLOSE_PLOT, "Close Plot"},
    {IDS_PRINT_SETUP, "Print Setup"},
    {IDS_PREVIEW, "Preview"},
    {IDS_PRINT_PLOT, "Print Plot"},
    {IDS_VARIABLES_SET, "variables set:"},
    {IDS_ABSCISSA, "&Abscissa"},
    {IDS_ORDINATE, "&Ordinate"},
    {IDS_ANGLE, "&Angle"},
    {IDS_DISTANCE, "&Distance"},
    {IDS_PRINT_FAILED, "The plot could not be printed on %1."},
    {AFX_IDP_PARSE_REAL_RANGE, "Please enter a number between %1 and %2."},
    {AFX_IDP_PARSE_STRING_SIZE, "Please enter no more than %1 characters."},
}};

}  // namespace

std::string_view LoadString(int nID) {
  for (const auto& [id, text] : kStrings) {
    if (id == nID) return text;
  }
  return GetEngineString(nID);
}
