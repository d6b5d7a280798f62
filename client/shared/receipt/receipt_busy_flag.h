#pragma once
// A boolean that tells its listeners when it changes: the automatic print after a sale holds it
// true while it prints (pass `setter()` to ReceiptPrintService::maybeAutoPrintOnSale), and the
// views that open beside that print show it. The caller owns it.
#include <QObject>
#include <QPointer>

#include <functional>

namespace tavoro {

class ReceiptBusyFlag : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  bool value() const { return _value; }
  void setValue(bool value);
  // Sets the flag while it lives; nothing after it is gone.
  std::function<void(bool)> setter();

 signals:
  void changed(bool value);

 private:
  bool _value = false;
};

}  // namespace tavoro
