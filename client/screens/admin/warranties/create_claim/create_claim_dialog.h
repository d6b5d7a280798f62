#pragma once
// The new-claim form in a centred dialog (the claims list with desktop chrome).
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/warranties/warranties_models.h"

namespace tavoro {

class CreateClaimDialog {
 public:
  // The created claim, or none when the dialog was cancelled or dismissed.
  static QCoro::Task<std::optional<WarrantyClaim>> show(QWidget* context);
};

}  // namespace tavoro
