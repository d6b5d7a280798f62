#pragma once
// A true/false state one part of the app owns and others watch, e.g. "the receipt is printing"
// while a sale's automatic print runs (pass `setter()` to ReceiptPrintService::maybeAutoPrintOnSale;
// the views that open beside that print follow `changed`). The owner sets it.
#include <QObject>
#include <QPointer>

#include <functional>

namespace tavoro {

class BusyFlag : public QObject {
  Q_OBJECT
 public:
  explicit BusyFlag(QObject* parent = nullptr) : QObject(parent) {}

  bool value() const { return _value; }
  void setValue(bool value) {
    if (value == _value) return;
    _value = value;
    emit changed(value);
  }
  // Sets the flag while it lives; nothing after it is gone.
  std::function<void(bool)> setter() {
    return [flag = QPointer<BusyFlag>(this)](bool value) {
      if (flag) flag->setValue(value);
    };
  }

 signals:
  void changed(bool value);

 private:
  bool _value = false;
};

}  // namespace tavoro
