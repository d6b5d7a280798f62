#pragma once
// What the add-service dialog and page share: the four typed values, the field checks and the one
// create request. The views hand over what was typed; only this controller calls `ServicesApi`.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/product_models.h"

namespace tavoro {

class AddServiceFormController : public QObject {
  Q_OBJECT
 public:
  explicit AddServiceFormController(QObject* parent = nullptr);

  bool isSaving() const { return _saving; }
  // The server took a create whose answer held no service: the form is done and sends nothing
  // more; the open services list has been read again to show it.
  bool isRecorded() const { return _recorded; }
  const QString& name() const { return _name; }
  const QString& variantName() const { return _variantName; }
  const QString& price() const { return _price; }
  const QString& description() const { return _description; }

  void setName(const QString& text) { _name = text; }
  void setVariantName(const QString& text) { _variantName = text; }
  void setPrice(const QString& text) { _price = text; }
  void setDescription(const QString& text) { _description = text; }

  // "Name is required" for a name of blanks.
  static std::optional<QString> validateName(const QString& text);
  static std::optional<QString> validatePrice(const QString& text);

  // The create with the values as typed (the call trims them and leaves blank optional ones out).
  // None when a create already runs or has been taken (nothing sent), the request failed
  // (toasted, values kept) or the reply held no service (`isRecorded`); the created service
  // otherwise. A create that may have been recorded (no answer came back) keeps every value and
  // stays saving until the open services list has been read again. The caller has validated the
  // form.
  QCoro::Task<std::optional<Product>> save(QPointer<QObject> context);

 signals:
  void savingChanged(bool saving);

 private:
  bool _saving = false;
  bool _recorded = false;
  QString _name;
  QString _variantName;
  QString _price;
  QString _description;
};

}  // namespace tavoro
