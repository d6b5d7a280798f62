#pragma once
// The supplier return page pushed over the phone list, with the status buttons. It closes with
// true once a status was changed on it (back or Escape), else with none, so the list reloads
// only after a change.
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/supplier_returns/supplier_return_models.h"

namespace tavoro {

class ReturnDetailsPageBar;
class SupplierReturnDetailsBody;

class SupplierReturnDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  explicit SupplierReturnDetailsScreen(SupplierReturn record, QWidget* parent = nullptr);

  // True when a status was changed on the page, else none.
  static QCoro::Task<std::optional<bool>> push(QPointer<QWidget> context, SupplierReturn record);

  // The record the app bar shows: the page's, then each other one the body reports.
  const std::shared_ptr<const SupplierReturn>& record() const { return _record; }
  SupplierReturnDetailsBody* body() const { return _body; }
  ReturnDetailsPageBar* appBar() const { return _bar; }
  bool hasChanged() const { return _changed; }

  // Closes the page with the changed flag.
  void _back();

 private:
  void recordShown(std::shared_ptr<const SupplierReturn> record);
  void statusChanged();
  void applyRecord();

  std::shared_ptr<const SupplierReturn> _record;
  ReturnDetailsPageBar* _bar = nullptr;
  SupplierReturnDetailsBody* _body = nullptr;
  bool _changed = false;
};

}  // namespace tavoro
