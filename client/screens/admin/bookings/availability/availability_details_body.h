#pragma once
// The rows of one availability window, each saving its change at once through the body's
// `AvailabilityDetailsController`: "Schedule" (Label, Day, Start time, End time) and "Slots"
// (Slot length, Capacity, Active), label column 120 px. While an update runs every row is
// disabled and the switch does not react. In sidebar mode a quick-view header stands above the
// cards (clock icon, the day name, the stored times "08:00 – 17:00", the status pill, a close
// mark answering the changed flag) and every successful save sets the panel's result to true.
#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "shared/models/booking_models.h"

class QVBoxLayout;

namespace tavoro {

class AppSwitch;
class AvailabilityDetailsController;
class EditInPlaceDialogField;
class EditInPlaceTimePickerField;
class QuickViewSidebarHeader;

class AvailabilityDetailsBody : public QWidget {
  Q_OBJECT
 public:
  using OnChanged = std::function<void(const BookingAvailability&)>;

  AvailabilityDetailsBody(BookingAvailability window, bool inSidebar, OnChanged onChanged = {},
                          QWidget* parent = nullptr);

  AvailabilityDetailsController* controller() const { return _ctrl; }
  bool isInSidebar() const { return _inSidebar; }

  EditInPlaceDialogField* labelField() const { return _label; }
  QWidget* dayValue() const { return _day; }
  EditInPlaceTimePickerField* startField() const { return _start; }
  EditInPlaceTimePickerField* endField() const { return _end; }
  EditInPlaceDialogField* slotDurationField() const { return _slotDuration; }
  EditInPlaceDialogField* capacityField() const { return _capacity; }
  AppSwitch* activeSwitch() const { return _active; }
  // Null outside the sidebar.
  QuickViewSidebarHeader* header() const { return _header; }

  // What a change of the switch does: one save, nothing while an update runs.
  void _onActiveChanged(bool active);
  // Closes the enclosing panel with the changed flag (the header's close mark).
  void _close();

 private:
  void sync();
  void rebuildHeader();
  QWidget* buildCards();
  QCoro::Task<void> saveSwitch(bool active);

  AvailabilityDetailsController* _ctrl = nullptr;
  bool _inSidebar;
  OnChanged _onChanged;
  QVBoxLayout* _headerSlot = nullptr;
  QuickViewSidebarHeader* _header = nullptr;
  EditInPlaceDialogField* _label = nullptr;
  QWidget* _day = nullptr;
  EditInPlaceTimePickerField* _start = nullptr;
  EditInPlaceTimePickerField* _end = nullptr;
  EditInPlaceDialogField* _slotDuration = nullptr;
  EditInPlaceDialogField* _capacity = nullptr;
  AppSwitch* _active = nullptr;
};

}  // namespace tavoro
