/*
 * Shows a labelled filter box that holds one optional day and opens a calendar under it for
 * choosing another. The filter value is API text: `setValue` parses it into `_day`, and the box
 * text, the clear button and an open calendar all follow from that. A pick or a clear does not
 * store anything here; it goes out through `_onChanged`, and the box shows the new day once
 * `setValue` is called with it. `_calendar` is set only from opening until the panel reports that
 * it has closed.
 */
#include "widgets/desktop/datatable/datatable_date_filter_field.h"

#include "app/helpers/app_clock.h"
#include "shared/filters/datatable_filters.h"
#include "shared/helpers/format_helper.h"
#include "widgets/desktop/datatable/datatable_anchored_panel.h"
#include "widgets/desktop/datatable/datatable_filter_trigger.h"
#include "widgets/shared/forms/date_picker_calendar.h"
#include "widgets/shared/overlay_colors.h"

#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

DatatableDateFilterField::DatatableDateFilterField(QString label, FilterValue value, QString placeholder,
                                                   std::function<void(FilterValue)> onChanged, QWidget* parent)
    : QWidget(parent), _placeholder(std::move(placeholder)), _onChanged(std::move(onChanged)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  _label = makeDatatableFilterLabel(label, this);
  column->addWidget(_label);
  _box = new DatatableFilterBox(this);
  _box->setMark(AppIcon::calendarMonth, 16);
  column->addWidget(_box);
  _panel = new DatatableAnchoredPanel(_box, kDatatablePanelOffset, &Timings::datatableFilterPanelMotion);
  // The panel's callback holds a guarded pointer, so a close reported after the field is destroyed
  // does nothing.
  QPointer<DatatableDateFilterField> self{this};
  _panel->setOnClosed([self] {
    if (!self) return;
    self->_calendar = nullptr;
    self->_box->setOpen(false);
  });
  connect(_box, &DatatableFilterBox::clicked, this, &DatatableDateFilterField::toggle);
  connect(_box, &DatatableFilterBox::clearClicked, this, &DatatableDateFilterField::clear);
  // Comes last because `setValue` writes to `_box`, which must exist by then.
  setValue(std::move(value));
}

DatatableDateFilterField::~DatatableDateFilterField() {
  _panel->remove();
}

// A missing value and one that does not parse both give the placeholder. The US English locale is
// fixed, so a day reads like "Mar 5, 2024" whatever the system language.
QString DatatableDateFilterField::displayText(const FilterValue& value, const QString& placeholder) {
  const std::optional<QDate> day = value ? parseApiDate(*value) : std::nullopt;
  if (!day) return placeholder;
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(*day, QStringLiteral("MMM d, yyyy"));
}

QString DatatableDateFilterField::apiTextFor(QDate day) {
  // Noon of the picked day, so that the company time zone's shift never moves it to a
  // neighbouring day.
  return FormatHelper::apiDate(QDateTime(day, QTime(12, 0)));
}

void DatatableDateFilterField::setValue(FilterValue value) {
  _value = std::move(value);
  _day = _value ? parseApiDate(*_value) : std::nullopt;
  _box->setText(displayText(_value, _placeholder));
  // Depends on the parsed day, not the raw value: text that does not parse shows the placeholder
  // and offers no clear button.
  _box->setClearable(_day.has_value(), QStringLiteral("Clear date"));
  if (_calendar) {
    _calendar->setSelectedDay(_day);
    if (_day) _calendar->showMonthOf(*_day);
  }
}

bool DatatableDateFilterField::isOpen() const { return _panel->isOpen(); }
bool DatatableDateFilterField::isClosing() const { return _panel->isClosing(); }
QWidget* DatatableDateFilterField::panel() const { return _panel->item(); }

void DatatableDateFilterField::toggle() {
  if (isOpen()) {
    closeCalendar();
  } else {
    openCalendar();
  }
}

void DatatableDateFilterField::openCalendar() {
  // A click while the panel is still closing is ignored, so a second calendar never replaces
  // `_calendar` before the close callback resets it.
  if (isOpen() || isClosing()) return;
  auto* content = new QFrame();
  content->setObjectName(QStringLiteral("datatable_date_filter_panel"));
  content->setStyleSheet(QStringLiteral("#datatable_date_filter_panel{background:%1;border:1px solid %2;border-radius:10px;}")
                             .arg(overlay::css(overlay::surface()), overlay::css(overlay::border())));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(8, 8, 8, 8);
  auto* calendar = new DatePickerCalendar(content);
  calendar->setObjectName(QStringLiteral("datatable_date_filter_calendar"));
  const int year = AppClock::now().toLocalTime().date().year();
  // Whole years around the current local one: in 2024 the range runs from 1 January 2014 to 31
  // December 2025.
  calendar->setBounds(QDate(year - 10, 1, 1), QDate(year + 1, 12, 31));
  calendar->setSelectedDay(_day);
  calendar->showMonthOf(_day ? *_day : AppClock::now().toLocalTime().date());
  column->addWidget(calendar);
  connect(calendar, &DatePickerCalendar::dayPicked, this, &DatatableDateFilterField::pick);
  _calendar = calendar;
  // If the panel does not open, `_calendar` is reset so that `setValue` does not touch it, and the
  // box is not marked open.
  if (!_panel->open(content, [](QWidget*) { return QSize(panelWidth, panelHeight); })) {
    _calendar = nullptr;
    return;
  }
  _box->setOpen(true);
}

void DatatableDateFilterField::closeCalendar() {
  _panel->close();
}

void DatatableDateFilterField::pick(QDate day) {
  if (!day.isValid()) return;
  // `_onChanged` may destroy this field, for instance by rebuilding the filters, so the pointer is
  // checked before members are used again.
  QPointer<DatatableDateFilterField> self{this};
  if (_onChanged) _onChanged(apiTextFor(day));
  if (self) closeCalendar();
}

void DatatableDateFilterField::clear() {
  QPointer<DatatableDateFilterField> self{this};
  if (_onChanged) _onChanged(std::nullopt);
  if (self) closeCalendar();
}

}  // namespace tavoro
