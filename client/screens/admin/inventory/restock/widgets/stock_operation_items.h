#pragma once
// The pieces the stock operations' items tables share (restock, transfer, withdrawal, stock
// count): the variant picker's texts, thumbnail and price-and-stock block and its search (the
// first page of the catalogue query), the desktop grid's item cell, add-row cell and unit cell,
// the phone rows (painted, removed by a drag towards the start) and the phone picker.
//
// Each operation's form passes what differs: its titles, its menu title ("Receive In",
// "Transfer In", "Withdraw In"), which variants are already on it, and its controller's
// operations as callbacks. The grid keeps a built cell while its `…Signature` text is unchanged,
// so a long grid rebuilds only the cells whose content changed.
#include <QAbstractListModel>
#include <QColor>
#include <QHash>
#include <QListView>
#include <QSet>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/inventory_units.h"
#include "shared/lists/paginated_list_model.h"
#include "shared/models/variant_models.h"

class QFontMetrics;
class QLabel;

namespace tavoro {

struct PickerTrailing;

// ---- The variant picker ---------------------------------------------------------------------------

inline const QString kStockOperationSearchHint = QStringLiteral("Search by name or SKU...");
inline const QString kStockOperationAddLabel = QStringLiteral("Add an item");

// The catalogue display name of the variant, its own name as fallback, else "Item".
QString stockOperationVariantLabel(const Variant& variant);
// No decimals when the amount is whole, else exactly two (120, 99.50).
QString stockOperationPickerMoney(double amount);
// "₱ " + the amount with exactly two decimals (the fixed prefix, whatever the company currency).
QString stockOperationPeso(double amount);
// The short label of the variant's base unit: its trimmed abbreviation, else its trimmed name,
// through `shortUnitLabel`; empty without one.
QString stockOperationBaseUnitShortLabel(const Variant& variant);
// A line's unit: its unit label, else its base unit label, trimmed; else the variant's base
// unit's short label.
QString stockOperationUnitLabelOf(const std::optional<QString>& unitLabel, const std::optional<QString>& baseUnitLabel,
                                  const Variant& variant);

// The price-and-stock block of an option: the price line ("₱ " + wholesale "/" retail, the
// wholesale part only while the store shows it) and the stock line (quantity and base unit);
// none when both are empty.
struct StockOperationPriceAndStock {
  QString price;  // "" when none
  QString stock;  // "" when none
};
std::optional<StockOperationPriceAndStock> stockOperationPriceAndStock(const Variant& variant, bool showWholesalePrice);
// The same as the phone picker's row end, and as the desktop popover's trailing element.
std::optional<PickerTrailing> stockOperationPickerTrailing(const Variant& variant, bool showWholesalePrice);
QWidget* stockOperationPriceAndStockWidget(const Variant& variant, bool showWholesalePrice);
// A label's colour inside the grid's cells (a style sheet, so the view's own look does not win).
void setStockOperationLabelColour(QLabel* label, const QColor& colour);
// A picture of the variant (`completeThumbnailUrl`) named by its label.
QWidget* stockOperationThumbnail(const Variant& variant, int size, const QString& name = QString());

// The phone "Add an item" picker: the async search picker titled `title`, the variants
// `isDisabled` answers true for disabled. None when closed without a pick.
QCoro::Task<std::optional<Variant>> pickStockOperationVariant(QWidget* context, QString title,
                                                              std::function<bool(const Variant&)> isDisabled,
                                                              bool showWholesalePrice);

// ---- Desktop grid cells -----------------------------------------------------------------------------

struct StockOperationItemCellParams {
  Variant variant;
  QString fallbackName;  // the line's product name
  QString objectName;    // the cell's own name
  // A danger-coloured third line ("2 of 3 serials"); none for no line.
  std::optional<QString> warning;
  // Neither a popover nor a remove button (a purchase-order receipt).
  bool readOnly = false;
  // Off while submitting: neither the popover nor the remove button reacts.
  bool enabled = true;
  bool showWholesalePrice = false;
  QString popoverTitle = QStringLiteral("Select Item");
  std::function<bool(const Variant&)> isDisabled;
  std::function<void(Variant)> onSelected;
  std::function<void()> onRemove;
  QPointer<QObject> searchContext;
};
// What the item cell shows (for the grid's signature); the second form needs no parameters built.
QString stockOperationItemCellSignature(const StockOperationItemCellParams& params);
QString stockOperationItemCellSignature(const Variant& variant, const QString& fallbackName,
                                        const std::optional<QString>& warning, bool readOnly, bool enabled);
QWidget* buildStockOperationItemCell(const StockOperationItemCellParams& params);

struct StockOperationAddRowParams {
  QString objectName = QStringLiteral("stock_operation_add_field");
  QString label = kStockOperationAddLabel;
  QString popoverTitle = QStringLiteral("Add Item");
  bool enabled = true;
  bool showWholesalePrice = false;
  std::function<bool(const Variant&)> isDisabled;
  std::function<void(Variant)> onPicked;
  QPointer<QObject> searchContext;
};
// The italic "Add an item" with an expand icon, opening the picker popover.
QWidget* buildStockOperationAddRowCell(const StockOperationAddRowParams& params);

// The unit options each line's unit cell has loaded, by line key, for as long as the form lives:
// a cell built again for the same line keeps them; a line that leaves drops them.
class StockOperationUnitOptionsCache {
 public:
  const StockUnitOptions* find(const QString& key) const;
  void store(const QString& key, StockUnitOptions options);
  // Keeps only these keys.
  void retain(const QSet<QString>& keys);

