// The short lists inside the store dashboards' sections: sales by payment method, the top
// products of the period and the pre-orders or unpaid orders waiting. They show what the server
// sent (at most ten rows) without paging, so they are plain widget rows.
#pragma once

#include "screens/admin/dashboard/dashboard_models.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <vector>

namespace tavoro {

class DashboardTappableRow;

// A thin bar filled to `fill` (0..1) in a colour over the border colour.
class DashboardShareBar : public QWidget {
  Q_OBJECT
 public:
  DashboardShareBar(double fill, QColor color, QWidget* parent = nullptr);
  double fill() const { return _fill; }
  QColor color() const { return _color; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double _fill;
  QColor _color;
};

// A dot in the row's colour, the name, the money of the total (bold); under it the bar of the
// server's percentage and that percentage with one decimal.
class DashboardPaymentMethodRow : public QWidget {
  Q_OBJECT
 public:
  DashboardPaymentMethodRow(const QString& name, double total, double percentage, QColor color,
                            QWidget* parent = nullptr);
  QString name() const { return _name; }
  QString totalText() const;
  QString percentText() const;
  DashboardShareBar* bar() const { return _bar; }

 private:
  QString _name;
  QWidget* _total;
  QWidget* _percent;
  DashboardShareBar* _bar;
};

// The visible methods, each in the colour of its position, then "Total " + money when the
// period's total is above 0.
class DashboardPaymentMethodList : public QWidget {
  Q_OBJECT
 public:
  DashboardPaymentMethodList(const std::vector<DashboardPaymentMethod>& methods, double total,
                             QWidget* parent = nullptr);
  DashboardPaymentMethodList(const std::vector<CashierDashboardPaymentMethod>& methods, double total,
                             QWidget* parent = nullptr);
  QList<DashboardPaymentMethodRow*> rows() const { return _rows; }
  // The total line's text; empty without one.
  QString totalText() const;

 private:
  struct Line {
    QString name;
    double total;
    double percentage;
  };
  void build(const QList<Line>& lines, double total);

  QList<DashboardPaymentMethodRow*> _rows;
  QWidget* _totalLine = nullptr;
};

struct DashboardTopProductRowData {
  QString name;
  QString revenue;  // already money
  QString sold;     // the units sold + " sold"
};

// One row per product: the 1-based rank in a round badge, the name over the sold text, the
// revenue at the right.
class DashboardTopProductsPreviewList : public QWidget {
  Q_OBJECT
 public:
  explicit DashboardTopProductsPreviewList(const std::vector<DashboardTopProductRowData>& rows,
                                           QWidget* parent = nullptr);
  int rowCount() const { return _rowCount; }

 private:
  int _rowCount = 0;
};

// Pre-orders or unpaid orders: the reference, the customer ("Walk-in customer" without one) and
// the item count, the money of the total at the right. A row with an id opens the order's page
// over the dashboard; one without an id is inert. No orders: the empty state with `emptyMessage`.
class DashboardPreOrdersList : public QWidget {
  Q_OBJECT
 public:
  DashboardPreOrdersList(const std::vector<DashboardPreOrder>& orders, const QString& emptyMessage,
                         QWidget* parent = nullptr);
  QList<DashboardTappableRow*> rows() const { return _rows; }

 private:
  QList<DashboardTappableRow*> _rows;
};

namespace dashboard {
// The order page's location: "/pos/orders/" + the id as one encoded segment, "reference" in the
// query when it is not empty.
QString orderLocation(const DashboardPreOrder& order);
}  // namespace dashboard

}  // namespace tavoro
