// How the edit-in-place time field picks a time. With desktop chrome the standard time dialog
// opens at the value read as a time, else at `defaultTime`; without it the time picker sheet opens
// with `defaultTime`, the title, the value and "Save". A picked time comes back as "HH:mm"; one
// equal to the value, or a dismissed picker, saves nothing. The save is not awaited: it runs
// detached and a failure is logged (the screen tells the user).
#pragma once

#include "widgets/shared/edit_in_place/edit_in_place_save.h"

#include <QPointer>
#include <QTime>
#include <QWidget>

#include <optional>

namespace tavoro {

struct EditInPlaceTimePick {
  QString value;
  QString title;
  QTime defaultTime = QTime(8, 0);
  EditInPlaceSave<QString> onSave;
};

// The "HH:mm" text the picker gave, or none when it was dismissed.
QCoro::Task<std::optional<QString>> pickEditInPlaceTime(QWidget* context, bool desktopChrome, EditInPlaceTimePick pick);

// Picks a time (asking `useDesktopChrome` now) and hands a changed one to `onSave`. The returned
// task completes when the picker has closed; it does not wait for the save.
QCoro::Task<void> pickAndSaveEditInPlaceTime(QPointer<QWidget> context, EditInPlaceTimePick pick);

}  // namespace tavoro
