/*
 * Builds the alert as an icon beside a wrapping label and paints the box behind them itself. The
 * constructor lays out the row once, then hands its text to setMessage(), which also serves later
 * changes. paintEvent() draws from the current rect(), so the box follows the widget's size.
 */
#include "widgets/shared/bootstrap_alert.h"

#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tavoro {

BootstrapAlert::BootstrapAlert(const QString& message, BootstrapAlertType type, QWidget* parent)
    : QFrame(parent), _type(type) {
  setObjectName(QStringLiteral("bootstrap_alert"));
  setAccessibleName(QStringLiteral("Alert"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* row = new QHBoxLayout(this);
  // 14 x 12 padding inside the 1 px border.
  row->setContentsMargins(13, 11, 13, 11);
  row->setSpacing(10);
  auto* icon = new AppIconView(AppIcon::error, 18, this);
  icon->setColor(QColor(textColor));
  icon->setObjectName(QStringLiteral("bootstrap_alert_icon"));
  // The first line's box is 13 * 1.4 high; the 18 px icon sits level with it.
  row->addWidget(icon, 0, Qt::AlignTop);
  _text = new QLabel(this);
  _text->setObjectName(QStringLiteral("bootstrap_alert_message"));
  _text->setWordWrap(true);
  // Rich text is needed for the line height set in setMessage(); a plain-text label would show the
  // div tag itself.
  _text->setTextFormat(Qt::RichText);
  _text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  _text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  _text->setStyleSheet(QStringLiteral("color: #842029; font-size: 13px; font-weight: 500; background: transparent;"));
  row->addWidget(_text, 1);
  // Comes last because setMessage() writes to _text, which must exist by then.
  setMessage(message);
}

void BootstrapAlert::setMessage(const QString& message) {
  _message = message;
  // Escaping makes a message such as "1 < 2" show as typed instead of being parsed as HTML.
  _text->setText(QStringLiteral("<div style=\"line-height:140%\">%1</div>").arg(message.toHtmlEscaped()));
  _text->setAccessibleName(message);
}

}  // namespace tavoro

namespace tavoro {

void BootstrapAlert::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(borderColor), 1.0));
  painter.setBrush(QColor(fill));
  // The half-pixel inset keeps the whole 1 px pen inside the widget; without it the border's outer
  // half would be cut off.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kit::radius, kit::radius);
}

}  // namespace tavoro
