// The order picker's search and the option of a listed order (declared with the picker).
#include "screens/admin/warranties/widgets/select_warranty_order_dialog.h"

#include <QTimer>

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/warranties/warranties_api.h"

namespace tavoro {

// ---- The option

WarrantyOrderOption WarrantyOrderOption::fromOrder(const Order& order) {
  // The id is copied as it is, so callers check it first, as `_search` does. A reference that is
  // unset or only spaces becomes "Order", so a row has a heading.
  WarrantyOrderOption option;
  option.orderId = order.id;
  option.reference = (order.reference ? order.reference->trimmed() : QString());
  if (option.reference.isEmpty()) option.reference = QStringLiteral("Order");
  if (order.customer) option.customerName = order.customer->name;
  option.status = order.status;
  option.total = order.total;
  return option;
}

// ---- The search

Json WarrantyOrderSearch::searchBody(const QString& keyword) {
  // One page of 20, newest first, is all a search asks for; an older order is reached by a
  // narrower keyword.
  return Json{{"keyword", keyword.toStdString()}, {"page", 1}, {"limit", 20}, {"sort_by", "created_at"},
              {"order_by", "DESC"}};
}

bool WarrantyOrderSearch::isPending() const { return _timer && _timer->isActive(); }

// Each edit restarts the single-shot timer, so typing "a", "ab", "abc" without a pause runs one
// search, for "abc". The slot reads `_pendingText` when it fires, not the text that started the
// timer.
void WarrantyOrderSearch::queryChanged(const QString& text) {
  if (_closed) return;
  if (!_timer) {
    _timer = new QTimer(this);
    _timer->setSingleShot(true);
    connect(_timer, &QTimer::timeout, this, [this] {
      if (!_closed) runDetached(_search(_pendingText.trimmed()), QStringLiteral("searching orders for warranties"));
    });
  }
  _pendingText = text;
  _timer->start(timings().returnSourceSearchDebounce);
}

void WarrantyOrderSearch::submit(const QString& text) {
  if (_closed) return;
  // Without this stop, the edit still waiting would run a second search after this one.
  if (_timer) _timer->stop();
  runDetached(_search(text.trimmed()), QStringLiteral("searching orders for warranties"));
}

void WarrantyOrderSearch::close() {
  _closed = true;
  if (_timer) _timer->stop();
}

// The keyword is taken by value because the coroutine outlives the call that started it. Two
// searches may overlap: if "ab" ran as generation 5 and "abc" as 6, a late answer to 5 no longer
// matches and is dropped.
QCoro::Task<void> WarrantyOrderSearch::_search(QString keyword) {
  QPointer<WarrantyOrderSearch> self{this};
  const quint64 generation = ++_generation;
  _loading = true;
  _error.reset();
  emit changed();
  const Json body = searchBody(keyword);
  QPointer<QObject> context{this};
  std::optional<QList<WarrantyOrderOption>> found;
  try {
    const PaginationResponse<Order> page = co_await WarrantiesApi::searchOrders(context, body);
    // A reply without a page counts as a failed search.
    if (page.data) {
      QList<WarrantyOrderOption> options;
      for (const Order& order : *page.data)
        if (!order.id.isNone()) options << WarrantyOrderOption::fromOrder(order);
      // An empty page still sets `found`, so no matches counts as success; it stays unset only on
      // a failure.
      found = options;
    }
  } catch (...) {
    reportActionFailure(QStringLiteral("Searching orders for warranties"), std::current_exception());
  }
  // A closed picker, or an answer a newer search overtook, changes nothing.
  if (!self || _closed || generation != _generation) co_return;
  if (found) {
    _options = *found;
  } else {
    _options.clear();
    _error = kFailureText;
  }
  _searched = true;
  _loading = false;
  emit changed();
}

}  // namespace tavoro
