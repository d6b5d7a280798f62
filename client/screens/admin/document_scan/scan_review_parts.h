#pragma once
// Pieces the reviews of a scanned document share: the foot of the items card ("Grand Total" with
// its amount and a note line under it) and the reading's warnings, each after a warning triangle.
#include <QString>
#include <QStringList>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace tavoro {

struct LabelStyle;

struct ScanReviewTotals {
  QLabel* total = nullptr;  // "<prefix>_grand_total"
  QLabel* note = nullptr;   // named `noteName`, right-aligned under the total
};

// Adds the divider ("<prefix>_totals_divider") and the totals block to `column`, inside `box`.
ScanReviewTotals addScanReviewTotals(QVBoxLayout* column, QWidget* box, const QString& prefix, const QString& noteName,
                                     const LabelStyle& noteStyle);

// Adds one row per warning, each label named "<prefix>_warning"; nothing without warnings.
void addScanDocumentWarnings(QVBoxLayout* column, QWidget* box, const QStringList& warnings, const QString& prefix);

}  // namespace tavoro
