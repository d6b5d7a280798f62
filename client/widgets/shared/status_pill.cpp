/*
 * Paints a rounded status mark by hand, without child widgets or a style sheet. The widget keeps
 * the tone and an optional override colour, and works out text, fill and border colours at each
 * paint, so a theme change needs only update(). The static paintPill() does the drawing from plain
 * values, which lets the widget and other painters share one look. Size hint and painting use the
 * same font and padding, so the text fits the hinted size.
 */
#include "widgets/shared/status_pill.h"

#include "app/config/colors_config.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"

#include <QApplication>
#include <QPainter>

namespace tavoro {

StatusPill::StatusPill(const QString& label, StatusTone tone, StatusPillSize size, bool outlined,
                       std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), _label(label), _tone(tone), _size(size), _outlined(outlined), _color(color) {
  setObjectName(QStringLiteral("status_pill"));
  setAccessibleName(label);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  kit::onThemeChange(this, [this] { update(); });
}

StatusPill* StatusPill::forLabel(const std::optional<QString>& label, const LabelOptions& options,
                                 QWidget* parent) {
  const StatusPillLook look = lookForLabel(label, options.fallback);
  return new StatusPill(look.label, look.tone, options.size, options.outlined, std::nullopt, parent);
}

StatusPillLook StatusPill::lookForLabel(const std::optional<QString>& label, const QString& fallback) {
  const QString trimmed = label.value_or(QString()).trimmed();
  // The tone comes from the trimmed word, before formatting. A missing or blank word shows the
  // fallback text but takes the tone of the empty string, not that of the fallback.
  return {trimmed.isEmpty() ? fallback : StatusPalette::formatLabel(trimmed), StatusPalette::fromLabel(trimmed)};
}

void StatusPill::setLabel(const QString& label) {
  _label = label;
  setAccessibleName(label);
  // The hint depends on the text width, so the layout must be told to ask for it again; update()
  // alone would repaint at the old size.
  updateGeometry();
  update();
}

QColor StatusPill::textColor() const { return _color.value_or(StatusPalette::foreground(_tone)); }

QColor StatusPill::fillColor() const {
  // An override colour replaces the tone entirely: full strength for text, 0.12 for the fill and
  // 0.30 for the border.
  return _color ? ColorsConfig::withAlpha(*_color, 0.12) : StatusPalette::background(_tone);
}

QColor StatusPill::borderColor() const {
  return _color ? ColorsConfig::withAlpha(*_color, 0.30) : StatusPalette::border(_tone);
}

QFont StatusPill::labelFontFor(StatusPillSize size) {
  QFont font = QApplication::font();
  font.setPixelSize(size == StatusPillSize::compact ? 10 : 12);
  font.setWeight(QFont::DemiBold);
  return font;
}

QMargins StatusPill::paddingFor(StatusPillSize size) {
  return size == StatusPillSize::compact ? QMargins(7, 2, 7, 2) : QMargins(10, 4, 10, 4);
}

QSize StatusPill::sizeHint() const {
  const QFontMetrics metrics(labelFont());
  const QMargins pad = padding();
  return {metrics.horizontalAdvance(_label) + pad.left() + pad.right(),
          metrics.height() + pad.top() + pad.bottom()};
}

void StatusPill::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintPill(painter, rect(), _label, textColor(), fillColor(),
            _outlined ? std::optional<QColor>(borderColor()) : std::nullopt, labelFont(), padding());
}

void StatusPill::paintPill(QPainter& painter, const QRect& rect, const QString& label, const QColor& text,
                           const QColor& fill, std::optional<QColor> border, const QFont& font,
                           const QMargins& padding) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the 1 px border on pixel centres, so it stays sharp and inside
  // the rect.
  const QRectF box = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
  // Capping at half the height gives round ends on low pills: a rect 20 high leaves a box 19 high,
  // so the radius is at most 9.5.
  const double radius = std::min<double>(kit::radius, box.height() / 2.0);
  painter.setBrush(fill);
  if (border) {
    painter.setPen(QPen(*border, 1.0));
  } else {
    painter.setPen(Qt::NoPen);
  }
  painter.drawRoundedRect(box, radius, radius);
  painter.setFont(font);
  painter.setPen(text);
  painter.drawText(rect.marginsRemoved(padding), Qt::AlignCenter | Qt::TextSingleLine, label);
  painter.restore();
}

}  // namespace tavoro
