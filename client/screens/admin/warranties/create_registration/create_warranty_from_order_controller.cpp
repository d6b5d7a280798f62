/*
 * Loads a sales order, picks its eligible lines, loads the policies on offer and registers the
 * chosen ones in one bulk request. The lines and the choices are two lists matched by position, so
 * whatever replaces the lines must rebuild the choices too. Loading the order goes on to load the
 * policies, which fills each line with the defaults. Each load carries its own number, so a late
 * answer to an older request is dropped. Views are told of new state through one signal that
 * carries no data.
 */
#include "screens/admin/warranties/create_registration/create_warranty_from_order_controller.h"

#include <QDateTime>

#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_resource.h"
#include "app/interceptor/api/api_response.h"
#include "screens/admin/warranties/warranties_api.h"
#include "screens/admin/warranties/warranties_controller.h"
#include "shared/helpers/warranty_rules.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

// A missing id becomes a JSON null, so its key stays in the body.
Json regOrderIdText(const Id& id) { return id.isNone() ? Json() : Json(id.toText().toStdString()); }

std::string regOrderDay(QDate day) { return day.toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }

// Without a duration, or with one below 1, the expiry is the start day itself: a value of 0
// starting on the 1st also ends on the 1st. A missing unit is passed on as empty for the shared
// rule to settle.
QDate regOrderExpiry(const WarrantyPolicy& policy, QDate start) {
  if (!policy.durationValue || *policy.durationValue < 1) return start;
  std::optional<QString> unit;
  if (policy.durationUnit) unit = warrantyWireWord(*policy.durationUnit);
  return warrantyAddDuration(start, *policy.durationValue, unit);
}

}  // namespace

CreateWarrantyFromOrderController::CreateWarrantyFromOrderController(QString orderId, QObject* parent)
    : QObject(parent), _orderId(std::move(orderId)) {}

Json CreateWarrantyFromOrderController::policiesBody() {
  return Json{{"keyword", ""},      {"page", 1},           {"limit", 100},
              {"sort_by", "name"}, {"order_by", "ASC"}, {"filters", Json{{"status", "Active"}}}};
}

qint64 CreateWarrantyFromOrderController::lineQuantity(const OrderItem& line) { return line.quantity.value_or(1); }

// With price 0, total 90 and quantity 3 the result is 30. With quantity 0 the division is skipped
// and the price, 0, is returned.
double CreateWarrantyFromOrderController::unitPrice(const OrderItem& line) {
  if (line.price && *line.price > 0) return *line.price;
  if (line.total && line.quantity && *line.quantity >= 1) return *line.total / double(*line.quantity);
  return line.price.value_or(0);
}

// Without a total, the unit price can only be the price or 0, so the two methods do not lean on
// each other in a circle. A price of 12.5 with no quantity gives 1 × 12.5.
double CreateWarrantyFromOrderController::lineTotal(const OrderItem& line) {
  if (line.total) return *line.total;
  return double(lineQuantity(line)) * unitPrice(line);
}

std::vector<Json> CreateWarrantyFromOrderController::registrationBodies(const Order& order,
                                                                       const std::vector<OrderItem>& lines,
                                                                       const QList<QList<WarrantyPolicy>>& chosen,
                                                                       QDate start) {
  std::vector<Json> bodies;
  const std::string day = regOrderDay(start);
  const Json customerId = order.customerId ? Json(order.customerId->toStdString()) : Json();
  const Json orderId = regOrderIdText(order.id);
  // Stops at the end of the shorter list. Three lines with 2, 0 and 1 policies give three bodies,
  // and a line's quantity plays no part: four pieces under one policy still give one body.
  for (std::size_t i = 0; i < lines.size() && i < std::size_t(chosen.size()); ++i) {
    const OrderItem& line = lines[i];
    const QString serial = line.serialNumber.value_or(QString()).trimmed();
    for (const WarrantyPolicy& policy : chosen.at(qsizetype(i))) {
      Json body = Json::object();
      body["warranty_policy_id"] = regOrderIdText(policy.id);
      body["customer_id"] = customerId;
      body["order_id"] = orderId;
      body["order_item_id"] = line.id.toJson();
      body["product_id"] = regOrderIdText(line.productId);
      body["variant_id"] = line.variantId.toJson();
      // The two serial keys are left out when there is nothing to send, while the other keys are
      // set in each body.
      if (!line.serialNumberId.isNone()) body["serial_number_id"] = line.serialNumberId.toJson();
      if (!serial.isEmpty()) body["serial_number"] = serial.toStdString();
      body["product_name"] = line.displayName().toStdString();
      body["coverage_type"] = policy.coverageType ? Json(warrantyWireWord(*policy.coverageType).toStdString()) : Json();
      body["purchase_date"] = day;
      body["starts_at"] = day;
      body["expires_at"] = regOrderDay(regOrderExpiry(policy, start));
      body["status"] = "Active";
      bodies.push_back(std::move(body));
    }
  }
  return bodies;
}

