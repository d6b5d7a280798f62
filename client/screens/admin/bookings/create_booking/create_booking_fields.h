#pragma once
// The booking form's fields over a `CreateBookingFormController`, top to bottom: the "Member" /
// "Guest" chips; in member mode the code with "Look up", the member message and the found
// member's card; in guest mode the name, then e-mail beside phone; Service beside Date, Time Slot
// beside Amount; Notes. The pairs stand side by side in a dialog or on a wide page and are
// stacked on a phone. Typing and picks go to the controller; what it changes is shown back.
#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "screens/admin/bookings/create_booking/create_booking_form_controller.h"

class QLabel;
class QVariantAnimation;

namespace tavoro {

class FormDatePickerField;
class FormFieldRow;
class FormInput;
class OutlineButton;
template <typename T>
class FormSearchPickerField;

// One of the two customer-mode toggles: filled in the primary colour with white text while
// selected, outlined otherwise; it fades between the two in 180 ms.
class BookingModeChip : public QAbstractButton {
  Q_OBJECT
 public:
  explicit BookingModeChip(const QString& text, QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return _selected; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool _selected = false;
  double _fill = 0;  // 0 outlined .. 1 filled
  QVariantAnimation* _fade = nullptr;
};

// The looked-up member: name ("—" without one), then e-mail and phone when given.
class BookingResolvedCustomerCard : public QWidget {
  Q_OBJECT
 public:
  explicit BookingResolvedCustomerCard(QWidget* parent = nullptr);
  void setCustomer(const Customer& customer);
  QLabel* nameLabel() const { return _name; }
  QLabel* emailLabel() const { return _email; }
  QLabel* phoneLabel() const { return _phone; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* _name = nullptr;
  QLabel* _email = nullptr;
  QLabel* _phone = nullptr;
};

class CreateBookingFields : public QWidget {
  Q_OBJECT
 public:
  explicit CreateBookingFields(CreateBookingFormController* controller, QWidget* parent = nullptr);

  // The three pairs side by side (16 apart) or stacked (12 apart).
  void setSideBySide(bool sideBySide);
  const QList<FormFieldRow*>& pairs() const { return _pairs; }

  BookingModeChip* memberChip() const { return _memberChip; }
  BookingModeChip* guestChip() const { return _guestChip; }
  QWidget* memberSection() const { return _memberSection; }
  FormInput* memberCodeField() const { return _memberCode; }
  OutlineButton* lookUpButton() const { return _lookUp; }
  QLabel* memberMessage() const { return _memberMessage; }
  BookingResolvedCustomerCard* memberCard() const { return _memberCard; }
  QWidget* guestSection() const { return _guestSection; }
  FormInput* guestNameField() const { return _guestName; }
  FormInput* guestEmailField() const { return _guestEmail; }
  FormInput* guestPhoneField() const { return _guestPhone; }
  FormSearchPickerField<Product>* serviceField() const { return _service; }
  FormDatePickerField* dateField() const { return _date; }
  FormSearchPickerField<BookingSlot>* slotField() const { return _slot; }
  FormInput* amountField() const { return _amount; }
  FormInput* notesField() const { return _notes; }

 private:
  void _show();
  void _runLookup();

  QPointer<CreateBookingFormController> _controller;
  BookingModeChip* _memberChip = nullptr;
  BookingModeChip* _guestChip = nullptr;
  QWidget* _memberSection = nullptr;
  FormInput* _memberCode = nullptr;
  OutlineButton* _lookUp = nullptr;
  QLabel* _memberMessage = nullptr;
  BookingResolvedCustomerCard* _memberCard = nullptr;
  QWidget* _guestSection = nullptr;
  FormInput* _guestName = nullptr;
  FormInput* _guestEmail = nullptr;
  FormInput* _guestPhone = nullptr;
  FormSearchPickerField<Product>* _service = nullptr;
  FormDatePickerField* _date = nullptr;
  FormSearchPickerField<BookingSlot>* _slot = nullptr;
  FormInput* _amount = nullptr;
  FormInput* _notes = nullptr;
  QList<FormFieldRow*> _pairs;
  bool _showing = false;
};

}  // namespace tavoro
