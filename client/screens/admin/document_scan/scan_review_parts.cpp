/*
 * Builds the cards and rows of a review and hands back the few widgets whose content changes
 * later. The builders either add to the caller's column or return a new card; the totals and the
 * line count start empty for the caller to fill. The reference and notes rows take two steps: they
 * are built once, then `setScanReferenceNotes` gives them values and save handlers and can be
 * called again whenever those change.
 */
#include "screens/admin/document_scan/scan_review_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "screens/admin/document_scan/scan_card_options.h"
#include "shared/scan_document/scanned_document.h"
#include "widgets/shared/ai_disclaimer.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/responsive_host.h"

namespace tavoro {

// Both labels come back empty. The block has no bottom margin of its own, as `makeScanItemsCard`
// already leaves 12 under its column.
ScanReviewTotals addScanReviewTotals(QVBoxLayout* column, QWidget* box, const QString& prefix, const QString& noteName,
                                     const LabelStyle& noteStyle) {
  column->addWidget(makeDividerLine(box, prefix + QStringLiteral("_totals_divider")));
  auto* totals = new QWidget(box);
  auto* totalsColumn = new QVBoxLayout(totals);
  totalsColumn->setContentsMargins(16, 12, 16, 0);
  totalsColumn->setSpacing(4);
  auto* totalRow = new QHBoxLayout();
  totalRow->setSpacing(16);
  totalRow->addStretch(1);
  const QColor text = ColorsConfig::dynamicTextPrimary();
  // Made without a parent; the `addLayout` below hands it to `totals`.
  totalRow->addWidget(makeLabel(QStringLiteral("Grand Total"), LabelStyle(13, QFont::DemiBold).coloured(text)));
  ScanReviewTotals parts;
  parts.total = makeLabel(QString(), LabelStyle(16, QFont::Bold).coloured(text), totals, prefix + QStringLiteral("_grand_total"));
  parts.total->setTextInteractionFlags(Qt::TextSelectableByMouse);
  totalRow->addWidget(parts.total);
  totalsColumn->addLayout(totalRow);
  parts.note = makeLabel(QString(), noteStyle, totals, noteName);
  totalsColumn->addWidget(parts.note, 0, Qt::AlignRight);
  column->addWidget(totals);
  return parts;
}

void addScanDocumentWarnings(QVBoxLayout* column, QWidget* box, const QStringList& warnings, const QString& prefix) {
  // Returns before the spacing is added, so no gap of 10 remains when there is nothing to warn
  // about.
  if (warnings.isEmpty()) return;
  const QColor text = ColorsConfig::dynamicTextPrimary();
  column->addSpacing(10);
  for (const QString& warning : warnings) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 4);
    row->setSpacing(6);
    auto* icon = new AppIconView(AppIcon::warning, 14, box);
    icon->setColor(QColor(0xF5, 0x7C, 0x00));
    row->addWidget(icon, 0, Qt::AlignTop);
    // The label shows rich text for the sake of the line height, so the warning is escaped: "5 <
    // 6" then shows as typed, where a bare "<" could begin a tag and swallow text.
    QLabel* label = makeLabel(QStringLiteral("<div style=\"line-height:130%\">%1</div>").arg(warning.toHtmlEscaped()),
                              LabelStyle(12).wrapped().rich().coloured(text), box);
    label->setObjectName(prefix + QStringLiteral("_warning"));
    row->addWidget(label, 1);
    column->addLayout(row);
  }
}

ScanItemsCard makeScanItemsCard(const QString& prefix, std::function<QWidget*()> phone, std::function<QWidget*()> desktop,
                                const QString& noteName, const LabelStyle& noteStyle) {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 4, 0, 12);
  column->setSpacing(0);
  ScanItemsCard parts;
  // The factories move into the host. The totals are added after it to the same column, so they
  // stay under the lines in both layouts.
  parts.host = new ResponsiveHost(std::move(phone), std::move(desktop));
  parts.host->setObjectName(prefix + QStringLiteral("_items"));
  column->addWidget(parts.host);
  parts.totals = addScanReviewTotals(column, box, prefix, noteName, noteStyle);
  parts.card = new SectionCard(box, scanCardOptions(QStringLiteral("Items")));
  parts.card->setObjectName(prefix + QStringLiteral("_items_card"));
  return parts;
}

