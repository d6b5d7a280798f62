// The date and time fields: the form time field and date field in their states, the date
// field's calendar (floating panel on desktop, sheet on phones), the time picker (12-hour dialog
// on desktop, wheel sheet on phones) and the date calendar sheet. The fields keep their own value
// here, as a form's state would.
#include "../gallery.h"

#include "widgets/desktop/time_picker_dialog.h"
#include "widgets/mobile/sheets/date_calendar_sheet.h"
#include "widgets/mobile/sheets/time_picker_sheet.h"
#include "widgets/shared/forms/form_date_picker_field.h"
#include "widgets/shared/forms/form_time_picker_field.h"
#include "widgets/shared/kit_context.h"

#include <QGridLayout>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// Shows the date and time fields in their states, and the calendar and pickers that open from or
// beside them, as four gallery sections. The two helpers create fields that write each change back
// into themselves, and grid() arranges those fields for phone or desktop. The calendar section
// finds its field by object name and activates it, while the other two overlays open over a blank
// page and their results are not used.
FormTimePickerField* liveTimeField(const QString& label, const QString& value, QTime defaultTime) {
  // The default time is kept apart from the value: "Start Time" below has 8:00 as its default and
  // still shows as empty.
  auto* field = new FormTimePickerField(label, defaultTime);
  field->setValue(value);
  field->setOnChanged([field](const QString& v) { field->setValue(v); });
  return field;
}

FormDatePickerField* liveDateField(const QString& label, const QString& hint, std::optional<QDate> value,
                                   bool required, bool clearable) {
  auto* field = new FormDatePickerField(label);
  field->setHint(hint);
  field->setRequired(required);
  field->setClearable(clearable);
  field->setValue(value);
  // The optional is passed on as it is, so clearing the field stores std::nullopt and leaves it
  // empty instead of restoring the old date.
  field->setOnChanged([field](std::optional<QDate> v) { field->setValue(v); });
  return field;
}

QWidget* grid(const QList<QWidget*>& fields, bool phone) {
  auto* host = new QWidget();
  // QWIDGETSIZE_MAX is Qt's "no limit", so a phone uses the full width while the desktop grid
  // stops at 720 px.
  host->setMaximumWidth(phone ? QWIDGETSIZE_MAX : 720);
  auto* layout = new QGridLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(16);
  layout->setVerticalSpacing(12);
  const int columns = phone ? 1 : 2;
  // Fields fill the grid in reading order. With two columns, index 2 lands in row 1, column 0;
  // with one column it lands in row 2. Top alignment keeps a short field from being stretched or
  // centred beside a taller one.
  for (int i = 0; i < fields.size(); ++i) layout->addWidget(fields[i], i / columns, i % columns, Qt::AlignTop);
  return host;
}

QWidget* buildFieldsPage(const Context& ctx) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(16);

  // Built ahead of the group because it has to be disabled through its pointer; the other time
  // fields can be created in place.
  auto* disabledTime = liveTimeField(QStringLiteral("Break"), QStringLiteral("12:30"), QTime(12, 0));
  disabledTime->setEnabled(false);
  column->addWidget(sampleGroup(QStringLiteral("Time: empty, set, disabled"),
                                {grid({liveTimeField(QStringLiteral("Start Time"), QString(), QTime(8, 0)),
                                       liveTimeField(QStringLiteral("End Time"), QStringLiteral("17:00"), QTime(17, 0)),
                                       disabledTime},
                                      ctx.phone)}));

  auto* missing = liveDateField(QStringLiteral("Due Date"), QStringLiteral("Select a date"), std::nullopt, true, true);
  // Validation has to come after the helper has marked the field required and left it without a
  // value. Running it here shows the validated state with no user action.
  missing->validate();
  auto* disabledDate =
      liveDateField(QStringLiteral("Paid on"), QStringLiteral("Select a date"), QDate(2024, 3, 5), false, true);
  disabledDate->setEnabled(false);
  column->addWidget(sampleGroup(
      QStringLiteral("Date: set, required (validated), hint, disabled"),
      {grid({liveDateField(QStringLiteral("Invoice Date"), QStringLiteral("Select a date"), QDate(2024, 3, 5), true,
                           true),
             missing, liveDateField(QStringLiteral("Ends On"), QStringLiteral("No end date"), std::nullopt, false, true),
             disabledDate},
            ctx.phone)}));
  column->addStretch(1);
  return page;
}

QWidget* buildCalendarPage(const Context& ctx) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  auto* field =
      liveDateField(QStringLiteral("Expense Date"), QStringLiteral("Select a date"), QDate(2025, 1, 15), true, true);
  // openDateFieldCalendar() looks for exactly this name; if the two differ, the lookup gives null
  // and the section stays without its calendar.
  field->setObjectName(QStringLiteral("gallery_date_field"));
  column->addWidget(grid({field}, ctx.phone));
  column->addStretch(1);
  return page;
}

void openDateFieldCalendar(QWidget* page, const Context&) {
  if (auto* field = page->findChild<FormDatePickerField*>(QStringLiteral("gallery_date_field"))) field->activate();
}

void openTimePicker(QWidget* page, const Context&) {
  // The choice follows the window the page sits in, not Context, so the page must already be in
  // its window when this runs. The dialog takes 9:15 as a QTime, while the sheet takes 8:00 as a
  // QTime and "09:15" as text.
  if (kit::hasDesktopChrome(page)) {
    openTimePickerDialog(page, QTime(9, 15));
  } else {
    openTimePickerSheet(page, QTime(8, 0), QStringLiteral("Start Time"), QStringLiteral("09:15"));
  }
}

void openDateSheet(QWidget* page, const Context&) {
  openDateCalendarSheet(page, std::nullopt, std::nullopt, QDateTime(QDate(2025, 1, 15), QTime(14, 30)));
}

// An empty backdrop for the sections whose subject is only the overlay.
QWidget* plainPage(const Context&) {
  return new QWidget();
}

[[maybe_unused]] const int kDateTimeFields =
    registerSection({QStringLiteral("Date and time fields"), buildFieldsPage, {}});
[[maybe_unused]] const int kDateFieldCalendar =
    registerSection({QStringLiteral("Date field calendar"), buildCalendarPage, openDateFieldCalendar});
[[maybe_unused]] const int kTimePicker =
    registerSection({QStringLiteral("Overlay: time picker"), plainPage, openTimePicker});
[[maybe_unused]] const int kDateCalendarSheet =
    registerSection({QStringLiteral("Overlay: date calendar sheet"), plainPage, openDateSheet});

}  // namespace
