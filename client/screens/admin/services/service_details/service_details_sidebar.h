#pragma once
// The service quick view over the desktop services list: a right panel 560 wide (at least 420)
// without the panel's own header, holding the details tab under a collapsing picture header. It
// answers nothing.
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "shared/models/product_models.h"

namespace tavoro {

class ServiceDetailsSidebar {
 public:
  static constexpr double initialWidth = 560;
  static constexpr double minWidth = 420;

  // Opens the panel of `serviceId` titled `name` until the service has loaded; ends when it closes.
  static QCoro::Task<void> show(QWidget* context, QString name, QString serviceId);
  static QCoro::Task<void> showForService(QWidget* context, Product service);
};

}  // namespace tavoro
