// The form field of a time of day. It holds no time of its own: the caller passes the value as a
// "HH:mm" text and gets every pick through `onChanged`, then passes the new value back. The box
// shows the value as "h:mm AM" (empty, with the placeholder, for no time) and cannot be typed
// in; a click (or Enter) picks: with desktop chrome in the 12-hour time dialog, which reports
// even the time already set, else in the wheel sheet, which reports only a change.
#pragma once

#include "shared/helpers/time_texts.h"
#include "widgets/shared/forms/form_input.h"

#include <QPointer>
#include <QTime>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class FormTimePickerField : public QWidget {
  Q_OBJECT
 public:
  FormTimePickerField(const QString& label, QTime defaultTime, QWidget* parent = nullptr);

  static std::optional<QTime> parse(const QString& text) { return TimeTexts::parse(text); }
  static QString format(QTime time) { return TimeTexts::format(time); }

  // A new value shows at once; like a freshly built field it carries no message.
  void setValue(const QString& value);
  QString value() const { return _value; }
  void setLabel(const QString& label);
  QString label() const { return _label; }
  void setPlaceholder(const QString& placeholder);
  void setRequired(bool required);
  // Checks the shown label text ("8:00 AM", or empty) when the form validates.
  void setValidator(FormInput::Validator validator);
  // Where the pickers start while the value holds no time.
  void setDefaultTime(QTime time) { _defaultTime = time; }
  QTime defaultTime() const { return _defaultTime; }
  void setOnChanged(std::function<void(const QString&)> onChanged) { _onChanged = std::move(onChanged); }

  FormInput* input() const { return _input; }
  // The text the box shows.
  QString shownText() const;

  // Opens the picker for the window the field is in (what a click does).
  void pick();

 signals:
  // A picked time as "HH:mm".
  void changed(const QString& value);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QCoro::Task<> runPick();
  void report(const QString& value);

  QString _label;
  QString _value;
  QTime _defaultTime;
  std::function<void(const QString&)> _onChanged;
  FormInput* _input = nullptr;
  bool _picking = false;
};

}  // namespace tavoro
