#pragma once

#include <QString>
#include <optional>

class CHelpViewer;

// A topic of the help document: the heading that carries its anchor and
// the text up to the next heading.
struct HelpTopic {
  QString strTitle;
  QString strText;
};

[[nodiscard]] std::optional<HelpTopic> FindTopic(const CHelpViewer& viewer, const QString& anchor);

// The viewer is open at the topic: its heading is in view and no other
// heading above it, unless the document ends on the page.
[[nodiscard]] bool ShowsTopic(const CHelpViewer& viewer, const QString& anchor);
