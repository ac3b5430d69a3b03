#include "framework/qt/help_viewer.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

CHelpViewer::CHelpViewer(const QString& documentUrl) : m_pBrowser(new QTextBrowser(this)) {
  setWindowFlag(Qt::Window);
  setWindowTitle(tr("Orvantis Help"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_pBrowser);
  m_pBrowser->setOpenExternalLinks(true);
  m_pBrowser->setSource(QUrl(documentUrl));
  resize(520, 440);
}

QString CHelpViewer::AnchorOf(unsigned context) {
  return QStringLiteral("ctx-") + QString::number(context, 16).toUpper();
}

bool CHelpViewer::HasTopic(unsigned context) const {
  const QString anchor = AnchorOf(context);
  for (QTextBlock block = m_pBrowser->document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().anchorNames().contains(anchor)) return true;
    }
  }
  return false;
}

void CHelpViewer::ShowContents() { Present(QStringLiteral("contents")); }

void CHelpViewer::ShowContext(unsigned context) {
  Present(HasTopic(context) ? AnchorOf(context) : QStringLiteral("contents"));
}

void CHelpViewer::Present(const QString& anchor) {
  // Shown first, so that the page has its layout when it scrolls.
  show();
  raise();
  activateWindow();
  m_pBrowser->scrollToAnchor(anchor);
}

void CHelpViewer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}
