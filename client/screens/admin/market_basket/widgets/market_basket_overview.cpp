/*
 * Turns an analysis into labelled figures and shows them as a row of painted tiles. Figures flow
 * one way: marketBasketStatItems formats the numbers and picks the colours, setItems makes one
 * tile per item, and each tile paints its own copy. Neither setItems nor setPlaceholder updates
 * tiles in place; both empty the row first, so either can follow the other. Icon and circle
 * colours are fixed when the items are built, while border, surface and text colours are read at
 * each paint, so a theme change needs new items. The error view is built separately and shares no
 * state with the row.
 */
#include "screens/admin/market_basket/widgets/market_basket_overview.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/fonts/app_fonts.h"
#include "widgets/shared/kit_context.h"

namespace tavoro {

namespace {

// The alpha is higher in dark mode (0.22 against 0.12). The mode is read at the call, so a stored
// tint keeps the theme it was made in.
QColor mbTint(const QColor& color) { return ColorsConfig::withAlpha(color, kit::isDark() ? 0.22 : 0.12); }

// One figure, or with no item an empty box.
class MarketBasketStatTile : public QWidget {
 public:
  MarketBasketStatTile(std::optional<MarketBasketStatItem> item, QWidget* parent)
      : QWidget(parent), _item(std::move(item)) {
    setFixedHeight(MarketBasketOverview::tileHeight);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The text is painted, not held in labels, so this name is what a screen reader gets. A
    // placeholder has none.
    if (_item) setAccessibleName(_item->label + QStringLiteral(", ") + _item->value);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the whole border inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
    painter.setBrush(ColorsConfig::dynamicSurface());
    painter.drawRoundedRect(box, 12, 12);
    if (!_item) return;
    constexpr int pad = 12;
    constexpr int circle = 32;
    const QRect circleRect(pad, pad, circle, circle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_item->background);
    painter.drawEllipse(circleRect);
    const qreal ratio = devicePixelRatioF();
    const QPixmap icon = AppIcons::pixmap(_item->icon, 18, _item->color, ratio);
    // QRect::center() rounds down: the circle covers 12 to 43, so its centre is 27. 27 - 9 + 1 =
    // 19 puts the 18-pixel icon on 19 to 36, with 7 pixels free on either side.
    painter.drawPixmap(circleRect.center() - QPoint(9, 9) + QPoint(1, 1), icon);
    const int textWidth = width() - 2 * pad;
    const QFont labelFont = AppFonts::ui(12, QFont::Normal);
    const QFont valueFont = AppFonts::ui(18, QFont::Bold);
    const QFontMetrics labelMetrics(labelFont);
    const QFontMetrics valueMetrics(valueFont);
    // bottom() is the circle's last pixel row, 43, so + 1 steps past it and the 8-pixel gap puts
    // the label at 52.
    int y = circleRect.bottom() + 1 + 8;
    painter.setFont(labelFont);
    painter.setPen(ColorsConfig::dynamicTextSecondary());
    // A label too long for a narrow tile takes a second line.
    const QRect labelRoom(pad, y, textWidth, 2 * labelMetrics.lineSpacing());
    // A label wrapping to three or more lines measures taller than its room, so the height used
    // below is capped at two lines. With a value 22 high, the bottom position is 124 - 12 - 22 =
    // 90; a 15-pixel label ends at 52 + 15 + 2 = 69, so 90 wins.
    const QRect labelRect = labelMetrics.boundingRect(labelRoom, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, _item->label);
    painter.drawText(labelRoom, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, _item->label);
    // Values line up along the tiles' bottoms whatever their labels take.
    y = std::max(y + std::min(labelRect.height(), labelRoom.height()) + 2, height() - pad - valueMetrics.height());
    painter.setFont(valueFont);
    painter.setPen(ColorsConfig::dynamicTextPrimary());
    painter.drawText(QRect(pad, y, textWidth, valueMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     valueMetrics.elidedText(_item->value, Qt::ElideRight, textWidth));
  }

 private:
  std::optional<MarketBasketStatItem> _item;
};

}  // namespace

// The locale is fixed to English whatever the system uses: 1234 gives "1,234" and an average of
// 2.5 gives "2.50".
std::vector<MarketBasketStatItem> marketBasketStatItems(const MarketBasketAnalysis& analysis) {
  const QLocale english(QLocale::English);
  const QColor primary = ColorsConfig::dynamicPrimary();
  const QColor green = StatusPalette::foreground(StatusTone::success);
  const QColor amber = StatusPalette::foreground(StatusTone::warning);
  return {
      {QStringLiteral("Transactions"), english.toString(analysis.totalTransactions), AppIcon::shoppingCart, primary,
       mbTint(primary)},
      {QStringLiteral("Unique Products"), english.toString(analysis.uniqueProducts), AppIcon::inventory2, green,
       mbTint(green)},
      {QStringLiteral("Avg Basket"), english.toString(analysis.avgBasketSize, 'f', 2), AppIcon::barChart, amber,
       mbTint(amber)},
  };
}

MarketBasketOverview::MarketBasketOverview(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("market_basket_overview"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // _clear and both setters cast layout() to QHBoxLayout unchecked, so the layout type must change
  // in all of them together.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
}

void MarketBasketOverview::_clear() {
  auto* row = static_cast<QHBoxLayout*>(layout());
  // takeAt hands over the layout item but leaves its widget alive, so both are deleted. It returns
  // null on an empty row, which ends the loop and makes the first call a no-op.
  while (QLayoutItem* item = row->takeAt(0)) {
    delete item->widget();
    delete item;
  }
}

void MarketBasketOverview::setItems(const std::vector<MarketBasketStatItem>& items) {
  _clear();
  auto* row = static_cast<QHBoxLayout*>(layout());
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* tile = new MarketBasketStatTile(items[i], this);
    tile->setObjectName(QStringLiteral("market_basket_stat_%1").arg(i));
    row->addWidget(tile, 1);
  }
}

void MarketBasketOverview::setPlaceholder() {
  _clear();
  auto* row = static_cast<QHBoxLayout*>(layout());
  // Three boxes match the three items of marketBasketStatItems, so the tiles keep their widths
  // when the figures arrive.
  for (int i = 0; i < 3; ++i) {
    auto* box = new MarketBasketStatTile(std::nullopt, this);
    box->setObjectName(QStringLiteral("market_basket_stat_placeholder_%1").arg(i));
    row->addWidget(box, 1);
  }
}

QWidget* marketBasketErrorView(const QString& text, std::function<void()> onRetry, QWidget* parent) {
  auto* view = new QWidget(parent);
  view->setObjectName(QStringLiteral("market_basket_error"));
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(24, 0, 24, 0);
  column->setSpacing(0);
  column->addStretch(1);
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  auto* icon = new AppIconView(AppIcon::error, 48, view);
  icon->setColor(secondary);
  column->addWidget(icon, 0, Qt::AlignHCenter);
  QWidget* state = detailsErrorState(text, secondary, std::move(onRetry), view);
  // The shared error state names its button "details_retry"; after this it can only be found under
  // the page's own name.
  if (auto* retry = state->findChild<QPushButton*>(QStringLiteral("details_retry")))
    retry->setObjectName(QStringLiteral("market_basket_retry"));
  // The text right under the icon: the block only as tall as its text and button.
  state->setFixedHeight(state->layout()->minimumSize().height());
  column->addWidget(state);
  column->addStretch(1);
  return view;
}

}  // namespace tavoro
