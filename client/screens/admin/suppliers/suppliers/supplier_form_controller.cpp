/*
 * Checks the texts of a new supplier and sends them to the server. The two static checks return a
 * message or none, and save() does not call them, so the form has to validate first. save() holds
 * _saving from before the request until after it; an exception ends as an empty result, just like
 * a refused second submit.
 */
#include "screens/admin/suppliers/suppliers/supplier_form_controller.h"

#include <QRegularExpression>

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/services/user_messages.h"
#include "screens/admin/suppliers/suppliers_api.h"

namespace tavoro {

std::optional<QString> SupplierFormController::nameError(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Name is required");
  return std::nullopt;
}

std::optional<QString> SupplierFormController::emailError(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
  const QString value = text.trimmed();
  if (value.isEmpty() || pattern.match(value).hasMatch()) return std::nullopt;
  return QStringLiteral("Enter a valid email address");
}

QCoro::Task<std::optional<SupplierDetail>> SupplierFormController::save(QPointer<QObject> context,
                                                                        NewSupplierEntry entry) {
  QPointer<SupplierFormController> self{this};
  // Nothing suspends between this test and the set below, so two quick submits cannot both get
  // through.
  if (_saving) co_return std::nullopt;
  _saving = true;
  emit savingChanged(true);
  std::optional<SupplierDetail> created;
  try {
    const QString name = entry.name.trimmed();
    const QString email = entry.email.trimmed();
    const QString phone = entry.phone.trimmed();
    const QString address = entry.address.trimmed();
    created = co_await SuppliersApi::create(context, name, email, phone, address);
  } catch (...) {
    // A failed call was toasted by the REST client; anything else is told here. The form keeps
    // what was typed.
    const std::exception_ptr error = std::current_exception();
    Debug::dLog(QStringLiteral("creating a supplier failed: ") + errorText(error));
    if (!isApiError(error)) UserMessages::error(errorText(error));
  }
  // The controller may be destroyed during the request, so no member is touched before this test.
  if (!self) co_return std::nullopt;
  _saving = false;
  emit savingChanged(false);
  co_return created;
}

}  // namespace tavoro
