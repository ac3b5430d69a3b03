#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

// The program's help window: one HTML document with a topic per help
// context. A topic is the anchor "ctx-" followed by the context in hex.
class CHelpViewer : public QWidget {
  Q_OBJECT

 public:
  explicit CHelpViewer(const QString& documentUrl);

  void ShowContents();
  // Shows the topic of the context; the contents when it has no topic.
  void ShowContext(unsigned context);
  [[nodiscard]] bool HasTopic(unsigned context) const;
  [[nodiscard]] QTextBrowser& Browser() const { return *m_pBrowser; }

  [[nodiscard]] static QString AnchorOf(unsigned context);

 protected:
  // Escape puts the help away, as in any viewer window.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Present(const QString& anchor);

  QTextBrowser* m_pBrowser;
};
