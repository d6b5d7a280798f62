/*
 * Builds a picker sheet from top to bottom in one column: grab handle, title row with close
 * button, fixed-height picker area and, on request, a confirm button. The constructor lays out the
 * first three; `addConfirmButton` appends to the same column, so its button lands under the
 * picker. The frame closes itself through the overlay route it sits in, without a value, while a
 * confirm callback supplied by the caller decides what is given back.
 */
#include "widgets/mobile/sheets/picker_sheet_frame.h"

#include "widgets/mobile/sheets/sheet_parts.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/accessible_parts.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/keyboard_conventions.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

PickerSheetFrame::PickerSheetFrame(const QString& title, QWidget* picker, int pickerHeight,
                                   QMargins pickerMargins, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("picker_sheet"));
  _column = new QVBoxLayout(this);
  _column->setContentsMargins(0, 0, 0, 0);
  _column->setSpacing(0);

  // With 10 px above and 2 below the 4 px bar, the handle row is 16 px high.
  auto* handle = new SheetGrabHandle(QColor::fromRgba(handleColor), 10, 2, this);
  handle->setBarWidth(36);
  _column->addWidget(handle);

  auto* header = new QHBoxLayout();
  header->setContentsMargins(16, 8, 8, 4);
  header->setSpacing(8);
  _title = new LineElidedLabel(title, this);
  _title->setObjectName(QStringLiteral("picker_sheet_title"));
  kit::markOverlayTitle(_title);
  _title->setPixelSize(16, 700);
  _title->setColor(overlay::text());
  // Read after `setPixelSize`, so the height is measured on the title's final font.
  _title->setFixedHeight(QFontMetrics(_title->font()).height());
  header->addWidget(_title, 1, Qt::AlignVCenter);
  _close = makeSheetCloseButton(this, QStringLiteral("picker_sheet_close"));
  _close->setIconSize(QSize(20, 20));
  // The route is looked up at the click, so the frame can be built before it is placed in one.
  connect(_close, &QToolButton::clicked, this, [this] { closeRouteOf(this); });
  header->addWidget(_close, 0, Qt::AlignVCenter);
  _column->addLayout(header);

  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("picker_sheet_area"));
  area->setFixedHeight(pickerHeight);
  auto* areaLayout = new QVBoxLayout(area);
  areaLayout->setContentsMargins(pickerMargins);
  areaLayout->setSpacing(0);
  // `picker` must not be null. From here the area owns it and deletes it with the frame.
  picker->setParent(area);
  areaLayout->addWidget(picker);
  _column->addWidget(area);
}

// `confirmButton()` is null until this has run, so a subclass must call it before it touches the
// button.
PrimaryButton* PickerSheetFrame::addConfirmButton(const QString& text, QMargins padding,
                                                  std::function<void()> onPressed) {
  _confirm = new PrimaryButton(text, std::move(onPressed), this);
  _confirm->setSemanticsIdentifier(QStringLiteral("picker_sheet_confirm"));
  kit::setDefaultAction(_confirm);
  _confirm->setButtonWidth(AppButtonMetrics::fillWidth);
  _confirm->setTextColor(Qt::white);
  _confirm->setBold(false);
  auto* row = new QHBoxLayout();
  row->setContentsMargins(padding);
  row->addWidget(_confirm);
  _column->addLayout(row);
  return _confirm;
}

}  // namespace tavoro