 private:
  QHash<QString, StockUnitOptions> _options;
};

struct StockOperationUnitCellParams {
  QString lineKey;
  Variant variant;
  Id unitId;          // the line's chosen unit (none: the base unit)
  QString shownLabel; // the line's unit label; "" shows an italic "Select"
  QString menuTitle;  // "Receive In", "Transfer In", "Withdraw In"
  QString objectName;
  bool readOnly = false;  // a plain text ("—" when empty), never opened
  bool enabled = true;    // off while submitting
  std::shared_ptr<StockOperationUnitOptionsCache> cache;
  QPointer<QObject> loadContext;
  // A chosen option, with the options it came from (the base unit and the variant units).
  std::function<void(const StockUnitRef& option, const StockUnitOptions& options)> onApply;
};
QString stockOperationUnitCellSignature(const StockOperationUnitCellParams& params);
QString stockOperationUnitCellSignature(const QString& lineKey, const Id& unitId, const QString& shownLabel, bool readOnly,
                                        bool enabled);

// The unit cell: the line's unit and an expand icon (a 12 px spinner while its options load). A
// click loads the variant's unit options once, then opens the menu when there is a choice, applies
// a single option at once when the line has no unit yet, and does nothing otherwise. A failed load
// (toasted by its request) is not kept: the next click asks again. The menu searches only above 8
// options.
class StockOperationUnitCell : public QWidget {
  Q_OBJECT
 public:
  explicit StockOperationUnitCell(StockOperationUnitCellParams params, QWidget* parent = nullptr);

  bool isLoading() const { return _loading; }
  const StockOperationUnitCellParams& params() const { return _params; }
  // The menu field (null when read-only).
  QWidget* menuField() const { return _field; }
  // A click: `_openIfWorthIt`.
  QCoro::Task<void> openIfWorthIt();

 private:
  void _rebuild();
  void _apply(const StockUnitRef& option, const StockUnitOptions& options);

  StockOperationUnitCellParams _params;
  QWidget* _field = nullptr;
  bool _loading = false;
};

// ---- Phone rows ------------------------------------------------------------------------------------

struct StockOperationRow {
  QString key;
  QString thumbnailUrl;
  QString title;
  QString sku;
  QString detail;   // "2 pcs × ₱ 10.00"; "" for none
  QString warning;  // in the danger colour; "" for none
  QString trailing; // bold, at the right
  QColor trailingColor;  // invalid: the text colour
};

// A row's title over at most two lines within `width`, the second elided.
QStringList stockOperationTitleLines(const QString& title, const QFontMetrics& metrics, int width);

// The lines as painted rows; a row's automation identifier is the form's prefix + its key
// (`automationRole`, ListRoles::automationId); its accessible name is its title and texts.
class StockOperationRowModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { automationRole = ListRoles::automationId, keyRole = ListRoles::firstListRole, rowRole };
  explicit StockOperationRowModel(QString keyPrefix, QObject* parent = nullptr);

  void setRows(QList<StockOperationRow> rows);
  const QList<StockOperationRow>& rows() const { return _rows; }
  int rowOfKey(const QString& key) const;
  const QString& keyPrefix() const { return _prefix; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QString _prefix;
  QList<StockOperationRow> _rows;
};

// The phone rows: a tap reports the row (`tapped`); a press-drag from the end towards the start
// past a third of the width removes it (`removeRequested`), a shorter one springs back. Sized to
// all its rows (the page scrolls, not the list).
class StockOperationRowList : public QListView {
  Q_OBJECT
 public:
  static constexpr double removeShare = 0.33;

  explicit StockOperationRowList(const QString& keyPrefix, QWidget* parent = nullptr);
  StockOperationRowModel* rowModel() const { return _model; }
  qreal swipeOffset(const QString& key) const { return key == _swipeKey ? _swipeOffset : 0.0; }
  void fitRows();
  // The painted height of a row.
  int rowHeight(const StockOperationRow& row) const;

 signals:
  void tapped(const QString& key);
  void removeRequested(const QString& key);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  StockOperationRowModel* _model;
  QString _pressKey;
  QPoint _pressPos;
  bool _swiping = false;
  QString _swipeKey;
  qreal _swipeOffset = 0;
};

}  // namespace tavoro
