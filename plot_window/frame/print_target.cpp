#include "plot_window/frame/print_target.h"

#include <QFileInfo>
#include <QPrinter>
#include <cstdio>

CPrintTarget::CPrintTarget(QPrinter& printer) : m_printer(printer), m_strFile(printer.outputFileName()) {
  if (m_strFile.isEmpty()) return;
  const QFileInfo file(m_strFile);
  m_temp.setFileTemplate(file.absolutePath() + QStringLiteral("/.") + file.fileName() + QStringLiteral(".XXXXXX"));
  m_bOpen = m_temp.open();
  if (!m_bOpen) return;
  // As readable as a file the printer makes itself.
  m_temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
  m_temp.close();
  m_printer.setOutputFileName(m_temp.fileName());
}

CPrintTarget::~CPrintTarget() {
  if (!m_strFile.isEmpty()) m_printer.setOutputFileName(m_strFile);
}

// rename() replaces the file in one step, so no reader sees half a page.
bool CPrintTarget::Commit() {
  if (m_strFile.isEmpty()) return true;
  const QByteArray from = QFile::encodeName(m_temp.fileName());
  const QByteArray to = QFile::encodeName(QFileInfo(m_strFile).absoluteFilePath());
  if (std::rename(from.constData(), to.constData()) != 0) return false;
  m_temp.setAutoRemove(false);
  return true;
}
