#pragma once
// The state of one plan's page or panel and its only way to the server: the plan read by id, the
// loading, saving, status and picture flags, one partial change per PUT, the status change and
// the picture upload with their toasts, and the service search of the service picker. Each frame
// owns one, registered under its own tag (see `tagFor`), so a page and a panel never share one.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/plans/plans_models.h"
#include "shared/models/booking_models.h"
#include "shared/models/json.h"

namespace tavoro {

class PlanDetailsController : public QObject {
  Q_OBJECT
 public:
  static inline const QString kNotFound = QStringLiteral("Plan not found");
  static inline const QString kLoadFailed = QStringLiteral("Failed to load plan details");
  static inline const QString kPagePrefix = QStringLiteral("plan-details-");
  static inline const QString kSidebarPrefix = QStringLiteral("plan-details-sidebar-");

  explicit PlanDetailsController(QString planId, QObject* parent = nullptr);
  ~PlanDetailsController() override;

  // `prefix` + id + "-" + a text unique to `frame` while it lives.
  static QString tagFor(const QString& prefix, const QString& planId, const QObject* frame);

  const QString& planId() const { return _planId; }
  const std::optional<MembershipPlan>& plan() const { return _plan; }
  bool isLoading() const { return _loading; }
  const std::optional<QString>& error() const { return _error; }
  bool isSaving() const { return _saving; }
  bool isStatusUpdating() const { return _statusUpdating; }
  bool isImageUploading() const { return _imageUploading; }
  // Goes up whenever what the content shows changes (the plan, loading, the error), not for the
  // busy flags alone.
  int revision() const { return _revision; }

  // Binds the frame the requests run with and loads (nothing while a load runs).
  void init(QPointer<QObject> context);
  // Reads the plan: none in the reply is "Plan not found"; a failed read is "Failed to load plan
  // details" with the plan shown before kept behind it.
  QCoro::Task<void> load();
  // PUTs `fields` as the whole body; the plan replied replaces the shown one, else the plan is
  // read again. Nothing while a save runs. A failure reaches the caller (the editor stays open).
  QCoro::Task<void> patchField(Json fields);
  // {"billing_interval": interval, "duration_days": days or null}.
  QCoro::Task<void> patchBillingInterval(QString interval);
  // {"product_id": the option's id}.
  QCoro::Task<void> patchLinkedService(ServiceProductOption option);
  // The service products (read anew each time) whose label holds the trimmed query, ignoring case.
  QCoro::Task<QList<ServiceProductOption>> searchServiceProducts(QString query);
  // PATCHes the status, then "Plan set as <label>"; a failure toasts "Failed to update plan status".
  QCoro::Task<void> updatePlanStatus(MembershipPlanStatus status);
  // Picks a picture and uploads it, then "Plan image updated"; a failure toasts "Failed to upload
  // image". Nothing when no file was picked or `context` has gone.
  QCoro::Task<void> pickAndUploadPlanImage(QPointer<QObject> context);

 signals:
  void stateChanged();

 private:
  QString _planId;
  QPointer<QObject> _context;
  std::optional<MembershipPlan> _plan;
  bool _loading = false;
  std::optional<QString> _error;
  bool _saving = false;
  bool _statusUpdating = false;
  bool _imageUploading = false;
  int _revision = 0;
};

}  // namespace tavoro
