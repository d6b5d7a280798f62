#pragma once
// The customer return page pushed over the phone list: the return read again under an app bar.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "screens/admin/customer_returns/customer_return_models.h"

namespace tavoro {

class CustomerReturnDetailsScreen {
 public:
  // Completes when the page is popped.
  static QCoro::Task<void> push(QPointer<QWidget> context, CustomerReturn record);
};

}  // namespace tavoro
