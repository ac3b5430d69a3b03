/*
 * Looks up topics in the viewer's QTextDocument by anchor name, for tests that compare content or
 * scroll position. Both functions start from the block that carries the anchor: one collects the
 * text after it, the other compares block positions with the part of the document in view.
 */
#include "tests/help/help_document.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>

#include "framework/qt/help_viewer.h"

namespace {

std::optional<QTextBlock> AnchorBlock(const QTextDocument& document, const QString& anchor) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().anchorNames().contains(anchor)) return block;
    }
  }
  return std::nullopt;
}

bool IsHeading(const QTextBlock& block) { return block.blockFormat().headingLevel() > 0; }

// Where the block's text lies, in document coordinates.
QRectF TextRect(const QTextBlock& block) {
  // boundingRect() is relative to the layout's own position, so it is moved by it.
  const QTextLayout* layout = block.layout();
  return layout->boundingRect().translated(layout->position());
}

}  // namespace

std::optional<HelpTopic> FindTopic(const CHelpViewer& viewer, const QString& anchor) {
  const std::optional<QTextBlock> heading = AnchorBlock(*viewer.Browser().document(), anchor);
  if (!heading) return std::nullopt;
  HelpTopic topic{heading->text().trimmed(), {}};
  // A heading of any level ends the topic, and the paragraphs are joined with nothing between
  // them. An anchor directly followed by a heading gives an empty text.
  for (QTextBlock block = heading->next(); block.isValid() && !IsHeading(block); block = block.next()) {
    topic.strText += block.text().trimmed();
  }
  return topic;
}

bool ShowsTopic(const CHelpViewer& viewer, const QString& anchor) {
  const QTextBrowser& browser = viewer.Browser();
  const QTextDocument& document = *browser.document();
  const std::optional<QTextBlock> heading = AnchorBlock(document, anchor);
  if (!viewer.isVisible() || !heading) return false;
  const QScrollBar& scroll = *browser.verticalScrollBar();
  const int top = scroll.value();
  const QRectF title = TextRect(*heading);
  // A pixel of slack: the scroll position is a whole number.
  if (title.top() < top - 1 || title.bottom() > top + browser.viewport()->height() + 1) return false;
  // At the end of its range the view can't scroll on to bring the heading to the top, so earlier
  // headings may stay in view.
  if (top == scroll.maximum()) return true;
  for (QTextBlock block = document.begin(); block != *heading; block = block.next()) {
    if (IsHeading(block) && TextRect(block).bottom() > top) return false;
  }
  return true;
}
