#pragma once
// The copy page ("/pos/products/copy", page "CopyProductsScreen"): the signed-in store's products
// copied into other stores' storages. It leases its `CopyProductsController` under
// "copy-products-" + a number of its own, runs the controller's first load after its first frame
// and closes with true after a copy (the products list then reloads).
//
// `CopyProductsForm` shows the controller: the "Copy Details" card (destinations, copy all,
// exclude pricing) and the "Products" card (the explanation while copying all; else the desktop
// grid with desktop chrome, or the phone rows removed by a drag towards the start), with the
// "To copy" footer. It rebuilds at most once per event-loop turn after the controller changed,
// so a picker that saved into it is never deleted inside its own callback.
#include <QAbstractListModel>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/products/copy_products/copy_products_controller.h"
#include "shared/lists/paginated_list_model.h"

class QLabel;

namespace tavoro {

class AppBarPrimaryAction;
class AppBarTitle;
class AppSwitch;
class EditableTable;
class PrimaryButton;
class ResponsiveHost;
template <typename T>
class EditInPlaceMultiPickerField;

// "Copy " + what + " to " + where + "?": what is "all products" or the count + " product(s)";
// where is the one destination's label in double quotes, else the count + " stores".
QString copyProductsConfirmationMessage(const QList<ProductStorageOption>& destinations, bool copyAll,
                                        int selectedCount);
// The footer's value: "All products", "1 product", else the count + " products".
QString copyProductsFooterText(bool copyAll, int selectedCount);
// The app bar's second line: "Copy all products", else "To Copy: " + the count.
QString copyProductsSubtitle(bool copyAll, int selectedCount);
// A product's shown name: its name, else "Product".
QString copyProductsName(const Product& product);

// The selected products as painted phone rows; the automation identifier of a row is
// "copy_product_" + id (`automationRole`, ListRoles::automationId); its accessible name is the
// product's name and code.
class CopyProductsRowModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { automationRole = ListRoles::automationId, codeRole = ListRoles::firstListRole, thumbnailRole, idRole };
  using QAbstractListModel::QAbstractListModel;

  void setProducts(QList<Product> products);
  const QList<Product>& products() const { return _products; }
  int rowOfId(const QString& id) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QList<Product> _products;
};

// The phone rows: a press-drag from the end towards the start past a third of the width removes
// the row the drag started on (`removeRequested`); a shorter one springs back. Delete removes the
// current row.
class CopyProductsRowList : public QListView {
  Q_OBJECT
 public:
  static constexpr int rowHeight = 60;
  static constexpr double removeShare = 0.33;

  explicit CopyProductsRowList(QWidget* parent = nullptr);
  CopyProductsRowModel* rowModel() const { return _model; }
  // The drag offset (≤ 0) of the row with this id.
  qreal swipeOffset(const QString& id) const { return id == _swipeId ? _swipeOffset : 0.0; }
  // Sizes the list to all its rows (the page scrolls, not the list).
  void fitRows();

 signals:
  void removeRequested(const QString& id);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CopyProductsRowModel* _model;
  QString _pressId;
  QPoint _pressPos;
  bool _swiping = false;
  QString _swipeId;
  qreal _swipeOffset = 0;
};

class CopyProductsForm : public QWidget {
  Q_OBJECT
 public:
  explicit CopyProductsForm(CopyProductsController* controller, QWidget* parent = nullptr);

  CopyProductsController* controller() const { return _ctrl; }
  EditInPlaceMultiPickerField<ProductStorageOption>* destinationsField() const { return _destinations; }
  AppSwitch* copyAllSwitch() const { return _copyAll; }
  AppSwitch* excludePricingSwitch() const { return _excludePricing; }
  QLabel* copyAllText() const { return _copyAllText; }
  QLabel* footerValue() const { return _footerValue; }
  // Built on first use for the layout shown.
  EditableTable* productsTable() const { return _table; }
  CopyProductsRowList* rowList() const { return _rows; }
  QLabel* emptyRowsText() const { return _emptyRows; }
  QWidget* addRow() const { return _addRow; }
  bool isDesktop() const;

  // A rebuild now (tests, and the turn after a change).
  void rebuild();
  // The phone picker: the picked product goes first into the selection.
  QCoro::Task<void> _pickProduct();
  bool _alreadySelected(const Product& product) const;

 private:
  QWidget* _detailsCard();
  QWidget* _switchRow(const QString& title, const QString& caption, AppSwitch* toggle);
  QWidget* _footer();
  QWidget* _phoneProducts();
  QWidget* _productsTable();
  void _rebuildTable();
  QWidget* _addRowCell();
  QWidget* _productCell(const Product& row);
  void _scheduleRebuild();

  QPointer<CopyProductsController> _ctrl;
  EditInPlaceMultiPickerField<ProductStorageOption>* _destinations = nullptr;
  AppSwitch* _copyAll = nullptr;
  AppSwitch* _excludePricing = nullptr;
  QLabel* _copyAllText = nullptr;
  ResponsiveHost* _productsHost = nullptr;
  QLabel* _footerValue = nullptr;
  EditableTable* _table = nullptr;
  CopyProductsRowList* _rows = nullptr;
  QLabel* _emptyRows = nullptr;
  QWidget* _addRow = nullptr;
  bool _rebuildQueued = false;
  QString _tableSignature;  // what the grid was last built from
};

class CopyProductsScreen : public QWidget {
  Q_OBJECT
 public:
  explicit CopyProductsScreen(QWidget* parent = nullptr);
  ~CopyProductsScreen() override;

  CopyProductsController* controller() const { return _lease.get(); }
  const QString& registryTag() const { return _tag; }
  CopyProductsForm* form() const { return _form; }
  AppBarPrimaryAction* appBarCopy() const { return _appBarCopy; }
  PrimaryButton* bottomCopy() const { return _bottomCopy; }
  // The Copy control the layout shows: the app-bar action on full layouts, else the bottom button.
  PrimaryButton* copyControl() const;
  AppBarTitle* titleView() const { return _title; }

  // Asks "Copy Products?" and copies on "Proceed"; closes the page with true after a copy.
  QCoro::Task<void> _confirmAndSubmit();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _refresh();
  void _placeCopyControl();

  QString _tag;
  Locator::Lease<CopyProductsController> _lease;
  AppBarTitle* _title = nullptr;
  AppBarPrimaryAction* _appBarCopy = nullptr;
  PrimaryButton* _bottomCopy = nullptr;
  QWidget* _bottomBar = nullptr;
  CopyProductsForm* _form = nullptr;
  bool _started = false;
  bool _confirming = false;
};

}  // namespace tavoro