QList<WarrantyPolicy> CreateWarrantyFromOrderController::coverage(int index) const {
  return index >= 0 && index < _chosen.size() ? _chosen.at(index) : QList<WarrantyPolicy>();
}

void CreateWarrantyFromOrderController::setCoverage(int index, QList<WarrantyPolicy> policies) {
  // An index outside the current lines is ignored without a signal, since a new load may have left
  // fewer lines than the view still shows.
  if (index < 0 || index >= _chosen.size()) return;
  _chosen[index] = std::move(policies);
  emit changed();
}

QCoro::Task<void> CreateWarrantyFromOrderController::loadOrder() {
  QPointer self(this);
  // If load 1 is still waiting when load 2 starts, the counter is 2. Answer 1 then finds 1 ≠ 2 and
  // leaves at once, without clearing the loading flag that now belongs to load 2.
  const quint64 load = ++_orderLoad;
  _loadingOrder = true;
  _orderError.reset();
  emit changed();
  std::optional<Order> order;
  bool failed = false;
  try {
    const QString id = _orderId;
    order = co_await WarrantiesApi::getOrderById(_context, id);
  } catch (const std::exception&) {
    // Only a local flag is set here, because the controller may be gone by now; members are
    // written after the check below.
    failed = true;
  }
  if (!self || load != _orderLoad) co_return;
  _loadingOrder = false;
  // Only the error is set: an order and lines from an earlier load stay as they were.
  if (failed || !order) {
    _orderError = failed ? kOrderFailed : kOrderNotFound;
    emit changed();
    co_return;
  }
  _order = std::move(order);
  _items = warrantyEligibleItems(*_order);
  // One empty list per line keeps positions matched while the policies load. A submit in that gap
  // finds nothing chosen.
  _chosen = QList<QList<WarrantyPolicy>>(qsizetype(_items.size()));
  emit changed();
  co_await loadPolicies();
}

// Can also be run alone to try again. It should follow a loaded order, because the choices are
// sized by the lines present when the answer arrives.
QCoro::Task<void> CreateWarrantyFromOrderController::loadPolicies() {
  QPointer self(this);
  const quint64 load = ++_policyLoad;
  _loadingPolicies = true;
  _policiesError.reset();
  emit changed();
  PaginationResponse<WarrantyPolicy> page;
  bool failed = false;
  try {
    Json body = policiesBody();
    page = co_await WarrantiesApi::searchPolicies(_context, std::move(body));
  } catch (const std::exception&) {
    failed = true;
  }
  if (!self || load != _policyLoad) co_return;
  _loadingPolicies = false;
  // A failed load returns before the choices are rebuilt, so earlier picks survive it.
  if (failed) {
    _policiesError = kPoliciesFailed;
    emit changed();
    co_return;
  }
  _policies = page.data.value_or(QList<WarrantyPolicy>());
  QList<WarrantyPolicy> defaults;
  for (const WarrantyPolicy& policy : _policies) {
    if (policy.isDefault) defaults << policy;
  }
  // Each line gets its own copy of the defaults, replacing whatever was picked before.
  _chosen = QList<QList<WarrantyPolicy>>(qsizetype(_items.size()), defaults);
  emit changed();
}

QCoro::Task<bool> CreateWarrantyFromOrderController::submit() {
  if (_submitting || !_order) co_return false;
  QPointer self(this);
  _submitting = true;
  emit changed();
  // Worked out once, so all items of the request share the same start day.
  const QDate start = orderWarrantyRegistrationDate(*_order, QDateTime::currentDateTimeUtc());
  // Built before the wait, so a choice changed while the request runs does not alter what is sent.
  std::vector<Json> bodies = registrationBodies(*_order, _items, _chosen, start);
  if (bodies.empty()) {
    _submitting = false;
    emit changed();
    Toaster::error(kNothingChosen);
    co_return false;
  }
  bool created = false;
  bool unknown = false;
  try {
    const auto outcome = co_await createOutcome(WarrantiesApi::createRegistrations(_context, std::move(bodies)));
    // Counts as created whether or not the server's reply carried an answer, as long as it took
    // the request.
    created = outcome.accepted() || outcome.answer;
    // Maybe registered (the request layer said so): the list is read again before the same
    // choice can be sent again, and the choice stays.
    unknown = outcome.unknown();
  } catch (const std::exception&) {
    created = false;
  }
  if (!self) co_return false;
  if (unknown) {
    co_await WarrantiesController::reloadOpenList(WarrantiesTab::registrations);
    if (!self) co_return false;
  }
  _submitting = false;
  emit changed();
  // An unknown outcome shows no failure message here, because the items may already be registered;
  // the caller still gets false.
  if (!created && !unknown) Toaster::error(kRegisterFailed);
  co_return created;
}

}  // namespace tavoro
