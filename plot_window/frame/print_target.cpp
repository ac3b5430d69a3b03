#include "plot_window/frame/print_target.h"

#include <QFileInfo>
#include <QPrinter>
#include <cstdio>
#include <unistd.h>

#include "plot_window/frame/pdf_check.h"
#include "plot_window/output_file.h"

namespace {

// As readable as a file the printer makes itself.
constexpr QFileDevice::Permissions kNewFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

}  // namespace

CPrintTarget::CPrintTarget(QPrinter& printer) : m_printer(printer), m_strName(printer.outputFileName()) {
  if (m_strName.isEmpty()) return;
  const std::optional<QString> file = ReplaceableFile(m_strName);
  m_bOpen = file.has_value();
  if (!m_bOpen) return;
  m_strFile = *file;
  const QFileInfo info(m_strFile);
  m_temp.setFileTemplate(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
  m_bOpen = m_temp.open();
  if (!m_bOpen) return;
  m_temp.setPermissions(info.exists() ? info.permissions() : kNewFilePermissions);
  m_temp.close();
  m_printer.setOutputFileName(m_temp.fileName());
}

CPrintTarget::~CPrintTarget() {
  if (!m_strName.isEmpty()) m_printer.setOutputFileName(m_strName);
}

// rename() replaces the file in one step, so no reader sees half a page.
bool CPrintTarget::Commit() {
  if (m_printer.printerState() == QPrinter::Error) return false;
  if (m_strName.isEmpty()) return true;
  if (!IsWritten()) return false;
  const QByteArray from = QFile::encodeName(m_temp.fileName());
  const QByteArray to = QFile::encodeName(m_strFile);
  if (std::rename(from.constData(), to.constData()) != 0) return false;
  m_temp.setAutoRemove(false);
  return true;
}

// The printer closes its file without a word about a failed write: what
// reached the disk tells whether the page is whole.
bool CPrintTarget::IsWritten() const {
  QFile written(m_temp.fileName());
  return written.open(QIODevice::ReadOnly) && ::fsync(written.handle()) == 0 && IsCompletePdf(written);
}
