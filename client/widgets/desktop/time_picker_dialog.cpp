/*
 * Shows a QTimeEdit between a dialog header and footer and sends the chosen time back through the
 * overlay route. `showTimePickerDialog` opens the route and suspends until it yields a value,
 * while `openTimePickerDialog` puts the content on a surface and focuses the editor. The OK button
 * and the Enter key both end in `confirm`, which closes the route with a QTime. That type has to
 * agree in three places: the route's type index, the value passed on closing and the value
 * awaited.
 */
#include "widgets/desktop/time_picker_dialog.h"

#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/overlay_colors.h"

#include <QKeyEvent>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tavoro {

TimePickerDialogContent::TimePickerDialogContent(QTime initial, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("time_picker_dialog"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new DialogHeader(AppIcon::schedule, QStringLiteral("Select time"), std::nullopt, std::nullopt,
                                     {}, {}, this));

  auto* body = new QVBoxLayout();
  body->setContentsMargins(24, 16, 24, 20);
  _editor = new QTimeEdit(this);
  _editor->setObjectName(QStringLiteral("time_picker_dialog_editor"));
  _editor->setAccessibleName(QStringLiteral("Time"));
  // A 12-hour clock with AM and PM, whatever the machine's 24-hour setting.
  _editor->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  _editor->setDisplayFormat(QStringLiteral("h:mm AP"));
  // Seconds are dropped and an invalid time becomes midnight: 14:35:50 is shown as 2:35 PM, and
  // QTime() as 12:00 AM.
  _editor->setTime(initial.isValid() ? QTime(initial.hour(), initial.minute()) : QTime(0, 0));
  _editor->setWrapping(true);
  _editor->setAlignment(Qt::AlignCenter);
  _editor->setMinimumHeight(56);
  QFont f = _editor->font();
  f.setPixelSize(28);
  _editor->setFont(f);
  // The filter sees Enter before the editor does; `eventFilter` turns it into a confirm.
  _editor->installEventFilter(this);
  body->addWidget(_editor);
  column->addLayout(body);

  DialogFooterOptions footer;
  footer.primaryLabel = QStringLiteral("OK");
  footer.secondaryLabel = QStringLiteral("Cancel");
  footer.bottomRadius = 14;
  footer.onPrimary = [this] { confirm(); };
  column->addWidget(new DialogFooter(footer, this));
}

void TimePickerDialogContent::confirm() {
  const QTime shown = _editor->time();
  closeRouteOf(this, QTime(shown.hour(), shown.minute()));
}

bool TimePickerDialogContent::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _editor && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // A held key does not confirm, so an Enter still down from before the dialog opened cannot
    // close it by repeating.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
      confirm();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

OverlayRoute* openTimePickerDialog(QWidget* context, QTime initial) {
  auto* surface = new DialogSurface();
  auto* layout = new QVBoxLayout(surface);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* content = new TimePickerDialogContent(initial, surface);
  layout->addWidget(content);
  DialogSize size;
  size.width = 340;
  OverlayRoute* route = openCenteredDialog(context, surface, size, std::type_index(typeid(QTime)));
  // Focus goes to the editor at once so that typing and Enter work without a click; without a
  // route the content is not touched.
  if (route) content->editor()->setFocus(Qt::OtherFocusReason);
  return route;
}

QCoro::Task<std::optional<QTime>> showTimePickerDialog(QWidget* context, QTime initial) {
  QPointer<OverlayRoute> route = openTimePickerDialog(context, initial);
  std::optional<QTime> picked = co_await awaitOverlayValue<QTime>(route);
  co_return picked;
}

}  // namespace tavoro
