// The one-date field of forms: a label, a 40-high box showing the date ("MMM d, yyyy") or the
// hint, an optional clear button, and the validation message under the box. It holds no date of
// its own: the caller passes `value` and gets every pick (date-only) or clear (none) through
// `onChanged`, then passes the new value back.
//
// A click on the box opens a month calendar: in the full view a 300 × 320 panel floating 6 below
// the box (above it when there is no room: below needs 326 free under the box, less 12 kept to
// the window's edge; above likewise; else the roomier side), which a press elsewhere closes;
// otherwise a bottom sheet titled with the label. Picking a day reports it and closes either.
//
// The border shows, in this order of precedence, the open panel (primary), a validation error
// (red) and the resting input border.
#pragma once

#include "widgets/shared/forms/form_validatable.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace tavoro {

class AnchoredPopover;
class DatePickerCalendar;
class FieldLabel;
class FormDateFieldBox;
class OverlayRoute;

class FormDatePickerField : public QWidget, public FormValidatable {
  Q_OBJECT
 public:
  // The error message for a value, or none when it is valid.
  using Validator = std::function<std::optional<QString>(std::optional<QDate>)>;

  static constexpr int panelWidth = 300;
  static constexpr int panelHeight = 320;
  static constexpr int panelGap = 6;
  static constexpr int edgeMargin = 12;

  explicit FormDatePickerField(const QString& label, QWidget* parent = nullptr);
  ~FormDatePickerField() override;

  void setLabel(const QString& label);
  QString label() const { return _label; }
  void setHint(const QString& hint);
  QString hint() const { return _hint; }
  // The parent's value; its time of day, if any, is never reported back.
  void setValue(std::optional<QDateTime> value);
  void setValue(std::optional<QDate> value);
  std::optional<QDate> value() const;
  void setOnChanged(std::function<void(std::optional<QDate>)> onChanged) { _onChanged = std::move(onChanged); }
  void setRequired(bool required);
  bool isRequired() const { return _required; }
  void setClearable(bool clearable);
  bool isClearable() const { return _clearable; }
  // None: 1 January fifteen years before this year / 31 December of next year (local clock).
  void setFirstDate(std::optional<QDate> first) { _firstDate = first; }
  void setLastDate(std::optional<QDate> last) { _lastDate = last; }
  QDate effectiveFirstDate() const;
  QDate effectiveLastDate() const;
  // Replaces the required check.
  void setValidator(Validator validator) { _validator = std::move(validator); }

  // Validation (runs only when the form asks) ---------------------------------------------------
  // The message for the current value: the validator's, else "<label> is required" for an empty
  // required field, else none.
  std::optional<QString> check() const;
  // Runs the check and shows its message under the box (or clears it). True when valid.
  // `validateForm` reaches it.
  bool validate() override;
  QString errorText() const { return _error; }
  bool hasError() const { return !_error.isEmpty(); }
  void clearError();

  // What the box shows now ------------------------------------------------------------------------
  QString shownText() const;
  bool showsHint() const { return !_value.has_value(); }
  // The border by precedence (open, error, resting) and the fill; the box fades to them.
  QColor borderColor() const;
  QColor fillColor() const;
  QWidget* box() const;
  QToolButton* clearButton() const { return _clear; }

  // The calendar ----------------------------------------------------------------------------------
  // What a click on the box does: toggles the panel in the full view, else opens the sheet.
  void activate();
  void clearValue();
  bool isPanelOpen() const;
  bool isPanelClosing() const;
  // The floating panel while it is on the layer (also while it closes), else null.
  QWidget* panel() const;
  // The calendar of the panel or the sheet that is open, else null.
  DatePickerCalendar* openCalendar() const;
  void closePanel();

  // Where the panel goes for a box and the window's overlay (either unknown: below).
  static bool panelOpensBelow(std::optional<QRect> box, std::optional<QSize> overlay);

 signals:
  void changed(std::optional<QDate> value);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  friend class FormDateFieldBox;
  void openPanel();
  void openSheet();
  void panelClosed();
  void picked(QDate day);
  void report(std::optional<QDate> value);
  void setError(const QString& error);
  void refresh();
  DatePickerCalendar* makeCalendar() const;

  QString _label;
  QString _hint;
  std::optional<QDateTime> _value;
  bool _required = false;
  bool _clearable = false;
  std::optional<QDate> _firstDate;
  std::optional<QDate> _lastDate;
  Validator _validator;
  std::function<void(std::optional<QDate>)> _onChanged;
  QString _error;

  FieldLabel* _fieldLabel = nullptr;
  FormDateFieldBox* _box = nullptr;
  QToolButton* _clear = nullptr;
  QLabel* _errorLabel = nullptr;

  bool _below = true;
  AnchoredPopover* _popover = nullptr;
  QPointer<DatePickerCalendar> _panelCalendar;
  QPointer<DatePickerCalendar> _sheetCalendar;
  QPointer<OverlayRoute> _sheet;
};

}  // namespace tavoro
