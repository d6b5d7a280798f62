#include "screens/admin/products/product_scan_screen.h"

#include "app/config/colors_config.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/overlay_route.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <typeindex>

namespace tavoro {

namespace {

// The stand-in's body: a title, one line saying the import is not here yet, and "Close".
void buildProductScanStandIn(QWidget* page, const QString& objectName, const QString& title) {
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
  auto* text = new QLabel(QStringLiteral("Importing products from a scanned document is not available yet."), page);
  text->setWordWrap(true);
  column->addWidget(text);
  column->addStretch(1);
  auto* close = new QPushButton(QStringLiteral("Close"), page);
  close->setObjectName(objectName + QStringLiteral("_close"));
  QObject::connect(close, &QPushButton::clicked, page, [page] { closeRouteOf(page); });
  column->addWidget(close, 0, Qt::AlignRight);
}

}  // namespace

ProductScanScreen::ProductScanScreen(bool returnDocument, QWidget* parent)
    : QWidget(parent), _returnDocument(returnDocument) {
  buildProductScanStandIn(this, QStringLiteral("product_scan_screen"), QStringLiteral("Scan Document"));
}

QCoro::Task<std::optional<ScannedDocument>> ProductScanScreen::showDialog(QWidget* context) {
  auto* content = new DialogSurface();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new ProductScanScreen(true, content));
  QPointer<OverlayRoute> route =
      openCenteredDialog(context, content, DialogSize{.width = 560, .maxHeight = 420, .exactHeight = std::nullopt, .windowMargin = 40}, std::type_index(typeid(ScannedDocument)));
  co_return co_await awaitOverlayValue<ScannedDocument>(route);
}

QCoro::Task<bool> ProductScanScreen::pushPage(QWidget* context) {
  QPointer<OverlayRoute> route = openFullPage(context, new ProductScanScreen(false), std::type_index(typeid(bool)));
  const std::optional<bool> created = co_await awaitOverlayValue<bool>(route);
  co_return created.value_or(false);
}

ProductScanReviewScreen::ProductScanReviewScreen(ScannedDocument document, QWidget* parent)
    : QWidget(parent), _document(std::move(document)) {
  buildProductScanStandIn(this, QStringLiteral("product_scan_review_screen"), QStringLiteral("Review Scanned Products"));
}

QCoro::Task<bool> ProductScanReviewScreen::pushPage(QWidget* context, ScannedDocument document) {
  QPointer<OverlayRoute> route =
      openFullPage(context, new ProductScanReviewScreen(std::move(document)), std::type_index(typeid(bool)));
  const std::optional<bool> created = co_await awaitOverlayValue<bool>(route);
  co_return created.value_or(false);
}

}  // namespace tavoro
