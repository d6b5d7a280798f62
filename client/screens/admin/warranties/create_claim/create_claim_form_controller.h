#pragma once
// What the new-claim page and dialog share: the picked warranty item, the issue text, the two
// field checks, the registration search and the one create request. The views hand over what
// was picked and typed; only this controller calls `WarrantiesApi`.
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/warranties/warranties_models.h"
#include "shared/models/json.h"

namespace tavoro {

class CreateClaimFormController : public QObject {
  Q_OBJECT
 public:
  explicit CreateClaimFormController(QObject* parent = nullptr);

  bool isSaving() const { return _saving; }
  // The server took a create whose answer held no claim: the form is done and sends nothing
  // more; the open list has been read again to show it.
  bool isRecorded() const { return _recorded; }
  const std::optional<WarrantyRegistration>& registration() const { return _registration; }
  const QString& issue() const { return _issue; }
  void setRegistration(const std::optional<WarrantyRegistration>& registration) { _registration = registration; }
  void setIssue(const QString& text) { _issue = text; }

  // The picker's texts: the code trimmed, else "—"; the product name and the customer's name
  // joined by " · ", each left out when blank (or "—"), none when both are.
  static QString registrationLabel(const WarrantyRegistration& registration);
  static std::optional<QString> registrationSubLabel(const WarrantyRegistration& registration);

  // "Warranty item is required" unless an item with a code that is not blank is picked.
  static std::optional<QString> validateRegistration(const std::optional<WarrantyRegistration>& registration);
  // "Issue description is required" for an issue of blanks.
  static std::optional<QString> validateIssue(const QString& text);

  // The search of active warranty items for `query` as typed: the first 20 by code.
  static Json registrationSearchBody(const QString& query);
  // The items matching `query` (none when the page holds none); a failed search throws.
  QCoro::Task<QList<WarrantyRegistration>> _searchRegistrations(QString query);

  // {"warranty_registration_code", "issue_description"}, both trimmed.
  Json createBody() const;
  // The create from the picked item and the issue. None when a create already runs or has been
  // taken (nothing sent), the request failed (toasted, values kept) or the reply held no claim
  // (`isRecorded`). A create that may have been recorded (no answer came back) keeps every value
  // and stays saving until the open claims list has been read again. The caller has validated
  // the form.
  QCoro::Task<std::optional<WarrantyClaim>> save();

 signals:
  void savingChanged(bool saving);

 private:
  bool _saving = false;
  bool _recorded = false;
  std::optional<WarrantyRegistration> _registration;
  QString _issue;
};

}  // namespace tavoro
