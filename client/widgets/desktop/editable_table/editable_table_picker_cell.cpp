/*
 * Builds the cell body as one row whose shape follows from the callbacks it is given: a tap
 * callback adds the chevron, a remove callback adds the remove button. The enabled flag is fixed
 * at construction and is tested again before either callback runs.
 */
#include "widgets/desktop/editable_table/editable_table_picker_cell.h"

#include "app/config/colors_config.h"
#include "widgets/shared/icons/app_icons.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolButton>

namespace tavoro {

EditableTablePickerCell::EditableTablePickerCell(QWidget* content, std::function<void()> onTap,
                                                 std::function<void()> onRemove, const QString& removeLabel,
                                                 bool enabled, QMargins insets, QWidget* parent)
    : QWidget(parent), _content(content), _onTap(std::move(onTap)), _onRemove(std::move(onRemove)), _enabled(enabled) {
  setObjectName(QStringLiteral("editable_table_picker_cell"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(insets);
  row->setSpacing(4);
  content->setParent(this);
  // The stretch gives the content all spare width, which keeps the chevron and the button at the
  // right edge.
  row->addWidget(content, 1);
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  if (_onTap) {
    _chevron = new AppIconView(AppIcon::chevronDown, 18, this);
    _chevron->setColor(muted);
    row->addWidget(_chevron);
    if (_enabled) setCursor(Qt::PointingHandCursor);
  }
  if (_onRemove) {
    _remove = new QToolButton(this);
    _remove->setObjectName(QStringLiteral("remove_line"));
    _remove->setAccessibleName(removeLabel);
    _remove->setToolTip(removeLabel);
    _remove->setIcon(AppIcons::icon(AppIcon::cancel, muted));
    _remove->setIconSize({18, 18});
    _remove->setAutoRaise(true);
    _remove->setCursor(_enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The button is not disabled as a widget, so the dimming is done here and the click handler
    // tests the flag.
    if (!_enabled) {
      auto* dim = new QGraphicsOpacityEffect(_remove);
      dim->setOpacity(0.4);
      _remove->setGraphicsEffect(dim);
    }
    connect(_remove, &QToolButton::clicked, this, [this] {
      if (_enabled && _onRemove) _onRemove();
    });
    row->addWidget(_remove);
  }
}

void EditableTablePickerCell::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the cell does not count, so a press can be given up by dragging off it.
  if (event->button() == Qt::LeftButton && _enabled && _onTap && rect().contains(event->position().toPoint())) {
    _onTap();
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace tavoro
