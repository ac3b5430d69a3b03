/*
 * Offers paper size, orientation and four margins, and builds a page layout from the controls on
 * request. The combo box index is also the index into m_papers, so AddPaper fills both together.
 * LimitMargins derives the margin limits from the layout that GetPageLayout reads back, so the
 * controls must exist and hold the paper and orientation before it runs.
 */
#include "plot_window/frame/page_setup_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr std::array kPapers{QPageSize::A3,     QPageSize::A4,    QPageSize::A5,        QPageSize::B5,
                             QPageSize::Letter, QPageSize::Legal, QPageSize::Executive, QPageSize::Tabloid};

// Room left for the page between opposite margins, in millimetres.
constexpr double kLeastPrintedMm = 10.0;

}  // namespace

CPageSetupDlg::CPageSetupDlg(const QPageLayout& layout, QWidget* pParent)
    : QDialog(pParent),
      m_pPaper(new QComboBox(this)),
      m_pPortrait(new QRadioButton(tr("&Portrait"), this)),
      m_pLandscape(new QRadioButton(tr("&Landscape"), this)) {
  setWindowTitle(tr("Page Setup"));
  const QPageSize current = layout.isValid() ? layout.pageSize() : QPageSize(QPageSize::A4);
  for (const QPageSize::PageSizeId id : kPapers) AddPaper(QPageSize(id));
  // Sizes are compared without regard to their names; a size that matches none in kPapers is added
  // at the end, so the search below finds an entry.
  const auto isCurrent = [&current](const QPageSize& p) { return p.isEquivalentTo(current); };
  if (std::none_of(m_papers.begin(), m_papers.end(), isCurrent)) AddPaper(current);
  const auto chosen = std::find_if(m_papers.begin(), m_papers.end(), isCurrent);
  m_pPaper->setCurrentIndex(static_cast<int>(chosen - m_papers.begin()));

  auto* orientation = new QGroupBox(tr("Orientation"), this);
  auto* orientationLayout = new QHBoxLayout(orientation);
  orientationLayout->addWidget(m_pPortrait);
  orientationLayout->addWidget(m_pLandscape);
  (layout.orientation() == QPageLayout::Landscape ? m_pLandscape : m_pPortrait)->setChecked(true);

  auto* margins = new QGroupBox(tr("Margins (millimetres)"), this);
  auto* marginsLayout = new QFormLayout(margins);
  const QMarginsF mm = layout.isValid() ? layout.margins(QPageLayout::Millimeter) : QMarginsF();
  const std::array<double, 4> values{mm.left(), mm.top(), mm.right(), mm.bottom()};
  const std::array<QString, 4> labels{tr("Le&ft:"), tr("T&op:"), tr("R&ight:"), tr("&Bottom:")};
  for (std::size_t i = 0; i < m_margins.size(); ++i) {
    m_margins[i] = new QDoubleSpinBox(margins);
    m_margins[i]->setDecimals(1);
    m_margins[i]->setSuffix(tr(" mm"));
    marginsLayout->addRow(labels[i], m_margins[i]);
  }
  // The limits come before the values: a spin box starts with a maximum of 99.99 and would cut a
  // larger margin.
  LimitMargins();
  for (std::size_t i = 0; i < m_margins.size(); ++i) m_margins[i]->setValue(values[i]);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Connected last, because adding the first paper already changes the index, and LimitMargins
  // would then use margin boxes that do not exist yet.
  connect(m_pPaper, &QComboBox::currentIndexChanged, this, &CPageSetupDlg::LimitMargins);
  // One button's signal is enough, as the two exclude each other.
  connect(m_pLandscape, &QRadioButton::toggled, this, &CPageSetupDlg::LimitMargins);

  auto* paper = new QFormLayout;
  paper->addRow(tr("Paper &size:"), m_pPaper);
  auto* all = new QVBoxLayout(this);
  all->addLayout(paper);
  all->addWidget(orientation);
  all->addWidget(margins);
  all->addWidget(buttons);
}

QPageLayout CPageSetupDlg::GetPageLayout() const {
  // A combo box without a selection has the index -1; the first paper is used then.
  const QPageSize& size = m_papers[static_cast<std::size_t>(std::max(m_pPaper->currentIndex(), 0))];
  const QPageLayout::Orientation orientation =
      m_pLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
  const QMarginsF mm(m_margins[0]->value(), m_margins[1]->value(), m_margins[2]->value(), m_margins[3]->value());
  return {size, orientation, mm, QPageLayout::Millimeter};
}

void CPageSetupDlg::AddPaper(const QPageSize& size) {
  m_papers.push_back(size);
  m_pPaper->addItem(size.name());
}

// Opposite margins leave some of the page to print on.
void CPageSetupDlg::LimitMargins() {
  const QSizeF page = GetPageLayout().fullRect(QPageLayout::Millimeter).size();
  // A4 portrait, 210 by 297 mm, allows 210 / 2 - 10 = 95 mm left and right and 138.5 mm top and
  // bottom, so at least 20 mm stay free each way. A lower maximum also cuts a margin already above
  // it.
  const double across = std::max(page.width() / 2 - kLeastPrintedMm, 0.0);
  const double down = std::max(page.height() / 2 - kLeastPrintedMm, 0.0);
  m_margins[0]->setMaximum(across);
  m_margins[2]->setMaximum(across);
  m_margins[1]->setMaximum(down);
  m_margins[3]->setMaximum(down);
}
