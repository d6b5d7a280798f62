#pragma once
// What the transfer and withdrawal controllers share on top of the stock-operation skeleton: the
// lines (`StockMoveItem`), their notes and units, the operation's notes, and the submitting flag.
// A line is found by its key (`variantId`); one operation never holds two lines of one variant.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/restock/stock_operation_controller.h"
#include "screens/admin/inventory/stock_move_item.h"

namespace tavoro {

// The unit values of a line change; a value left none stays as it is.
struct StockMoveUnits {
  std::optional<Id> unitId;
  std::optional<Id> baseUnitId;
  std::optional<QString> unitLabel;
  std::optional<QString> baseUnitLabel;
  std::optional<VariantUnits> variantUnits;
};

class StockMoveController : public StockOperationController {
  Q_OBJECT
 public:
  explicit StockMoveController(const StockOperationTraits& traits, QObject* parent = nullptr);

  const QList<StockMoveItem>& lines() const { return _lines; }
  const QString& notes() const { return _notes; }
  bool isSubmitting() const { return _isSubmitting; }
  // The sum of the quantities as entered (units mixed as plain numbers).
  double totalQuantity() const;

  // The line of the variant with exactly these values, in place of the variant's line or
  // appended; the variant leaves the catalogue. Nothing for a variant without a key.
  void addOrUpdateItem(const Variant& variant, double quantity, std::optional<QString> notes = std::nullopt,
                       const StockMoveUnits& units = {});
  // The line takes the quantity; notes become the given text when it is not blank (as given) and
  // are cleared when none or blank; unit values replace the line's when given.
  void updateItem(const QString& variantId, double quantity, std::optional<QString> notes,
                  const StockMoveUnits& units = {});
  // Removes the line; the catalogue reloads from page 1.
  QCoro::Task<void> removeItem(QString variantId);
  // The line takes the new variant with its quantity and notes, without units; nothing when the
  // new key is empty, the same, or already a line, or when no line has the key.
  QCoro::Task<void> replaceItem(QString variantId, Variant newVariant);
  // The line with this key, else none.
  std::optional<StockMoveItem> itemByVariantId(const QString& variantId) const;
  void updateNotes(const QString& notes);
  // Checks and sends the operation; a second call while one runs does nothing.
  virtual QCoro::Task<void> submit(QPointer<QObject> context) = 0;

 protected:
  void _forEachLine(const std::function<void(const QString& key, const Variant* variant)>& visit) const override;
  // Runs the operation's request with the submitting flag set; a second call while one runs does
  // nothing. Failures reach the caller.
  QCoro::Task<void> _runSubmit(QCoro::Task<void> request);
  int _indexOf(const QString& variantId) const;

 private:
  QList<StockMoveItem> _lines;
  QString _notes;
  bool _isSubmitting = false;
};

}  // namespace tavoro
