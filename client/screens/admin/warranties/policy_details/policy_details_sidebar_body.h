#pragma once
// The content of the policy quick view over its own `PolicyDetailsController`: its own header
// (document icon, name, duration, status pill, delete, close) over the cards "Details" (name,
// duration and the unit, coverage and status pickers), "Default" (a switch that moves only when
// the server has answered) and "Notes". Each successful save sets the panel's result to true; the
// close button answers the changed flag, a delete true.
#include <QPointer>
#include <QWidget>

#include <optional>

#include "locator.h"
#include "screens/admin/warranties/warranties_models.h"
#include "shared/models/json_id.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"

class QStackedLayout;
class QVBoxLayout;

namespace tavoro {

class AppSwitchListTile;
class PolicyDetailsController;
class QuickViewSidebarHeader;
class QuickViewSidebarError;

class PolicyDetailsSidebarBody : public QWidget {
  Q_OBJECT
 public:
  static constexpr int labelWidth = 120;

  PolicyDetailsSidebarBody(std::optional<WarrantyPolicy> policy, Id id, QWidget* parent = nullptr);

  PolicyDetailsController* controller() const { return _ctrl.get(); }
  const QString& tag() const { return _tag; }
  // The name trimmed, else "Policy Details".
  QString _title() const;
  // The duration label, none when it is "—" or no policy is shown.
  std::optional<QString> _subtitle() const;
  // Closes with true after a change, else with nothing.
  void _close();

  QuickViewSidebarHeader* header() const { return _header; }
  QWidget* deleteButton() const { return _deleteButton; }
  QWidget* currentBody() const;
  QuickViewSidebarError* notFound() const { return _error; }
  EditInPlaceDialogField* nameField() const { return _name; }
  EditInPlaceDialogField* durationField() const { return _duration; }
  EditInPlacePickerField<WarrantyDurationUnit>* unitField() const { return _unit; }
  EditInPlacePickerField<WarrantyCoverageType>* coverageField() const { return _coverage; }
  EditInPlacePickerField<WarrantyPolicyStatus>* statusField() const { return _status; }
  AppSwitchListTile* defaultSwitch() const { return _default; }
  EditInPlaceDialogField* notesField() const { return _notes; }

  // What the switch does on a tap: sends {"is_default": value}; the switch follows the answer.
  void toggleDefault(bool value);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void sync();
  void rebuildHeader();
  void syncBody();
  QWidget* buildCards();
  void syncCards();

  QString _tag;
  bool _started = false;
  Locator::Lease<PolicyDetailsController> _ctrl;
  QVBoxLayout* _headerSlot = nullptr;
  QuickViewSidebarHeader* _header = nullptr;
  QString _headerKey;
  QPointer<QWidget> _deleteButton;
  QStackedLayout* _stack = nullptr;
  QWidget* _skeleton = nullptr;
  QuickViewSidebarError* _error = nullptr;
  QWidget* _cards = nullptr;
  EditInPlaceDialogField* _name = nullptr;
  EditInPlaceDialogField* _duration = nullptr;
  EditInPlacePickerField<WarrantyDurationUnit>* _unit = nullptr;
  EditInPlacePickerField<WarrantyCoverageType>* _coverage = nullptr;
  EditInPlacePickerField<WarrantyPolicyStatus>* _status = nullptr;
  AppSwitchListTile* _default = nullptr;
  EditInPlaceDialogField* _notes = nullptr;
};

}  // namespace tavoro
