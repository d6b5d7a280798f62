/*
 * Builds the product details view: a header, then a picture at the left with a facts card and,
 * when there is text for it, a description card at the right. The free functions make the labels,
 * cards and dividers, and the constructor assembles them inside a scroll area. `open` chooses
 * between this view and the product sheet by the view size, and `show` goes through `open` and
 * waits for the route to end. Sizing goes through `heightForWidth`, which the overlay placement
 * calls to fit the dialog to its content.
 */
#include "screens/counter/widgets/product_details_dialog.h"

#include "app/layout/app_layout.h"
#include "shared/helpers/catalog_detail_facts.h"
#include "widgets/shared/catalog/catalog_details_parts.h"
#include "widgets/shared/catalog/product_details_sheet.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/fit_scroll_area.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/selection/non_selectable.h"
#include "widgets/shared/zoomable_image_viewer.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Shared by the painted panel and the picture. The card stylesheet spells out its own 14px, so a
// change here does not reach the cards.
constexpr int productDialogRadius = 14;

// Keeps the alpha channel, as "#AARRGGBB": black with alpha 63 becomes "#3f000000". The plain
// `name()` would drop it and turn translucent colors opaque.
QString productDialogCss(const QColor& c) { return c.name(QColor::HexArgb); }

QLabel* productDialogText(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color,
                          QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Plain text shows product data literally; with Qt's default auto-detection, a name or
  // description containing tags could be rendered as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont f = label->font();
  f.setPixelSize(pixelSize);
  f.setWeight(weight);
  label->setFont(f);
  label->setStyleSheet(
      QStringLiteral("color: %1; background: transparent; border: none;").arg(productDialogCss(color)));
  return label;
}

QFrame* productDialogCard(QWidget* parent) {
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("product_details_card"));
  // The id selector keeps the border and fill off the card's child widgets, which would otherwise
  // inherit the rule. It must match the object name set above, or the card loses its styling.
  card->setStyleSheet(QStringLiteral("#product_details_card { background: %1; border: 1px solid %2; border-radius: 14px; }")
                          .arg(productDialogCss(catalog_details::cardFill()), productDialogCss(catalog_details::cardBorder())));
  auto* column = new QVBoxLayout(card);
  // One pixel on each side keeps rows and dividers from covering the card's border.
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);
  return card;
}

QFrame* productDialogDivider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(productDialogCss(catalog_details::cardBorder())));
  return line;
}

