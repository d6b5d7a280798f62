// One month's best sellers: the product count and the month's revenue over one row per product
// (rank; name over a bar against the best seller and the units sold; revenue). Rows open nothing.
#pragma once

#include "screens/admin/dashboard/widgets/dashboard_panel.h"

#include <QStringList>

namespace tavoro {

class DashboardTopProductsBody : public DashboardPanelBody {
  Q_OBJECT
 public:
  DashboardTopProductsBody(int year, int month, QWidget* parent = nullptr);
  int year() const;
  int month() const;
  // The item row `row` paints: the sample under the skeleton, else the answer's item.
  const DashboardTopProductItem& itemAt(int row, bool skeleton) const;
  // What the bars are measured against: the answer's busiest units, 1 under the skeleton.
  double busiestUnits(bool skeleton) const;
  static DashboardTopProductItem sampleItem();

 protected:
  int loadedRowCount() const override;
  QString rowText(int row) const override;
  QString summaryCount() const override;
  double summaryAmount() const override;

 private:
  DashboardTopProductsController* _products;
};

class DashboardTopProductsPanel {
 public:
  static constexpr double kSheetSize = 0.7;
  static QCoro::Task<void> show(QWidget* context, int year, int month);
};

namespace dashboard {
// `text` wrapped at word boundaries into at most `maxLines` lines of `width`, the last one
// taking the rest with an ellipsis.
QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines);
}  // namespace dashboard

}  // namespace tavoro
