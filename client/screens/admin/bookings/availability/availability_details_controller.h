#pragma once
// One availability window as its details rows edit it: the window shown, the last one the
// server accepted, the busy and changed flags, and the only update and delete requests of a
// window. Every edit merges into the window, shows the merged window at once and sends it whole.
// One update runs at a time; a save asked for meanwhile is refused and sends nothing. A failed
// update shows the last saved window again and fails the save, so an open editor keeps its text.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/booking_models.h"

namespace tavoro {

// What one row changes; fields left unset keep the window's value.
struct AvailabilityEdit {
  std::optional<QString> label;
  bool clearLabel = false;
  std::optional<QString> startTime;
  std::optional<QString> endTime;
  std::optional<qint64> slotDurationMinutes;
  bool clearDuration = false;
  std::optional<qint64> capacity;
  bool clearCapacity = false;
  std::optional<bool> isActive;
};

class AvailabilityDetailsController : public QObject {
  Q_OBJECT
 public:
  explicit AvailabilityDetailsController(BookingAvailability window, QObject* parent = nullptr);

  const BookingAvailability& window() const { return _window; }
  const BookingAvailability& savedWindow() const { return _saved; }
  bool isBusy() const { return _busy; }
  bool isDeleting() const { return _deleting; }
  bool hasChanged() const { return _changed; }

  // `window` with the edit applied; the id and the day always stay.
  static BookingAvailability merge(const BookingAvailability& window, const AvailabilityEdit& edit);
  // The edits of the rows: a trimmed label (blank clears it); a slot length or capacity text
  // (blank clears it; none when it breaks `validateAvailabilityNumber`).
  static AvailabilityEdit labelEdit(const QString& text);
  static std::optional<AvailabilityEdit> slotDurationEdit(const QString& text);
  static std::optional<AvailabilityEdit> capacityEdit(const QString& text);

  // Saves the merged window. Throws `SaveInProgress` while another update runs (nothing sent),
  // and the failure when there is no store (said so) or the request failed (toasted).
  QCoro::Task<void> save(QPointer<QObject> context, AvailabilityEdit edit);
  // Deletes the window: true once deleted. False while a delete runs, without a store (said so)
  // or when the request failed (toasted).
  QCoro::Task<bool> deleteWindow(QPointer<QObject> context);

 signals:
  // The window shown, the busy flag or the changed flag changed.
  void stateChanged();
  // An update succeeded with this window.
  void saved(const BookingAvailability& window);

 private:
  // The message when no request can go out for this window (no store, no id); none otherwise.
  std::optional<QString> requestBlocker() const;

  BookingAvailability _window;
  BookingAvailability _saved;
  bool _busy = false;
  bool _deleting = false;
  bool _changed = false;
};

}  // namespace tavoro
