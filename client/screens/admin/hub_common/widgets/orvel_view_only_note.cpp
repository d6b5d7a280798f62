/*
 * Lays out an info icon beside a wrapping message and paints a tinted rounded box behind them. The
 * icon and text colours are fixed when the note is built, while the box reads the primary colour
 * on each paint.
 */
#include "screens/admin/hub_common/widgets/orvel_view_only_note.h"

#include "app/config/colors_config.h"
#include "widgets/shared/kit_context.h"
#include "app/config/status_palette.h"
#include "widgets/shared/icons/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tavoro {

OrvelViewOnlyNote::OrvelViewOnlyNote(const QString& message, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("orvel_view_only_note"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(10);
  auto* icon = new QLabel(this);
  icon->setPixmap(AppIcons::pixmap(AppIcon::info, 18, ColorsConfig::dynamicPrimary(), devicePixelRatioF()));
  // Top alignment keeps the icon beside the first line when the message wraps.
  row->addWidget(icon, 0, Qt::AlignTop);
  _message = new QLabel(message, this);
  _message->setWordWrap(true);
  QFont font = _message->font();
  font.setPixelSize(13);
  font.setWeight(QFont::Medium);
  _message->setFont(font);
  const QColor text = kit::isDark() ? QColor(0xFFE0E0E0) : QColor(0xFF1F2933);
  _message->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
  row->addWidget(_message, 1);
}

void OrvelViewOnlyNote::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor primary = ColorsConfig::dynamicPrimary();
  painter.setPen(QPen(ColorsConfig::withAlpha(primary, 0.20), 1));
  painter.setBrush(ColorsConfig::withAlpha(primary, 0.08));
  // The 1 px pen is centred on the outline, so the box is drawn half a pixel in: a 200x40 note
  // gets a 199x39 outline and no side of the border is cut off.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

}  // namespace tavoro
