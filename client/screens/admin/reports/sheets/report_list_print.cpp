/*
 * Lays out a report list as an A4 PDF and sends it to the print dialog. `_print` awaits `_build`,
 * which reads the store, waits for the document theme, then adds heading, table and totals to a
 * PdfFlowDocument in reading order and saves it. The helpers work in two steps: they measure a
 * block's height first, then paint with a closure that repeats the same sums, so a spacing changed
 * in one must change in the other. Those closures refer to the document, which must outlive them.
 */
#include "screens/admin/reports/sheets/report_list_print.h"

#include <QPageSize>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "app/helpers/app_clock.h"
#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/platform/printing_client.h"
#include "locator.h"
#include "screens/admin/reports/reports_rules.h"
#include "shared/helpers/format_helper.h"
#include "shared/printing/pdf_document_parts.h"
#include "shared/printing/pdf_document_theme.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

using RlpParts = PdfDocumentParts;

constexpr double kRlpMarginX = 36;
constexpr double kRlpMarginY = 40;
// About 56.69 pt. Used only in `_pageFormat`; the document itself is laid out with the two margins
// above.
constexpr double kRlpDialogMargin = 2 * 72 / 2.54;  // 2 cm in points
constexpr double kRlpTotalsWidth = 220;
constexpr double kRlpDividerHeight = 10;
constexpr double kRlpHeadingGap = 12;  // between the heading's left column and its meta lines

