/*
 * Runs the calculator inside the test process on a profile in the fixture's temporary directory.
 * SetUp points the configuration path there, Start writes the profile before the program
 * initialises, and the control lookups go through m_pDlg, so they need a successful Start first.
 */
#include "tests/support/calc_fixture.h"

#include <QFile>
#include <QTest>
#include <QTimer>

#include "controls/image_button.h"
#include "framework/qt/profile.h"
#include "resources/resource_ids.h"

void CalcFixture::SetUp() {
  ASSERT_TRUE(m_dir.isValid());
  qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
}

void CalcFixture::TearDown() {
  // m_pDlg is a QPointer, so it is null here if the dialog has already been deleted or Start never
  // set it.
  if (m_pDlg) m_pDlg->DestroyWindow();
  // Deferred deletions normally wait for an event loop, so they are delivered by hand before the
  // application object goes.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  m_pApp.reset();
}

QString CalcFixture::ProfilePath() const { return CProfile::DefaultPath(); }

QByteArray CalcFixture::ProfileText() const {
  QFile file(ProfilePath());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CalcFixture::Start(const QByteArray& profile) {
  ASSERT_TRUE(ProfilePath().startsWith(m_dir.path())) << "the profile must be the test's own";
  if (!profile.isEmpty()) {
    QFile file(ProfilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(profile);
  }
  m_pApp = std::make_unique<COrvantisApp>();
  ASSERT_TRUE(m_pApp->InitInstance());
  m_pDlg = qobject_cast<COrvantisDlg*>(m_pApp->GetMainWnd());
  ASSERT_NE(m_pDlg, nullptr);
  m_pDlg->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_pDlg));
}

void CalcFixture::Close() {
  m_pDlg->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QLineEdit* CalcFixture::Input() const { return qobject_cast<QLineEdit*>(m_pDlg->GetDlgItem(IDC_INPUT)); }

QLineEdit* CalcFixture::Result() const { return qobject_cast<QLineEdit*>(m_pDlg->GetDlgItem(IDC_RESULT)); }

CImageButton* CalcFixture::Button(int id) const { return qobject_cast<CImageButton*>(m_pDlg->GetDlgItem(id)); }

void CalcFixture::Evaluate(const QString& text) {
  Input()->setFocus();
  Input()->setText(text);
  QTest::keyClick(Input(), Qt::Key_Return);
}

void CalcFixture::RunIdle() {
  // The zero timer gives WaitForMoreEvents something to wake on; with nothing pending the call
  // could block forever.
  QTimer::singleShot(0, [] {});
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
