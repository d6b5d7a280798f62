/*
 * Puts a details body under an app bar and keeps the two in step. The body reports each shown
 * record through a callback; `recordShown` stores a new one and `applyRecord` rewrites the bar
 * from it. A status change arrives by signal instead and sets the result the page will close with.
 */
#include "screens/admin/supplier_returns/supplier_return_details_screen.h"

#include "screens/admin/supplier_returns/supplier_return_details_body.h"
#include "screens/admin/supplier_returns/supplier_return_details_controller.h"
#include "widgets/shared/detail/quick_view_details_screen.h"

namespace tavoro {

SupplierReturnDetailsScreen::SupplierReturnDetailsScreen(SupplierReturn record, QWidget* parent)
    : QWidget(parent), _record(std::make_shared<const SupplierReturn>(record)) {
  setObjectName(QStringLiteral("supplier_return_details_screen"));
  QPointer<SupplierReturnDetailsScreen> self{this};
  // Made before the body, whose constructor already calls `start` and may report a record, which
  // `recordShown` writes to the bar.
  _bar = new ReturnDetailsPageBar([self] {
    if (self) self->_back();
  });
  // Copied out first, because the next statement moves `record` into the body while the loader
  // still needs the id.
  const Id id = record.id;
  _body = new SupplierReturnDetailsBody(
      std::move(record),
      [id](QPointer<QObject> ctx) { return SupplierReturnDetailsController::load(std::move(ctx), id); }, false,
      [self](std::shared_ptr<const SupplierReturn> shown) {
        if (self) self->recordShown(std::move(shown));
      });
  connect(_body, &SupplierReturnDetailsBody::statusChanged, this, &SupplierReturnDetailsScreen::statusChanged);
  layoutReturnDetailsPage(this, _bar, _body);
  // Fills the bar from the record given, without waiting for a report from the body.
  applyRecord();
}

QCoro::Task<std::optional<bool>> SupplierReturnDetailsScreen::push(QPointer<QWidget> context, SupplierReturn record) {
  // Tested before the screen is created, so a context that is gone leaves no ownerless widget
  // behind.
  if (!context) co_return std::nullopt;
  co_return co_await QuickViewDetailsScreen::push<bool>(context.data(),
                                                        new SupplierReturnDetailsScreen(std::move(record)));
}

void SupplierReturnDetailsScreen::_back() { closeRouteOf(this, _changed ? std::any(true) : std::any()); }

void SupplierReturnDetailsScreen::statusChanged() {
  _changed = true;
  // Escape closes the page with the pending result.
  if (OverlayRoute* route = OverlayRoute::of(this)) route->setPendingResult(true);
}

void SupplierReturnDetailsScreen::recordShown(std::shared_ptr<const SupplierReturn> record) {
  // The same object again after a redraw: nothing to do, so the reports settle.
  if (!record || record == _record) return;
  _record = std::move(record);
  applyRecord();
}

void SupplierReturnDetailsScreen::applyRecord() { _bar->setTexts(SupplierReturnDetailsBody::textsFor(*_record)); }

}  // namespace tavoro