// A missing text and a blank one both come out empty.
QString rlpTrimmed(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

double rlpMetaWidth(const PdfFlowDocument& doc, const ReportListPrintMeta& meta) {
  // No gap is added, because the label made by `_metaLine` already ends in two spaces.
  return doc.textWidth(meta.label) + doc.textWidth(meta.value);
}

double rlpPairHeight(const PdfFlowDocument& doc, const PdfText& label, const PdfText& value, double width) {
  // The two stand side by side, so the taller one sets the height.
  return std::max(doc.textHeight(label, width), doc.textHeight(value, width));
}

// The label before the value, both on the value's last line, the pair ending at `right`.
void rlpDrawPair(const PdfFlowDocument& doc, QPainter& painter, const PdfText& label, const PdfText& value,
                 double left, double right, double top) {
  const double width = right - left;
  const double valueWidth = doc.textWidth(value);
  // With a value 20 pt high and a label 12 pt high, the label starts 8 pt lower and both end on
  // the same line. A taller label stays at `top`.
  const double labelTop = top + std::max(0.0, doc.textHeight(value, width) - doc.textHeight(label, width));
  // The label gets what the value leaves, but at least 1 pt so the box never has zero or negative
  // width. The height of 1e3 is just ample room.
  doc.drawText(painter, label, QRectF(left, labelTop, std::max(1.0, width - valueWidth), 1e3));
  // The value's box spans the whole width, so it ends at `right` only because `_metaLine` and
  // `_totalRow` make their values right-aligned.
  doc.drawText(painter, value, QRectF(left, top, width, 1e3));
}

// Gives each column its left edge and width. Every column of width 0 gets the whole remainder, so
// a list should have only one. Widths 28, 0, 70, 70, 44 over 523 pt give the second column 311 and
// the left edges 0, 28, 339, 409, 479.
PdfDocumentParts::TableColumns rlpColumns(const std::vector<ReportListPrintColumn>& columns, double contentWidth) {
  double fixed = 0;
  for (const ReportListPrintColumn& column : columns) fixed += column.width;
  PdfDocumentParts::TableColumns out;
  double left = 0;
  for (const ReportListPrintColumn& column : columns) {
    const double width = column.width > 0 ? column.width : std::max(0.0, contentWidth - fixed);
    out.lefts.push_back(left);
    out.widths.push_back(width);
    left += width;
  }
  return out;
}

void rlpAddHeading(PdfFlowDocument& doc, const ReportListPrintContent& content, const AppDateRange& period,
                   const ReportListPrintStore& store) {
  std::vector<PdfText> left{RlpParts::text(content.heading, 18, true), RlpParts::text(store.name, 10, true),
                            RlpParts::text(store.address, 8.5, false, Qt::AlignLeft, RlpParts::grey61)};
  std::vector<ReportListPrintMeta> metas{
      ReportListPrint::_metaLine(formatAppDateRangeLabel(period), ReportListPrint::_rangeLabel(period)),
      ReportListPrint::_metaLine(content.countLabel, QString::number(content.rows.size()))};
  double rightWidth = 0;
  for (const ReportListPrintMeta& meta : metas) rightWidth = std::max(rightWidth, rlpMetaWidth(doc, meta));
  // The meta lines take at most half the width, so a long range text cannot squeeze out the
  // store's name and address.
  rightWidth = std::min(rightWidth, doc.contentWidth() / 2);
  const double leftWidth = doc.contentWidth() - rightWidth - kRlpHeadingGap;
  double rightHeight = 0;
  for (const ReportListPrintMeta& meta : metas) {
    // The same gap and pair height are added again while painting; they must agree or the lines
    // would leave the reserved box.
    rightHeight += meta.value.topGap + rlpPairHeight(doc, meta.label, meta.value, rightWidth);
  }
  const double height = std::max(doc.columnHeight(left, leftWidth), rightHeight);
  // The height is worked out before this call because `left` and `metas` are moved into the
  // closure.
  doc.addBlock(height, [&doc, left = std::move(left), metas = std::move(metas), leftWidth, rightWidth](
                           QPainter& painter, const QRectF& box) {
    doc.drawColumn(painter, left, QRectF(box.left(), box.top(), leftWidth, box.height()));
    double y = box.top();
    for (const ReportListPrintMeta& meta : metas) {
      y += meta.value.topGap;
      // End-aligned: the pair as wide as it is, against the right edge.
      const double pairLeft = box.right() - std::min(rightWidth, rlpMetaWidth(doc, meta));
      rlpDrawPair(doc, painter, meta.label, meta.value, pairLeft, box.right(), y);
      y += rlpPairHeight(doc, meta.label, meta.value, rightWidth);
    }
  });
}

std::vector<std::vector<PdfText>> rlpHeaderCells(const std::vector<ReportListPrintColumn>& columns) {
  std::vector<std::vector<PdfText>> cells;
  for (const ReportListPrintColumn& column : columns) cells.push_back(RlpParts::headerCell(column.header, column.align));
  return cells;
}

// From page 2: the running "title · range" line, 10 pt, then the table's header row.
void rlpSetRunningHeader(PdfFlowDocument& doc, const PdfText& running, const PdfDocumentParts::TableColumns& columns,
                         const std::vector<std::vector<PdfText>>& headerCells) {
  const double runningHeight = doc.textHeight(running, doc.contentWidth());
  const double rowHeight = RlpParts::tableRowHeight(doc, columns, headerCells);
  // The 10 here is the gap between the running line and the header row, and must match the one
  // used to place `row` below.
  const double height = runningHeight + 10 + rowHeight;
  // Page 1 reserves nothing, since `_build` puts the header row into the body there.
  doc.setPageHeader([height](int page) { return page > 1 ? height : 0.0; },
                    [&doc, running, columns, headerCells, runningHeight, rowHeight](QPainter& painter,
                                                                                   const QRectF& box, int) {
                      doc.drawText(painter, running, QRectF(box.left(), box.top(), box.width(), runningHeight));
                      const QRectF row(box.left(), box.top() + runningHeight + 10, box.width(), rowHeight);
                      RlpParts::paintTableRow(doc, painter, row, columns, headerCells, RlpParts::ruleBd);
                    });
}

void rlpAddTotals(PdfFlowDocument& doc, const ReportListPrintTotal& first, const ReportListPrintTotal& second) {
  const double width = kRlpTotalsWidth;
  // Each row has 2 pt above and below. Pairs 12 and 14 pt high make 16 and 18, and with the 10 pt
  // divider the block is 44 pt high.
  const double firstHeight = 2 + rlpPairHeight(doc, first.label, first.value, width) + 2;
  const double secondHeight = 2 + rlpPairHeight(doc, second.label, second.value, width) + 2;
  doc.addBlock(firstHeight + kRlpDividerHeight + secondHeight,
               [&doc, first, second, width, firstHeight](QPainter& painter, const QRectF& box) {
                 const double left = box.right() - width;
                 rlpDrawPair(doc, painter, first.label, first.value, left, box.right(), box.top() + 2);
                 const double divider = box.top() + firstHeight;
                 // Starts 4.5 pt into the 10 pt divider, which centres a rule 1 pt thick.
                 RlpParts::fillRule(painter, left, divider + (kRlpDividerHeight - 1) / 2, width, RlpParts::ruleBd);
                 rlpDrawPair(doc, painter, second.label, second.value, left, box.right(),
                             divider + kRlpDividerHeight + 2);
               });
}

}  // namespace

QString ReportListPrint::_title(const QString& name, const AppDateRange& period) {
  return name + QStringLiteral(" \u2014 ") + formatAppDateRangeLabel(period);
}

QString ReportListPrint::_rangeLabel(const AppDateRange& period) {
  // Must come first: the lines below dereference both ends.
  if (!period.isComplete()) return formatAppDateRangeLabel(period);
  if (*period.start() == *period.end()) return formatAppDate(*period.start(), QStringLiteral("MMM d, yyyy"));
  return formatReportsDateRange(*period.start(), *period.end());
}

QString ReportListPrint::_quantity(double value) {
  // Whole within a rounding step, so 2.9999999 from summed fractions prints "3", not "3.00".
  if (std::isfinite(value) && std::abs(value - std::round(value)) < 0.005) {
    const double whole = std::round(value);
    // Rounding -0.001 gives negative zero, which would print as "-0"; the test swaps in a plain 0.
    return QString::number(whole == 0 ? 0.0 : whole, 'f', 0);
  }
  // 2.5 gives "2.50" and 2.994 gives "2.99", being 0.006 away from 3. Values that are not finite
  // also come here, as they fail the test above.
  return QString::number(value, 'f', 2);
}

