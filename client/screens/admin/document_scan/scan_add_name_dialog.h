#pragma once
// The import's one-name form (a brand or category typed while completing a scanned product): the
// shared name form without a hint and without a starting text. Gives the name trimmed, or none when
// the form is cancelled or dismissed.
#include "widgets/shared/add_name_dialog.h"

namespace tavoro {

class ProductScanAddNameDialog {
 public:
  static QCoro::Task<std::optional<QString>> show(QWidget* context, QString fieldLabel, QString title) {
    return AddNameDialog::show(context, std::move(fieldLabel), std::move(title));
  }
};

}  // namespace tavoro
