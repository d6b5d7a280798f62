// The counter screen's controller, as far as the sign-in state deals with it: registered while
// the counter is open, it holds the store-change slot and leaves when the store changes so that
// the next visit starts with an empty cart and fresh settings.
#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

namespace tavoro {

class CounterController : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  void onInit();
  void onClose();

  // Removes the registered counter controller from the registry.
  static QCoro::Task<void> _clearOnStoreChanged();
};

}  // namespace tavoro
