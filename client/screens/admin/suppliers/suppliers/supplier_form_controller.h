#pragma once
// The one save behind both presentations of the add-supplier form (the desktop dialog and the
// page "/pos/suppliers/add"), and the form's checks. One create runs at a time: a second submit
// while one is in flight sends nothing. The four texts go out trimmed; `SuppliersApi::create`
// leaves the blank optional ones out.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/inventory_models.h"

namespace tavoro {

struct NewSupplierEntry {
  QString name;
  QString email;
  QString phone;
  QString address;
};

class SupplierFormController : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // "Name is required" for a name that is empty once trimmed.
  static std::optional<QString> nameError(const QString& text);
  // The dialog's e-mail check: "Enter a valid email address" for a trimmed text that is not empty
  // and is not "<x>@<y>.<z>" with no "@" or white space in x, y and z.
  static std::optional<QString> emailError(const QString& text);

  bool isSaving() const { return _saving; }

  // Creates the supplier from the trimmed texts. None while a create runs, after a failure (the
  // REST client has shown it) or a 401; the record once the server took the supplier. The saving
  // flag is off again when this returns, whatever happened.
  QCoro::Task<std::optional<SupplierDetail>> save(QPointer<QObject> context, NewSupplierEntry entry);

 signals:
  void savingChanged(bool saving);

 private:
  bool _saving = false;
};

}  // namespace tavoro
