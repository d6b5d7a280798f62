/*
 * Shows a date through a value display and lets a click pick another. toggle() leads either to
 * openPopover(), whose calendar reports to picked(), or to the coroutine runSheet(); both end in
 * save(), which calls the callback and leaves _value alone. Only setValue() changes the date, and
 * refresh() then rebuilds the display's parameters from the fields. _sheetOpen and the state of
 * _frame together keep a second picker from opening over the first.
 */
#include "widgets/shared/edit_in_place/edit_in_place_date_picker_field.h"

#include "app/config/colors_config.h"
#include "app/helpers/app_clock.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "widgets/desktop/edit_in_place/edit_in_place_popover.h"
#include "widgets/shared/edit_in_place/edit_in_place_value_display.h"
#include "widgets/mobile/sheets/date_calendar_sheet.h"
#include "widgets/shared/forms/date_picker_calendar.h"
#include "widgets/shared/forms/form_date_picker_field.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_host.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tavoro {

namespace {
// The calendar's side of the card: 300 × 320 with the card's 1 px border.
class EipDatePopoverBody : public QWidget {
 public:
  // The border takes 1 px on each side, so the body is 298 × 318.
  QSize sizeHint() const override {
    return {EditInPlaceDatePickerField::popoverWidth - 2, EditInPlaceDatePickerField::popoverHeight - 2};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }
};

const QString& defaultDateFieldFormat() {
  static const QString pattern = QStringLiteral("yyyy-MM-dd");
  return pattern;
}
}  // namespace

