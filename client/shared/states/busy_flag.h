#pragma once
// A true/false state one part of the app owns and others watch, e.g. "the receipt is printing"
// while a sale's automatic print runs. The owner sets it; watchers read it and follow `changed`.
#include <QObject>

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

 signals:
  void changed(bool value);

 private:
  bool _value = false;
};

}  // namespace tavoro
