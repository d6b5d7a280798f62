#pragma once
// What the "Add Availability" form holds and the one create request. The view shows the values
// and hands back what was picked or typed; only this controller talks to `BookingsApi`.
//
// The slot length and capacity follow the details rows' rule (blank, or a whole number above 0):
// a text that breaks it is refused with its message under the field and nothing is sent, so no
// window is stored that could not be edited back. An end before the start is accepted.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/bookings/availability/availability_rules.h"
#include "shared/models/json.h"

namespace tavoro {

class AvailabilityFormController : public QObject {
  Q_OBJECT
 public:
  static inline const QString kRequired = QStringLiteral("Required");
  static constexpr qint64 firstDay = 0;

  explicit AvailabilityFormController(QObject* parent = nullptr);

  const QString& label() const { return _label; }
  qint64 dayOfWeek() const { return _dayOfWeek; }
  const QString& startTime() const { return _startTime; }
  const QString& endTime() const { return _endTime; }
  const QString& slotDuration() const { return _slotDuration; }
  const QString& capacity() const { return _capacity; }
  bool isActive() const { return _active; }
  bool isSaving() const { return _saving; }

  void setLabel(const QString& text) { _label = text; }
  void setDayOfWeek(qint64 day) { _dayOfWeek = day; }
  void setStartTime(const QString& text) { _startTime = text; }
  void setEndTime(const QString& text) { _endTime = text; }
  void setSlotDuration(const QString& text) { _slotDuration = text; }
  void setCapacity(const QString& text) { _capacity = text; }
  void setActive(bool active);

  // "Required" for a time field showing no time.
  static std::optional<QString> validateTime(const QString& shown);

  // The window as typed; none when a check fails (a missing time, a number breaking the rule).
  std::optional<NewAvailabilityWindow> window() const;
  // The create body of `window()`; none when a check fails.
  std::optional<Json> body() const;

  // One create: true once the server accepted it (also when its answer could not be read). False
  // when a check fails, a create already runs, no store is selected (said so, nothing sent) or the
  // request failed (toasted; every value kept). A create that may have been recorded (no answer
  // came back) keeps every value and stays saving until the availability page open under the
  // form has loaded its windows again.
  QCoro::Task<bool> save(QPointer<QObject> context);

 signals:
  void changed();
  void savingChanged(bool saving);

 private:
  QString _label;
  qint64 _dayOfWeek = firstDay;
  QString _startTime;
  QString _endTime;
  QString _slotDuration;
  QString _capacity;
  bool _active = true;
  bool _saving = false;
};

}  // namespace tavoro
