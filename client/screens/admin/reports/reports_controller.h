#pragma once
// The reports page's state: the period, the active tab, the flags and every tab's figures. The
// page leases it by type (Locator::lease) for the length of a visit; the tabs, sheets and prints
// read it and never call `ReportsApi` themselves.
//
// A tab's load starts all of its requests together and stores their results only when every one
// succeeded (then `lastLoadedStoreId` is the selected store's); a failure sets the tab's text and
// keeps the figures shown. When loads of one tab overlap, only the newest stores its results: an
// older answer arriving last is dropped, so the period shown never stands over another period's
// figures; a load whose store was replaced while it ran stores nothing either. Of what a load
// stores, only the values that differ from those held are announced. `isLoading` is true
// while the newest load of any tab runs. The inventory tab's period sections (stock movement,
// fast-moving) have their own flag and their own newest-only rule, shared with the full inventory
// load: whichever of the two started last writes them.
//
// Dates: the sales summary sends the period as it is ("All Time" sends none); the inventory
// period sections and the financial tab the bounded range (absent ends: 2000-01-01 to the
// device's date); the inventory statistics and the inventory by category always 2000-01-01 to
// the device's date.
#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "shared/date_range/app_date_range.h"
#include "shared/models/report_models.h"

namespace tavoro {

enum class ReportsTab { salesSummary, inventory, financial };

class ReportsController : public QObject {
  Q_OBJECT

 public:
  static inline const QString kSalesFailed = QStringLiteral("Failed to load sales summary");
  static inline const QString kInventoryFailed = QStringLiteral("Failed to load inventory report");
  static inline const QString kFinancialFailed = QStringLiteral("Failed to load financial report");

  // The period starts at "This Month" in company time, the tab at the sales summary.
  explicit ReportsController(QObject* parent = nullptr);

  const AppDateRange& period() const { return _period; }
  ReportsTab activeTab() const { return _activeTab; }
  bool isLoading() const { return _isLoading; }
  const std::optional<QString>& error() const { return _error; }
  const std::optional<SalesSummaryStats>& salesStats() const { return _salesStats; }
  const std::vector<SalesSummaryDailySale>& dailySales() const { return _dailySales; }
  const std::vector<SalesPaymentMethodBreakdown>& paymentMethods() const { return _paymentMethods; }
  const std::vector<SoldItem>& soldItems() const { return _soldItems; }
  const std::vector<SoldCategory>& soldCategories() const { return _soldCategories; }
  const std::optional<SalesDiscountSummary>& discountSummary() const { return _discountSummary; }
  const std::optional<InventoryReportStats>& inventoryStats() const { return _inventoryStats; }
  const std::vector<StockMovementPoint>& stockMovement() const { return _stockMovement; }
  const std::vector<FastMovingProduct>& fastMoving() const { return _fastMoving; }
  const std::vector<CategoryInventory>& inventoryByCategory() const { return _inventoryByCategory; }
  bool isLoadingInventoryPeriod() const { return _isLoadingInventoryPeriod; }
  const std::optional<FinancialReportStats>& financialStats() const { return _financialStats; }
  const std::vector<RevenueVsExpensePoint>& revenueVsExpenses() const { return _revenueVsExpenses; }
  const std::vector<ExpenseCategory>& expenseBreakdown() const { return _expenseBreakdown; }
  const std::vector<RevenueStream>& revenueStreams() const { return _revenueStreams; }
  const std::optional<QString>& lastLoadedStoreId() const { return _lastLoadedStoreId; }

  // Remembers the page (the requests' context), resets on a store change, then starts the
  // active tab's load. Every loader does nothing before it.
  void init(QPointer<QObject> context);
  // Resets on a store change, then the active tab's loader (the page's refresh action).
  QCoro::Task<void> loadActiveTab();
  // Loads the tab when it differs from the active one or the store changed; else nothing.
  void setTab(ReportsTab tab);
  // Nothing for a period equal by days; else the period, then the inventory tab's period
  // sections on that tab, the active tab's load on the others.
  void setPeriod(const AppDateRange& period);

  // The tabs' full loaders (pull to refresh and "Retry" call them directly; no store check).
  QCoro::Task<void> loadSalesSummary();
  QCoro::Task<void> loadInventoryReport();
  QCoro::Task<void> loadFinancialReport();
  // Only the inventory tab's stock movement and fast-moving products; a failure empties both.
  QCoro::Task<void> loadInventoryPeriodSections();

