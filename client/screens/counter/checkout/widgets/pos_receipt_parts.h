// The pieces the post-sale receipt views share: the tinted banners, the bordered card, the
// label/value row and the totals row.
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

#include <optional>

#include "screens/counter/checkout/pos_receipt_values.h"

class QLabel;
class QVBoxLayout;

namespace tavoro {

// The green success box: check-circle icon, "Success" and "Order placed successfully".
QFrame* makePosSuccessBanner(QWidget* parent = nullptr);
// The accent box with a small spinner and "Printing…".
QFrame* makePosPrintingBanner(QWidget* parent = nullptr);

// A bordered card; rows are added to `rows()`.
class PosReceiptCard : public QFrame {
  Q_OBJECT
 public:
  explicit PosReceiptCard(QWidget* parent = nullptr);
  QVBoxLayout* rows() const { return _rows; }
  // A 1 px rule in the border colour.
  void addRule();

 private:
  QVBoxLayout* _rows;
};

// Label at the start (secondary colour), value at the end, right-aligned, up to 4 lines; an
// optional small second line under the value (up to 2 lines).
QWidget* makePosMetaRow(const QString& label, const QString& value,
                        const std::optional<QString>& secondLine = std::nullopt, QWidget* parent = nullptr);
// Label and amount; emphasised rows are bold; `amountColor` tints the amount (and the label of
// an emphasised row).
QWidget* makePosTotalRow(const QString& label, const QString& amount, bool emphasised = false, int size = 13,
                         std::optional<QColor> amountColor = std::nullopt, QWidget* parent = nullptr);
// One order line: name (struck through with "RETURNED" when returned), the variant and, when
// given, a small line under them; the amount at the end, bold.
QWidget* makePosItemRow(const PosReceiptLineValues& line, bool withUnitLine, QWidget* parent = nullptr);

// 0xFF2E7D32, the receipts' green.
QColor posReceiptGreen();

}  // namespace tavoro
