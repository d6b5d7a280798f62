#pragma once
// The new-policy form in a centred dialog (the policies list with desktop chrome).
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/warranties/warranties_models.h"

namespace tavoro {

class CreatePolicyDialog {
 public:
  // The created policy; none when cancelled or dismissed, and at once (nothing shown) for a user
  // who may not manage policies.
  static QCoro::Task<std::optional<WarrantyPolicy>> show(QWidget* context);
};

}  // namespace tavoro
