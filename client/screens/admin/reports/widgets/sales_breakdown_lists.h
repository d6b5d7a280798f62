#pragma once
// The sales summary's breakdowns: the payment methods with their share bars, and the discounts
// given with their striped item rows. Both only format the report models they are given.
#include <QColor>
#include <QWidget>

#include <vector>

#include "shared/models/report_models.h"

namespace tavoro {

// A thin bar filled to `share` (0..1) in `color` over a faint track of the same colour.
class ReportsShareBar : public QWidget {
  Q_OBJECT
 public:
  ReportsShareBar(double share, QColor color, QWidget* parent = nullptr);
  double share() const { return _share; }
  QColor color() const { return _color; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double _share;
  QColor _color;
};

// The methods with at least one order or a positive total, in the order received, as blocks
// "reports_payment_method_<i>": a dot in the block's colour, the name ("reports_payment_name"),
// the compact total ("reports_payment_amount"), the share bar and the caption
// ("reports_payment_caption"). None kept: "No payment data" ("reports_payment_empty").
class SalesPaymentMethodsList : public QWidget {
  Q_OBJECT
 public:
  explicit SalesPaymentMethodsList(std::vector<SalesPaymentMethodBreakdown> methods, QWidget* parent = nullptr);

  const std::vector<SalesPaymentMethodBreakdown>& methods() const { return _methods; }

 private:
  std::vector<SalesPaymentMethodBreakdown> _methods;
};

// "No discounts applied" ("reports_discount_empty") for a summary without items and a total of 0
// or less. Otherwise the header "Total discounts" ("reports_discount_total") and "Times applied"
// ("reports_discount_applied", the server's count), then a striped row per item
// ("reports_discount_row_<i>": label, "N× · avg <money>" caption, total).
class SalesDiscountSummaryCard : public QWidget {
  Q_OBJECT
 public:
  explicit SalesDiscountSummaryCard(SalesDiscountSummary summary, QWidget* parent = nullptr);

  const SalesDiscountSummary& summary() const { return _summary; }

 private:
  SalesDiscountSummary _summary;
};

}  // namespace tavoro
