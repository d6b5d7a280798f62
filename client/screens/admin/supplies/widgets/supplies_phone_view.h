#pragma once
// The supplies page without desktop chrome: the app bar (title or the read-only search bar, the
// search toggle "list_search_button", the filter button, refresh, assistant), the filter chips,
// the painted card list with the alphabet rail (the stock lists' shared `StockPhoneListBody`), and
// the "Add Supply" floating button for roles that manage inventory. Everything it shows comes from the controller and the page's
// search-open flag and is redrawn when they say so.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include "screens/admin/inventory/widgets/stock_phone_list_body.h"
#include "widgets/shared/buttons/primary_button.h"

class QLineEdit;

namespace tavoro {
class AppFilterIconButton;
}  // namespace tavoro

namespace tavoro::supplies {

class SuppliesController;
class SuppliesPhoneListModel;
class SuppliesScreen;

class SuppliesPhoneView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int skeletonCardCount = 6;

  explicit SuppliesPhoneView(SuppliesScreen* screen, QWidget* parent = nullptr);

  CompactIconButton* searchButton() const { return _body->searchButton(); }
  AppFilterIconButton* filterButton() const { return _filterButton; }
  QLineEdit* searchField() const { return _body->searchField(); }
  ActiveFiltersBar* chipBar() const { return _body->chips(); }
  CardListView* list() const { return _body->list(); }
  SuppliesPhoneListModel* model() const { return _model; }
  AlphabetRail* alphabetRail() const { return _body->rail(); }
  // The floating "Add Supply" button; null for roles that cannot manage inventory.
  PrimaryButton* addButton() const;

  void _toggleSearch() { _body->toggleSearch(); }
  QCoro::Task<void> _openSearch() { return _body->openSearch(); }
  void _openFilterSheet();
  void _openRow(int row);
  void _openRowZone(int row, const QString& zone);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _syncButtons();
  void _syncChips();
  void _syncList();
  void _syncFloating();
  void _placeFloating();

  QPointer<SuppliesScreen> _screen;
  QPointer<SuppliesController> _ctrl;
  StockPhoneListBody* _body = nullptr;
  AppFilterIconButton* _filterButton = nullptr;
  SuppliesPhoneListModel* _model = nullptr;
  QPointer<PrimaryButton> _fab;
};

}  // namespace tavoro::supplies
