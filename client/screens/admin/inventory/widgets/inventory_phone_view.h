#pragma once
// The inventory page without desktop chrome: the app bar (title or the read-only search field,
// search, date-range and filter buttons, refresh, assistant), the tab strip for roles that may see
// stock cost, the chip bar, the painted card list of the current tab with the alphabet rail (the
// stock lists' shared `StockPhoneListBody`), and the floating action of tab 0. Everything it shows comes from the controller and the page state
// and is redrawn when they say so.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/widgets/stock_phone_list_body.h"

class QLineEdit;

namespace tavoro {

class AppDateRangeIconButton;
class AppFilterIconButton;
class CategoryTabBar;
class InventoryController;
class InventoryPhoneListModel;
class InventoryPhoneListSource;
class InventoryScreen;

class InventoryPhoneView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int tabStripHeight = 46;
  static constexpr int skeletonCardCount = 6;

  explicit InventoryPhoneView(InventoryScreen* screen, QWidget* parent = nullptr);

  // The 46 px strip holding the tab bar (hidden for cashiers) and the bar itself.
  QWidget* tabStrip() const { return _tabStrip; }
  CategoryTabBar* tabBar() const { return _tabs; }
  ActiveFiltersBar* chipBar() const { return _body->chips(); }
  CardListView* list() const { return _body->list(); }
  InventoryPhoneListModel* model() const { return _model; }
  CompactIconButton* searchButton() const { return _body->searchButton(); }
  AppDateRangeIconButton* dateRangeButton() const { return _dateButton; }
  AppFilterIconButton* filterButton() const { return _filterButton; }
  QLineEdit* searchField() const { return _body->searchField(); }
  AlphabetRail* alphabetRail() const { return _body->rail(); }
  // What the page built as the floating action of tab 0; null when it has none.
  QWidget* floatingAction() const { return _fab; }

  void _toggleSearch() { _body->toggleSearch(); }
  QCoro::Task<void> _openSearch() { return _body->openSearch(); }
  QCoro::Task<void> _pickMovementsDateRange();
  void _openFilterSheet();
  // A tap on the card of `row`, and on one of its painted buttons.
  void _openRow(int row);
  void _openRowZone(int row, const QString& zone);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _syncTabs();
  void _syncButtons();
  void _syncChips();
  void _syncList();
  void _syncFloating();
  void _placeFloating();

  QPointer<InventoryScreen> _screen;
  QPointer<InventoryController> _ctrl;
  StockPhoneListBody* _body = nullptr;
  AppDateRangeIconButton* _dateButton = nullptr;
  AppFilterIconButton* _filterButton = nullptr;
  QWidget* _tabStrip = nullptr;
  CategoryTabBar* _tabs = nullptr;
  InventoryPhoneListSource* _source = nullptr;
  InventoryPhoneListModel* _model = nullptr;
  QPointer<QWidget> _fab;
  bool _syncingTabs = false;
};

}  // namespace tavoro
