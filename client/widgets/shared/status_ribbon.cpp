/*
 * Draws a slanted status band across a corner of a card, as a transparent overlay child that
 * covers the whole card. An event filter on the card keeps the overlay at the card's size and on
 * top. The band's place is computed unrotated in card coordinates, then paintBand() turns it about
 * its own centre and clips it to the card's rounded shape. The text colour is derived from the
 * fill's luminance, not from the tone.
 */
#include "widgets/shared/status_ribbon.h"

#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavoro {

StatusRibbon::StatusRibbon(const QString& label, StatusTone tone, std::optional<QColor> color,
                           StatusRibbonSide side, QWidget* card)
    : QWidget(card), _label(label), _tone(tone), _color(color), _side(side) {
  setObjectName(QStringLiteral("status_ribbon"));
  setAccessibleName(label);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  if (card) {
    // The overlay is in no layout, so it learns of size changes by watching the card's resize
    // events.
    card->installEventFilter(this);
    setGeometry(card->rect());
    raise();
    show();  // also when laid over a card that is already showing
  }
  kit::onThemeChange(this, [this] { update(); });
}

StatusRibbon* StatusRibbon::forLabel(const std::optional<QString>& label, const QString& fallback,
                                     StatusRibbonSide side, QWidget* card) {
  const QString trimmed = label.value_or(QString()).trimmed();
  const QString text = trimmed.isEmpty() ? fallback : trimmed;
  // The tone is looked up from the text finally shown, so a fallback brings its own tone.
  return new StatusRibbon(text, StatusPalette::fromLabel(text), std::nullopt, side, card);
}

QColor StatusRibbon::fillColor() const { return _color.value_or(StatusPalette::foreground(_tone)); }

QColor StatusRibbon::textColor() const { return textColorOn(fillColor()); }

double StatusRibbon::relativeLuminance(const QColor& color) {
  auto linear = [](double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

QColor StatusRibbon::textColorOn(const QColor& fill) {
  // The fill's brightness decides the text: pure green has luminance 0.7152 and gets dark text,
  // pure red has 0.2126 and gets white.
  return relativeLuminance(fill) > 0.55 ? QColor(0, 0, 0, qRound(0.87 * 255)) : QColor(Qt::white);
}

QFont StatusRibbon::labelFont() {
  QFont font = QApplication::font();
  font.setPixelSize(9);
  font.setWeight(QFont::ExtraBold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
  return font;
}

QRectF StatusRibbon::bandRectIn(const QRectF& card, StatusRibbonSide side) {
  const double height = QFontMetricsF(labelFont()).height() + 8;
  // The band sticks out past the card's side by the overhang. On a card from x = 0 to 300, the
  // right band spans 242 to 326 and the left one -26 to 58.
  const double left = side == StatusRibbonSide::right ? card.right() + overhang - bandWidth : card.left() - overhang;
  return {left, card.top() + topOffset, double(bandWidth), height};
}

QRectF StatusRibbon::bandRect() const { return bandRectIn(QRectF(rect()), _side); }

bool StatusRibbon::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    raise();
  }
  return QWidget::eventFilter(watched, event);
}

void StatusRibbon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintBand(painter, QRectF(rect()), kit::radius, _label, fillColor(), _side);
}

void StatusRibbon::paintBand(QPainter& painter, const QRectF& card, qreal cornerRadius, const QString& label,
                             const QColor& fill, StatusRibbonSide side) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(card, cornerRadius, cornerRadius);
  // Intersecting keeps a clip the caller has already set, so a band painted in a list stays inside
  // the exposed area.
  painter.setClipPath(clip, Qt::IntersectClip);

  const QRectF band = bandRectIn(card, side);
  // Moving the origin to the band's centre first makes the rotation turn the band in place; the
  // rest is drawn in coordinates around (0, 0).
  painter.translate(band.center());
  painter.rotate(side == StatusRibbonSide::right ? 45.0 : -45.0);
  const QRectF local(-band.width() / 2, -band.height() / 2, band.width(), band.height());
  // Shadow: black at 25 %, one pixel down, softened over three pixels.
  painter.setPen(Qt::NoPen);
  // Goes from the widest, faintest layer to the narrowest: alpha 16 grown by 1.5 px, 21 by 1 px,
  // 32 by 0.5 px. The overlaps add up, so the shadow darkens towards the band.
  for (int step = 3; step >= 1; --step) {
    painter.setBrush(QColor(0, 0, 0, 64 / (step + 1)));
    painter.drawRect(local.translated(0, 1).adjusted(-step / 2.0, -step / 2.0, step / 2.0, step / 2.0));
  }
  painter.setBrush(fill);
  painter.drawRect(local);
  painter.setFont(labelFont());
  painter.setPen(textColorOn(fill));
  painter.drawText(local, Qt::AlignCenter | Qt::TextSingleLine, label);
  painter.restore();
}

}  // namespace tavoro