EditInPlaceDatePickerField::EditInPlaceDatePickerField(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("edit_in_place_date"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  _display = new EditInPlaceValueDisplay(this);
  _display->setObjectName(QStringLiteral("edit_in_place_date_value"));
  connect(_display, &EditInPlaceValueDisplay::tapped, this, &EditInPlaceDatePickerField::toggle);
  row->addWidget(_display, 0, Qt::AlignVCenter);
  row->addStretch(1);
  // Below when 326 are free under the line less 12 kept to the edge, else above when that fits
  // or is roomier: the same room rule as the form date field's panel.
  _frame = new EditInPlacePopover(_display, [](const QRect& line, const QSize& overlay) {
    // An empty rectangle or size is passed on as none, so the rule can tell an unknown measure
    // from a real one.
    const bool below = FormDatePickerField::panelOpensBelow(
        line.isEmpty() ? std::nullopt : std::optional<QRect>(line),
        overlay.isEmpty() ? std::nullopt : std::optional<QSize>(overlay));
    // The rule answers for below while the placement records above, hence the negation.
    return EditInPlacePlacement{!below, false, popoverWidth, popoverHeight};
  });
  refresh();
  kit::onThemeChange(this, [this] { refresh(); });
}

EditInPlaceDatePickerField::~EditInPlaceDatePickerField() = default;  // the frame removes the popover

void EditInPlaceDatePickerField::setValue(std::optional<QDateTime> value) {
  // Keeps the rule the other methods rely on: _value holds a valid date and time or nothing.
  if (value && !value->isValid()) value.reset();
  const bool differs = value != _value;
  _value = value;
  // Only a real change moves an open calendar. A screen that passes the same value again leaves
  // the user on the month they have turned to.
  if (differs && _calendar) {
    _calendar->setSelectedDay(this->value());
    _calendar->showMonthOf(this->value().value_or(AppClock::now().toLocalTime().date()));
  }
  refresh();
}

void EditInPlaceDatePickerField::setValue(std::optional<QDate> value) {
  // An invalid date counts as none; a valid one becomes the start of that day and takes the same
  // path as a full date and time.
  setValue(value && value->isValid() ? std::optional<QDateTime>(value->startOfDay()) : std::nullopt);
}

std::optional<QDate> EditInPlaceDatePickerField::value() const {
  if (!_value) return std::nullopt;
  return _value->date();
}

void EditInPlaceDatePickerField::setPlaceholder(const QString& placeholder) {
  _placeholder = placeholder;
  refresh();
}

void EditInPlaceDatePickerField::setEditable(bool enabled) {
  _enabled = enabled;
  refresh();
}

void EditInPlaceDatePickerField::setFormat(const QString& format) {
  _format = format;
  refresh();
}

// An invalid limit is treated like a missing one, here and in effectiveLastDate().
QDate EditInPlaceDatePickerField::effectiveFirstDate() const {
  return _firstDate && _firstDate->isValid() ? *_firstDate : QDate(2000, 1, 1);
}

QDate EditInPlaceDatePickerField::effectiveLastDate() const {
  return _lastDate && _lastDate->isValid() ? *_lastDate : QDate(2100, 1, 1);
}

QString EditInPlaceDatePickerField::shownText() const {
  if (!_value) return _placeholder;
  const QString& pattern = _format.isEmpty() ? defaultDateFieldFormat() : _format;
  // The locale is fixed, so month and day names stay English whatever the machine's language: "d
  // MMM yyyy" gives "5 Mar 2024".
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(_value->date(), pattern);
}

QLabel* EditInPlaceDatePickerField::valueLabel() const {
  return _display->textLabel();
}

void EditInPlaceDatePickerField::refresh() {
  EditInPlaceValueDisplayParams params;
  params.text = shownText();
  params.enabled = _enabled;
  params.isEmpty = !_value.has_value();
  params.fontSize = 13;
  _display->setParams(params);
}

// Covers both ways of picking; isClosing() knows only the popover.
bool EditInPlaceDatePickerField::isOpen() const {
  return _frame->isOpen() || _sheetOpen;
}

bool EditInPlaceDatePickerField::isClosing() const {
  return _frame->isClosing();
}

QWidget* EditInPlaceDatePickerField::popover() const {
  return _frame->panel();
}

DatePickerCalendar* EditInPlaceDatePickerField::popoverCalendar() const {
  return _calendar;
}

bool EditInPlaceDatePickerField::popoverOpensBelow() const {
  return !_frame->placement().above;
}

void EditInPlaceDatePickerField::toggle() {
  if (!_enabled) return;
  if (AppLayout::useDesktopChrome(AppLayout::viewSize(this))) {
    if (_frame->isOpen()) {
      closePopover();
    } else {
      openPopover();
    }
    return;
  }
  // While a sheet is still awaited, further clicks start no second one.
  if (!isOpen()) runDetached(runSheet(), QStringLiteral("picking an edit-in-place date"));
}

void EditInPlaceDatePickerField::openPopover() {
  // A popover that is still closing also blocks this call, so two bodies never share the frame.
  if (_frame->isOpen() || _frame->isClosing() || _sheetOpen) return;
  auto* body = new EipDatePopoverBody();
  body->setObjectName(QStringLiteral("edit_in_place_date_popover"));
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(8, 4, 8, 8);
  auto* calendar = new DatePickerCalendar(body);
  calendar->setBounds(effectiveFirstDate(), effectiveLastDate());
  const QDate today = _today ? _today() : AppClock::now().toLocalTime().date();
  calendar->calendar()->setToday(today);
  calendar->setSelectedDay(value());
  calendar->showMonthOf(value().value_or(today));
  layout->addWidget(calendar);
  connect(calendar, &DatePickerCalendar::dayPicked, this, &EditInPlaceDatePickerField::picked);
  // A guarded pointer: it turns null when the calendar is destroyed with its body, which is what
  // popoverCalendar() and setValue() test for.
  _calendar = calendar;

  // The body has no parent until the frame takes it. If the frame does not open, it is deleted
  // here, and the calendar, its child, goes with it.
  if (!_frame->open([body](const EditInPlacePlacement&) -> QWidget* { return body; })) delete body;
}

void EditInPlaceDatePickerField::closePopover() {
  _frame->close();
}

void EditInPlaceDatePickerField::picked(QDate day) {
  // Days reported once the popover is closing or closed are dropped, so a quick second click on a
  // day does not save twice.
  if (!day.isValid() || !_frame->isOpen() || _frame->isClosing()) return;
  save(day);
  closePopover();
}

void EditInPlaceDatePickerField::save(QDate day) {
  // Not waited for: a failure is logged here and reported by the screen, which passes the value
  // it keeps on its next build.
  if (!_onSave) return;
  // The callback itself runs here, before there is a task to hand over. An exception from that
  // call is caught so that it does not escape into the signal handling that led here.
  try {
    runDetached(_onSave(day), QStringLiteral("saving an edit-in-place date"));
  } catch (...) {
    qWarning("edit-in-place date: the save callback threw before it started");
  }
}

QCoro::Task<void> EditInPlaceDatePickerField::runSheet() {
  // The field may be destroyed while the sheet is up, so after the wait members are reached only
  // through this pointer.
  QPointer<EditInPlaceDatePickerField> self{this};
  // Set before the first suspension, so a click during the wait already sees isOpen() as true.
  _sheetOpen = true;
  const std::optional<QDate> day = co_await showDateCalendarSheet(this, _firstDate, _lastDate, _value);
  if (!self) co_return;
  self->_sheetOpen = false;
  // No day means the sheet was left without a choice, and nothing is saved.
  if (day && day->isValid()) self->save(*day);
}

}  // namespace tavoro
