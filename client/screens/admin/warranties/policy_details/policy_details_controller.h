#pragma once
// The state of one policy's page or quick view and its only way to the server: the load, one
// field save at a time with a one-key body, and the delete after its question. Saves and deletes
// are refused again to users who may not manage policies. Each view owns one, registered under
// its own tag (see `tagFor`).
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/warranties/warranties_models.h"
#include "screens/admin/warranties/warranty_details_controller.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"

namespace tavoro {

// Which view the controller serves: they differ in what a load without a policy does and in the
// bodies their editors send.
enum class PolicyDetailsView { page, quickView };

class PolicyDetailsController : public WarrantyDetailsController {
  Q_OBJECT
 public:
  static inline const QString kPagePrefix = QStringLiteral("policy-details-");
  static inline const QString kSidebarPrefix = QStringLiteral("policy-details-sidebar-");
  static inline const QString kNotAllowed = QStringLiteral("Only admins and managers can change policies");
  static inline const QString kNoPolicy = QStringLiteral("Policy not found");
  static inline const QString kNotSaved = QStringLiteral("The policy was not saved");
  static inline const QString kNameRequired = QStringLiteral("Name is required");
  static inline const QString kPageDurationInvalid = QStringLiteral("Enter a number above zero");
  static inline const QString kQuickDurationInvalid = QStringLiteral("Enter a positive number");

  // `id`: the opener's id; `inHand`: the policy the opener already holds (shown until loaded).
  PolicyDetailsController(PolicyDetailsView view, Id id, std::optional<WarrantyPolicy> inHand = std::nullopt,
                          QObject* parent = nullptr);
  ~PolicyDetailsController() override;

  // ---- Editors' rules
  // "Name is required" for a blank name.
  static std::optional<QString> validateName(const QString& text);
  // The trimmed text as a whole number of at least 1, else none.
  static std::optional<qint64> parseDuration(const QString& text);
  // The view's duration message unless `parseDuration` accepts the text.
  std::optional<QString> validateDuration(const QString& text) const;
  // {"name": trimmed}.
  static Json nameBody(const QString& text);
  // The page: {"duration_value": the trimmed text}; the quick view: the integer.
  Json durationBody(const QString& text) const;
  // The page: {"notes": trimmed}, "" when blank; the quick view: null when blank.
  Json notesBody(const QString& text) const;
  // 'Are you sure you want to delete "<name>"?', "this policy" without a name.
  static QString deleteQuestion(const std::optional<QString>& name);

  PolicyDetailsView view() const { return _view; }
  const Id& openerId() const { return _id; }
  const std::optional<WarrantyPolicy>& policy() const { return _policy; }
  // Whether the signed-in user may manage policies (asked anew each time).
  static bool canManage();
  // Editors are enabled: a manager, no save running and (quick view) a policy shown.
  bool canEdit() const;
  // Saves go to the shown policy's id, else the opener's; deletes the other way round.
  Id saveId() const;
  Id deleteId() const;

  // Reads the policy. The page stores what came (none too); the quick view keeps what it showed
  // when none came. A failure keeps the policy shown. The quick view without an id reads nothing.
  QCoro::Task<void> load();
  // PATCHes the one-key `body`; shows the policy that came back and sets the changed flag. Refused
  // (by throwing) while a save runs, for a user who may not manage policies and without an id; a
  // failed request or an answer without a policy also throws, so the editor keeps the typed text.
  QCoro::Task<void> patchField(Json body);
  // Asks "Delete Policy" with `deleteQuestion`, then deletes; true when the server confirmed.
  // Nothing for other users, without an id or while a delete runs.
  QCoro::Task<bool> deletePolicy(QPointer<QWidget> context);

 private:
  PolicyDetailsView _view;
  Id _id;
  std::optional<WarrantyPolicy> _policy;
  // Raised by each read; an answer of an older one is dropped.
  quint64 _read = 0;
};

}  // namespace tavoro
