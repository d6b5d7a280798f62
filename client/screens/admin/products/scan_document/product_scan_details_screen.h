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
#include "screens/admin/document_scan/scan_lookup_chain.h"
#include "screens/admin/document_scan/scan_step_kit.h"
#include "shared/scan_document/scanned_product_group.h"

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace tavoro {

class OutlineButton;
class PrimaryButton;

// The side list: one painted row per product ("product_scan_details_item_<i>").
class ProductScanDetailsItemsModel : public ScanStepItemsModel {
  Q_OBJECT
 public:
  enum Role { completeRole = scanStepCompleteRole, currentRole = scanStepCurrentRole };
  using ScanStepItemsModel::ScanStepItemsModel;

  void setGroups(std::shared_ptr<ScannedProductGroups> groups) { _groups = std::move(groups); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::shared_ptr<ScannedProductGroups> _groups;
};

class ProductScanDetailsScreen : public ScanStepPage {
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
  const ScannedLine& currentLead() const { return _groups->at(_index).lead(); }
  bool isLookingUpCurrent() const { return _lookups->isLookingUp(currentLead()); }
  const QList<UnitOption>& units() const { return _units; }
  const QList<ProductBrandOption>& brands() const { return _brands; }
  const QList<ProductCategoryOption>& categories() const { return _categories; }

  // The main button: checks the product shown, then the next one or the end.
  void next() override;
  // The "Product" row's save: the name and product name of every line of the current product,
  // and the product's own name.
  void rename(const QString& name);
  // The units whose display label holds the trimmed, lower-cased query (all for an empty one);
  // asked again from the server while the list is empty.
  QCoro::Task<QList<UnitOption>> searchUnits(QString query);
  // The unit whose display label or abbreviation equals the lead's unit, ignoring case.
  std::optional<UnitOption> selectedUnit() const;

  QWidget* sideCard() const { return _sideCard; }
  QLabel* lookupLabel() const { return _lookupLabel; }

 private:
  int _stepCount() const override { return int(_groups->size()); }
  void _start() override;
  void _placeLayout() override;
  void _refreshChrome() override;
  QWidget* _buildForm() override;
  ScannedLine _stepLine() const override { return currentLead(); }
  QWidget* _progress();

  std::shared_ptr<ScannedProductGroups> _groups;
  QList<UnitOption> _units;
  QList<ProductBrandOption> _brands;
  QList<ProductCategoryOption> _categories;

  QWidget* _sideCard = nullptr;
  QLabel* _lookupLabel = nullptr;
};

}  // namespace tavoro
