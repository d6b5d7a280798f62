#pragma once
// The state of one warranty item's page or quick view and its only way to the server: the item
// (only the newest load's answer is kept), one field save at a time, the delete, the customer and
// policy searches of the quick view's pickers, and the changed flag the view hands back to its
// opener. Each view owns one, registered under its own tag (see `tagFor`).
#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/warranties/warranties_models.h"
#include "screens/admin/warranties/warranty_details_controller.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"

namespace tavoro {

class RegistrationDetailsController : public WarrantyDetailsController {
  Q_OBJECT
 public:
  // The page and the quick view differ in their blank-text bodies and in what a reply without an
  // item does to the item shown.
  enum class View { page, quickView };
  enum class DateField { purchase, starts, expires };

  static inline const QString kPagePrefix = QStringLiteral("registration-details-");
  static inline const QString kSidebarPrefix = QStringLiteral("registration-details-sidebar-");

  // `registrationId`: the route's id (page) or the opener's id (quick view; the item's id when
  // none); `inHand`: the listed item the quick view shows until it has loaded.
  RegistrationDetailsController(View view, Id registrationId,
                                std::optional<WarrantyRegistration> inHand = std::nullopt,
                                QObject* parent = nullptr);
  ~RegistrationDetailsController() override;

  // The bodies of the edits. Texts are trimmed; a blank serial or notes is "" on the page and
  // null in the quick view; the product name is always text.
  static Json productBody(const QString& text);
  static Json serialBody(View view, const QString& text);
  static Json notesBody(View view, const QString& text);
  static Json customerBody(const WarrantyRegistrationCustomer& customer);
  // "warranty_policy_id", and "coverage_type" only when the policy has one.
  static Json policyBody(const WarrantyPolicy& policy);
  static Json coverageBody(WarrantyCoverageType coverage);
  static Json statusBody(WarrantyRegistrationStatus status);
  // The picked calendar day as "yyyy-MM-dd", never shifted by a time zone.
  static Json dateBody(DateField field, const QDate& day);
  // The active policies by name, 20 a page, for the typed keyword.
  static Json policiesSearchBody(const QString& keyword);

  View view() const { return _view; }
  const Id& registrationId() const { return _registrationId; }
  const std::optional<WarrantyRegistration>& registration() const { return _registration; }

  // The page stores a missing item as none; the quick view keeps the item it had. A failure keeps
  // what was shown. The quick view without an id requests nothing. When loads overlap only the
  // newest answer is stored.
  QCoro::Task<void> load();

  // PATCHes one body; a returned item replaces the shown one and sets the changed flag. A save
  // while one runs is refused (`SaveInProgress`); a failed request reaches the caller, so the
  // editor stays open.
  QCoro::Task<void> save(Json body);
  QCoro::Task<void> saveProduct(QString text) { return save(productBody(text)); }
  QCoro::Task<void> saveSerial(QString text) { return save(serialBody(_view, text)); }
  QCoro::Task<void> saveNotes(QString text) { return save(notesBody(_view, text)); }

  // The pickers' searches (failures reach the picker).
  QCoro::Task<QList<WarrantyRegistrationCustomer>> searchCustomers(QString keyword);
  QCoro::Task<QList<WarrantyPolicy>> searchPolicies(QString keyword);

  // True when the server confirmed the delete. Nothing while one runs or without an id.
  QCoro::Task<bool> deleteRegistration();

 private:
  Id _saveId() const;
  Id _deleteId() const;

  View _view;
  Id _registrationId;
  std::optional<WarrantyRegistration> _registration;
  quint64 _loadSerial = 0;
};

}  // namespace tavoro
