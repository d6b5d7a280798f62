/*
 * Loads a PDF from memory and paints it on a printer, through an intermediate image for each page.
 * The constructor only attempts the load; isValid() reports the outcome, and the other methods
 * check it first, so a bad document yields zero pages, an empty size or BadPdf. print() picks the
 * page range, sets the paper if asked, then scales, renders and centres each page in turn.
 */
#include "printing/pdf_printing.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <algorithm>

namespace tavoro::plugins {

namespace {

// Memory bound: an A4 page at 300 dpi is about 35 MB as an image.
constexpr int kMaxRenderDpi = 300;

// Splits a page size into portrait paper and an orientation: 842 x 595 points becomes 595 x 842
// with Landscape. A square page counts as portrait.
QPageLayout layoutFor(const QSizeF& points) {
  const bool landscape = points.width() > points.height();
  const QSizeF portrait = landscape ? points.transposed() : points;
  return QPageLayout(QPageSize(portrait, QPageSize::Point),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0));
}

}  // namespace

// Members are destroyed in reverse order, so the document goes before the buffer it reads, and the
// buffer before its bytes.
struct PdfDocumentBytes::Private {
  QByteArray bytes;
  QBuffer buffer;  // the document reads its pages from here while it lives
  QPdfDocument document;
};

PdfDocumentBytes::PdfDocumentBytes(const QByteArray& bytes) : d(std::make_unique<Private>()) {
  d->bytes = bytes;
  d->buffer.setBuffer(&d->bytes);
  if (d->bytes.isEmpty() || !d->buffer.open(QIODevice::ReadOnly)) return;
  d->document.load(&d->buffer);  // a buffer loads synchronously
}

PdfDocumentBytes::~PdfDocumentBytes() = default;

bool PdfDocumentBytes::isValid() const {
  return d->document.status() == QPdfDocument::Status::Ready && d->document.pageCount() > 0;
}

int PdfDocumentBytes::pageCount() const { return isValid() ? d->document.pageCount() : 0; }

QSizeF PdfDocumentBytes::pagePointSize(int page) const {
  return isValid() ? d->document.pagePointSize(page) : QSizeF();
}

PdfPrintStatus PdfDocumentBytes::print(QPrinter& printer, PdfPageSizing sizing) const {
  if (!isValid()) return PdfPrintStatus::BadPdf;
  const int count = d->document.pageCount();
  int first = 0;
  int last = count - 1;
  // Printer pages count from 1, the indexes here from 0. With 5 pages, a range of 4 to 9 gives
  // first = 3 and last = 4; without an end page the range runs to the last page.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = std::min(printer.fromPage(), count) - 1;
    last = std::clamp(printer.toPage() > 0 ? printer.toPage() : count, first + 1, count) - 1;
  }

  const bool ownSizes = sizing == PdfPageSizing::DocumentPages;
  if (ownSizes) {
    printer.setFullPage(true);
    // begin() opens the first page, so its paper is set here and newPage() is called only for
    // later ones.
    printer.setPageLayout(layoutFor(d->document.pagePointSize(first)));
  }
  QPainter painter;
  if (!painter.begin(&printer)) return PdfPrintStatus::PrintFailed;
  for (int page = first; page <= last; ++page) {
    const QSizeF points = d->document.pagePointSize(page);
    if (page > first) {
      // Print engines that cannot change the paper mid-job keep it; the page is then fitted.
      if (ownSizes) printer.setPageLayout(layoutFor(points));
      if (!printer.newPage()) return PdfPrintStatus::PrintFailed;
    }
    const QRectF area(0, 0, printer.width(), printer.height());
    QSizeF target =
        points.isEmpty() ? area.size() : points.scaled(area.size(), Qt::KeepAspectRatio);
    const QRectF rect(area.left() + (area.width() - target.width()) / 2,
                      area.top() + (area.height() - target.height()) / 2, target.width(),
                      target.height());
    // On a 600 dpi printer the scale is 0.5: a 3000 x 4000 target is rendered as 1500 x 2000, and
    // drawImage() stretches it back over rect.
    const qreal dpi = std::min(printer.resolution(), kMaxRenderDpi);
    const qreal scale = dpi / qMax(1, printer.resolution());
    const QSize imageSize = (target * scale).toSize().expandedTo(QSize(1, 1));
    const QImage rendered = d->document.render(page, imageSize);
    if (rendered.isNull()) return PdfPrintStatus::PrintFailed;
    // Flattened onto white paper: no transparency goes to the printer.
    QImage sheet(imageSize, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
      // The inner scope ends this painter before the sheet itself is drawn.
      QPainter sheetPainter(&sheet);
      sheetPainter.drawImage(0, 0, rendered);
    }
    painter.drawImage(rect, sheet);
  }
  return painter.end() ? PdfPrintStatus::Printed : PdfPrintStatus::PrintFailed;
}

PdfPrintStatus printPdf(const QByteArray& pdf, QPrinter& printer, PdfPageSizing sizing) {
  return PdfDocumentBytes(pdf).print(printer, sizing);
}

}  // namespace tavoro::plugins
