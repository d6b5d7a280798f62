#include "screens/admin/inventory/restock/scan_document/scan_document_review_screen.h"

#include "screens/admin/shared/stand_in_page.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/overlay_route.h"

#include <typeindex>

namespace tavoro {

namespace {

QCoro::Task<bool> reviewPageResult(QPointer<OverlayRoute> route) {
  const std::optional<bool> done = co_await awaitOverlayValue<bool>(route);
  co_return done.value_or(false);
}

}  // namespace

ScanDocumentReviewScreen::ScanDocumentReviewScreen(ScannedDocument document, QWidget* parent)
    : QWidget(parent), _document(std::move(document)) {
  buildStandInPage(this, QStringLiteral("restock_scan_review_screen"), QStringLiteral("Review Scanned Document"),
                   QStringLiteral("Restocking from a scanned supplier document is not available yet."));
}

QCoro::Task<bool> ScanDocumentReviewScreen::pushPage(QWidget* context, ScannedDocument document) {
  co_return co_await reviewPageResult(
      openFullPage(context, new ScanDocumentReviewScreen(std::move(document)), std::type_index(typeid(bool))));
}

}  // namespace tavoro
