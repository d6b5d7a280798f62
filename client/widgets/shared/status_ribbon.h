// The diagonal corner band of a card's status. It lays itself over its parent card (the card it is
// created on), follows the card's size, ignores the mouse, and clips the band to the card's rounded
// corners, so its ends are cut off at the card's edges.
#pragma once

#include "app/config/status_palette.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QPainter;

namespace tavoro {

enum class StatusRibbonSide { left, right };

class StatusRibbon : public QWidget {
  Q_OBJECT
 public:
  static constexpr int bandWidth = 84;
  static constexpr int topOffset = 10;
  static constexpr int overhang = 26;

  StatusRibbon(const QString& label, StatusTone tone, std::optional<QColor> color = std::nullopt,
               StatusRibbonSide side = StatusRibbonSide::right, QWidget* card = nullptr);

  // The trimmed label, or the fallback when it is empty (not reformatted); the tone of that text.
  static StatusRibbon* forLabel(const std::optional<QString>& label, const QString& fallback = {},
                                StatusRibbonSide side = StatusRibbonSide::right, QWidget* card = nullptr);

  QString label() const { return _label; }
  StatusTone tone() const { return _tone; }
  StatusRibbonSide side() const { return _side; }
  QColor fillColor() const;
  QColor textColor() const;
  // The band before rotation, in the card's coordinates.
  QRectF bandRect() const;
  // Clockwise degrees the band is turned (45 on the right, -45 on the left).
  double angle() const { return _side == StatusRibbonSide::right ? 45.0 : -45.0; }

  // Paints a band over `card` (a rect of the painter's coordinates), clipped to its corners of
  // `cornerRadius`, as the widget paints itself; for cards that are painted, not built.
  static void paintBand(QPainter& painter, const QRectF& card, qreal cornerRadius, const QString& label,
                        const QColor& fill, StatusRibbonSide side);

  // WCAG relative luminance of a colour (0 black .. 1 white).
  static double relativeLuminance(const QColor& color);
  // 87 % black on fills lighter than 0.55, else white.
  static QColor textColorOn(const QColor& fill);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  static QFont labelFont();
  static QRectF bandRectIn(const QRectF& card, StatusRibbonSide side);

  QString _label;
  StatusTone _tone;
  std::optional<QColor> _color;
  StatusRibbonSide _side;
};

}  // namespace tavoro
