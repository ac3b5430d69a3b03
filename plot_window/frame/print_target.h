#pragma once

#include <QString>
#include <QTemporaryFile>

class QPrinter;

// Where a print goes. A printer that writes a file writes a temporary file
// beside it, which takes the file's name only once the page is complete
// and on the disk: a print that stops or fails leaves the file as it was.
// A link is followed to its file; a device, a pipe or a folder at the name
// is never replaced. The printer gets its own file name back at the end.
class CPrintTarget {
 public:
  explicit CPrintTarget(QPrinter& printer);
  CPrintTarget(const CPrintTarget&) = delete;
  CPrintTarget& operator=(const CPrintTarget&) = delete;
  ~CPrintTarget();

  // False when the temporary file cannot be made: the print cannot start.
  [[nodiscard]] bool IsOpen() const { return m_bOpen; }
  // The job has ended: true when the printer reports no error and a file
  // holds the whole page, which then becomes the file.
  [[nodiscard]] bool Commit();

 private:
  [[nodiscard]] bool IsWritten() const;

  QPrinter& m_printer;
  QString m_strName;
  QString m_strFile;
  QTemporaryFile m_temp;
  bool m_bOpen = true;
};
