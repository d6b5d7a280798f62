#pragma once
// The state of one purchase order being written: its supplier, expected delivery day, notes and
// lines, their arithmetic, and the one request that sends them (create without an order, update
// with one). The form, the line table, the phone list and the edit sheet only show this state and
// ask it for changes; each change emits `changed` (a line's texts: `lineChanged` as well). It never
// changes an order's status.
#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/purchase_orders/purchase_order_models.h"
#include "shared/models/json.h"

namespace tavoro {

// One line of the order being written. Lines are only made from a picked variant or from an item
// of the order being edited, so every line holds a variant. Held by shared pointer: a line's
// identity is the pointer (the phone rows' "line_" keys, the table's row identity).
struct DraftLine {
  PurchaseOrderOption variant;
  QString quantityText = QStringLiteral("1");
  QString costText;

  // The trimmed quantity text as an integer, 0 when it reads as none.
  qint64 quantity() const;
  // The trimmed cost text as a number, 0 when it reads as none.
  double cost() const;
  double total() const { return double(quantity()) * cost(); }
};
using DraftLinePtr = std::shared_ptr<DraftLine>;

class PurchaseOrderFormController : public QObject {
  Q_OBJECT
 public:
  // `order` none: a new order. With one, the state is filled once from it (supplier, expected
  // delivery, notes trimmed, one line per item with the item's display name, sku and cost).
  explicit PurchaseOrderFormController(std::optional<PurchaseOrder> order = std::nullopt, QObject* parent = nullptr);

  const std::optional<PurchaseOrder>& order() const { return _order; }
  const std::optional<PurchaseOrderOption>& supplier() const { return _supplier; }
  const std::optional<QDate>& expectedDeliveryAt() const { return _expectedDeliveryAt; }
  const QString& notes() const { return _notes; }
  const QList<DraftLinePtr>& lines() const { return _lines; }
  bool isSaving() const { return _saving; }

  void setSupplier(PurchaseOrderOption supplier);
  void setExpectedDeliveryAt(QDate day);
  // Kept trimmed.
  void setNotes(const QString& notes);

  // A whole number as its digits (12), anything else with at least two decimals and every decimal
  // it holds (12.5 → "12.50", 0.125 → "0.125").
  static QString _formatCost(double value);
  // Appended at the end: quantity "1", cost `_formatCost` of the variant's last cost, else "".
  DraftLinePtr _appendLine(PurchaseOrderOption variant);
  // The variant, and the cost text from its last cost when it has one; the quantity stays.
  void _applyVariant(const DraftLinePtr& line, PurchaseOrderOption variant);
  void _removeLineOf(const DraftLinePtr& line);
  // A reorderable list's convention: `newIndex` counts the moved row still in place.
  void _reorderLines(int oldIndex, int newIndex);
  // A line's texts (kept as given; they are read trimmed).
  void setLineQuantity(const DraftLinePtr& line, const QString& text);
  void setLineCost(const DraftLinePtr& line, const QString& text);
  // Replaces a line's variant, quantity and cost in one change (the edit sheet's answer).
  void replaceLine(const DraftLinePtr& line, PurchaseOrderOption variant, const QString& quantity, const QString& cost);
  // The sum of the lines' totals.
  double _subtotal() const;
  // True when a line other than `except` holds a variant whose id, as text, is `variant`'s.
  bool _alreadyOnOrder(const PurchaseOrderOption& variant, const DraftLinePtr& except = nullptr) const;

  // The checks in order (supplier, every quantity at least 1, at least one line): the first
  // failing one's message, else none.
  std::optional<QString> firstProblem() const;
  // The create / update body in key order: "supplier_id", "expected_delivery_at" (the picked day
  // as "yyyy-MM-dd", null without one), "notes", "items" [{"variant_id", "ordered_quantity",
  // "cost_price" (a JSON text: the cost as typed, in its shortest decimal form)}].
  Json body() const;
  // Checks (the first problem is an error toast on `context`), then sends; a call while one runs
  // is ignored. Success: the toast "<label> created." / "<label> saved." and `saved` with the
  // order. A create taken without its order in the answer (its text toasted by the REST layer) is
  // `saved` with none, so it is not offered again. A failure leaves every entry as it was; a
  // create that got no answer keeps them too, and saving ends only after the open order list has
  // been read again (it may have been made).
  QCoro::Task<void> submit(QPointer<QWidget> context);
  // `singularModuleLabel` of the store's "purchase_orders" label ("Purchase Order").
  static QString _recordLabel();

  // Variant and supplier searches for the pickers (the API's, for `context`).
  QCoro::Task<QList<PurchaseOrderOption>> searchVariants(QPointer<QObject> context, QString keyword) const;
  QCoro::Task<QList<PurchaseOrderOption>> searchSuppliers(QPointer<QObject> context, QString keyword) const;

 signals:
  void changed();
  void lineChanged(const DraftLinePtr& line);
  void savingChanged(bool saving);
  void saved(const std::optional<PurchaseOrder>& order);

 private:
  // Page 1 of the order list again, when one is open (registered by type).
  static QCoro::Task<void> _readListAgain(QPointer<QObject> context);

  std::optional<PurchaseOrder> _order;
  std::optional<PurchaseOrderOption> _supplier;
  std::optional<QDate> _expectedDeliveryAt;
  QString _notes;
  QList<DraftLinePtr> _lines;
  bool _saving = false;
};

}  // namespace tavoro
