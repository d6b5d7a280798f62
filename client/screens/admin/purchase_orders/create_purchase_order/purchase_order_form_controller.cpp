#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form_controller.h"

#include <QWidget>

#include <cmath>
#include <exception>
#include <utility>

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_resource.h"
#include "app/interceptor/api/api_response.h"
#include "locator.h"
#include "screens/admin/purchase_orders/purchase_orders_api.h"
#include "screens/admin/purchase_orders/purchase_orders_controller.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/helpers/module_labels.h"
#include "shared/models/json_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

const QString kPoFormNoSupplier = QStringLiteral("Choose a supplier.");
const QString kPoFormBadQuantity = QStringLiteral("Every item needs a quantity of at least 1.");
const QString kPoFormNoLines = QStringLiteral("Add at least one item to the order.");

// The "cost_price" text of a line's cost text: an integer entry as its digits, a decimal entry in
// its shortest form with at least one decimal (12.50 as 12.5, 0.125 as 0.125: the cost as typed,
// so the total shown is the total the server works out), anything else "0".
QString poFormCostPriceText(const QString& text) {
  if (const auto integer = integerParse(text)) return QString::number(*integer);
  if (const auto decimal = decimalParse(text)) return decimalTextForm(*decimal);
  return QStringLiteral("0");
}

}  // namespace

qint64 DraftLine::quantity() const { return integerParse(quantityText).value_or(0); }

double DraftLine::cost() const {
  const std::optional<JsonNumber> number = numberParse(costText);
  return number ? number->toDouble() : 0.0;
}

PurchaseOrderFormController::PurchaseOrderFormController(std::optional<PurchaseOrder> order, QObject* parent)
    : QObject(parent), _order(std::move(order)) {
  if (!_order) return;
  if (_order->supplier) {
    PurchaseOrderOption supplier;
    supplier.id = _order->supplier->id;
    supplier.name = _order->supplier->name;
    _supplier = std::move(supplier);
  }
  if (_order->expectedDeliveryAt) _expectedDeliveryAt = _order->expectedDeliveryAt->date();
  _notes = _order->notes.value_or(QString()).trimmed();
  for (const PurchaseOrderItem& item : _order->items) {
    auto line = std::make_shared<DraftLine>();
    line->variant.id = item.variantId;
    line->variant.name = item.displayName();
    if (!item.sku.isEmpty()) line->variant.sku = item.sku;
    line->quantityText = QString::number(item.orderedQuantity);
    line->costText = _formatCost(item.costPrice);
    _lines.push_back(std::move(line));
  }
}

void PurchaseOrderFormController::setSupplier(PurchaseOrderOption supplier) {
  _supplier = std::move(supplier);
  emit changed();
}

void PurchaseOrderFormController::setExpectedDeliveryAt(QDate day) {
  if (!day.isValid()) return;  // a chosen day can be changed, not cleared
  _expectedDeliveryAt = day;
  emit changed();
}

void PurchaseOrderFormController::setNotes(const QString& notes) {
  _notes = notes.trimmed();
  emit changed();
}

QString PurchaseOrderFormController::_formatCost(double value) {
  if (!std::isfinite(value)) return QStringLiteral("0");
  if (value == std::trunc(value) && std::fabs(value) < 9e15) return QString::number(qint64(value));
  // Two decimals at least, and every decimal the value holds: a stored 0.125 is shown, and sent
  // again, as 0.125.
  return checkout_rules::priceText(value);
}

DraftLinePtr PurchaseOrderFormController::_appendLine(PurchaseOrderOption variant) {
  auto line = std::make_shared<DraftLine>();
  if (variant.lastCost) line->costText = _formatCost(*variant.lastCost);
  line->variant = std::move(variant);
  _lines.push_back(line);
  emit changed();
  return line;
}

void PurchaseOrderFormController::_applyVariant(const DraftLinePtr& line, PurchaseOrderOption variant) {
  if (!line || !_lines.contains(line)) return;
  if (variant.lastCost) line->costText = _formatCost(*variant.lastCost);
  line->variant = std::move(variant);
  emit lineChanged(line);
  emit changed();
}

void PurchaseOrderFormController::_removeLineOf(const DraftLinePtr& line) {
  if (!line || !_lines.removeOne(line)) return;
  emit changed();
}

void PurchaseOrderFormController::_reorderLines(int oldIndex, int newIndex) {
  const int count = int(_lines.size());
  if (oldIndex < 0 || oldIndex >= count) return;
  if (oldIndex < newIndex) --newIndex;
  if (newIndex < 0 || newIndex >= count || newIndex == oldIndex) return;
  _lines.move(oldIndex, newIndex);
  emit changed();
}

void PurchaseOrderFormController::setLineQuantity(const DraftLinePtr& line, const QString& text) {
  if (!line || !_lines.contains(line) || line->quantityText == text) return;
  line->quantityText = text;
  emit lineChanged(line);
  emit changed();
}

void PurchaseOrderFormController::setLineCost(const DraftLinePtr& line, const QString& text) {
  if (!line || !_lines.contains(line) || line->costText == text) return;
  line->costText = text;
  emit lineChanged(line);
  emit changed();
}

void PurchaseOrderFormController::replaceLine(const DraftLinePtr& line, PurchaseOrderOption variant,
                                              const QString& quantity, const QString& cost) {
  if (!line || !_lines.contains(line)) return;
  line->variant = std::move(variant);
  line->quantityText = quantity;
  line->costText = cost;
  emit lineChanged(line);
  emit changed();
}

