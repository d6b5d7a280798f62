// A date control of the table filter popover: its label above a trigger box showing the day as
// "MMM d, yyyy" (read from the API date text; a text that does not read as a date shows the
// placeholder, "Any date"), ending in a calendar icon, or a clear button ("Clear date") when a
// day is set, which reports none and closes an open calendar. A click toggles a 300 × 320
// calendar panel on the overlay, 46 below the trigger's top; picking a day reports it in the API
// form ("yyyy-MM-dd", `FormatHelper::apiDate`) and closes it. Days run from 1 January ten years
// back to 31 December of next year, by the workstation clock when the panel opens.
//
// Automation identifiers: "datatable_date_filter_calendar" (the calendar in the panel).
#pragma once

#include "shared/filters/filter_definitions.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace tavoro {

class DatatableAnchoredPanel;
class DatatableFilterBox;
class DatePickerCalendar;

class DatatableDateFilterField : public QWidget {
  Q_OBJECT
 public:
  static constexpr int panelWidth = 300;
  static constexpr int panelHeight = 320;

  DatatableDateFilterField(QString label, FilterValue value, QString placeholder,
                           std::function<void(FilterValue)> onChanged, QWidget* parent = nullptr);
  ~DatatableDateFilterField() override;

  void setValue(FilterValue value);
  FilterValue value() const { return _value; }
  std::optional<QDate> day() const { return _day; }
  DatatableFilterBox* box() const { return _box; }

  // The text an API date value shows.
  static QString displayText(const FilterValue& value, const QString& placeholder);
  // The API text a picked day reports.
  static QString apiTextFor(QDate day);

  void toggle();
  void openCalendar();
  void closeCalendar();
  bool isOpen() const;
  bool isClosing() const;
  DatePickerCalendar* calendar() const { return _calendar; }
  QWidget* panel() const;

 private:
  void pick(QDate day);
  void clear();

  QLabel* _label = nullptr;
  DatatableFilterBox* _box = nullptr;
  FilterValue _value;
  std::optional<QDate> _day;
  QString _placeholder;
  std::function<void(FilterValue)> _onChanged;
  DatatableAnchoredPanel* _panel = nullptr;
  DatePickerCalendar* _calendar = nullptr;
};

}  // namespace tavoro
