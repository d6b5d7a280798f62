#include "screens/admin/inventory/restock/scan_document/scan_document_screen.h"

#include "app/config/colors_config.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/overlay_route.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <typeindex>

namespace tavoro {

namespace {

// A title, the line saying scanning is not here yet, and "Close".
void buildRestockScanStandIn(QWidget* page, const QString& objectName, const QString& title) {
  page->setObjectName(objectName);
  page->setAutoFillBackground(true);
  QPalette pal = page->palette();
  pal.setColor(QPalette::Window, ColorsConfig::dynamicSurface());
  page->setPalette(pal);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  auto* heading = new QLabel(title, page);
  QFont font = heading->font();
  font.setPixelSize(18);
  font.setWeight(QFont::DemiBold);
  heading->setFont(font);
  column->addWidget(heading);
  auto* text = new QLabel(QStringLiteral("Restocking from a scanned supplier document is not available yet."), page);
  text->setWordWrap(true);
  column->addWidget(text);
  column->addStretch(1);
  auto* close = new QPushButton(QStringLiteral("Close"), page);
  close->setObjectName(objectName + QStringLiteral("_close"));
  QObject::connect(close, &QPushButton::clicked, page, [page] { closeRouteOf(page); });
  column->addWidget(close, 0, Qt::AlignRight);
}

QCoro::Task<bool> restockScanPageResult(QPointer<OverlayRoute> route) {
  const std::optional<bool> done = co_await awaitOverlayValue<bool>(route);
  co_return done.value_or(false);
}

}  // namespace

ScanDocumentScreen::ScanDocumentScreen(bool returnDocument, QWidget* parent)
    : QWidget(parent), _returnDocument(returnDocument) {
  buildRestockScanStandIn(this, QStringLiteral("restock_scan_document_screen"), QStringLiteral("Scan Document"));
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

ScanDocumentReviewScreen::ScanDocumentReviewScreen(ScannedDocument document, QWidget* parent)
    : QWidget(parent), _document(std::move(document)) {
  buildRestockScanStandIn(this, QStringLiteral("restock_scan_review_screen"), QStringLiteral("Review Scanned Document"));
}

QCoro::Task<bool> ScanDocumentReviewScreen::pushPage(QWidget* context, ScannedDocument document) {
  co_return co_await restockScanPageResult(
      openFullPage(context, new ScanDocumentReviewScreen(std::move(document)), std::type_index(typeid(bool))));
}

}  // namespace tavoro
