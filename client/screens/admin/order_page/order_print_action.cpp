/*
 * Shows either a print button or a progress ring in a one-widget row, according to `_printing`. A
 * click runs `_print` detached; it raises the flag, lets `_sync` rebuild the row, awaits the print
 * service and then lowers the flag the same way. `printingChanged` comes after each of these
 * rebuilds, so a listener finds the new widget in place.
 */
#include "screens/admin/order_page/order_print_action.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/state_error.h"
#include "shared/receipt/receipt_print_service.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/progress_ring.h"
#include "widgets/shared/toaster.h"

#include <QHBoxLayout>
#include <QPointer>

namespace tavoro {

OrderPrintAction::OrderPrintAction(std::function<std::optional<Order>()> order, const QString& name, QWidget* parent)
    : QWidget(parent), _order(std::move(order)), _name(name) {
  setObjectName(name + QStringLiteral("_print_action"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  kit::onThemeChange(this, [this] {
    if (auto* button = qobject_cast<CompactIconButton*>(_shown)) button->setIconColor(ColorsConfig::dynamicPrimary());
  });
  _sync();
}

void OrderPrintAction::_sync() {
  // The button may still be emitting the click that led here, so it is hidden now and deleted
  // later from the event loop.
  if (_shown) {
    _shown->hide();
    _shown->deleteLater();
    _shown = nullptr;
  }
  if (_printing) {
    auto* ring = new ProgressRing(18);
    ring->setObjectName(_name + QStringLiteral("_printing"));
    ring->setAccessibleName(QStringLiteral("Printing receipt"));
    _shown = ring;
  } else {
    auto* print = new CompactIconButton(AppIcon::print);
    print->setObjectName(_name + QStringLiteral("_print"));
    print->setToolTip(QStringLiteral("Print receipt"));
    print->setAccessibleName(QStringLiteral("Print receipt"));
    print->setIconColor(ColorsConfig::dynamicPrimary());
    QPointer<OrderPrintAction> self(this);
    connect(print, &QToolButton::clicked, this, [self] {
      if (self) runDetached(self->_print(), QStringLiteral("printing an order's receipt"));
    });
    _shown = print;
  }
  layout()->addWidget(_shown);
}

QCoro::Task<void> OrderPrintAction::_print() {
  QPointer<OrderPrintAction> self{this};
  const std::optional<Order> order = _order ? _order() : std::nullopt;
  // No suspension lies between this test and the set below, so a second call ends here while the
  // first prints.
  if (_printing || !order) co_return;
  _printing = true;
  _sync();
  emit printingChanged();
  try {
    co_await ReceiptPrintService::printOrder(QPointer<QObject>(this), *order);
  } catch (...) {
    Toaster::error(cleanedFailureText(failureTextForm(std::current_exception())));
  }
  // The widget can die during the await; the guard lives in the coroutine's frame, so it can be
  // tested before any member is touched.
  if (!self) co_return;
  _printing = false;
  _sync();
  emit printingChanged();
}

}  // namespace tavoro