// Reads `document` once and keeps no reference to it, so a changed document needs a new card. Only
// `lineCount` is left open for later text.
ScanResultCard makeScanResultCard(const ScannedDocument& document, const QString& prefix, bool withSupplier) {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 6, 16, 12);
  column->setSpacing(0);
  const QColor text = ColorsConfig::dynamicTextPrimary();
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  ScanResultCard parts;
  parts.lineCount = makeLabel(QString(), LabelStyle(12).coloured(muted), box, prefix + QStringLiteral("_line_count"));
  column->addWidget(parts.lineCount);
  // The contact hangs on the supplier: without one, or with `withSupplier` false, neither appears,
  // and an empty summary adds no blank line.
  if (withSupplier && document.supplier) {
    column->addSpacing(6);
    column->addWidget(makeLabel(QStringLiteral("Document supplier: ") + document.supplier->name,
                                LabelStyle(12).wrapped().coloured(text), box, prefix + QStringLiteral("_document_supplier")));
    const QString contact = document.supplier->contactSummary();
    if (!contact.isEmpty()) {
      column->addWidget(makeLabel(contact, LabelStyle(11).wrapped().coloured(muted), box,
                                  prefix + QStringLiteral("_document_contact")));
    }
  }
  // A missing date and an empty one are treated alike: no label and no spacing.
  if (document.documentDate && !document.documentDate->isEmpty()) {
    column->addSpacing(2);
    column->addWidget(makeLabel(QStringLiteral("Document date: ") + *document.documentDate,
                                LabelStyle(12).wrapped().coloured(text), box, prefix + QStringLiteral("_document_date")));
  }
  addScanDocumentWarnings(column, box, document.warnings, prefix);
  column->addWidget(new AiDisclaimer(11, std::nullopt, QMargins(0, 10, 0, 0)));
  parts.card = new SectionCard(box, scanCardOptions(QStringLiteral("Scan Result")));
  parts.card->setObjectName(prefix + QStringLiteral("_result"));
  return parts;
}

ScanReferenceNotesRows addScanReferenceNotesRows(QVBoxLayout* rows, const QString& prefix, int labelWidth) {
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  ScanReferenceNotesRows parts;
  parts.reference = new EditInPlaceDialogField({});
  parts.reference->setObjectName(prefix + QStringLiteral("_reference"));
  rows->addWidget(new EditableDetailRow(QStringLiteral("Reference Code"), parts.reference, muted, labelWidth));
  parts.notes = new EditInPlaceDialogField({});
  parts.notes->setObjectName(prefix + QStringLiteral("_notes"));
  rows->addWidget(new EditableDetailRow(QStringLiteral("Notes"), parts.notes, muted, labelWidth));
  return parts;
}

namespace {

// Gives the task that an `onSave` has to return, with nothing to wait for. Its end does not mean
// the text has been applied: that happens a turn later.
QCoro::Task<void> scanSaved() { co_return; }

// Turns a plain setter into an `onSave`. The context is tested when the save comes in and again
// when the timer fires, as it may go in between; once it is gone the text is dropped and the task
// still completes. "  A-12 " reaches `apply` as "A-12", and a text of spaces alone arrives as an
// empty string, so `apply` must accept one.
std::function<QCoro::Task<void>(QString)> scanSaveLater(QObject* context, std::function<void(QString)> apply) {
  QPointer<QObject> guarded = context;
  return [guarded, apply](QString text) {
    if (guarded) {
      QTimer::singleShot(0, guarded.data(), [guarded, apply, text] {
        if (guarded) apply(text.trimmed());
      });
    }
    return scanSaved();
  };
}

}  // namespace

// Replaces the parameters of both fields as a whole, so a call has to pass the current values and
// callbacks, not just what changed. The handlers depend on `context` being alive, not on the
// fields.
void setScanReferenceNotes(const ScanReferenceNotesRows& rows, QObject* context, const QString& reference,
                           const QString& notes, bool enabled, std::function<void(QString)> onReference,
                           std::function<void(QString)> onNotes) {
  EditInPlaceDialogFieldParams referenceParams;
  referenceParams.value = reference;
  referenceParams.title = QStringLiteral("Edit Reference Code");
  referenceParams.emptyDisplayText = QStringLiteral("From the document");
  referenceParams.enabled = enabled;
  referenceParams.onSave = scanSaveLater(context, std::move(onReference));
  rows.reference->setParams(std::move(referenceParams));

  EditInPlaceDialogFieldParams notesParams;
  notesParams.value = notes;
  notesParams.title = QStringLiteral("Edit Notes");
  notesParams.emptyDisplayText = QStringLiteral("No notes");
  notesParams.minLines = 2;
  notesParams.maxLines = 5;
  notesParams.enabled = enabled;
  notesParams.onSave = scanSaveLater(context, std::move(onNotes));
  rows.notes->setParams(std::move(notesParams));
}

}  // namespace tavoro
