/*
 * Builds a dialog's title bar as one horizontal row: icon, text block, caller's actions, close
 * mark. Everything is set up in the constructor, and a single foreground colour, given or default,
 * is handed to the icon, the texts and the close mark. The text block takes the spare width, which
 * pushes the actions and the close mark to the right edge.
 */
#include "widgets/shared/dialog/dialog_header.h"

#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/accessible_parts.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar_header.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

QColor DialogHeader::defaultForeground() {
  return overlay::headerForeground();
}

DialogHeader::DialogHeader(AppIcon icon, const QString& title, const std::optional<QString>& subtitle,
                           std::optional<QColor> foregroundColor, std::function<void()> onClose,
                           QList<QWidget*> actions, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("dialog_header"));
  const QColor fg = foregroundColor.value_or(defaultForeground());
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 10, 16, 10);
  row->setSpacing(0);

  auto* iconView = new AppIconView(icon, 28, this);
  iconView->setColor(fg);
  row->addWidget(iconView, 0, Qt::AlignVCenter);
  row->addSpacing(12);

  auto* block = new QVBoxLayout();
  block->setContentsMargins(0, 0, 0, 0);
  block->setSpacing(0);
  _title = new LineElidedLabel(title, this);
  _title->setObjectName(QStringLiteral("dialog_title"));
  kit::markOverlayTitle(_title);
  _title->setPixelSize(20, 700);
  _title->setColor(fg);
  // Ignoring the width hint keeps a long title from widening the dialog; the label takes what the
  // row leaves it. The height is measured from the label's font, so it must be fixed after the
  // pixel size is set.
  _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  _title->setFixedHeight(QFontMetrics(_title->font()).height());
  block->addWidget(_title);
  if (subtitle && !subtitle->trimmed().isEmpty()) {
    _subtitle = new LineElidedLabel(subtitle->trimmed(), this);
    _subtitle->setObjectName(QStringLiteral("dialog_subtitle"));
    _subtitle->setPixelSize(12);
    QColor sub = fg;
    // Scales the foreground's own alpha instead of replacing it: an opaque colour ends at 0.75,
    // one at 0.54 at about 0.41.
    sub.setAlphaF(fg.alphaF() * 0.75);
    _subtitle->setColor(sub);
    _subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    _subtitle->setFixedHeight(QFontMetrics(_subtitle->font()).height());
    block->addWidget(_subtitle);
  }
  row->addLayout(block, 1);
  for (QWidget* action : actions) {
    action->setParent(this);
    row->addWidget(action, 0, Qt::AlignVCenter);
  }
  _close = makeOverlayCloseButton(fg, this, QStringLiteral("dialog_close"));
  row->addWidget(_close, 0, Qt::AlignVCenter);
  connect(_close, &QToolButton::clicked, this, [this, onClose = std::move(onClose)] {
    // A given `onClose` replaces the default, so the route stays open unless the callback closes
    // it.
    if (onClose) {
      onClose();
    } else {
      closeRouteOf(this);
    }
  });
}

}  // namespace tavoro
