/*
 * Shows a fixed notice in place of the scan and review pages, and offers coroutines that open them
 * and wait for the value they close with. Each opener names its result type twice, once as the
 * type index given to the route and once as the type awaited; the two must stay the same,
 * ScannedDocument for the dialog and bool for the pages.
 */
#include "screens/admin/products/product_scan_screen.h"

#include "screens/admin/shared/stand_in_page.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/overlay_route.h"

#include <QVBoxLayout>

#include <typeindex>

namespace tavoro {

ProductScanScreen::ProductScanScreen(bool returnDocument, QWidget* parent)
    : QWidget(parent), _returnDocument(returnDocument) {
  buildStandInPage(this, QStringLiteral("product_scan_screen"), QStringLiteral("Scan Document"),
                   QStringLiteral("Importing products from a scanned document is not available yet."));
}

QCoro::Task<std::optional<ScannedDocument>> ProductScanScreen::showDialog(QWidget* context) {
  auto* content = new DialogSurface();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  // The screen is a child of the dialog surface, so Qt deletes it together with the surface.
  column->addWidget(new ProductScanScreen(true, content));
  // QPointer turns null once the route object is destroyed, so the wait below is not handed a
  // dangling pointer.
  QPointer<OverlayRoute> route =
      openCenteredDialog(context, content, DialogSize{.width = 560, .maxHeight = 420, .exactHeight = std::nullopt, .windowMargin = 40}, std::type_index(typeid(ScannedDocument)));
  co_return co_await awaitOverlayValue<ScannedDocument>(route);
}

QCoro::Task<bool> ProductScanScreen::pushPage(QWidget* context) {
  QPointer<OverlayRoute> route = openFullPage(context, new ProductScanScreen(false), std::type_index(typeid(bool)));
  const std::optional<bool> created = co_await awaitOverlayValue<bool>(route);
  // Closing without a value counts as false, so the caller cannot tell a dismissed page from one
  // that created nothing.
  co_return created.value_or(false);
}

ProductScanReviewScreen::ProductScanReviewScreen(ScannedDocument document, QWidget* parent)
    : QWidget(parent), _document(std::move(document)) {
  buildStandInPage(this, QStringLiteral("product_scan_review_screen"), QStringLiteral("Review Scanned Products"),
                   QStringLiteral("Importing products from a scanned document is not available yet."));
}

// The document is taken by value and moved on into the page, which then owns it; the caller's copy
// need not outlive the call.
QCoro::Task<bool> ProductScanReviewScreen::pushPage(QWidget* context, ScannedDocument document) {
  QPointer<OverlayRoute> route =
      openFullPage(context, new ProductScanReviewScreen(std::move(document)), std::type_index(typeid(bool)));
  const std::optional<bool> created = co_await awaitOverlayValue<bool>(route);
  co_return created.value_or(false);
}

}  // namespace tavoro
