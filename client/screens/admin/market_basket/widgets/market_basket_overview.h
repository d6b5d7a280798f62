#pragma once
// The month's overview figures (a row of equal-width bordered tiles), their empty placeholder, and
// the centred error view with "Retry". Both page layouts show them.
#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

#include "shared/models/report_models.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

struct MarketBasketStatItem {
  QString label;
  QString value;
  AppIcon icon = AppIcon::none;
  QColor color;       // the icon's
  QColor background;  // the circle's fill: a light tint of `color`
};

// "Transactions" and "Unique Products" as whole numbers, "Avg Basket" with exactly two decimals.
std::vector<MarketBasketStatItem> marketBasketStatItems(const MarketBasketAnalysis& analysis);

// One row of equal-width tiles in item order ("market_basket_stat_<i>", accessible name label and
// value): a circle of `background` holding the icon, the label (secondary text) and the value
// (bold). Shows nothing to click: presses pass through to what lies under it.
class MarketBasketOverview : public QWidget {
  Q_OBJECT
 public:
  static constexpr int tileHeight = 124;

  explicit MarketBasketOverview(QWidget* parent = nullptr);
  void setItems(const std::vector<MarketBasketStatItem>& items);
  // Three empty bordered boxes of the tiles' size.
  void setPlaceholder();

 private:
  void _clear();
};

// The error icon, `text` centred below it (secondary text colour) and a "Retry" text button
// ("market_basket_retry") that runs `onRetry`.
QWidget* marketBasketErrorView(const QString& text, std::function<void()> onRetry, QWidget* parent = nullptr);

}  // namespace tavoro
