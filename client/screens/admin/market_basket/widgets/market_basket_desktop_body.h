#pragma once
// The market basket page's body with desktop chrome: the error view when a run failed with nothing
// to show, else the overview figures (or their placeholder while the first run loads) over the
// bundle table with its search. Rebuilt, once per event-loop turn, whenever the controller's
// values change.
#include <QList>
#include <QPointer>
#include <QWidget>

#include "screens/admin/market_basket/market_basket_rules.h"
#include "widgets/desktop/datatable/app_data_table_column.h"

class QStackedLayout;

namespace tavoro {

class AppDataTable;
class MarketBasketController;
class MarketBasketOverview;

class MarketBasketDesktopBody : public QWidget {
  Q_OBJECT

 public:
  static inline const QString searchHint = QStringLiteral("Search products in bundles...");
  static inline const QString emptyText =
      QStringLiteral("No bundle suggestions yet. Try another month or wait for more multi-item orders.");

  explicit MarketBasketDesktopBody(MarketBasketController* controller, QWidget* parent = nullptr);

  AppDataTable* table() const { return _table; }
  // The error view while it is shown, else null.
  QWidget* errorView() const { return _errorView; }

  static QList<AppDataTableColumn<MarketBasketBundleRow>> columns();
  void rebuild();

 private:
  void _scheduleRebuild();
  void _onSearchChanged(const QString& text);
  void _clearSearch();

  QPointer<MarketBasketController> _ctrl;
  QStackedLayout* _stack = nullptr;
  QWidget* _content = nullptr;
  MarketBasketOverview* _overview = nullptr;
  AppDataTable* _table = nullptr;
  QWidget* _errorView = nullptr;
  QString _errorShown;
  bool _rebuildQueued = false;
};

}  // namespace tavoro
