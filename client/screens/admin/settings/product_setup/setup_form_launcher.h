#pragma once
// Opens the add or edit form of a kind of reference record by its record type: the page's add
// button and the desktop tables share it. Completes with the saved record, or none when the
// form was left without saving.
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/settings/product_setup/product_setup_api.h"

namespace tavoro {

class ProductSetupController;

template <class T>
QCoro::Task<std::optional<T>> setupShowForm(QWidget* context, ProductSetupController* controller,
                                            std::optional<T> initial = std::nullopt);

#define TAVORO_SETUP_FORM_OF(T) \
  template <>              \
  QCoro::Task<std::optional<T>> setupShowForm<T>(QWidget*, ProductSetupController*, std::optional<T>);
TAVORO_SETUP_FORM_OF(Brand)
TAVORO_SETUP_FORM_OF(Category)
TAVORO_SETUP_FORM_OF(VariantType)
TAVORO_SETUP_FORM_OF(Unit)
TAVORO_SETUP_FORM_OF(UnitConversion)
#undef TAVORO_SETUP_FORM_OF

}  // namespace tavoro