double PurchaseOrderFormController::_subtotal() const {
  double sum = 0;
  for (const DraftLinePtr& line : _lines) sum += line->total();
  return sum;
}

bool PurchaseOrderFormController::_alreadyOnOrder(const PurchaseOrderOption& variant,
                                                  const DraftLinePtr& except) const {
  const QString id = variant.id.toText();
  for (const DraftLinePtr& line : _lines)
    if (line != except && line->variant.id.toText() == id) return true;
  return false;
}

std::optional<QString> PurchaseOrderFormController::firstProblem() const {
  if (!_supplier) return kPoFormNoSupplier;
  for (const DraftLinePtr& line : _lines)
    if (line->quantity() < 1) return kPoFormBadQuantity;
  if (_lines.isEmpty()) return kPoFormNoLines;
  return std::nullopt;
}

Json PurchaseOrderFormController::body() const {
  Json items = Json::array();
  for (const DraftLinePtr& line : _lines) {
    Json item = Json::object();
    item["variant_id"] = line->variant.id.toJson();
    item["ordered_quantity"] = line->quantity();
    item["cost_price"] = poFormCostPriceText(line->costText).toStdString();
    items.push_back(std::move(item));
  }
  Json body = Json::object();
  body["supplier_id"] = _supplier ? _supplier->id.toJson() : Json();
  // The calendar day as picked: no zone conversion, which could move it across midnight.
  body["expected_delivery_at"] =
      _expectedDeliveryAt ? Json(_expectedDeliveryAt->toString(QStringLiteral("yyyy-MM-dd")).toStdString()) : Json();
  body["notes"] = _notes.trimmed().toStdString();
  body["items"] = std::move(items);
  return body;
}

QCoro::Task<void> PurchaseOrderFormController::submit(QPointer<QWidget> context) {
  QPointer<PurchaseOrderFormController> self{this};
  if (_saving) co_return;  // one request at a time, whatever the host allows
  if (const std::optional<QString> problem = firstProblem()) {
    if (context) Toaster::error(*problem);
    co_return;
  }
  const Json payload = body();
  const bool creating = !_order;
  const QString id = _order ? _order->id.toText() : QString();
  _saving = true;
  emit savingChanged(true);
  PurchaseOrderWrite answer;
  // The create was taken but its answer held no order (the REST layer has said so).
  bool recordUnread = false;
  // The create went out and no answer came back: it may exist.
  bool outcomeUnknown = false;
  const QPointer<QObject> requestContext{context.data()};
  try {
    // The write is made first and awaited once: a conditional of two co_awaits runs both arms
    // under g++ 12.
    QCoro::Task<PurchaseOrderWrite> write = creating ? PurchaseOrdersApi::createWrite(requestContext, payload)
                                                     : PurchaseOrdersApi::updateWrite(requestContext, id, payload);
    const CreateOutcome<PurchaseOrderWrite> outcome = co_await createOutcome(std::move(write));
    if (outcome.accepted()) {
      Debug::dLog(QStringLiteral("A purchase order was saved without its record in the answer — ") + outcome.message);
      answer = PurchaseOrderWrite{true, std::nullopt};
      recordUnread = true;
    } else if (outcome.unknown()) {
      Debug::dLog(QStringLiteral("Saving a purchase order got no answer — ") + outcome.message);
      outcomeUnknown = true;
    } else {
      answer = outcome.answer;
    }
  } catch (const ApiException& error) {
    // The REST layer has toasted it; every entry stays for another try.
    Debug::dLog(QStringLiteral("Saving a purchase order failed — ") + error.message());
  } catch (...) {
    const QString text = errorText(std::current_exception());
    Debug::dLog(QStringLiteral("Saving a purchase order failed — ") + text);
    if (context) Toaster::error(text);
  }
  if (!self) co_return;
  // The order may have been made: the list is read again before Save is offered again, so what
  // the person goes back to shows it if it was. Every entry stays.
  if (outcomeUnknown) co_await _readListAgain(requestContext);
  if (!self) co_return;
  _saving = false;
  emit savingChanged(false);
  if (!context || !answer.accepted) co_return;
  if (!recordUnread)
    Toaster::normal(_recordLabel() + (creating ? QStringLiteral(" created.") : QStringLiteral(" saved.")));
  emit saved(answer.order);
}

QCoro::Task<void> PurchaseOrderFormController::_readListAgain(QPointer<QObject> context) {
  PurchaseOrdersController* list = Locator::instance().find<PurchaseOrdersController>();
  if (!list) co_return;
  // Page 1 with the list's own filters; a failure shows on the list (and in its toast).
  co_await list->load(std::move(context), std::nullopt, true);
}

QString PurchaseOrderFormController::_recordLabel() {
  const QString fallback = QStringLiteral("Purchase Orders");
  const AuthState* auth = Locator::instance().find<AuthState>();
  return singularModuleLabel(auth ? auth->moduleLabel(QStringLiteral("purchase_orders"), fallback) : fallback);
}

QCoro::Task<QList<PurchaseOrderOption>> PurchaseOrderFormController::searchVariants(QPointer<QObject> context,
                                                                                    QString keyword) const {
  return PurchaseOrdersApi::searchVariants(std::move(context), std::move(keyword));
}

QCoro::Task<QList<PurchaseOrderOption>> PurchaseOrderFormController::searchSuppliers(QPointer<QObject> context,
                                                                                     QString keyword) const {
  return PurchaseOrdersApi::searchSuppliers(std::move(context), std::move(keyword));
}

}  // namespace tavoro
