#pragma once
// The page of one supplier, "/pos/suppliers/<id>?name=…", over its `SupplierDetailsController`.
// The title is the supplier's name, else the route's, else "Supplier Details". While loading: a
// spinner with desktop chrome, else the card's skeleton; then "Supplier not found", or the tabs
// "Details" (the "Supplier Information" card: name, e-mail, phone and address edited in place,
// store and times read-only, the "Active" / "Archived" pill) and "Purchases"
// (`SupplierGoodsReceiptsTab`). The fields edit, and the red delete icon shows, only for a role
// that manages inventory on a supplier that is not deleted; a spinner stands in for the icon
// while the delete runs.
//
// Back (the button, a system back) closes the page with true after a delete, else with whether a
// field was saved; the breadcrumb's "Suppliers" (desktop chrome) closes it with nothing.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/inventory_models.h"

class QLabel;
class QStackedWidget;

namespace tavoro {

class AppBarTitle;
class AppRefreshAction;
class AppTabBar;
class DetailsBreadcrumbSlot;
class EditInPlaceDialogField;
class LabeledDetailRow;
class SupplierDetailsController;
class SupplierGoodsReceiptsTab;
class TabController;

class SupplierDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString listPath = QStringLiteral("/pos/suppliers");
  static inline const QString notFoundText = QStringLiteral("Supplier not found");

  SupplierDetailsScreen(QString supplierId, std::optional<QString> name, QWidget* parent = nullptr);
  ~SupplierDetailsScreen() override;

  SupplierDetailsController* controller() const { return _ctrl; }
  QString _title() const;
  // True after a delete, else whether a field was saved.
  bool result() const;

  // Reads the supplier (after the first frame and from the refresh action).
  QCoro::Task<void> _load();
  // Saves one field ("name", "email", "phone", "address"); fails when the save did.
  QCoro::Task<void> _patch(QString key, QString text);
  // Asks "Delete Supplier", deletes, and closes the page with true.
  QCoro::Task<void> _delete();
  void _popWithResult();

  AppBarTitle* titleBlock() const { return _titleBlock; }
  // The red delete button; null while deleting, loading, without a supplier or without the right.
  QWidget* deleteButton() const { return _deleteButton; }
  // The spinner in its place while the delete runs; null otherwise.
  QWidget* deletingIndicator() const { return _deletingIndicator; }
  AppRefreshAction* refreshAction() const { return _refresh; }
  DetailsBreadcrumbSlot* breadcrumbSlot() const { return _breadcrumbSlot; }
  AppTabBar* tabBar() const { return _tabBar; }
  TabController* tabs() const { return _tabs; }
  // Null until a supplier was first shown.
  SupplierGoodsReceiptsTab* purchasesTab() const { return _purchases; }
  EditInPlaceDialogField* nameField() const { return _name; }
  EditInPlaceDialogField* emailField() const { return _email; }
  EditInPlaceDialogField* phoneField() const { return _phone; }
  EditInPlaceDialogField* addressField() const { return _address; }
  LabeledDetailRow* storeRow() const { return _storeRow; }
  LabeledDetailRow* createdRow() const { return _createdRow; }
  LabeledDetailRow* updatedRow() const { return _updatedRow; }
  QWidget* statusPill() const { return _pill; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<void> _deleteConfirmed();
  void _sync();
  void _syncActions();
  void _syncBody();
  void _syncDetails();
  void _followChrome();
  QWidget* _buildTabs();
  QWidget* _buildLoading(bool desktop);

  std::optional<QString> _routeName;
  SupplierDetailsController* _ctrl = nullptr;
  bool _deleted = false;
  AppBarTitle* _titleBlock = nullptr;
  QWidget* _actionsSlot = nullptr;
  QWidget* _deleteButton = nullptr;
  QWidget* _deletingIndicator = nullptr;
  QString _shownActions;
  AppRefreshAction* _refresh = nullptr;
  TabController* _tabs = nullptr;
  AppTabBar* _tabBar = nullptr;
  QStackedWidget* _body = nullptr;
  QWidget* _loadingFace = nullptr;
  std::optional<bool> _loadingFaceDesktop;
  QLabel* _notFound = nullptr;
  QWidget* _tabsView = nullptr;
  QStackedWidget* _tabPages = nullptr;
  SupplierGoodsReceiptsTab* _purchases = nullptr;
  QWidget* _pillSlot = nullptr;
  QWidget* _pill = nullptr;
  QString _shownPill;
  EditInPlaceDialogField* _name = nullptr;
  EditInPlaceDialogField* _email = nullptr;
  EditInPlaceDialogField* _phone = nullptr;
  EditInPlaceDialogField* _address = nullptr;
  LabeledDetailRow* _storeRow = nullptr;
  LabeledDetailRow* _createdRow = nullptr;
  LabeledDetailRow* _updatedRow = nullptr;
  DetailsBreadcrumbSlot* _breadcrumbSlot = nullptr;
};

}  // namespace tavoro
