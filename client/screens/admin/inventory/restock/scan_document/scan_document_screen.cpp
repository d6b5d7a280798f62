#include "screens/admin/inventory/restock/scan_document/scan_document_screen.h"

#include "screens/admin/shared/stand_in_page.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/overlay_route.h"

#include <QVBoxLayout>

#include <typeindex>

namespace tavoro {

namespace {

// The pushed page's flag: true only when it closed with true.
QCoro::Task<bool> restockScanPageResult(QPointer<OverlayRoute> route) {
  const std::optional<bool> done = co_await awaitOverlayValue<bool>(route);
  co_return done.value_or(false);
}

}  // namespace

ScanDocumentScreen::ScanDocumentScreen(bool returnDocument, QWidget* parent)
    : QWidget(parent), _returnDocument(returnDocument) {
  buildStandInPage(this, QStringLiteral("restock_scan_document_screen"), QStringLiteral("Scan Document"),
                   QStringLiteral("Restocking from a scanned supplier document is not available yet."));
}

QCoro::Task<std::optional<ScannedDocument>> ScanDocumentScreen::showDialog(QWidget* context) {
  auto* content = new DialogSurface();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new ScanDocumentScreen(true, content));
  QPointer<OverlayRoute> route = openCenteredDialog(
      context, content, DialogSize{.width = 560, .maxHeight = 420, .exactHeight = std::nullopt, .windowMargin = 40},
      std::type_index(typeid(ScannedDocument)));
  co_return co_await awaitOverlayValue<ScannedDocument>(route);
}

QCoro::Task<bool> ScanDocumentScreen::pushPage(QWidget* context) {
  co_return co_await restockScanPageResult(openFullPage(context, new ScanDocumentScreen(false), std::type_index(typeid(bool))));
}

}  // namespace tavoro
