// STAND-IN, to be replaced by the real review page when the branches are merged: an empty page
// that the sale's capture and the orders list can push, closing with true (recorded) or false.
// It builds no controller.
#include "screens/admin/orders/add_sale/sale_scan_review_screen.h"

#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/overlay_route.h"

#include <typeindex>

namespace tavoro {

SaleScanReviewScreen::SaleScanReviewScreen(ScannedDocument, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("sale_scan_review_screen"));
}

QCoro::Task<bool> SaleScanReviewScreen::pushPage(QWidget* context, ScannedDocument document) {
  QPointer<OverlayRoute> route =
      openFullPage(context, new SaleScanReviewScreen(std::move(document)), std::type_index(typeid(bool)));
  const std::optional<bool> recorded = co_await awaitOverlayValue<bool>(route);
  co_return recorded.value_or(false);
}

}  // namespace tavoro
