#pragma once
// Pieces the reviews of a scanned document share: the "Reference Code" and "Notes" rows, the foot of the items card ("Grand Total" with
// its amount and a note line under it), the reading's warnings, each after a warning triangle,
// the "Items" card around the lines, and the "Scan Result" card.
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QObject;
class QVBoxLayout;
class QWidget;

namespace tavoro {

class EditInPlaceDialogField;
class ResponsiveHost;
struct LabelStyle;
struct ScannedDocument;

struct ScanReviewTotals {
  QLabel* total = nullptr;  // "<prefix>_grand_total"
  QLabel* note = nullptr;   // named `noteName`, right-aligned under the total
};

// Adds the divider ("<prefix>_totals_divider") and the totals block to `column`, inside `box`.
ScanReviewTotals addScanReviewTotals(QVBoxLayout* column, QWidget* box, const QString& prefix, const QString& noteName,
                                     const LabelStyle& noteStyle);

// Adds one row per warning, each label named "<prefix>_warning"; nothing without warnings.
void addScanDocumentWarnings(QVBoxLayout* column, QWidget* box, const QStringList& warnings, const QString& prefix);

struct ScanItemsCard {
  QWidget* card = nullptr;          // "<prefix>_items_card"
  ResponsiveHost* host = nullptr;   // "<prefix>_items": the phone rows or the desktop grid
  ScanReviewTotals totals;
};

// The "Items" card: the lines (built by `phone` or `desktop` as the window asks) over the totals
// foot (`addScanReviewTotals`).
ScanItemsCard makeScanItemsCard(const QString& prefix, std::function<QWidget*()> phone, std::function<QWidget*()> desktop,
                                const QString& noteName, const LabelStyle& noteStyle);

struct ScanResultCard {
  QWidget* card = nullptr;       // "<prefix>_result"
  QLabel* lineCount = nullptr;   // "<prefix>_line_count", its text the review's
};

// The "Scan Result" card: the line count, the document's supplier ("Document supplier: …",
// "<prefix>_document_supplier") and its contact ("<prefix>_document_contact") when `withSupplier`
// and the document names one, the document date ("Document date: …", "<prefix>_document_date")
// when given, the warnings and the reading's disclaimer.
ScanResultCard makeScanResultCard(const ScannedDocument& document, const QString& prefix, bool withSupplier);

// The "Reference Code" and "Notes" rows of a review's details card ("<prefix>_reference",
// "<prefix>_notes"), labels `labelWidth` wide, added to `rows`.
struct ScanReferenceNotesRows {
  EditInPlaceDialogField* reference = nullptr;
  EditInPlaceDialogField* notes = nullptr;
};
ScanReferenceNotesRows addScanReferenceNotesRows(QVBoxLayout* rows, const QString& prefix, int labelWidth);
// Their values. A save hands the trimmed text to `onReference` / `onNotes` on the next turn while
// `context` is there: an edit-in-place field is never rebuilt inside its own save.
void setScanReferenceNotes(const ScanReferenceNotesRows& rows, QObject* context, const QString& reference,
                           const QString& notes, bool enabled, std::function<void(QString)> onReference,
                           std::function<void(QString)> onNotes);

}  // namespace tavoro
