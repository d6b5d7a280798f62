#pragma once
// The fonts every A4 print of the app embeds: the bundled UI font (DejaVu Sans), regular and
// bold, read from the app's assets once per process and shared by all prints.
#include <QFont>
#include <QString>

#include <qcoro/qcorotask.h>

namespace tavoro {

struct PdfDocumentTheme {
  QString regularFamily;  // normal and italic text
  QString boldFamily;     // bold and bold-italic text

  // The face for text of `pointSize` points (on a 72 dpi PDF device, one point per unit).
  QFont font(double pointSize, bool bold = false, double letterSpacing = 0) const;
};

// The shared theme. The first call loads it (`_load`); every later call answers from the same
// process-wide slot, also after a failure: a failed load stays failed until the app restarts, and
// every call then throws the same error (std::runtime_error).
QCoro::Task<PdfDocumentTheme> pdfDocumentTheme();

// How many times the fonts were read from the assets in this process (0 or 1).
int pdfDocumentThemeLoadCount();

}  // namespace tavoro
