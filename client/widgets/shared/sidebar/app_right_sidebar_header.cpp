/*
 * Lays out and paints a panel's title bar. The constructor puts the icon, title, actions and close
 * button in one row, while paintEvent fills the background and draws the bottom line itself. The
 * close button does not end the panel on its own: its click goes to AppRightSidebar::dismiss with
 * the header as the inside widget.
 */
#include "widgets/shared/sidebar/app_right_sidebar_header.h"

#include "widgets/shared/accessible_parts.h"

#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace tavoro {

QToolButton* makeOverlayCloseButton(const QColor& color, QWidget* parent, const QString& objectName) {
  auto* button = new QToolButton(parent);
  button->setObjectName(objectName);
  button->setAccessibleName(QStringLiteral("Close"));
  button->setToolTip(QStringLiteral("Close"));
  button->setIcon(AppIcons::icon(AppIcon::close, color));
  button->setIconSize(QSize(22, 22));
  // The style sheet's 18 px radius is half of this side, which makes the hover fill a full circle;
  // change the two together.
  button->setFixedSize(36, 36);
  button->setCursor(Qt::PointingHandCursor);
  button->setAutoRaise(true);
  // Tab reaches the button, but a click leaves the focus where it was.
  button->setFocusPolicy(Qt::TabFocus);
  const QColor hover = overlay::isDark() ? QColor(255, 255, 255, 20) : QColor(0, 0, 0, 14);
  button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 18px; background: transparent; }"
                                       "QToolButton:hover { background: %1; }")
                            .arg(overlay::css(hover)));
  return button;
}

AppRightSidebarHeader::AppRightSidebarHeader(const QString& title, AppIcon icon, QList<QWidget*> actions,
                                             bool showClose, QWidget* parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("app_right_sidebar_header"));
  const QColor fg = overlay::headerForeground();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 14, 12, 15);  // 1 px of the bottom is the border
  row->setSpacing(0);
  if (icon != AppIcon::none) {
    auto* view = new AppIconView(icon, 26, this);
    view->setColor(fg);
    row->addWidget(view);
    row->addSpacing(12);
  }
  _title = new LineElidedLabel(title, this);
  _title->setObjectName(QStringLiteral("app_right_sidebar_title"));
  kit::markOverlayTitle(_title);
  _title->setPixelSize(20, 700);
  _title->setColor(fg);
  // Ignored drops the label's width hint, so a long title takes what the stretch leaves over
  // instead of forcing the panel wider.
  _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  _title->setFixedHeight(QFontMetrics(_title->font()).height());
  row->addWidget(_title, 1);
  // Adding an action to the row makes the header its parent, so the header deletes it.
  for (QWidget* action : actions) row->addWidget(action);
  // Without a close mark `_close` stays null, and so does what closeButton() returns.
  if (showClose) {
    _close = makeOverlayCloseButton(fg, this, QStringLiteral("app_right_sidebar_close"));
    connect(_close, &QToolButton::clicked, this, [this] { AppRightSidebar::dismiss(this); });
    row->addWidget(_close);
  }
}

void AppRightSidebarHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), overlay::surface());
  p.fillRect(QRect(0, height() - 1, width(), 1), overlay::border());
}

}  // namespace tavoro
