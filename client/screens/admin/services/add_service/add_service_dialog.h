#pragma once
// The add-service form in a centred dialog (the list with desktop chrome).
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/product_models.h"

namespace tavoro {

class AddServiceDialog {
 public:
  // Opens the dialog; the created service, or none when it was cancelled or dismissed.
  static QCoro::Task<std::optional<Product>> show(QWidget* context);
};

}  // namespace tavoro