QString ReportListPrint::_money(double amount) { return PdfToolkit::money(amount); }

std::vector<PdfText> ReportListPrint::_cell(const QString& text, Qt::Alignment align) {
  return {RlpParts::text(text, 9, false, align)};
}

ReportListPrintMeta ReportListPrint::_metaLine(const QString& label, const QString& value) {
  ReportListPrintMeta meta{RlpParts::text(label + QStringLiteral("  "), 8, false, Qt::AlignLeft, RlpParts::grey61),
                           RlpParts::text(value, 9, true, Qt::AlignRight)};
  // Set on the value alone, because `rlpAddHeading` reads the gap there for the whole line.
  meta.value.topGap = 2;
  return meta;
}

ReportListPrintTotal ReportListPrint::_totalRow(const QString& label, const QString& value, bool strong) {
  // The value is right-aligned in both forms, as `rlpDrawPair` needs.
  if (strong) return {RlpParts::text(label, 10, true), RlpParts::text(value, 11, true, Qt::AlignRight)};
  return {RlpParts::text(label, 9, false, Qt::AlignLeft, RlpParts::grey61),
          RlpParts::text(value, 9, false, Qt::AlignRight)};
}

ReportListPrintStore ReportListPrint::_storeLines() {
  ReportListPrintStore store;
  // Without an AuthState or a selected store both texts stay empty, and the heading is still built
  // with them.
  if (AuthState* auth = Locator::instance().find<AuthState>()) {
    if (const auto& selected = auth->selectedStore()) {
      store.name = rlpTrimmed(selected->name);
      store.address = rlpTrimmed(selected->address);
    }
  }
  return store;
}

PdfPageFormat ReportListPrint::_pageFormat() {
  // From the sheet's millimetres: 595.28 x 841.89 pt (QPageSize rounds A4 to whole points).
  const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter) * (72 / 25.4);
  return PdfPageFormat{a4.width(), a4.height(), kRlpDialogMargin, kRlpDialogMargin};
}

// The parameters are taken by value because the coroutine suspends; references could outlast what
// they point to.
QCoro::Task<QByteArray> ReportListPrint::_build(ReportListPrintContent content, AppDateRange period) {
  // Store and title are read before the wait, so the print shows the store that was selected when
  // the build began.
  const ReportListPrintStore store = _storeLines();
  const QString title = _title(content.name, period);
  PdfDocumentTheme theme = co_await pdfDocumentTheme();
  PdfFlowDocument doc(std::move(theme), title, QPageSize(QPageSize::A4),
                      QMarginsF(kRlpMarginX, kRlpMarginY, kRlpMarginX, kRlpMarginY));

  rlpAddHeading(doc, content, period, store);
  doc.addSpace(18);
  const PdfDocumentParts::TableColumns columns = rlpColumns(content.columns, doc.contentWidth());
  const auto headerCells = rlpHeaderCells(content.columns);
  RlpParts::addTableRow(doc, columns, headerCells, RlpParts::ruleBd);
  // An empty list adds nothing here, so the page still shows the header row and totals of 0.
  for (auto& row : content.rows) RlpParts::addTableRow(doc, columns, std::move(row), RlpParts::ruleE0);
  RlpParts::addTableEnd(doc);
  doc.addSpace(12);
  rlpAddTotals(doc, content.firstTotal, content.secondTotal);

  const PdfText running = RlpParts::text(title + QStringLiteral(" \u00B7 ") + _rangeLabel(period), 8, false,
                                         Qt::AlignLeft, RlpParts::grey61);
  // Uses the same columns and header cells as page 1, so the repeated header lines up with the
  // rows below it.
  rlpSetRunningHeader(doc, running, columns, headerCells);
  RlpParts::setPageFooter(doc, QStringLiteral("Printed ") + FormatHelper::dateTime(AppClock::now()));
  co_return doc.save();
}

QCoro::Task<void> ReportListPrint::_print(QPointer<QWidget> context, ReportListPrintContent content,
                                          AppDateRange period) {
  // Built before `content` is moved into `_build`, which would leave the name unusable.
  const QString jobName = _title(content.name, period);
  // Covers both the build and the dialog, so a failure in either one ends in the handler below.
  try {
    QCoro::Task<QByteArray> building = _build(std::move(content), period);
    const QByteArray bytes = co_await std::move(building);
    const PdfPageFormat format = _pageFormat();
    // Printed or cancelled: either way the caller carries on.
    (void)co_await PrintingClient::current().layoutPdf(jobName, format, bytes);
  } catch (...) {
    Debug::dLog(QStringLiteral("Report list print failed: ") + errorText(std::current_exception()));
    // `context` is a QPointer and turns null when the view is destroyed during a wait; the failure
    // is then only logged.
    if (context) Toaster::error(QStringLiteral("Could not open the print sheet."));
  }
}

}  // namespace tavoro
