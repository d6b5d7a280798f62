#pragma once
// The page at "/pos/market-basket": one month's basket analysis of the selected store, its three
// overview figures and the suggested bundles. With desktop chrome the bundles fill a searchable
// data table and the month is an app-bar range button in month mode; otherwise they are painted
// cards in a list that pulls to refresh, and the month comes from a sheet. The page leases a
// `MarketBasketController` for its life and starts it after its first frame.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/market_basket/market_basket_controller.h"

class QStackedWidget;

namespace tavoro {

class ActiveFiltersBar;
class AppBarTitle;
class AppBreadcrumb;
class AppDateRangePicker;
class AppRefreshAction;
class CompactIconButton;
class MarketBasketDesktopBody;
class MarketBasketPhoneBody;

class MarketBasketScreen : public QWidget {
  Q_OBJECT

 public:
  static inline const QString subtitle = QStringLiteral("Products often bought together");
  static inline const QString breadcrumb = QStringLiteral("Market Basket");

  explicit MarketBasketScreen(QWidget* parent = nullptr);
  ~MarketBasketScreen() override;

  MarketBasketController* controller() const { return _lease.get(); }
  // The company's label of the "analytics" module, else "Market Basket".
  static QString title();

  // Built on first use for the layout in force; null before that.
  MarketBasketDesktopBody* desktopBody() const { return _desktopBody; }
  MarketBasketPhoneBody* phoneBody() const { return _phoneBody; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _syncChrome();
  void _syncMonth();
  QCoro::Task<void> _pickMonth();

  Locator::Lease<MarketBasketController> _lease;
  AppBarTitle* _title = nullptr;
  AppDateRangePicker* _monthPicker = nullptr;
  CompactIconButton* _monthButton = nullptr;
  AppRefreshAction* _refresh = nullptr;
  ActiveFiltersBar* _chips = nullptr;
  QStackedWidget* _bodies = nullptr;
  MarketBasketDesktopBody* _desktopBody = nullptr;
  MarketBasketPhoneBody* _phoneBody = nullptr;
  AppBreadcrumb* _breadcrumb = nullptr;
};

}  // namespace tavoro
