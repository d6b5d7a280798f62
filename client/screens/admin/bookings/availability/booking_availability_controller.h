#pragma once
// The store's weekly availability windows for the availability page: the windows as last loaded
// (in the server's order), the loading flag, and the two calls the page makes itself (the list
// and a delete; every other write belongs to the window editor).
//
// Loads do not wait for each other, but only the newest one stores its answer: an answer that
// arrives after a later load started is dropped. A failed load keeps the windows it had (the
// REST client has toasted the failure) and ends the loading state.
#include <QList>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "shared/models/booking_models.h"

namespace tavoro {

class BookingAvailabilityController : public QObject {
  Q_OBJECT
 public:
  explicit BookingAvailabilityController(QObject* parent = nullptr);

  const QList<BookingAvailability>& windows() const { return _windows; }
  // The windows by day, then start text (the cards and the table).
  const QList<BookingAvailability>& sortedWindows() const { return _sorted; }
  // True at first, and from the start of a load until the newest one has ended.
  bool isLoading() const { return _loading; }

  QCoro::Task<void> load(QPointer<QObject> context);
  // DELETE of the window; true when the server deleted it (its failure is toasted and thrown).
  QCoro::Task<bool> deleteWindow(QPointer<QObject> context, BookingAvailability window);

 signals:
  void windowsChanged();
  void loadingChanged();

 private:
  void _setLoading(bool loading);

  QList<BookingAvailability> _windows;
  QList<BookingAvailability> _sorted;
  bool _loading = true;
  quint64 _generation = 0;
};

}  // namespace tavoro
