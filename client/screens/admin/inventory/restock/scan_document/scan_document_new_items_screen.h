#pragma once
// "New Products": steps through the scanned lines of a restock that match no variant, one at a
// time, so that each is complete before the review commits it as a new product: name, brand,
// category, description, SKU, barcode, unit (as text), quantity, cost and selling price. With
// desktop chrome a side list ("Items") shows every line and jumps to one.
//
// The page edits the review's own line objects in place, so the review (and a later commit) sees
// every edit, also when the user leaves without finishing. It sends nothing for the restock: in
// the background it looks the lines up (`ScanDocumentApi::lookup`, one after another from the line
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
#include "screens/admin/products/scan_document/scan_lookup_chain.h"
#include "screens/admin/products/scan_document/scan_step_kit.h"
#include "shared/scan_document/scanned_document.h"

class QLabel;
class QScrollArea;

namespace tavoro {

class ElidedLabel;
class OutlineButton;
class PrimaryButton;

// The side list: one painted row per line ("restock_new_items_item_<i>").
class ScanDocumentNewItemsModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  void setLines(std::vector<ScannedDocumentLine> lines);
  void setCurrent(int index);
  // Every row painted again (a name or a value that completes a line changed).
  void refresh();

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<ScannedDocumentLine> _lines;
  int _current = 0;
};

class ScanDocumentNewItemsScreen : public QWidget {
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
  // The lookup of this import: `ScanDocumentApi::lookup` with the line's barcode, cost price, SKU,
  // unit and `ScanLookupChain::lookupName`.
  static ScanLookupRequest restockLookup();
  // The editors' checks of a typed quantity, cost and selling price: none when the text passes.
  static std::optional<QString> _quantityError(const QString& text);
  static std::optional<QString> _costError(const QString& text);
  static std::optional<QString> _sellingPriceError(const QString& text);
  // A typed amount rounded to cents; none for an empty or unreadable text.
  static std::optional<double> _readAmount(const QString& text);

  const std::vector<ScannedDocumentLine>& lines() const { return _lines; }
  int currentIndex() const { return _index; }
  const ScannedDocumentLine& currentLine() const { return _lines.at(_index); }
  bool isLast() const { return _index == int(_lines.size()) - 1; }
  bool isLookingUpCurrent() const { return _lookups->isLookingUp(currentLine()); }
  ScanLookupChain* lookups() const { return _lookups; }
  bool unitsLoading() const { return _unitsLoading; }
  const QList<InventoryUnitOption>& units() const { return _units; }
  const QList<InventoryBrandOption>& brands() const { return _brands; }
  const QList<InventoryCategoryOption>& categories() const { return _categories; }

  // The side list (`_goTo`), the back buttons (`_back`) and the main button (`_next`).
  void goTo(int index);
  void back();
  void next();
  // The units whose display label holds the trimmed, lower-cased query (all for an empty one);
  // fetched again from the server while the list is empty.
  QCoro::Task<QList<InventoryUnitOption>> searchUnits(QString query);
  // The first unit whose display label or trimmed abbreviation equals the line's unit text,
  // trimmed, ignoring case.
  std::optional<InventoryUnitOption> selectedUnit() const;
  // A unit created by "Add unit" for `line`: it replaces any unit of its id, at the end of the
  // list, and its display label becomes the line's unit.
  void addedUnit(const InventoryUnitOption& unit, const ScannedDocumentLine& line);

  QWidget* form() const { return _form; }
  QListView* sideList() const { return _sideList; }
  PrimaryButton* mainButton() const { return _main; }
  OutlineButton* backButton() const { return _backButton; }
  QLabel* progressLabel() const { return _progressLabel; }
  ElidedLabel* lookupLabel() const { return _lookupLabel; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _start();
  QCoro::Task<void> _loadUnits();
  QCoro::Task<void> _loadBrandsAndCategories();
  QCoro::Task<void> _addName(bool brand);
  QCoro::Task<void> _addUnit();
  void _setCurrent(int index);
  void _rebuildForm(bool toTop);
  void _scheduleRefresh();
  void _refreshChrome();
  void _placeLayout();
  QWidget* _buildForm();
  QWidget* _progress();
  QWidget* _lookupRow(bool brand);
  QWidget* _unitRow();

  std::vector<ScannedDocumentLine> _lines;
  int _index = 0;
  QList<InventoryUnitOption> _units;
  bool _unitsLoading = true;
  QList<InventoryBrandOption> _brands;
  QList<InventoryCategoryOption> _categories;
  ScanLookupChain* _lookups;
  bool _started = false;
  bool _refreshQueued = false;
  bool _closing = false;

  ScanDocumentNewItemsModel* _items = nullptr;
  QListView* _sideList = nullptr;
  QWidget* _sideHolder = nullptr;
  QScrollArea* _scroll = nullptr;
  QWidget* _padded = nullptr;
  QWidget* _form = nullptr;
  QLabel* _progressLabel = nullptr;
  ElidedLabel* _lookupLabel = nullptr;
  QWidget* _lookupSpinner = nullptr;
  ScanStepProgressBar* _progressBar = nullptr;
  QWidget* _body = nullptr;
  QWidget* _bottomRow = nullptr;
  PrimaryButton* _main = nullptr;
  OutlineButton* _backButton = nullptr;
};

}  // namespace tavoro
