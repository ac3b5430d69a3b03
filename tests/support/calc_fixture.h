#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <memory>

#include "calc_window/orvantis_app.h"
#include "calc_window/orvantis_dlg.h"

class CImageButton;

// The calculator started against a profile of its own in a fresh
// configuration directory.
class CalcFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the profile (when not empty), then starts the program.
  void Start(const QByteArray& profile = {});
  void Close();
  [[nodiscard]] QString ProfilePath() const;
  [[nodiscard]] QByteArray ProfileText() const;

  [[nodiscard]] QLineEdit* Input() const;
  [[nodiscard]] QLineEdit* Result() const;
  [[nodiscard]] CImageButton* Button(int id) const;
  // Types the text into the input line and presses Enter there.
  void Evaluate(const QString& text);
  // One turn of the event loop that waits, so idle work runs.
  static void RunIdle();

  QTemporaryDir m_dir;
  std::unique_ptr<COrvantisApp> m_pApp;
  QPointer<COrvantisDlg> m_pDlg;
};
