#pragma once
// The new-warranty-item form typed by hand: the three ids and the texts, the coverage and status
// words, the three dates (calendar days), the field checks, the request body and the one create
// request. The views hand over what was typed and picked; only this controller calls
// `WarrantiesApi`. Nothing is looked up beforehand: the ids go out as typed, the dates unchecked
// against each other.
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/warranties/warranties_models.h"
#include "shared/models/json.h"

namespace tavoro {

class CreateRegistrationFormController : public QObject {
  Q_OBJECT
 public:
  // Purchase Date starts as the company's today.
  explicit CreateRegistrationFormController(QObject* parent = nullptr);

  bool isSaving() const { return _saving; }
  // The server took a create whose answer held no warranty item: the form is done and sends
  // nothing more; the open list has been read again to show it.
  bool isRecorded() const { return _recorded; }
  const QString& policyId() const { return _policyId; }
  const QString& customerId() const { return _customerId; }
  const QString& serialNumber() const { return _serialNumber; }
  const QString& productName() const { return _productName; }
  const QString& notes() const { return _notes; }
  const QString& coverageType() const { return _coverageType; }
  const QString& status() const { return _status; }
  const QDate& purchaseDate() const { return _purchaseDate; }
  const std::optional<QDate>& startsAt() const { return _startsAt; }
  const std::optional<QDate>& expiresAt() const { return _expiresAt; }

  void setPolicyId(const QString& text) { _policyId = text; }
  void setCustomerId(const QString& text) { _customerId = text; }
  void setSerialNumber(const QString& text) { _serialNumber = text; }
  void setProductName(const QString& text) { _productName = text; }
  void setNotes(const QString& text) { _notes = text; }
  // An empty choice, or a word not offered, is ignored.
  void setCoverageType(const std::optional<QString>& word);
  void setStatus(const std::optional<QString>& word);
  // Purchase Date cannot be cleared: none is ignored.
  void setPurchaseDate(const std::optional<QDate>& day);
  void setStartsAt(const std::optional<QDate>& day) { _startsAt = day; }
  void setExpiresAt(const std::optional<QDate>& day) { _expiresAt = day; }

  static QStringList coverageTypeWords();
  static QStringList statusWords();

  static std::optional<QString> validatePolicyId(const QString& text);
  static std::optional<QString> validateCustomerId(const QString& text);
  static std::optional<QString> validateSerialNumber(const QString& text);

  // "warranty_policy_id", "customer_id", "serial_number", "product_name" (trimmed; "" when
  // blank), "coverage_type", "status", "purchase_date", then "starts_at" and "expires_at" only
  // when set and "notes" only when not blank. Days as "yyyy-MM-dd" of the picked day.
  Json body() const;

  // The create with the values now. None when a create already runs or has been taken, the
  // request failed (toasted, values kept) or the reply held no warranty item (`isRecorded`); the
  // created item otherwise. A create that may have been recorded (no answer came back) keeps every
  // value and stays saving until the open warranty items list has been read again. The caller
  // has validated the form.
  QCoro::Task<std::optional<WarrantyRegistration>> save(QPointer<QObject> context);

 signals:
  void savingChanged(bool saving);

 private:
  bool _saving = false;
  bool _recorded = false;
  QString _policyId;
  QString _customerId;
  QString _serialNumber;
  QString _productName;
  QString _notes;
  QString _coverageType;
  QString _status;
  QDate _purchaseDate;
  std::optional<QDate> _startsAt;
  std::optional<QDate> _expiresAt;
};

}  // namespace tavoro
