/*
 * Lays out and paints the frame shared by the inventory thumb cards: the constructor builds the
 * picture, title row, optional SKU and brand lines and an empty footer, which a subclass then
 * fills through setFooter. The picture and the texts are transparent for the mouse, so a left
 * press and release on them reach the card, which hands the release point to the subclass's tapAt.
 * The information button keeps its own mouse handling and calls openDetails directly. Colours for
 * the texts come with the parts, while the surface and border are looked up for the current theme
 * at paint time.
 */
#include "screens/admin/inventory/widgets/inventory_thumb_card.h"

#include "shared/helpers/product_naming_helper.h"
#include "widgets/shared/cards/catalog_list_item_card.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/status_ribbon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Missing, empty and whitespace-only text all become nullopt, so callers have one case to test; "
// AB-1 " comes back as "AB-1".
std::optional<QString> inventoryThumbNonBlank(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// Children are drawn only; the card takes every press.
void inventoryThumbLetMouseThrough(QWidget* widget) { widget->setAttribute(Qt::WA_TransparentForMouseEvents); }

}  // namespace

QString InventoryThumbCard::brandCategoryHtml(const std::optional<QString>& brand,
                                              const std::optional<QString>& category, const QColor& titleColor,
                                              const QColor& mutedColor) {
  const std::optional<QString> b = inventoryThumbNonBlank(brand);
  const std::optional<QString> c = inventoryThumbNonBlank(category);
  QString html;
  // The names are escaped because the line is shown as rich text, where a brand like "A<B" would
  // be read as markup. Both values go into one arg call, so a "%1" inside a name is not
  // substituted again.
  if (b) html += QStringLiteral("<span style=\"color:%1\">%2</span>").arg(brandAccentColor(b).name(), b->toHtmlEscaped());
  // The dot needs both sides, so a lone brand or category stands without a dangling separator.
  if (b && c) html += QStringLiteral("<span style=\"color:%1\"> · </span>").arg(mutedColor.name());
  if (c) html += QStringLiteral("<span style=\"color:%1\">%2</span>").arg(titleColor.name(), c->toHtmlEscaped());
  return html;
}

InventoryThumbCard::InventoryThumbCard(const InventoryThumbCardParts& parts, QWidget* parent)
    : QWidget(parent), _parts(parts) {
  setFixedHeight(cardHeight);
  setCursor(Qt::PointingHandCursor);

  auto* row = new QHBoxLayout(this);
  // One pixel stays free all round so the children do not cover the border drawn in paintEvent.
  row->setContentsMargins(1, 1, 1, 1);
  row->setSpacing(0);

  _thumbnail = new ProductThumbnail(parts.imageUrl, parts.thumbnailName, QVariant(parts.seed), std::nullopt,
                                    radius - 1, ImageFit::cover, AppIcon::inventory2, this);
  _thumbnail->setObjectName(QStringLiteral("inventory_card_thumbnail"));
  // The 1 px margin plus 83 px puts the picture's right edge at x = 84, so tileWidth holds in card
  // coordinates.
  _thumbnail->setFixedWidth(tileWidth - 1);
  inventoryThumbLetMouseThrough(_thumbnail);
  row->addWidget(_thumbnail);

  auto* column = new QVBoxLayout;
  column->setContentsMargins(12, 10, 8, 10);
  column->setSpacing(2);
  row->addLayout(column, 1);

  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(6);
  _title = new LineElidedLabel(parts.title, this);
  _title->setObjectName(QStringLiteral("inventory_card_title"));
  _title->setMaxLines(2);
  _title->setPixelSize(15, QFont::Bold);
  _title->setColor(parts.titleColor);
  inventoryThumbLetMouseThrough(_title);
  titleRow->addWidget(_title, 1, Qt::AlignTop);
  _info = new QToolButton(this);
  _info->setObjectName(QStringLiteral("inventory_card_info"));
  _info->setAccessibleName(QStringLiteral("Details"));
  _info->setAutoRaise(true);
  _info->setFixedSize(22, 22);
  _info->setIcon(AppIcons::icon(AppIcon::info, parts.mutedColor));
  _info->setIconSize(QSize(18, 18));
  _info->setCursor(Qt::PointingHandCursor);
  // openDetails is pure virtual here; calling it from the click, not from the constructor, means
  // the subclass is complete by then.
  connect(_info, &QToolButton::clicked, this, [this] { openDetails(); });
  titleRow->addWidget(_info, 0, Qt::AlignTop);
  column->addLayout(titleRow);

  if (const auto sku = inventoryThumbNonBlank(parts.sku)) {
    auto* label = new ElidedLabel(*sku, this);
    label->setObjectName(QStringLiteral("inventory_card_sku"));
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    label->setColor(parts.mutedColor);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    inventoryThumbLetMouseThrough(label);
    column->addWidget(label);
  }
  const QString brandLine = brandCategoryHtml(parts.brandName, parts.categoryName, parts.titleColor, parts.mutedColor);
  if (!brandLine.isEmpty()) {
    QLabel* label = makeLabel(brandLine, LabelStyle(12, QFont::Bold).rich(), this,
                              QStringLiteral("inventory_card_brand_category"));
    // One line: a long brand or category is cut at the card's edge instead of widening it.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    inventoryThumbLetMouseThrough(label);
    column->addWidget(label);
  }
  // Takes up the spare height, so the footer stays at the bottom whichever of the optional lines
  // are present.
  column->addStretch(1);
  _footer = new QHBoxLayout;
  _footer->setSpacing(8);
  column->addLayout(_footer);

  // _ribbon stays null otherwise, and its users must test for that.
  if (availabilityNeedsRibbon(parts.availability)) {
    const AvailabilityInfo info = availabilityInfo(parts.availability);
    _ribbon = new StatusRibbon(info.shortTag, info.tone, info.color, StatusRibbonSide::left, this);
    _ribbon->setObjectName(QStringLiteral("inventory_card_ribbon"));
  }
  kit::onThemeChange(this, [this] { update(); });
}