  // The granularity word of the period.
  QString chartGranularity() const;
  // The period as it is; the bounded range of the period or of `range`; the fixed all-time range.
  AppDateRange _resolvedRange() const { return _period; }
  AppDateRange _boundedRange() const { return _boundedRangeFor(_period); }
  static AppDateRange _boundedRangeFor(const AppDateRange& range);
  static AppDateRange _allTimeRange();

 signals:
  void periodChanged();
  void activeTabChanged();
  void isLoadingChanged();
  void errorChanged();
  void salesStatsChanged();
  void dailySalesChanged();
  void paymentMethodsChanged();
  void soldItemsChanged();
  void soldCategoriesChanged();
  void discountSummaryChanged();
  void inventoryStatsChanged();
  void stockMovementChanged();
  void fastMovingChanged();
  void inventoryByCategoryChanged();
  void isLoadingInventoryPeriodChanged();
  void financialStatsChanged();
  void revenueVsExpensesChanged();
  void expenseBreakdownChanged();
  void revenueStreamsChanged();

 private:
  // A store is selected and differs from the last loaded one: every figure cleared.
  void _resetIfStoreChanged();
  bool _storeChanged() const;

  // One tab's full load: `_beginTabLoad` makes it the tab's newest (its share of `isLoading` set,
  // `error` cleared). When its requests have ended, `_settleTabLoad` says whether it stores them:
  // not when a newer load of the tab started or the store changed meanwhile (the answers are
  // dropped), nor after a failure (the tab's text is set); the load is ended in those cases.
  // `_endTabLoad` ends the tab's share of `isLoading` when it is the newest.
  quint64 _beginTabLoad(ReportsTab tab);
  bool _settleTabLoad(ReportsTab tab, quint64 generation, const std::optional<QString>& storeId,
                      const std::exception_ptr& failure, const QString& failureText);
  void _endTabLoad(ReportsTab tab, quint64 generation);
  void _setLoading(ReportsTab tab, bool loading);
  void _setLoadingInventoryPeriod(bool loading);
  void _setError(const std::optional<QString>& error);
  using Announcements = QList<void (ReportsController::*)()>;
  // Writes `value` and notes `signal` only when it differs from what `field` holds: a reload with
  // the same answers announces nothing, so the views keep what they show.
  template <typename T>
  void _store(T& field, T&& value, void (ReportsController::*signal)(), Announcements& changed) {
    if (field == value) return;
    field = std::move(value);
    changed << signal;
  }
  // Emits the signals of the values just written, in order; false when a slot deleted this.
  bool _announce(const Announcements& changed);

  AppDateRange _period;
  ReportsTab _activeTab = ReportsTab::salesSummary;
  bool _isLoading = false;
  std::optional<QString> _error;
  std::optional<SalesSummaryStats> _salesStats;
  std::vector<SalesSummaryDailySale> _dailySales;
  std::vector<SalesPaymentMethodBreakdown> _paymentMethods;
  std::vector<SoldItem> _soldItems;
  std::vector<SoldCategory> _soldCategories;
  std::optional<SalesDiscountSummary> _discountSummary;
  std::optional<InventoryReportStats> _inventoryStats;
  std::vector<StockMovementPoint> _stockMovement;
  std::vector<FastMovingProduct> _fastMoving;
  std::vector<CategoryInventory> _inventoryByCategory;
  bool _isLoadingInventoryPeriod = false;
  std::optional<FinancialReportStats> _financialStats;
  std::vector<RevenueVsExpensePoint> _revenueVsExpenses;
  std::vector<ExpenseCategory> _expenseBreakdown;
  std::vector<RevenueStream> _revenueStreams;
  QPointer<QObject> _context;
  bool _hasContext = false;
  std::optional<QString> _lastLoadedStoreId;
  // The newest full load of each tab and whether it runs (`_isLoading` is any of them).
  quint64 _tabGeneration[3] = {0, 0, 0};
  bool _tabLoading[3] = {false, false, false};
  // The newest writer of the stock movement and fast-moving lists: a period-section reload or a
  // full inventory load, whichever started last.
  quint64 _sectionsGeneration = 0;
};

}  // namespace tavoro
