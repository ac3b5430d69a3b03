#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include "framework/qt/command_ids.h"
#include "framework/qt/dialog_builder.h"
#include "plot_settings/plot_settings_dlg.h"

// Answers every modal dialog that comes up, from the event loop the dialog
// runs: the Plotter Settings dialog with = (or with Cancel, when told to
// refuse), any other with reject, so that nothing waits for a person.
class CModalCloser {
 public:
  enum class Settings { Accept, Refuse };

  explicit CModalCloser(Settings settings = Settings::Accept) : m_settings(settings) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { CloseActiveModal(); });
    m_timer.start(0);
  }

  [[nodiscard]] int Closed() const { return m_nClosed; }

 private:
  void CloseActiveModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    ++m_nClosed;
    if (auto* settings = qobject_cast<CPlotSettingsDlg*>(modal);
        settings != nullptr && m_settings == Settings::Accept) {
      if (auto* ok = qobject_cast<QAbstractButton*>(FindDlgItem(*settings, IDOK))) {
        ok->click();
        return;
      }
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
  }

  Settings m_settings;
  QTimer m_timer;
  int m_nClosed = 0;
};
