/*
 * Builds the booking form's widgets once and keeps them in step with the controller. Edits and
 * picks go out through change handlers that call controller setters. Each `changed` signal brings
 * everything back through `_show()`, which rewrites the whole form from the controller's values.
 * The `_showing` flag separates the two directions: while it is set, handlers ignore what the
 * fields report. Both mode sections exist from the start and are only shown or hidden. The chip
 * and the member card paint themselves from the current theme colours.
 */
#include "screens/admin/bookings/create_booking/create_booking_fields.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/forms/form_date_picker_field.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/readable_fill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// An opaque colour from the start, since the message's stylesheet uses `name()`, which gives
// "#f44336" without an alpha part.
constexpr QRgb kCreateBookingMessageRed = 0xFFF44336;

// Writes only a differing text. `_show()` runs on every `changed`, also while the user types, and
// rewriting an equal text could disturb the cursor in that field.
void createBookingSetText(FormInput* input, const QString& text) {
  if (input->text() != text) input->setText(text);
}

// Shows the error, or clears one that is still displayed. A field without an error is left alone,
// so a refresh costs it nothing.
void createBookingShowError(FormInput* input, const std::optional<QString>& error) {
  if (error) input->setError(*error);
  else if (input->hasError()) input->clearError();
}

// Returns a label without a parent. The caller must put it in a layout, which then gives it to the
// card. Its text can be selected, so staff can copy an e-mail or phone number, and it wraps rather
// than widening the card.
QLabel* createBookingCardLine(int pixelSize, bool bold) {
  auto* label = new QLabel();
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

}  // namespace

// ---- BookingModeChip -----------------------------------------------------------------------------

BookingModeChip::BookingModeChip(const QString& text, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(text);
  // One animation, owned by the chip, serves both directions. Its value is written to `_fill`, the
  // single number from which `paintEvent()` derives both the background and the text colour.
  _fade = new QVariantAnimation(this);
  _fade->setDuration(180);
  connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _fill = value.toDouble();
    update();
  });
}

// Changes the look only; a click does not call this. The click goes to the controller, and the new
// mode comes back through `_show()`. Setting the same state again returns early, so the frequent
// refreshes do not restart a running fade.
void BookingModeChip::setSelected(bool selected) {
  if (_selected == selected) return;
  _selected = selected;
  _fade->stop();
  // Starts from the current fill and not from 0 or 1, so a reversal in mid-fade does not jump. A
  // chip at 0.6 that is deselected fades from 0.6 down to 0.
  _fade->setStartValue(_fill);
  _fade->setEndValue(selected ? 1.0 : 0.0);
  if (isVisible()) {
    _fade->start();
  } else {
    // A chip that is not visible takes its final look at once. This is how the initial mode
    // appears without a fade, because the form's constructor calls `_show()` before anything is on
    // screen.
    _fill = selected ? 1.0 : 0.0;
    update();
  }
}

// Measures with the same 13 px semi-bold font that `paintEvent()` draws with; change both together
// or the text may no longer fit. The extra 36 leaves 18 px on each side, so a text 50 px wide
// gives a chip of 86 by 36.
QSize BookingModeChip::sizeHint() const {
  QFont font = this->font();
  font.setPixelSize(13);
  font.setWeight(QFont::DemiBold);
  return {QFontMetrics(font).horizontalAdvance(text()) + 36, 36};
}

void BookingModeChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The filled look as the filled buttons draw it: white text, the fill shaded where it would not
  // read (the light dark-mode primary).
  const QColor primary = kit::readableFilledText(ColorsConfig::dynamicPrimary(), Qt::white).fill;
  // The half-pixel inset puts the 1 px outline on whole pixels, so it stays sharp and is not cut
  // off at the edge. At a height of 36 the box is 35 high and the radius 17.5, which makes the
  // ends fully round.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = box.height() / 2;
  // The fill's opacity is the fade position: at 0 only the outline remains, at 1 the chip is
  // solid.
  QColor fill = primary;
  fill.setAlphaF(_fill);
  painter.setPen(QPen(ColorsConfig::dynamicPrimary(), 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, radius, radius);
  if (hasFocus()) {
    // The focus ring lies 1.5 px further in, and its radius shrinks by the same 1.5 so that its
    // curve stays parallel to the outline.
    painter.setPen(QPen(primary, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1.5, radius - 1.5);
  }
  const QColor outlined = ColorsConfig::dynamicPrimary();
  const QColor filled = Qt::white;
  // Moves each colour channel from the primary colour towards white in step with the fill. A red
  // of 0.2 at a fill of 0.5 becomes 0.2 + 0.8 * 0.5 = 0.6.
  const QColor text = QColor::fromRgbF(outlined.redF() + (filled.redF() - outlined.redF()) * _fill,
                                       outlined.greenF() + (filled.greenF() - outlined.greenF()) * _fill,
                                       outlined.blueF() + (filled.blueF() - outlined.blueF()) * _fill);
  QFont font = this->font();
  font.setPixelSize(13);
  font.setWeight(QFont::DemiBold);
  painter.setFont(font);
  painter.setPen(text);
  painter.drawText(rect(), Qt::AlignCenter, this->text());
}

// ---- BookingResolvedCustomerCard -----------------------------------------------------------------

BookingResolvedCustomerCard::BookingResolvedCustomerCard(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("booking_member_card"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(4);
  _name = createBookingCardLine(14, true);
  _name->setObjectName(QStringLiteral("booking_member_name"));
  _email = createBookingCardLine(12, false);
  _email->setObjectName(QStringLiteral("booking_member_email"));
  _phone = createBookingCardLine(12, false);
  _phone->setObjectName(QStringLiteral("booking_member_phone"));
  column->addWidget(_name);
  column->addWidget(_email);
  column->addWidget(_phone);
  // A stylesheet holds a fixed colour, so the labels need new ones after a theme change. The
  // card's background needs only `update()`, because `paintEvent()` reads the colours afresh. The
  // direct call below sets the first colours.
  auto paint = [this] {
    _name->setStyleSheet(QStringLiteral("color: %1;").arg(ColorsConfig::dynamicTextPrimary().name()));
    const QString secondary = QStringLiteral("color: %1;").arg(ColorsConfig::dynamicTextSecondary().name());
    _email->setStyleSheet(secondary);
    _phone->setStyleSheet(secondary);
    update();
  };
  paint();
  kit::onThemeChange(this, paint);
}

// Replaces everything from an earlier customer. A name of blanks only counts as missing and shows
// the dash. A missing e-mail or phone hides its label as well, so the layout leaves no empty line
// for it.
void BookingResolvedCustomerCard::setCustomer(const Customer& customer) {
  const QString name = customer.name.value_or(QString()).trimmed();
  _name->setText(name.isEmpty() ? QStringLiteral("—") : name);
  const QString email = customer.email.value_or(QString());
  const QString phone = customer.phone.value_or(QString());
  _email->setText(email);
  _email->setVisible(!email.isEmpty());
  _phone->setText(phone);
  _phone->setVisible(!phone.isEmpty());
}

// Draws the tint and border by hand from the primary colour, at 8 and 25 percent opacity, so the
// card follows the theme and lets the page behind it show through.
void BookingResolvedCustomerCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor tint = ColorsConfig::dynamicPrimary();
  tint.setAlphaF(0.08);
  QColor border = ColorsConfig::dynamicPrimary();
  border.setAlphaF(0.25);
  painter.setPen(QPen(border, 1));
  painter.setBrush(tint);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// ---- CreateBookingFields -------------------------------------------------------------------------

CreateBookingFields::CreateBookingFields(CreateBookingFormController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  // Widgets are created without a parent here and get one when a layout takes them in. Handlers
  // test `_controller` before each use because it is a `QPointer`, which turns null if the
  // controller is destroyed before this widget.
  setObjectName(QStringLiteral("create_booking_fields"));
  using Mode = CreateBookingFormController::CustomerMode;

  _memberChip = new BookingModeChip(QStringLiteral("Member"));
  _memberChip->setObjectName(QStringLiteral("booking_mode_member"));
  _guestChip = new BookingModeChip(QStringLiteral("Guest"));
  _guestChip->setObjectName(QStringLiteral("booking_mode_guest"));
  // The click only reports the wish. The chip's own look changes when the controller emits
  // `changed`, so the chips cannot disagree with the mode.
  connect(_memberChip, &QAbstractButton::clicked, this, [this] {
    if (_controller) _controller->setMode(Mode::member);
  });
  connect(_guestChip, &QAbstractButton::clicked, this, [this] {
    if (_controller) _controller->setMode(Mode::guest);
  });
  auto* chips = new QWidget();
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(8);
  chipRow->addWidget(_memberChip);
  chipRow->addWidget(_guestChip);
  // The stretch takes up the spare width, so the chips stay at their natural size on the left.
  chipRow->addStretch(1);

  // Member mode.
  _memberCode = new FormInput(QStringLiteral("Member Code"));
  _memberCode->setSemanticsIdentifier(QStringLiteral("booking_member_code_field"));
  _memberCode->setHint(QStringLiteral("Enter member code"));
  _memberCode->setRequired(true);
  // This pattern repeats in the handlers below: a change made by `_show()` is not sent back to the
  // controller it came from. Keeping the controller's code current here also matters for the
  // lookup, which reads the code from there.
  _memberCode->setOnChanged([this](const QString& text) {
    if (!_showing && _controller) _controller->setMemberCode(text);
  });
  // Enter and the button share one path, so both get the same checks and the same handling of late
  // answers.
  _memberCode->setOnFieldSubmitted([this](const QString&) { _runLookup(); });
  _lookUp = new OutlineButton(QStringLiteral("Look up"), [this] { _runLookup(); });
  _lookUp->setSemanticsIdentifier(QStringLiteral("booking_member_lookup"));
  _lookUp->setButtonHeight(40);
  auto* codeRow = new QWidget();
  auto* codeLayout = new QHBoxLayout(codeRow);
  codeLayout->setContentsMargins(0, 0, 0, 0);
  codeLayout->setSpacing(8);
  codeLayout->addWidget(_memberCode, 1);
  // Bottom alignment keeps the button at the lower edge of the row when the field beside it is
  // taller than 40 px.
  codeLayout->addWidget(_lookUp, 0, Qt::AlignBottom);
  _memberMessage = new QLabel();
  _memberMessage->setObjectName(QStringLiteral("booking_member_message"));
  _memberMessage->setWordWrap(true);
  _memberMessage->setContentsMargins(4, 0, 4, 0);
  _memberMessage->setStyleSheet(
      QStringLiteral("color: %1; font-size: 12px;").arg(QColor(kCreateBookingMessageRed).name()));
  _memberCard = new BookingResolvedCustomerCard();
  _memberSection = new QWidget();
  _memberSection->setObjectName(QStringLiteral("booking_member_section"));
  auto* memberColumn = new QVBoxLayout(_memberSection);
  memberColumn->setContentsMargins(0, 0, 0, 0);
  memberColumn->setSpacing(8);
  memberColumn->addWidget(codeRow);
  memberColumn->addWidget(_memberMessage);
  memberColumn->addWidget(_memberCard);

  // Guest mode.
  _guestName = new FormInput(QStringLiteral("Full Name"));
  _guestName->setSemanticsIdentifier(QStringLiteral("booking_guest_name_field"));
  _guestName->setHint(QStringLiteral("Enter guest name"));
  _guestName->setRequired(true);
  _guestName->setOnChanged([this](const QString& text) {
    if (!_showing && _controller) _controller->setGuestName(text);
  });
  _guestEmail = new FormInput(QStringLiteral("Email"));
  _guestEmail->setSemanticsIdentifier(QStringLiteral("booking_guest_email_field"));
  _guestEmail->setHint(QStringLiteral("guest@example.com"));
  _guestEmail->setKeyboardType(FormKeyboardType::email);
  _guestEmail->setOnChanged([this](const QString& text) {
    if (!_showing && _controller) _controller->setGuestEmail(text);
  });
  _guestPhone = new FormInput(QStringLiteral("Phone"));
  _guestPhone->setSemanticsIdentifier(QStringLiteral("booking_guest_phone_field"));
  _guestPhone->setHint(QStringLiteral("Enter phone number"));
  _guestPhone->setKeyboardType(FormKeyboardType::phone);
  _guestPhone->setOnChanged([this](const QString& text) {
    if (!_showing && _controller) _controller->setGuestPhone(text);
  });
  auto* contact = new FormFieldRow({_guestEmail, _guestPhone}, {}, 16, 12, false);
  _guestSection = new QWidget();
  _guestSection->setObjectName(QStringLiteral("booking_guest_section"));
  auto* guestColumn = new QVBoxLayout(_guestSection);
  guestColumn->setContentsMargins(0, 0, 0, 0);
  guestColumn->setSpacing(12);
  guestColumn->addWidget(_guestName);
  guestColumn->addWidget(contact);

  // What is booked.
  _service = new FormSearchPickerField<Product>();
  _service->setSemanticsIdentifier(QStringLiteral("booking_service_picker"));
  _service->setLabel(QStringLiteral("Service"));
  _service->setHint(QStringLiteral("Select a service"));
  _service->setRequired(true);
  _service->setPickerTitle(QStringLiteral("Select Service"));
  _service->setSearchHint(QStringLiteral("Search services..."));
  _service->setClearable(true);
  _service->setLabelOf([](const Product& product) { return product.name.value_or(QString()); });
  // A service without a minimum price gets no second line, rather than a price of zero.
  _service->setSubLabelOf([](const Product& product) -> std::optional<QString> {
    if (!product.minPrice) return std::nullopt;
    return FormatHelper::currency(*product.minPrice);
  });
  _service->setOnChanged([this](const std::optional<Product>& product) {
    if (!_showing && _controller) _controller->chooseService(product);
  });

  _date = new FormDatePickerField(QStringLiteral("Date"));
  _date->setObjectName(QStringLiteral("booking_date_field"));
  _date->setHint(QStringLiteral("Select a date"));
  _date->setRequired(true);
  _date->setClearable(false);
  // The limits come from the controller and are read once, when the form is built.
  _date->setFirstDate(CreateBookingFormController::firstDate());
  _date->setLastDate(CreateBookingFormController::lastDate());
  _date->setOnChanged([this](std::optional<QDate> day) {
    // The guard matters most here: `chooseDate()` drops the chosen slot and starts a request, so a
    // date merely shown by `_show()` must not count as a pick.
    if (_showing || !_controller) return;
    // A change handler cannot wait for a coroutine, so the load runs detached. This widget is
    // passed as its context; once it is gone, the controller discards the answer.
    runDetached(_controller->chooseDate(QPointer<QObject>(this), day), QStringLiteral("loading a day's booking slots"));
  });

  _slot = new FormSearchPickerField<BookingSlot>();
  _slot->setSemanticsIdentifier(QStringLiteral("booking_slot_picker"));
  _slot->setLabel(QStringLiteral("Time Slot"));
  _slot->setRequired(true);
  _slot->setPickerTitle(QStringLiteral("Select Time Slot"));
  _slot->setShowSearch(false);
  _slot->setClearable(true);
  _slot->setLabelOf([](const BookingSlot& slot) { return slot.timeRange(); });
  // Tells how full a slot is: 3 places left out of 10 reads "3 of 10 remaining".
  _slot->setSubLabelOf([](const BookingSlot& slot) -> std::optional<QString> {
    return QString::number(slot.remaining) + QStringLiteral(" of ") + QString::number(slot.capacity) +
           QStringLiteral(" remaining");
  });
  _slot->setOnChanged([this](const std::optional<BookingSlot>& slot) {
    if (!_showing && _controller) _controller->chooseSlot(slot);
  });

  _amount = new FormInput(QStringLiteral("Amount"));
  _amount->setSemanticsIdentifier(QStringLiteral("booking_amount_field"));
  _amount->setHint(QStringLiteral("0.00"));
  _amount->setKeyboardType(FormKeyboardType::decimal);
  _amount->setOnChanged([this](const QString& text) {
    if (!_showing && _controller) _controller->setAmount(text);
  });

  _notes = new FormInput(QStringLiteral("Notes"));
  _notes->setSemanticsIdentifier(QStringLiteral("booking_notes_field"));
  _notes->setHint(QStringLiteral("Optional notes"));
  _notes->setKeyboardType(FormKeyboardType::multiline);
  _notes->setMultiline(true);
  _notes->setMaxLines(4);
  _notes->setOnChanged([this](const QString& text) {
    if (!_showing && _controller) _controller->setNotes(text);
  });

  auto* serviceDate = new FormFieldRow({_service, _date}, {}, 16, 12, false);
  auto* slotAmount = new FormFieldRow({_slot, _amount}, {}, 16, 12, false);
  // The e-mail and phone pair is listed too, although it sits inside the guest section, so it
  // follows a layout change even while that section is hidden.
  _pairs = {serviceDate, slotAmount, contact};

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(chips);
  column->addWidget(_memberSection);
  column->addWidget(_guestSection);
  column->addWidget(serviceDate);
  column->addWidget(slotAmount);
  column->addWidget(_notes);
  column->addStretch(1);

  // One signal refreshes the whole form, so a new controller value needs only a line in `_show()`.
  // With `this` as the receiver, the connection ends with the widget. The first `_show()` displays
  // whatever the controller already holds.
  connect(controller, &CreateBookingFormController::changed, this, [this] { _show(); });
  _show();
}

void CreateBookingFields::setSideBySide(bool sideBySide) {
  for (FormFieldRow* pair : _pairs) pair->setSideBySide(sideBySide);
}

// "Look up" is disabled while a lookup runs; Enter may start another, whose answer alone counts.
void CreateBookingFields::_runLookup() {
  if (!_controller) return;
  runDetached(_controller->resolveMember(QPointer<QObject>(this)), QStringLiteral("looking up a member"));
}

// Shows the controller's values; the fields' own change handlers stay quiet meanwhile.
void CreateBookingFields::_show() {
  if (!_controller) return;
  // Must be set before the first field is written and cleared after the last. An early return
  // added in between would leave the handlers muted, and later typing would no longer reach the
  // controller.
  _showing = true;
  const CreateBookingFormController& c = *_controller;
  const bool member = c.mode() == CreateBookingFormController::CustomerMode::member;
  // The two chips always get opposite values, so exactly one is selected.
  _memberChip->setSelected(member);
  _guestChip->setSelected(!member);
  _memberSection->setVisible(member);
  _guestSection->setVisible(!member);

  createBookingSetText(_memberCode, c.memberCode());
  _lookUp->setLoading(c.isLookingUp());
  _lookUp->setEnabled(!c.isLookingUp());
  _memberMessage->setText(c.memberMessage().value_or(QString()));
  _memberMessage->setVisible(c.memberMessage().has_value());
  // The card is filled only when there is a member. Otherwise it keeps its old text but is hidden,
  // as during a new lookup.
  if (c.member()) _memberCard->setCustomer(*c.member());
  _memberCard->setVisible(c.member().has_value());

  createBookingSetText(_guestName, c.guestName());
  createBookingSetText(_guestEmail, c.guestEmail());
  createBookingSetText(_guestPhone, c.guestPhone());
  createBookingShowError(_guestName, c.nameError());

  _service->setItems(c.services());
  _service->setLoading(c.isLoadingServices());
  _service->setValue(c.service());

  _date->setValue(c.date());

  _slot->setHint(c.date() ? QStringLiteral("Select available slot") : QStringLiteral("Select a date first"));
  // Only bookable slots are offered. After a date change this list is empty and the chosen slot is
  // unset, so the picker shows nothing from the previous day while the new slots load.
  _slot->setItems(c._availableSlots());
  _slot->setLoading(c.isLoadingSlots());
  _slot->setValue(c.chosenSlot());

  createBookingSetText(_amount, c.amount());
  createBookingShowError(_amount, c.amountError());
  createBookingSetText(_notes, c.notes());
  _showing = false;
}

}  // namespace tavoro
