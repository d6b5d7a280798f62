/*
 * Opens the picker that fits the current layout and passes a changed result on to the save
 * callback. The outer coroutine chooses the layout and filters the result; the inner one shows the
 * picker and reports text or none.
 */
#include "widgets/shared/edit_in_place/edit_in_place_time_pick.h"

#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "shared/helpers/compact_edit_in_place_rules.h"
#include "shared/helpers/time_texts.h"
#include "widgets/desktop/time_picker_dialog.h"
#include "widgets/mobile/sheets/time_picker_sheet.h"

namespace tavoro {

QCoro::Task<std::optional<QString>> pickEditInPlaceTime(QWidget* context, bool desktopChrome, EditInPlaceTimePick pick) {
  QPointer<QWidget> where(context);
  if (!where) co_return std::nullopt;
  if (desktopChrome) {
    const std::optional<QTime> time =
        co_await showTimePickerDialog(where, editInPlaceTimeStart(pick.value, pick.defaultTime));
    if (!time) co_return std::nullopt;
    co_return TimeTexts::format(*time);
  }
  co_return co_await showTimePickerSheet(where, pick.defaultTime, pick.title, pick.value, QStringLiteral("Save"));
}

QCoro::Task<void> pickAndSaveEditInPlaceTime(QPointer<QWidget> context, EditInPlaceTimePick pick) {
  if (!context) co_return;
  const bool desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(context));
  // `pick` is handed over as a copy, so its value and callback are still here once the picker
  // closes. The widget is not used after this wait, so it may be gone by then.
  const std::optional<QString> picked = co_await pickEditInPlaceTime(context, desktop, pick);
  if (!picked) co_return;
  const std::optional<QString> toSave = editInPlaceTimeToSave(*picked, pick.value);
  if (!toSave || !pick.onSave) co_return;
  runDetached(pick.onSave(*toSave), QStringLiteral("saving a picked time"));
}

}  // namespace tavoro