QString InventoryThumbCard::title() const { return _title->text(); }

// A widget parented here is positioned in tile coordinates and gets no mouse events, because the
// thumbnail's transparency covers its children too.
QWidget* InventoryThumbCard::tileOverlayParent() const { return _thumbnail; }

// Appends to the footer without clearing it, so a second call would add to the first one's
// widgets.
void InventoryThumbCard::setFooter(QWidget* left, QWidget* right) {
  if (left) {
    left->setParent(this);
    // An ignored width keeps a long left text from widening the card; it gives way before the
    // right widget does.
    left->setSizePolicy(QSizePolicy::Ignored, left->sizePolicy().verticalPolicy());
    inventoryThumbLetMouseThrough(left);
    _footer->addWidget(left, 1, Qt::AlignLeft | Qt::AlignVCenter);
  } else {
    _footer->addStretch(1);
  }
  if (right) {
    right->setParent(this);
    inventoryThumbLetMouseThrough(right);
    _footer->addWidget(right, 0, Qt::AlignRight | Qt::AlignVCenter);
  }
  // Widgets parented after the ribbon was made stack above it, so it is lifted back to the top.
  if (_ribbon) _ribbon->raise();
}

void InventoryThumbCard::paintEvent(QPaintEvent*) {
  const CatalogListItemCardPainter::Colours colours = CatalogListItemCardPainter::coloursFor(kit::isDark());
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A 1 px pen is centred on its path, so the half pixel inset keeps the whole stroke inside: at
  // 200 px wide the path runs from 0.5 to 199.5.
  const QRectF surface = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(colours.border, 1));
  painter.setBrush(colours.fill);
  painter.drawRoundedRect(surface, radius, radius);
}

void InventoryThumbCard::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  _pressed = true;
  event->accept();
}

void InventoryThumbCard::mouseReleaseEvent(QMouseEvent* event) {
  // A release counts when the left press also began on this card.
  if (event->button() != Qt::LeftButton || !_pressed) return QWidget::mouseReleaseEvent(event);
  _pressed = false;
  event->accept();
  const QPoint pos = event->position().toPoint();
  // Letting go outside the card cancels the tap, with _pressed already cleared. tapAt comes last,
  // so no member is used after the subclass's action has run.
  if (rect().contains(pos)) tapAt(pos);
}

}  // namespace tavoro
