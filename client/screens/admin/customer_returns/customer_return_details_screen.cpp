/*
 * Joins an app bar and a details body into one page and keeps the bar in step with the body. The
 * body loads the return by id and reports the record it shows, and `recordShown` takes over a
 * different one and rewrites the bar.
 */
#include "screens/admin/customer_returns/customer_return_details_screen.h"

#include "screens/admin/customer_returns/customer_return_details_body.h"
#include "screens/admin/customer_returns/customer_return_details_controller.h"
#include "widgets/shared/detail/quick_view_details_screen.h"

namespace tavoro {

CustomerReturnDetailsScreen::CustomerReturnDetailsScreen(CustomerReturn record, QWidget* parent)
    : QWidget(parent), _record(std::make_shared<const CustomerReturn>(record)) {
  setObjectName(QStringLiteral("customer_return_details_screen"));
  QPointer<CustomerReturnDetailsScreen> self{this};
  // Made before the body, because a report from the body ends in `applyRecord`, which uses `_bar`.
  _bar = new ReturnDetailsPageBar([self] {
    if (self) closeRouteOf(self, std::any());
  });
  // Copied first, since `record` is moved away in the call that also builds the loader.
  const Id id = record.id;
  _body = new CustomerReturnDetailsBody(
      std::move(record),
      [id](QPointer<QObject> ctx) { return CustomerReturnDetailsController::load(std::move(ctx), id); }, false,
      [self](std::shared_ptr<const CustomerReturn> shown) {
        if (self) self->recordShown(std::move(shown));
      });
  layoutReturnDetailsPage(this, _bar, _body);
  applyRecord();
}

QCoro::Task<void> CustomerReturnDetailsScreen::push(QPointer<QWidget> context, CustomerReturn record) {
  if (!context) co_return;
  co_await QuickViewDetailsScreen::push<bool>(context.data(), new CustomerReturnDetailsScreen(std::move(record)));
}

// Compares pointers, not contents: an equal copy still counts as another record.
void CustomerReturnDetailsScreen::recordShown(std::shared_ptr<const CustomerReturn> record) {
  // The same object again after a redraw: nothing to do, so the reports settle.
  if (!record || record == _record) return;
  _record = std::move(record);
  applyRecord();
}

void CustomerReturnDetailsScreen::applyRecord() { _bar->setTexts(CustomerReturnDetailsBody::textsFor(*_record)); }

}  // namespace tavoro
