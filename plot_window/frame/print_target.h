#pragma once

#include <QString>
#include <QTemporaryFile>

class QPrinter;

// Where a print goes. A printer that writes a file writes a temporary file
// beside it, which takes the file's name only once the page is complete:
// a print that stops or fails leaves the file as it was. The printer gets
// its own file name back at the end.
class CPrintTarget {
 public:
  explicit CPrintTarget(QPrinter& printer);
  CPrintTarget(const CPrintTarget&) = delete;
  CPrintTarget& operator=(const CPrintTarget&) = delete;
  ~CPrintTarget();

  // False when the temporary file cannot be made: the print cannot start.
  [[nodiscard]] bool IsOpen() const { return m_bOpen; }
  // The page is complete: the temporary file becomes the file.
  [[nodiscard]] bool Commit();

 private:
  QPrinter& m_printer;
  QString m_strFile;
  QTemporaryFile m_temp;
  bool m_bOpen = true;
};
