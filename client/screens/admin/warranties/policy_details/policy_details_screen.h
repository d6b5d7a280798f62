#pragma once
// The page of one warranty policy, "/pos/warranties/policies/<id>?name=…", over its own
// `PolicyDetailsController`: the cards "Policy", "Duration" and "Notes", each edit sent at once as
// its own PATCH (the duration as the typed text, blank notes as ""), and for admins and managers
// the delete bin. The back button and every system back hand the changed flag (true also after a
// delete) to whoever pushed the page; the breadcrumb shown with desktop chrome leaves with none.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/warranties/warranties_models.h"
#include "screens/admin/warranties/widgets/warranty_details_page.h"


namespace tavoro {

class AppBarTitle;
class DetailsBreadcrumbSlot;
class EditInPlaceDialogField;
class PolicyDetailsController;
class PolicyValueSlot;
class SectionCard;
class StatusPill;

class PolicyDetailsScreen : public WarrantyDetailsPage {
  Q_OBJECT
 public:
  static constexpr int labelWidth = 130;

  PolicyDetailsScreen(QString policyId, std::optional<QString> name, QWidget* parent = nullptr);

  PolicyDetailsController* controller() const { return _ctrl.get(); }
  const QString& tag() const { return _tag; }
  // The policy name, else the route's "name", else "Policy Details".
  QString _title() const override;
  // The coverage's wire word, empty without one.
  QString _subtitle() const;

  AppBarTitle* titleBlock() const { return frame().title; }
  // The delete bin and the spinner in its place while deleting (each hidden when not in force).
  QWidget* deleteButton() const { return _deleteButton; }
  QWidget* deleteSpinner() const { return _deleteSpinner; }
  DetailsBreadcrumbSlot* breadcrumbSlot() const { return frame().breadcrumb; }
  // The body shown now: the skeleton, the "Policy not found" text or the cards.
  QWidget* currentBody() const;
  EditInPlaceDialogField* nameField() const { return _name; }
  EditInPlaceDialogField* durationField() const { return _duration; }
  EditInPlaceDialogField* notesField() const { return _notes; }
  PolicyValueSlot* coverageValue() const { return _coverage; }
  PolicyValueSlot* defaultValue() const { return _default; }
  PolicyValueSlot* unitValue() const { return _unit; }
  PolicyValueSlot* summaryValue() const { return _summary; }
  StatusPill* statusPill() const { return _pill; }

 protected:
  // The changed flag.
  QVariant backResult() const override;
  QCoro::Task<void> loadRecord() override;
  void buildContent() override;
  void sync() override;

 private:
  void syncActions();
  QCoro::Task<void> deleteAndClose();
  void syncBody();
  void syncCards();
  QWidget* buildCards();

  QString _policyId;
  std::optional<QString> _routeName;
  QString _tag;
  Locator::Lease<PolicyDetailsController> _ctrl;
  QWidget* _deleteButton = nullptr;
  QWidget* _deleteSpinner = nullptr;
  QWidget* _cards = nullptr;
  EditInPlaceDialogField* _name = nullptr;
  EditInPlaceDialogField* _duration = nullptr;
  EditInPlaceDialogField* _notes = nullptr;
  PolicyValueSlot* _coverage = nullptr;
  PolicyValueSlot* _default = nullptr;
  PolicyValueSlot* _unit = nullptr;
  PolicyValueSlot* _summary = nullptr;
  StatusPill* _pill = nullptr;
};

}  // namespace tavoro
