// Printing a PDF document on a QPrinter: each PDF page is rendered to an image and painted on a
// printer page of its own.
#pragma once

#include <QByteArray>
#include <QSizeF>
#include <memory>

#include "tavoro/engine/export.h"

class QPrinter;

namespace tavoro::plugins {

enum class PdfPageSizing {
  PrinterPaper,   // keep the printer's paper; each page is scaled to fit it, centred
  DocumentPages,  // each printer page takes the size and orientation of its PDF page
};

enum class PdfPrintStatus { Printed, BadPdf, PrintFailed };

// A PDF loaded from bytes (the bytes are copied).
class TAVORO_PLUGIN_EXPORT PdfDocumentBytes {
 public:
  explicit PdfDocumentBytes(const QByteArray& bytes);
  ~PdfDocumentBytes();
  PdfDocumentBytes(const PdfDocumentBytes&) = delete;
  PdfDocumentBytes& operator=(const PdfDocumentBytes&) = delete;

  // Loaded, with at least one page.
  bool isValid() const;
  int pageCount() const;
  QSizeF pagePointSize(int page) const;

  // Prints the pages (the printer's page range when it has one) on `printer`, which must not be
  // printing yet. Page images are rendered at the printer's resolution, at most 300 dpi.
  PdfPrintStatus print(QPrinter& printer, PdfPageSizing sizing) const;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

// Loads `pdf` and prints it; BadPdf when it does not load.
TAVORO_PLUGIN_EXPORT PdfPrintStatus printPdf(const QByteArray& pdf, QPrinter& printer,
                                             PdfPageSizing sizing);

}  // namespace tavoro::plugins
