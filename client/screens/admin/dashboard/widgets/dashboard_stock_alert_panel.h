// The store's variants running low (`DashboardLowStockPanel`) or with none left
// (`DashboardOutOfStockPanel`), one painted row per variant (name, SKU, reorder point; price and
// what is left), paged: 100 variants at a time, the next page asked for once the list comes within
// 200 px of its end, a spinner row while it loads. The summary counts all the server's variants
// and says how many are shown while more remain. Rows open nothing.
#pragma once

#include "screens/admin/dashboard/widgets/dashboard_panel.h"

class QVariantAnimation;

namespace tavoro {

namespace dashboard {
// The extra last row of a stock alert list: what it shows (none, a spinner while a page loads,
// "Retry" after a later page failed).
inline constexpr int kStockFooterRole = ListRoles::firstListRole + 8;
}  // namespace dashboard

// The loaded variants as rows, followed by one footer row while a later page loads (a spinner)
// or after it failed ("Retry", a tap asks for it again). After a failed page the list asks for no
// page by itself: a view kept at the end would otherwise ask again on every layout.
class DashboardStockAlertModel : public PaginatedListModel<DashboardOutOfStockItem> {
 public:
  enum class Footer { none, spinner, retry };

  // `kind` words the quantity a row's spoken text ends with.
  DashboardStockAlertModel(DashboardStockAlertList* list, QObject* context, QString idPrefix,
                           dashboard::StockAlert kind, QObject* parent = nullptr);
  Footer footer() const { return _footer; }
  // The footer's row; -1 without one.
  int footerRow() const;
  int itemRows() const { return PaginatedListModelBase::rowCount(); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool canFetchMore(const QModelIndex& parent) const override;

 protected:
  QString automationId(const DashboardOutOfStockItem& item, int row) const override;
  QVariant rowData(const DashboardOutOfStockItem& item, int row, int role) const override;
  QHash<int, QByteArray> listRoleNames() const override;

 private:
  void _syncFooter();

  QString _prefix;
  dashboard::StockAlert _kind;
  Footer _footer = Footer::none;
};

// What a screen reader speaks for a variant's row: its name, SKU, reorder point, price and what
// is left, as painted.
QString dashboardStockAlertText(const DashboardOutOfStockItem& item, dashboard::StockAlert kind);

class DashboardStockAlertBody : public DashboardPanelBody {
  Q_OBJECT
 public:
  static constexpr int kLoadMoreDistance = 200;

  explicit DashboardStockAlertBody(dashboard::StockAlert kind, QWidget* parent = nullptr);
  dashboard::StockAlert kind() const { return _kind; }
  DashboardStockAlertList* list() const { return _stock->list(); }
  DashboardStockAlertModel* stockModel() const { return _rows; }
  // The variant row `row` paints: the sample under the skeleton, else the loaded variant.
  const DashboardOutOfStockItem& itemAt(int row, bool skeleton) const;
  static DashboardOutOfStockItem sampleItem();
  qreal spinnerAngle() const { return _spinAngle; }

 protected:
  int loadedRowCount() const override;
  QString rowText(int row) const override;
  void openRow(int row) override;
  QString summaryCount() const override;
  double summaryAmount() const override;
  SummaryText summaryLeft() const override;
  SummaryText summaryRight() const override;

 private:
  void _scrolled(int value);
  void _syncSpinner();

  dashboard::StockAlert _kind;
  DashboardStockAlertController* _stock;
  DashboardStockAlertModel* _rows;
  QVariantAnimation* _spin;
  qreal _spinAngle = 0;
};

// The two panels' entry (both open the same body for their kind).
QCoro::Task<void> showStockAlert(QWidget* context, dashboard::StockAlert kind);

class DashboardLowStockPanel {
 public:
  static QCoro::Task<void> show(QWidget* context);
};

class DashboardOutOfStockPanel {
 public:
  static QCoro::Task<void> show(QWidget* context);
};

namespace dashboard {
// The side panel's icon of an alert kind.
AppIcon stockAlertIcon(StockAlert kind);
}  // namespace dashboard

}  // namespace tavoro
