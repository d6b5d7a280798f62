/*
 * Builds a form in a draggable sheet: a header that serves as the drag handle, a scrolling body
 * and a save button fixed below it. The busy state is kept in the options, where the button
 * callbacks read it at the moment of a click, and setBusy() mirrors it onto the buttons. Focus
 * moving into the sheet expands it, and header drags resize it or close its route.
 */
#include "widgets/mobile/sheets/form_sheet.h"

#include "widgets/mobile/sheets/sheet_parts.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/keyboard_conventions.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

FormSheet::FormSheet(FormSheetOptions options, QWidget* parent)
    : DraggableSheetBase(initialSize, minimumSize, 1.0, nullptr, parent), _options(std::move(options)) {
  setObjectName(QStringLiteral("form_sheet"));
  setFocusPolicy(Qt::NoFocus);

  // The sheet has no layout of its own; this panel carries everything and is fitted to the sheet
  // in resizeEvent().
  _panel = new QWidget(this);
  auto* column = new QVBoxLayout(_panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _header = new QWidget(_panel);
  _header->setObjectName(QStringLiteral("form_sheet_header"));
  _header->setCursor(Qt::SizeVerCursor);
  auto* headerColumn = new QVBoxLayout(_header);
  headerColumn->setContentsMargins(0, 0, 0, 0);
  headerColumn->setSpacing(0);
  headerColumn->addWidget(new SheetGrabHandle(ColorsConfig::withAlpha(overlay::muted(), 0.3), 12, 8, _header));
  auto* row = new QHBoxLayout();
  row->setContentsMargins(16, 0, 8, 4);
  row->addWidget(makeSheetTitleBlock(_options.title, _options.subtitle, _header), 1);
  _close = makeSheetCloseButton(_header, QStringLiteral("form_sheet_close"));
  _close->setCursor(Qt::PointingHandCursor);
  connect(_close, &QToolButton::clicked, this, [this] {
    if (!_options.busy) closeRouteOf(this);
  });
  row->addWidget(_close, 0, Qt::AlignTop);
  headerColumn->addLayout(row);
  column->addWidget(_header);

  auto* list = new QWidget();
  auto* listLayout = new QVBoxLayout(list);
  listLayout->setContentsMargins(16, 8, 16, 0);
  if (_options.child) listLayout->addWidget(_options.child);
  // Takes up the spare height, so that a short form stays at the top of the scroll area.
  listLayout->addStretch(1);
  auto* scroll = new QScrollArea(_panel);
  scroll->setObjectName(QStringLiteral("form_sheet_scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(list);
  scroll->viewport()->setAutoFillBackground(false);
  list->setAutoFillBackground(false);
  column->addWidget(scroll, 1);

  auto* bottom = new QWidget(_panel);
  auto* bottomLayout = new QHBoxLayout(bottom);
  bottomLayout->setContentsMargins(16, 16, 16, 16);
  PrimaryButton::Action action;
  // Without a save callback the action stays empty, and setBusy() then leaves the button disabled
  // even when the form is not busy.
  if (_options.onSave) {
    action = [this] {
      if (!_options.busy && _options.onSave) _options.onSave();
    };
  }
  auto* save = new PrimaryButton(_options.saveLabel, action, bottom);
  save->setSemanticsIdentifier(QStringLiteral("form_submit"));
  kit::setDefaultAction(save);
  save->setButtonHeight(44);
  save->setButtonWidth(AppButtonMetrics::fillWidth);
  save->setElevation(0.5);
  bottomLayout->addWidget(save);
  _save = save;
  column->addWidget(bottom);

  // A field of the form taking the focus brings the sheet to the full height.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // The focus widget is null when the application loses focus. Every descendant counts, so focus
    // on a button in the sheet expands it too.
    if (now && isAncestorOf(now)) expand();
  });
  // Has to come last, as it uses both the close and the save button.
  setBusy(_options.busy);
}

void FormSheet::setBusy(bool busy) {
  _options.busy = busy;
  _close->setEnabled(!busy);
  auto* save = static_cast<PrimaryButton*>(_save);
  save->setLoading(busy);
  save->setEnabled(!busy && save->hasAction());
}

void FormSheet::resizeEvent(QResizeEvent*) {
  _panel->setGeometry(rect());
}

bool FormSheet::isHeaderPoint(QPoint pos) const {
  // The header's geometry is relative to the panel, so the point is mapped there from the sheet
  // first.
  return _header->geometry().contains(_panel->mapFrom(this, pos));
}

void FormSheet::onHeaderDrag(qreal dy) {
  // Move events can still arrive after the drag has asked the route to close; the flag keeps them
  // from asking again or resizing the sheet.
  if (_closing || !controller() || !controller()->isAttached()) return;
  const double h = availableHeight();
  if (h <= 0) return;
  const double next = sheetSize() - dy / h;
  // Tested before clamping, so the step that would cross the minimum closes the route at once,
  // without waiting for the release. In an area 800 high, a step of 40 pixels lowers the size by
  // 0.05.
  if (next < minimumSize) {
    _closing = true;
    closeRouteOf(this);
    return;
  }
  jumpTo(std::clamp(next, minimumSize, 1.0));
}

void FormSheet::expand(bool retry) {
  if (!controller()) return;
  if (controller()->isAttached()) {
    // At full height no animation is started, so moving the focus between fields causes no further
    // movement.
    if (sheetSize() < 1) animateTo(1, timings().formSheetExpand, QEasingCurve::OutCubic);
    return;
  }
  if (retry) {
    // An unattached controller gets one more try on a later turn of the event loop; passing false
    // stops the retries from repeating endlessly.
    QTimer::singleShot(0, this, [self = QPointer<FormSheet>(this)] {
      if (self) self->expand(false);
    });
  }
}

OverlayRoute* FormSheet::open(QWidget* context, std::function<FormSheet*()> builder,
                              std::optional<std::type_index> resultType) {
  // The builder must return a sheet, since openSheetArea() reparents it without a null check; the
  // area then owns it.
  FormSheet* sheet = builder();
  return openSheetArea(context, sheet, topSpace, resultType);
}

}  // namespace tavoro
