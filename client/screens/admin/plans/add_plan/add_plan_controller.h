#pragma once
// What the add-plan page and dialog share: the form's values, the service list, the field checks
// and the one create request. The views show the values and hand back what was typed; only this
// controller talks to `PlansApi`.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/plans/plans_api.h"
#include "screens/admin/plans/plans_models.h"
#include "shared/models/booking_models.h"

namespace tavoro {

class AddPlanFormController : public QObject {
  Q_OBJECT
 public:
  explicit AddPlanFormController(QObject* parent = nullptr);

  const QList<ServiceProductOption>& services() const { return _services; }
  bool isLoadingServices() const { return _loadingServices; }
  bool isSaving() const { return _saving; }
  // The server took a create whose answer held no plan: the form is done and sends nothing more;
  // the open plans list has been read again to show it.
  bool isRecorded() const { return _recorded; }
  // Submitting does something only when neither the services load nor a create runs, and no
  // create has been taken.
  bool canSubmit() const { return !_loadingServices && !_saving && !_recorded; }
  const std::optional<ServiceProductOption>& selectedService() const { return _selectedService; }
  const QString& billingInterval() const { return _billingInterval; }
  bool isMembership() const { return _isMembership; }
  bool isUnlimitedSessions() const { return _isUnlimitedSessions; }
  // "unlimited" or "limited", as the session limit picker shows it.
  QString sessionLimit() const;
  const QString& name() const { return _name; }
  const QString& price() const { return _price; }
  const QString& description() const { return _description; }
  // Digits of the interval's day count, or "Open-ended".
  const QString& durationText() const { return _durationText; }
  const QString& sessionsText() const { return _sessionsText; }

  // What was typed; no `changed` (the field already shows it).
  void setName(const QString& text) { _name = text; }
  void setPrice(const QString& text) { _price = text; }
  void setDescription(const QString& text) { _description = text; }
  void setSessionsText(const QString& text) { _sessionsText = text; }
  void setMembership(bool on);

  // The first load of the services. A failure (already toasted) leaves the list empty and the
  // form usable without a service.
  QCoro::Task<void> loadServices(QPointer<QObject> context);
  // The picker's loader: the services again, kept and returned; a failure goes to the picker.
  QCoro::Task<QList<ServiceProductOption>> fetchServices(QPointer<QObject> context);

  // A picked service fills the name only while it is blank; clearing keeps the name.
  void chooseService(const std::optional<ServiceProductOption>& option);
  // The interval and the duration text that goes with it; none changes nothing.
  void chooseBillingInterval(const std::optional<QString>& value);
  // "unlimited" or "limited"; none changes nothing.
  void chooseSessionLimit(const std::optional<QString>& value);

  static std::optional<QString> validateName(const QString& text);
  static std::optional<QString> validatePrice(const QString& text);
  // Always valid while sessions are unlimited.
  static std::optional<QString> validateSessions(bool unlimited, const QString& text);

  // The request's fields from the values (which the caller has checked): the duration from the
  // interval, not from its text; no sessions while unlimited.
  NewPlanFields newPlanFields() const;

  // The create. None when nothing was sent (not ready), the request failed (toasted, values
  // kept) or the reply held no plan (`isRecorded`); the created plan otherwise. A create that may
  // have been recorded (no answer came back) keeps every value and stays saving until the open
  // plans list has been read again, so the same plan is only offered again once the list can
  // show it.
  QCoro::Task<std::optional<MembershipPlan>> save(QPointer<QObject> context);

 signals:
  // Any value the views show changed (services, loading, name, interval, limit).
  void changed();
  void savingChanged(bool saving);

 private:
  void _setServices(const QList<ServiceProductOption>& services);

  QList<ServiceProductOption> _services;
  bool _loadingServices = true;
  bool _saving = false;
  bool _recorded = false;
  std::optional<ServiceProductOption> _selectedService;
  QString _billingInterval = QStringLiteral("monthly");
  bool _isMembership = true;
  bool _isUnlimitedSessions = true;
  QString _name;
  QString _price;
  QString _description;
  QString _durationText = QStringLiteral("30");
  QString _sessionsText = QStringLiteral("10");
};

}  // namespace tavoro
