#pragma once
// The second step of the products import: one product at a time (a progress header, and with
// desktop chrome a side list of all of them), prefilled by server lookups (`ScanLookupChain`) and
// completed by the user: name, brand, category, description, SKU, barcode, unit, selling price.
// The page edits the groups' shared line objects in place (the product-wide answers and the codes
// and price live on each group's lead), so the review shows every change when the user goes back.
// It changes nothing on the server: besides its choice lists it only asks for lookups.
//
// "Add Products" on the last product copies the product-wide answers to every variant
// (`applyGroupAnswers`) and closes with true when every product is complete; the back button on
// the first product closes with no result.
#include <QAbstractListModel>
#include <QListView>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/products/product_option_models.h"
#include "screens/admin/products/scan_document/scan_lookup_chain.h"
#include "screens/admin/products/scan_document/scan_step_kit.h"
#include "shared/scan_document/scanned_product_group.h"

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace tavoro {

class OutlineButton;
class PrimaryButton;

// The side list: one painted row per product ("product_scan_details_item_<i>").
class ProductScanDetailsItemsModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { completeRole = scanStepCompleteRole, currentRole = scanStepCurrentRole };
  using QAbstractListModel::QAbstractListModel;

  void setGroups(std::shared_ptr<ScannedProductGroups> groups) { _groups = std::move(groups); }
  void setCurrent(int index);
  // Every row painted again (a name or price changed).
  void refresh();

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::shared_ptr<ScannedProductGroups> _groups;
  int _current = 0;
};

class ProductScanDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  static constexpr int labelWidth = 130;

  // `groups` is never empty; the page changes its groups and lines in place.
  explicit ProductScanDetailsScreen(std::shared_ptr<ScannedProductGroups> groups, QWidget* parent = nullptr);

  // Pushes the page; completes with true when every product is complete, false otherwise.
  static QCoro::Task<bool> pushPage(QWidget* context, std::shared_ptr<ScannedProductGroups> groups);

  // A lead is complete with a name that is not blank and a selling price above 0.
  static bool isComplete(const ScannedDocumentItem& lead);
  // Every other line of each group takes its lead's brand, category and description, and its unit
  // when it has none.
  static void applyGroupAnswers(const ScannedProductGroups& groups);

  const ScannedProductGroups& groups() const { return *_groups; }
  int currentIndex() const { return _index; }
  const ScannedLine& currentLead() const { return _groups->at(_index).lead(); }
  bool isLast() const { return _index == _groups->size() - 1; }
  bool isLookingUpCurrent() const { return _lookups->isLookingUp(currentLead()); }
  ScanLookupChain* lookups() const { return _lookups; }
  bool unitsLoading() const { return _unitsLoading; }
  const QList<ProductUnitOption>& units() const { return _units; }
  const QList<ProductBrandOption>& brands() const { return _brands; }
  const QList<ProductCategoryOption>& categories() const { return _categories; }

  // The side list (`_goTo`), the back buttons (`_back`) and the main button (`_next`).
  void goTo(int index);
  void back();
  void next();
  // The "Product" row's save: the name and product name of every line of the current product,
  // and the product's own name.
  void rename(const QString& name);
  // The units whose display label holds the trimmed, lower-cased query (all for an empty one);
  // asked again from the server while the list is empty.
  QCoro::Task<QList<ProductUnitOption>> searchUnits(QString query);
  // The unit whose display label or abbreviation equals the lead's unit, ignoring case.
  std::optional<ProductUnitOption> selectedUnit() const;

  QWidget* form() const { return _form; }
  QListView* sideList() const { return _sideList; }
  QWidget* sideCard() const { return _sideCard; }
  PrimaryButton* mainButton() const { return _main; }
  OutlineButton* backButton() const { return _backButton; }
  QLabel* progressLabel() const { return _progressLabel; }
  QLabel* lookupLabel() const { return _lookupLabel; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _start();
  QCoro::Task<void> _loadUnits();
  QCoro::Task<void> _loadBrandsAndCategories();
  QCoro::Task<void> _addName(QString label, QString title, bool brand);
  void _ensureLookup(int index) { _lookups->ensureLookup(index); }
  void _setCurrent(int index);
  void _rebuildForm(bool toTop);
  void _scheduleRefresh();
  void _refreshChrome();
  void _placeLayout();
  QWidget* _buildForm();
  QWidget* _progress();
  QWidget* _lookupRow(const QString& label, bool brand);

  std::shared_ptr<ScannedProductGroups> _groups;
  int _index = 0;
  QList<ProductUnitOption> _units;
  bool _unitsLoading = true;
  QList<ProductBrandOption> _brands;
  QList<ProductCategoryOption> _categories;
  ScanLookupChain* _lookups;
  bool _started = false;
  bool _refreshQueued = false;
  bool _closing = false;

  ProductScanDetailsItemsModel* _items = nullptr;
  QListView* _sideList = nullptr;
  QWidget* _sideCard = nullptr;
  QScrollArea* _scroll = nullptr;
  QWidget* _form = nullptr;
  QLabel* _progressLabel = nullptr;
  QLabel* _lookupLabel = nullptr;
  QWidget* _lookupSpinner = nullptr;
  QWidget* _progressBar = nullptr;
  QWidget* _bottomRow = nullptr;
  PrimaryButton* _main = nullptr;
  OutlineButton* _backButton = nullptr;
};

}  // namespace tavoro
