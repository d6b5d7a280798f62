// The edit-in-place field of a calendar date on detail screens. Its value line shows the date
// ("yyyy-MM-dd" unless a format is given) or the placeholder. A click opens, with desktop chrome
// (asked at every click), a 300 × 320 calendar popover hanging 6 px under the line (over it when
// there is no room: below needs 326 free under the line less 12 to the edge; else above when that
// fits or is roomier); without it, the "Select Date" sheet. A picked day goes to the save callback
// as a date without time of day, not waited for, and the popover closes; closing any other way
// saves nothing. The field keeps no date of its own: it shows what the screen passes next.
#pragma once

#include "widgets/shared/edit_in_place/edit_in_place_save.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tavoro {

class DatePickerCalendar;
class EditInPlacePopover;
class EditInPlaceValueDisplay;

class EditInPlaceDatePickerField : public QWidget {
  Q_OBJECT
 public:
  static constexpr int popoverWidth = 300;
  static constexpr int popoverHeight = 320;

  explicit EditInPlaceDatePickerField(QWidget* parent = nullptr);
  ~EditInPlaceDatePickerField() override;

  void setValue(std::optional<QDateTime> value);
  void setValue(std::optional<QDate> value);
  std::optional<QDate> value() const;
  void setOnSave(EditInPlaceSave<QDate> onSave) { _onSave = std::move(onSave); }
  void setPlaceholder(const QString& placeholder);
  void setEditable(bool enabled);
  bool isEditable() const { return _enabled; }
  // None: 1 January 2000 and 1 January 2100.
  void setFirstDate(std::optional<QDate> first) { _firstDate = first; }
  void setLastDate(std::optional<QDate> last) { _lastDate = last; }
  QDate effectiveFirstDate() const;
  QDate effectiveLastDate() const;
  // The day the popover marks as today and opens on without a value, asked at each opening;
  // none: the machine's date.
  void setToday(std::function<QDate()> today) { _today = std::move(today); }
  // A QDate pattern; empty: "yyyy-MM-dd".
  void setFormat(const QString& format);

  QString shownText() const;
  bool showsPlaceholder() const { return !_value.has_value(); }
  // The value line: the family's value display.
  EditInPlaceValueDisplay* display() const { return _display; }
  QLabel* valueLabel() const;

  // What a click on the line does.
  void toggle();
  bool isOpen() const;
  bool isClosing() const;
  void closePopover();
  // The popover's card while it is on the layer, else null.
  QWidget* popover() const;
  // The calendar of the open popover, else null.
  DatePickerCalendar* popoverCalendar() const;
  bool popoverOpensBelow() const;

 private:
  void openPopover();
  QCoro::Task<void> runSheet();
  void picked(QDate day);
  void save(QDate day);
  void refresh();

  std::optional<QDateTime> _value;
  EditInPlaceSave<QDate> _onSave;
  QString _placeholder;
  bool _enabled = true;
  std::optional<QDate> _firstDate;
  std::optional<QDate> _lastDate;
  std::function<QDate()> _today;
  QString _format;

  EditInPlaceValueDisplay* _display = nullptr;
  EditInPlacePopover* _frame = nullptr;
  QPointer<DatePickerCalendar> _calendar;
  bool _sheetOpen = false;
};

}  // namespace tavoro
