#pragma once
// "New Products": steps through the scanned lines of a restock that match no variant, one at a
// time, so that each is complete before the review commits it as a new product: name, brand,
// category, description, SKU, barcode, unit (as text), quantity, cost and selling price. With
// desktop chrome a side list ("Items") shows every line and jumps to one.
//
// The page edits the review's own line objects in place, so the review (and a later commit) sees
// every edit, also when the user leaves without finishing. It sends nothing for the restock: in
// the background it looks the lines up (`restock_scan::lineLookup`, one after another from the line
// shown, through `ScanLookupChain`), whose suggestion fills only a line's absent brand, category,
// description and unit, never its price; and "Add unit" creates a company unit.
#include <QAbstractListModel>
#include <QListView>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/inventory_option_models.h"
#include "screens/admin/document_scan/scan_lookup_chain.h"
#include "screens/admin/document_scan/scan_step_kit.h"
#include "shared/scan_document/scanned_document.h"

class QLabel;
class QScrollArea;

namespace tavoro {

class ElidedLabel;
class OutlineButton;
class PrimaryButton;

// The side list: one painted row per line ("restock_new_items_item_<i>").
class ScanDocumentNewItemsModel : public ScanStepItemsModel {
  Q_OBJECT
 public:
  using ScanStepItemsModel::ScanStepItemsModel;

  void setLines(std::vector<ScannedDocumentLine> lines);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<ScannedDocumentLine> _lines;
};

class ScanDocumentNewItemsScreen : public ScanStepPage {
  Q_OBJECT
 public:
  static constexpr int labelWidth = 130;

  explicit ScanDocumentNewItemsScreen(std::vector<ScannedDocumentLine> lines, QWidget* parent = nullptr);

  // Pushes the editor as a page over the review's own line objects (edited in place): true when
  // the user finished on the last line with every line complete; none when they left.
  static QCoro::Task<std::optional<bool>> pushPage(QWidget* context, std::vector<ScannedDocumentLine> lines);

  // A line is complete with a name and a unit text that are not blank, a quantity above 0 and a
  // selling price above 0.
  static bool isComplete(const ScannedDocumentItem& line);
  // The first failing check of a line, as its toast ("This product needs a name.", "Quantity must
  // be greater than zero.", "Set the unit this product is counted in.", "Set a selling price
  // greater than zero."); none for a complete line.
  static std::optional<QString> _validate(const ScannedDocumentItem& line);
  // The lookup of this import: `restock_scan::lineLookup` (the line's barcode, cost price, SKU,
  // unit and `ScanLookupChain::lookupName`).
  static ScanLookupRequest restockLookup();
  // The editors' checks of a typed quantity, cost and selling price: none when the text passes.
  static std::optional<QString> _quantityError(const QString& text);
  static std::optional<QString> _costError(const QString& text);
  static std::optional<QString> _sellingPriceError(const QString& text);
  // A typed cost or price as typed; none for an empty or unreadable text.
  static std::optional<double> _readAmount(const QString& text);

  const std::vector<ScannedDocumentLine>& lines() const { return _lines; }
  const ScannedDocumentLine& currentLine() const { return _lines.at(_index); }
  bool isLookingUpCurrent() const { return _lookups->isLookingUp(currentLine()); }
  const QList<InventoryUnitOption>& units() const { return _units; }
  const QList<InventoryBrandOption>& brands() const { return _brands; }
  const QList<InventoryCategoryOption>& categories() const { return _categories; }

  // The main button: checks the line shown, then the next one or the end.
  void next() override;
  // The units whose display label holds the trimmed, lower-cased query (all for an empty one);
  // fetched again from the server while the list is empty.
  QCoro::Task<QList<InventoryUnitOption>> searchUnits(QString query);
  // The first unit whose display label or trimmed abbreviation equals the line's unit text,
  // trimmed, ignoring case.
  std::optional<InventoryUnitOption> selectedUnit() const;
  // A unit created by "Add unit" for `line`: it replaces any unit of its id, at the end of the
  // list, and its display label becomes the line's unit.
  void addedUnit(const InventoryUnitOption& unit, const ScannedDocumentLine& line);

  ElidedLabel* lookupLabel() const { return _lookupLabel; }

 private:
  int _stepCount() const override { return int(_lines.size()); }
  void _start() override;
  void _placeLayout() override;
  void _refreshChrome() override;
  QWidget* _buildForm() override;
  ScannedLine _stepLine() const override { return currentLine(); }
  QCoro::Task<void> _addUnit();
  QWidget* _progress();
  QWidget* _unitRow();

  std::vector<ScannedDocumentLine> _lines;
  QList<InventoryUnitOption> _units;
  QList<InventoryBrandOption> _brands;
  QList<InventoryCategoryOption> _categories;

  QWidget* _sideHolder = nullptr;
  QWidget* _padded = nullptr;
  ElidedLabel* _lookupLabel = nullptr;
  QWidget* _body = nullptr;
};

}  // namespace tavoro
