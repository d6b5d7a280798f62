#pragma once
// The customer return page pushed over the phone list: the return read again under an app bar
// (back, the code and customer, the status pill, the assistant button).
#include <QPointer>
#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

#include "screens/admin/customer_returns/customer_return_models.h"

namespace tavoro {

class CustomerReturnDetailsBody;
class ReturnDetailsPageBar;

class CustomerReturnDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  explicit CustomerReturnDetailsScreen(CustomerReturn record, QWidget* parent = nullptr);

  // Completes when the page is popped.
  static QCoro::Task<void> push(QPointer<QWidget> context, CustomerReturn record);

  // The record the app bar shows: the page's, then each other one the body reports.
  const std::shared_ptr<const CustomerReturn>& record() const { return _record; }
  CustomerReturnDetailsBody* body() const { return _body; }
  ReturnDetailsPageBar* appBar() const { return _bar; }

 private:
  void recordShown(std::shared_ptr<const CustomerReturn> record);
  void applyRecord();

  std::shared_ptr<const CustomerReturn> _record;
  ReturnDetailsPageBar* _bar = nullptr;
  CustomerReturnDetailsBody* _body = nullptr;
};

}  // namespace tavoro