QWidget* productFactsCard(const CatalogDetailFields& facts, QWidget* parent) {
  QFrame* card = productDialogCard(parent);
  card->setObjectName(QStringLiteral("product_details_card"));
  // The cast is unchecked and relies on `productDialogCard` installing a QVBoxLayout.
  auto* column = static_cast<QVBoxLayout*>(card->layout());
  for (const CatalogDetailField& fact : facts) {
    // Dividers go between rows only, since the first row finds the column empty: three facts give
    // three rows and two dividers.
    if (column->count() > 0) column->addWidget(productDialogDivider(card));
    auto* row = new QWidget(card);
    row->setObjectName(QStringLiteral("product_fact_row"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(12, 10, 12, 10);
    h->setSpacing(16);
    QLabel* label = productDialogText(fact.label, 13, QFont::Normal, catalog_details::secondaryText(), row);
    label->setObjectName(QStringLiteral("product_fact_label"));
    QLabel* value = productDialogText(fact.value, 13, QFont::Medium, catalog_details::primaryText(), row);
    value->setObjectName(QStringLiteral("product_fact_value"));
    value->setAlignment(Qt::AlignRight | Qt::AlignTop);
    value->setWordWrap(true);
    h->addWidget(label, 0, Qt::AlignTop);
    // The stretch gives the value all the width the label leaves, so long values wrap at the right
    // while the label stays level with their first line.
    h->addWidget(value, 1);
    column->addWidget(row);
  }
  return card;
}

QWidget* productDescriptionCard(const QString& description, QWidget* parent) {
  QFrame* card = productDialogCard(parent);
  auto* column = static_cast<QVBoxLayout*>(card->layout());
  QLabel* heading = productDialogText(QStringLiteral("Description"), 12, QFont::DemiBold,
                                      catalog_details::secondaryText(), card);
  heading->setContentsMargins(12, 10, 12, 6);
  column->addWidget(heading);
  column->addWidget(productDialogDivider(card));
  QLabel* body = productDialogText(description, 13, QFont::Normal, catalog_details::primaryText(), card);
  body->setObjectName(QStringLiteral("product_description"));
  body->setWordWrap(true);
  body->setContentsMargins(12, 10, 12, 12);
  column->addWidget(body);
  return card;
}

}  // namespace

ProductDetailsDialog::ProductDetailsDialog(const Product& product, bool showWholesale, bool showCost, bool embedded,
                                           std::function<void()> onClose, QWidget* parent)
    : QFrame(parent),
      _title(productDetailsTitle(product)),
      _pictureUrl(productDetailsPictureUrl(product)),
      _embedded(embedded) {
  setObjectName(QStringLiteral("product_details_dialog"));
  setAttribute(Qt::WA_TranslucentBackground);
  setMaximumSize(productDialogMaxWidth, productDialogMaxHeight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new DialogHeader(AppIcon::info, _title, std::nullopt, std::nullopt, std::move(onClose), {}, this));

  auto* body = new QWidget();
  body->setObjectName(QStringLiteral("product_details_body"));
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(24, 8, 24, 24);
  row->setSpacing(20);
  // A product without an id passes a null seed instead of the text of an empty id.
  const QVariant seed = product.id.isNone() ? QVariant() : QVariant(product.id.toText());
  _thumbnail = new ProductThumbnail(_pictureUrl, _title, seed, 168, productDialogRadius, ImageFit::cover,
                                    AppIcon::inventory2, body);
  _thumbnail->setObjectName(QStringLiteral("product_details_picture"));
  _thumbnail->setFixedSize(168, 168);
  // Without a picture the thumbnail gets no event filter, so clicks on it open nothing.
  if (_pictureUrl) {
    NonSelectable::apply(_thumbnail);
    _thumbnail->installEventFilter(this);
  }
  row->addWidget(_thumbnail, 0, Qt::AlignTop);

  auto* details = new QVBoxLayout();
  details->setContentsMargins(0, 0, 0, 0);
  details->setSpacing(12);
  // The leading `true` turns the price on, as `open` also does for the sheet. Wholesale comes
  // before cost here, the reverse of `open` and `show`; all are bools, so a swapped pair still
  // compiles.
  const CatalogDetailFields facts = productDetailFacts(product, {true, showWholesale, showCost});
  if (!facts.empty()) details->addWidget(productFactsCard(facts, body));
  if (const std::optional<QString> description = detailNonEmpty(product.description)) {
    details->addWidget(productDescriptionCard(*description, body));
  }
  // Takes up the spare height so that short cards stay at the top beside the picture instead of
  // spreading out.
  details->addStretch(1);
  row->addLayout(details, 1);

  auto* scroll = new FitScrollArea(body, this);
  scroll->setObjectName(QStringLiteral("product_details_scroll"));
  column->addWidget(scroll, 1);

  // Only the embedded card draws a shadow; the overlay form is set off by the barrier that `open`
  // puts behind it.
  if (_embedded) {
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(24);  // elevation 12
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(0, 0, 0, int(0.25 * 255)));
    setGraphicsEffect(shadow);
  }
}

int ProductDetailsDialog::heightForWidth(int width) const {
  // The width is capped before measuring because wrapped text grows taller as it narrows;
  // measuring at a width the dialog cannot reach would give too small a height. Content beyond the
  // maximum height scrolls.
  return std::min(productDialogMaxHeight, layout()->totalHeightForWidth(std::min(width, productDialogMaxWidth)));
}

bool ProductDetailsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _thumbnail && event->type() == QEvent::MouseButtonRelease && _pictureUrl) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Qt sends the release to the widget that took the press, even when the pointer has left it,
    // so the bounds check lets the user cancel by dragging off the picture.
    if (mouse->button() == Qt::LeftButton && _thumbnail->rect().contains(mouse->position().toPoint())) {
      showZoomableImageViewer(this, *_pictureUrl, _title);
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}

void ProductDetailsDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // Paints the panel itself, leaving the corners outside the rounded path unfilled so that what
  // lies behind shows through.
  path.addRoundedRect(QRectF(rect()), productDialogRadius, productDialogRadius);
  p.fillPath(path, catalog_details::cardFill());
}

OverlayRoute* ProductDetailsDialog::open(QWidget* context, const Product& product, bool showCost, bool showWholesale) {
  if (!AppLayout::useDesktopChrome(AppLayout::viewSize(context))) {
    return ProductDetailsSheet::open(context, product, true, showWholesale, showCost);
  }
  auto* dialog = new ProductDetailsDialog(product, showWholesale, showCost);
  auto placement = [](QWidget* w, QSize area, qreal) {
    // The first call, with height 0, serves only to learn the width for this area; the second uses
    // the height the content needs at that width.
    const int width = productDetailsDialogRect(area, 0).width();
    w->setGeometry(productDetailsDialogRect(area, w->heightForWidth(width)));
  };
  OverlayRoute::Options options;
  options.barrier = QColor(0, 0, 0, int(0.54 * 255));
  return OverlayRoute::open(context, dialog, placement, options);
}

QCoro::Task<> ProductDetailsDialog::show(QWidget* context, Product product, bool showCost, bool showWholesale) {
  // The coroutine holds its own copy of the product, so the caller's may go away during the wait.
  // The QPointer becomes null if the route is deleted, rather than dangling.
  QPointer<OverlayRoute> route = open(context, product, showCost, showWholesale);
  co_await awaitOverlay(route);
}

}  // namespace tavoro
