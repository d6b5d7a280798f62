/*
 * Draws one customer's details and sends each edit back to the server through the controller.
 * Controller signals lead to a queued _sync, which picks one of four pages in a stack and, when
 * there is a customer, hands it to the cards' apply. An edit runs the other way: a field's onSave
 * builds a one-key body, the cards pass it to the tab's _patch, and that awaits the controller.
 * Pages and cards are built when first needed and then kept, and remembered keys of what was last
 * shown decide which parts must be set or made again. Only setColors throws the built pages away,
 * so that the next _sync makes them in the new colours.
 */
#include "screens/admin/customers/customer_details/customer_information_tab.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/services/network_image_loader.h"
#include "screens/admin/customers/customer_details/customer_details_rules.h"
#include "screens/admin/customers/customer_details_controller.h"
#include "screens/admin/customers/widgets/customer_card.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_field_updater.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>

namespace tavoro {

namespace {

// Shared by the plain rows and the editable ones, so the values of both kinds start at the same
// distance from the left.
constexpr int kCustomerInfoLabelWidth = 130;

QFont customerInfoItalic(int pixelSize, QFont::Weight weight) {
  QFont font = kitFont(pixelSize, weight);
  font.setItalic(true);
  return font;
}

// HexArgb keeps the alpha that a plain name() would drop: black at alpha 128 becomes "#80000000",
// a form Qt style sheets read as alpha first.
QString customerInfoColorCss(const QColor& color) {
  return QStringLiteral("QLabel { color: %1; background: transparent; }").arg(color.name(QColor::HexArgb));
}

// {key: text}, built outside coroutine bodies.
Json customerInfoBody(const char* key, const QString& text) {
  // Trimmed text "Ana" under the key "name" gives {"name": "Ana"}. A cleared field is sent as an
  // empty string, not as null.
  Json body = Json::object();
  body[key] = text.toStdString();
  return body;
}

// What the skeleton draws while the first load runs.
Customer customerInfoPlaceholder() {
  // Phone and address get sample texts because _applyField makes values transparent under the
  // bones, while the text for an empty field keeps its own visible style.
  Customer placeholder = customerSkeletonCustomer();
  placeholder.phone = QStringLiteral("0917 000 0000");
  placeholder.address = QStringLiteral("Loading address");
  return placeholder;
}

// The value starts empty and is filled later through setValue; the colours are fixed here.
LabeledDetailRow* customerInfoRow(const QString& label, const QString& objectName, const CustomerInformationColors& colors) {
  auto* row = new LabeledDetailRow(label, QString(), colors.text, colors.secondary, LabeledDetailRowOptions{kCustomerInfoLabelWidth});
  row->setObjectName(objectName);
  return row;
}

// Made with blank params: _applyField supplies the value, the checks and the save handler, so a
// field can't save before the first apply.
EditInPlaceDialogField* customerInfoField(const QString& objectName) {
  auto* field = new EditInPlaceDialogField({});
  field->setObjectName(objectName);
  return field;
}

// The layout must stay a QVBoxLayout, since the tab casts it back to one to add stretches. The
// slot has no parent yet; the caller gives it an owner by putting it into a layout, a stack or a
// scroll area.
QWidget* customerInfoSlot(const QString& objectName) {
  auto* slot = new QWidget();
  slot->setObjectName(objectName);
  auto* layout = new QVBoxLayout(slot);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return slot;
}

}  // namespace

// ---- the picture --------------------------------------------------------------------------------

CustomerProfilePicture::CustomerProfilePicture(QWidget* parent) : QWidget(parent), _primary(ColorsConfig::dynamicPrimary()) {
  setObjectName(QStringLiteral("customer_profile_picture"));
  // The picture side of a 300 px card: 300 less two margins of 16. setCardWidth replaces it later.
  setFixedSize(268, 268);
  // A repaint is enough on a theme change, because paintEvent reads the dark flag and the border
  // colour each time it runs.
  kit::onThemeChange(this, [this] { update(); });
}

// Can be called on every apply: an unchanged address starts no new download and keeps the image. A
// new address drops the old image at once, so one customer's photo is not shown under another's
// name.
void CustomerProfilePicture::setPicture(const QString& initials, const std::optional<QString>& avatarUrl) {
  _initials = initials;
  const QString url = avatarUrl.value_or(QString());
  if (url != _url) {
    _url = url;
    _image = QImage();
    if (!url.isEmpty()) {
      // The shared loader sends no session header; a failure or a slow answer keeps the initials.
      NetworkImageLoader::instance()->load(QUrl(url), this, [this, url](const QImage& image) {
        // Answers may come late or out of order. If address A is still loading when the picture
        // moves on to B, A's image arrives with url A against _url B and is dropped. A null image
        // is a failed load.
        if (url != _url || image.isNull()) return;
        _image = image;
        update();
      });
    }
  }
  // Needed even when the address is the same, since the initials may have changed.
  update();
}

void CustomerProfilePicture::setPrimary(const QColor& primary) {
  _primary = primary;
  update();
}

void CustomerProfilePicture::setSide(int side) { setFixedSize(side, side); }

// A quarter of the width, but at least 24: 268 gives 67, 288 gives 72, and 80 gives 24 instead of
// 20. Painting and the skeleton's measuring both use it, so the bone fits the drawn text.
QFont CustomerProfilePicture::initialsFont() const { return kitFont(qMax(24, width() / 4), QFont::Bold); }

// Gives a bone only when initials would be painted: with an image, or with no initials at all,
// there is no text to cover.
QList<QRectF> CustomerProfilePicture::skeletonTextRects() const {
  if (_initials.isEmpty() || !_image.isNull()) return {};
  return {skeleton::boneForLine(QFontMetricsF(initialsFont()), _initials, QRectF(rect()), Qt::AlignCenter)};
}

void CustomerProfilePicture::setSkeletonTextsHidden(bool hidden) {
  _textHidden = hidden;
  update();
}

// Paints in layers: the tint, then the image, initials or icon, then the border last so that it
// lies over the image's edge.
void CustomerProfilePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The half-pixel inset keeps a 1 px pen, centred on the path, wholly inside the widget; a 268 px
  // side leaves a box of 267.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(box, 16, 16);
  painter.fillPath(shape, ColorsConfig::withAlpha(_primary, kit::isDark() ? 0.18 : 0.10));
  if (!_image.isNull()) {
    // The clip cuts the image to the rounded corners and must be undone before the border is
    // drawn, or the outer half of the border's line would be cut off too.
    painter.save();
    painter.setClipPath(shape);
    // Scales to cover the box, keeping proportions. A 400x200 image in a 267 px box becomes
    // 534x267, and centring it leaves 133.5 px beyond each side for the clip to remove.
    const QSizeF scaled = QSizeF(_image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2, scaled.width(),
                        scaled.height());
    painter.drawImage(target, _image);
    painter.restore();
  } else if (_textHidden) {
    // The skeleton's bone stands in for the initials.
  } else if (!_initials.isEmpty()) {
    painter.setPen(_primary);
    painter.setFont(initialsFont());
    painter.drawText(box, Qt::AlignCenter, _initials);
  } else {
    // A third of the width, but at least 32: a side of 268 gives 89.
    const int size = qMax(32, width() / 3);
    const QPixmap icon = AppIcons::pixmap(AppIcon::person, size, _primary, devicePixelRatioF());
    // The pixmap's size is in device pixels, so it is divided by its ratio before centring: 178
    // pixels at ratio 2 take up 89 units. Without this the icon would sit off centre on dense
    // screens.
    const QSizeF logical = QSizeF(icon.size()) / icon.devicePixelRatio();
    painter.drawPixmap(QPointF(box.center().x() - logical.width() / 2, box.center().y() - logical.height() / 2), icon);
  }
  QPen border(ColorsConfig::dynamicBorder());
  border.setWidthF(1);
  painter.setPen(border);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);
}

// ---- the profile card ---------------------------------------------------------------------------

CustomerProfileCard::CustomerProfileCard(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("customer_profile_card"));
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(6);
  _picture = new CustomerProfilePicture();
  column->addWidget(_picture, 0, Qt::AlignHCenter);
  column->addSpacing(8);
  _name = new QLabel();
  _name->setObjectName(QStringLiteral("customer_profile_name"));
  _code = new QLabel();
  _code->setObjectName(QStringLiteral("customer_profile_code"));
  _caption = new QLabel();
  _caption->setObjectName(QStringLiteral("customer_profile_caption"));
  _name->setFont(kitFont(16, QFont::Bold));
  _code->setFont(kitFont(13, QFont::Medium));
  _caption->setFont(customerInfoItalic(12, QFont::Normal));
  // The card's width is fixed, so a long name wraps and makes the card taller instead of being
  // cut.
  for (QLabel* label : {_name, _code, _caption}) {
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(label);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new SectionCard(body));
  // Has to come after the picture is made, because it resizes the picture as well.
  setCardWidth(300);
}

void CustomerProfileCard::setCardWidth(int width) {
  setFixedWidth(width);
  // 32 is the left and right margin of 16 each, so the picture fills the card's inner width: 300
  // gives 268 and 320 gives 288.
  _picture->setSide(width - 32);
}

// Missing and blank-only texts are treated alike: both trim to an empty string, and the name or
// code label is hidden so the column closes up instead of keeping an empty line.
void CustomerProfileCard::apply(const Customer& customer, const CustomerInformationColors& colors) {
  const QString name = customer.name.value_or(QString()).trimmed();
  const QString code = customer.code.value_or(QString()).trimmed();
  const std::optional<QString> avatar = customerAvatarUrl(customer);
  _picture->setPrimary(colors.primary);
  _picture->setPicture(customerInitials(name), avatar);
  _name->setText(name);
  _name->setVisible(!name.isEmpty());
  _code->setText(code);
  _code->setVisible(!code.isEmpty());
  _caption->setText(customerProfileCaption(customer.orvel.has_value(), avatar.has_value()));
  // These labels live as long as the card, so their colours are set on each apply, after which the
  // style sheets hold the given ones.
  _name->setStyleSheet(customerInfoColorCss(colors.text));
  _code->setStyleSheet(customerInfoColorCss(colors.secondary));
  _caption->setStyleSheet(customerInfoColorCss(colors.secondary));
}

// ---- the cards ----------------------------------------------------------------------------------

struct CustomerInformationCards::FieldSetup {
  // The key of the value in the change's JSON body. It must point to text that outlives the
  // fields, since each onSave keeps the bare pointer; the table uses string literals.
  const char* key;
  QString title;
  // Shown in place of an empty value; nullopt sets no such text, as for the name.
  std::optional<QString> emptyText;
  EditInPlaceKeyboard kind;
  int minLines;
  int maxLines;
  // Null means the text is taken without a check, as for phone, address and notes.
  std::optional<QString> (*validator)(const QString&);
  // Points at the Customer member to show, which lets one _applyField read all five texts as
  // customer.*setup.member.
  std::optional<QString> Customer::*member;
};

namespace {

// Declared ahead because apply calls it before its definition further down; both unnamed
// namespaces are the same one within this file.
const CustomerInformationCards::FieldSetup* customerInfoSetups();

}  // namespace

CustomerInformationCards::CustomerInformationCards(const CustomerInformationColors& colors, bool desktop, PatchField patch,
                                                   QWidget* parent)
    : QWidget(parent), _colors(colors), _desktop(desktop), _patch(std::move(patch)) {
  // Builds the whole tree with empty values; apply must run before the cards have anything to
  // show. An empty patch function makes this a read-only sample.
  setObjectName(QStringLiteral("customer_information_cards"));
  _name = customerInfoField(QStringLiteral("customer_info_name"));
  _email = customerInfoField(QStringLiteral("customer_info_email"));
  _phone = customerInfoField(QStringLiteral("customer_info_phone"));
  _address = customerInfoField(QStringLiteral("customer_info_address"));
  _notes = customerInfoField(QStringLiteral("customer_info_notes"));
  _codeRow = customerInfoRow(QStringLiteral("Code"), QStringLiteral("customer_info_code"), colors);
  _companyRow = customerInfoRow(QStringLiteral("Company"), QStringLiteral("customer_info_company"), colors);
  _totalOrdersRow = customerInfoRow(QStringLiteral("Total Orders"), QStringLiteral("customer_info_total_orders"), colors);
  _totalSpentRow = customerInfoRow(QStringLiteral("Total Spent"), QStringLiteral("customer_info_total_spent"), colors);
  _createdRow = customerInfoRow(QStringLiteral("Created At:"), QStringLiteral("customer_info_created_at"), colors);
  _updatedRow = customerInfoRow(QStringLiteral("Last Updated:"), QStringLiteral("customer_info_updated_at"), colors);

  auto editable = [&](const QString& label, EditInPlaceDialogField* field) -> QWidget* {
    return new EditableDetailRow(label, field, colors.secondary, kCustomerInfoLabelWidth);
  };

  // A fixed holder in the card's title area, so apply can swap the pill without making the card
  // again.
  _pillHost = new QWidget();
  _pillHost->setObjectName(QStringLiteral("customer_info_status"));
  (new QHBoxLayout(_pillHost))->setContentsMargins(0, 0, 0, 0);
  auto* basic = new SectionCard(new LabeledDetailRows({_codeRow, editable(QStringLiteral("Name"), _name), _companyRow}),
                                SectionCardOptions{.title = QStringLiteral("Basic Information"), .trailing = _pillHost});
  basic->setObjectName(QStringLiteral("customer_info_basic_card"));
  auto* contact = new SectionCard(new LabeledDetailRows({editable(QStringLiteral("Email"), _email),
                                                         editable(QStringLiteral("Phone"), _phone),
                                                         editable(QStringLiteral("Address"), _address)}),
                                  SectionCardOptions{.title = QStringLiteral("Contact Information")});
  contact->setObjectName(QStringLiteral("customer_info_contact_card"));
  // Keeps the place between the contact and summary cards, so a profile that appears later lands
  // there and not at the end of the column.
  _orvelSlot = customerInfoSlot(QStringLiteral("customer_info_orvel_slot"));
  auto* summary = new SectionCard(new LabeledDetailRows({_totalOrdersRow, _totalSpentRow}),
                                  SectionCardOptions{.title = QStringLiteral("Order Summary")});
  summary->setObjectName(QStringLiteral("customer_info_summary_card"));
  auto* notesBody = new QWidget();
  auto* notesColumn = new QVBoxLayout(notesBody);
  notesColumn->setContentsMargins(16, 10, 16, 12);
  notesColumn->addWidget(_notes);
  auto* notes = new SectionCard(notesBody, SectionCardOptions{.title = QStringLiteral("Notes")});
  notes->setObjectName(QStringLiteral("customer_info_notes_card"));
  auto* times = new SectionCard(new LabeledDetailRows({_createdRow, _updatedRow}));
  times->setObjectName(QStringLiteral("customer_info_times_card"));

  _column = new QWidget();
  _column->setObjectName(QStringLiteral("customer_info_column"));
  auto* cards = new QVBoxLayout(_column);
  cards->setContentsMargins(0, 0, 0, 0);
  cards->setSpacing(16);
  // The order of this list is the order on screen. The casts give its elements one common type,
  // which the loop's braced list needs.
  for (QWidget* card : {static_cast<QWidget*>(basic), static_cast<QWidget*>(contact), _orvelSlot,
                        static_cast<QWidget*>(summary), static_cast<QWidget*>(notes), static_cast<QWidget*>(times)})
    cards->addWidget(card);
  // Takes up spare height, so the cards stay at the top instead of being pulled apart.
  cards->addStretch(1);

  _outer = new QBoxLayout(QBoxLayout::LeftToRight, this);
  _outer->setContentsMargins(0, 0, 0, 0);
  _outer->setSpacing(20);
  _profile = new CustomerProfileCard();
  // The profile card keeps its own width through a stretch of 0, and the column takes the rest.
  _outer->addWidget(_profile, 0, Qt::AlignTop);
  _outer->addWidget(_column, 1);
  _arrange();
}

// _fitWidth calls this on each resize, so an unchanged flag returns early and spares a new layout.
void CustomerInformationCards::setDesktop(bool desktop) {
  if (desktop == _desktop) return;
  _desktop = desktop;
  _arrange();
}

void CustomerInformationCards::setWide(bool wide) {
  if (wide == _wide) return;
  _wide = wide;
  _arrange();
}

// The two flags are independent: _desktop decides whether the profile card shows at all, _wide
// where it stands and how wide it is.
void CustomerInformationCards::_arrange() {
  _profile->setVisible(_desktop);
  if (_wide) {
    _outer->setDirection(QBoxLayout::LeftToRight);
    // The alignment has to change with the direction: beside the column the card is pinned to the
    // top, above it the card is centred too.
    _outer->setAlignment(_profile, Qt::AlignTop);
    _profile->setCardWidth(300);
  } else {
    _outer->setDirection(QBoxLayout::TopToBottom);
    _outer->setAlignment(_profile, Qt::AlignHCenter | Qt::AlignTop);
    _profile->setCardWidth(320);
  }
}

// May run at any time with a newer customer or busy flag. Plain rows are simply set again; the
// pill, the fields and the Orvel card are first compared with what they last showed.
void CustomerInformationCards::apply(const Customer& customer, bool saving) {
  _customer = customer;
  const bool enabled = _patch && !saving;

  // A missing flag counts as not deleted, so the pill says Active.
  const QString pill = customer.isDeleted.value_or(false) ? QStringLiteral("Inactive") : QStringLiteral("Active");
  // _shownPill starts empty, so the first apply makes a pill; later ones replace it only when the
  // word changes.
  if (pill != _shownPill) {
    _shownPill = pill;
    if (_statusPill) _statusPill->deleteLater();
    _statusPill = StatusPill::forLabel(pill);
    _statusPill->setObjectName(QStringLiteral("customer_info_status_pill"));
    _pillHost->layout()->addWidget(_statusPill);
  }
  _codeRow->setValue(customerDisplayValue(customer.code));
  // No company and a company without a name both end up as nullopt and show alike.
  _companyRow->setValue(customerDisplayValue(customer.company ? customer.company->name : std::nullopt));
  _totalOrdersRow->setValue(customerTotalOrdersText(customer.totalOrders));
  _totalSpentRow->setValue(customerTotalSpentText(customer.totalSpent));
  _createdRow->setValue(FormatHelper::dateTimeMedium(customer.createdAt));
  _updatedRow->setValue(FormatHelper::dateTimeMedium(customer.updatedAt));
  const FieldSetup* setups = customerInfoSetups();
  // Must keep the order of the table in customerInfoSetups, as the two are paired by index: i = 3
  // gives _address the setup with the key "address". A swap would save one field's text under
  // another's key.
  EditInPlaceDialogField* fields[] = {_name, _email, _phone, _address, _notes};
  for (int i = 0; i < 5; ++i) _applyField(fields[i], setups[i], customer, enabled);
  _applyOrvel(customer);
  _profile->apply(customer, _colors);
}

// Translates one table row and the customer's value into editor params, and hands them over only
// if the shown key differs from the last one.
void CustomerInformationCards::_applyField(EditInPlaceDialogField* field, const FieldSetup& setup, const Customer& customer,
                                           bool enabled) {
  EditInPlaceDialogFieldParams params;
  params.value = (customer.*setup.member).value_or(QString()).trimmed();
  params.title = setup.title;
  params.emptyDisplayText = setup.emptyText;
  params.inputType = setup.kind;
  params.minLines = setup.minLines;
  params.maxLines = setup.maxLines;
  if (setup.validator) params.validator = setup.validator;
  params.enabled = enabled;
  params.emptyValueStyle = EditInPlaceTextStyle{customerInfoItalic(13, QFont::Medium), _colors.secondary};
  // The skeleton's sample: the value colours its own text, so it goes transparent under the bones.
  if (!_patch) params.valueStyle = EditInPlaceTextStyle{kitFont(13, QFont::DemiBold), Qt::transparent};
  // Only what the field shows decides whether it is set again, so an open editor stays open.
  const QString key = editInPlaceShownKey(params);
  // value() returns an empty string for a field not yet recorded, so contains() is needed to tell
  // a first call from a real match.
  if (_shownFields.value(field) == key && _shownFields.contains(field)) return;
  _shownFields.insert(field, key);
  // The handler holds no customer data and finds _patch at save time, so a field whose update was
  // skipped still saves correctly through its older handler. The guarded pointer covers a save
  // that comes after the cards are gone.
  QPointer<CustomerInformationCards> self(this);
  const char* jsonKey = setup.key;
  // Were this lambda a coroutine, its captures would live in the lambda object and dangle if that
  // were destroyed during a save; returning another function's task avoids this.
  params.onSave = [self, jsonKey](QString text) -> QCoro::Task<void> {
    // Not a coroutine: hands back the controller's change.
    if (!self || !self->_patch) return SaveInProgress::task();
    return self->_patch(customerInfoBody(jsonKey, text.trimmed()));
  };
  field->setParams(std::move(params));
}

// Makes the whole card again when the profile's shown texts change, since the number of rows
// depends on whether the profile has a name.
void CustomerInformationCards::_applyOrvel(const Customer& customer) {
  QString key;
  if (customer.orvel) {
    const CustomerOrvelProfile& p = *customer.orvel;
    // Every text on the card and the text colour go into one key. The "\x01" keeps a missing name
    // apart from an empty one, which does get a row, and the separator keeps "ab","c" apart from
    // "a","bc".
    key = QStringList{customerOrvelUsername(p), p.name.value_or(QStringLiteral("\x01")), customerOrvelLocation(p),
                      customerOrvelSince(p), _colors.text.name()}
              .join(QChar(0x1f));
  }
  // Hidden without a profile, so the column keeps one gap between its cards.
  _orvelSlot->setVisible(customer.orvel.has_value());
  // The second test compares the card's presence with the profile's. On a first call without a
  // profile the keys are both empty and there is no card, so nothing is done.
  if (key == _shownOrvel && (_orvelCard != nullptr) == customer.orvel.has_value()) return;
  _shownOrvel = key;
  if (_orvelCard) {
    _orvelCard->deleteLater();
    _orvelCard = nullptr;
  }
  if (!customer.orvel) return;
  const CustomerOrvelProfile& profile = *customer.orvel;
  std::vector<QWidget*> rows;
  auto add = [&](const QString& label, const QString& value, const char* name) {
    auto* row = customerInfoRow(label, QString::fromLatin1(name), _colors);
    row->setValue(value);
    rows.push_back(row);
  };
  add(QStringLiteral("Username"), customerOrvelUsername(profile), "customer_orvel_username");
  if (profile.name) add(QStringLiteral("Name on Orvel"), *profile.name, "customer_orvel_name");
  add(QStringLiteral("Location"), customerOrvelLocation(profile), "customer_orvel_location");
  add(QStringLiteral("On Orvel since"), customerOrvelSince(profile), "customer_orvel_since");
  auto* pill = new StatusPill(QStringLiteral("Linked"), StatusTone::info, StatusPillSize::compact);
  pill->setObjectName(QStringLiteral("customer_orvel_pill"));
  _orvelCard = new SectionCard(new LabeledDetailRows(rows), SectionCardOptions{.title = QStringLiteral("Orvel"), .trailing = pill});
  _orvelCard->setObjectName(QStringLiteral("customer_info_orvel_card"));
  // Adding the card to the slot's layout also makes the slot its owner.
  _orvelSlot->layout()->addWidget(_orvelCard);
}

namespace {

// Plain functions with the exact signature that FieldSetup's validator pointer takes.
std::optional<QString> customerInfoNameCheck(const QString& text) { return customerNameError(text); }
std::optional<QString> customerInfoEmailCheck(const QString& text) { return customerEmailError(text); }

const CustomerInformationCards::FieldSetup* customerInfoSetups() {
  // Built on the first call and kept for the program's life, so the returned pointer stays valid.
  // The notes editor asks for 3 to 6 lines, the others for one, and its JSON key is "note".
  static const CustomerInformationCards::FieldSetup setups[] = {
      {"name", QStringLiteral("Edit Name"), std::nullopt, EditInPlaceKeyboard::text, 1, 1, &customerInfoNameCheck,
       &Customer::name},
      {"email", QStringLiteral("Edit Email"), QStringLiteral("Enter email"), EditInPlaceKeyboard::email, 1, 1,
       &customerInfoEmailCheck, &Customer::email},
      {"phone", QStringLiteral("Edit Phone"), QStringLiteral("Enter phone number"), EditInPlaceKeyboard::phone, 1, 1, nullptr,
       &Customer::phone},
      {"address", QStringLiteral("Edit Address"), QStringLiteral("Enter address"), EditInPlaceKeyboard::text, 1, 1, nullptr,
       &Customer::address},
      {"note", QStringLiteral("Edit Notes"), QStringLiteral("Add notes about this customer..."), EditInPlaceKeyboard::text, 3, 6,
       nullptr, &Customer::note},
  };
  return setups;
}

}  // namespace

// ---- the tab ------------------------------------------------------------------------------------

CustomerInformationTab::CustomerInformationTab(CustomerDetailsController* controller, const QColor& primary,
                                               const QColor& text, const QColor& secondary, bool desktop, QWidget* parent)
    : QWidget(parent), _controller(controller), _colors{primary, text, secondary}, _desktop(desktop) {
  // The not-found page and the scroll area are made here; the skeleton, the error page and the
  // cards wait until _sync first needs them.
  setObjectName(QStringLiteral("customer_information_tab"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _stack = new QStackedWidget();
  layout->addWidget(_stack);

  QPointer<CustomerInformationTab> self(this);
  _notFoundPage = customerInfoSlot(QStringLiteral("customer_information_not_found"));
  // A stretch above and one below centre the message vertically.
  static_cast<QVBoxLayout*>(_notFoundPage->layout())->addStretch(1);
  _notFoundPage->layout()->addWidget(detailsEmptyState(CustomerDetailsController::kCustomerNotFound, secondary));
  static_cast<QVBoxLayout*>(_notFoundPage->layout())->addStretch(1);
  _stack->addWidget(_notFoundPage);

  // This area lives as long as the tab, and so does the pull-to-refresh tied to it; setColors
  // replaces only the widget inside.
  _cardsArea = new QScrollArea();
  _cardsArea->setObjectName(QStringLiteral("customer_information_cards_area"));
  _cardsArea->setWidgetResizable(true);
  _cardsArea->setFrameShape(QFrame::NoFrame);
  _pull = new PullToRefresh(_cardsArea, PullToRefresh::calling(this, [](CustomerInformationTab* tab) { return tab->_refresh(); }),
                            QStringLiteral("refreshing a customer"));
  _stack->addWidget(_cardsArea);

  if (controller) {
    connect(controller, &CustomerDetailsController::customerChanged, this, [this] {
      // Counted in the handler itself and not in the queued sync, so _patch sees the change as
      // soon as its await returns.
      ++_customerChanges;
      _scheduleSync();
    });
    connect(controller, &CustomerDetailsController::busyChanged, this, &CustomerInformationTab::_scheduleSync);
    connect(controller, &CustomerDetailsController::errorsChanged, this, &CustomerInformationTab::_scheduleSync);
  }
  // Called directly, so the tab has a page to show before the event loop runs again. Without a
  // controller that is the not-found page.
  _sync();
}

QCoro::Task<void> CustomerInformationTab::_refresh() {
  if (!_controller) return PullToRefresh::finished();
  return _controller->refreshTab(CustomerDetailsTab::information);
}

// Runs one change as a coroutine. The tab or the controller may be destroyed while it waits, so
// both are held by guarded pointers and tested before use afterwards.
QCoro::Task<void> CustomerInformationTab::_patch(Json body) {
  QPointer<CustomerInformationTab> self{this};
  QPointer<CustomerDetailsController> controller = _controller;
  // One change at a time: a second one is refused, so its editor stays open.
  if (!controller || controller->isSaving()) throw SaveInProgress();
  // Example: with the count at 3, a customerChanged during the save makes it 4 and no second read
  // is needed; if it is still 3 afterwards, the customer is read again.
  const int shown = _customerChanges;
  // A failure is thrown on to the field's save from here, which also skips the read below.
  co_await controller->patchField(std::move(body));
  // A success that carried no customer leaves the old values on screen: read the customer again,
  // so the page shows what the server now holds rather than seem to drop the change.
  if (self && controller && _customerChanges == shown && controller->customer() && !controller->isLoadingDetails())
    co_await controller->refreshTab(CustomerDetailsTab::information);
}

void CustomerInformationTab::setColors(const QColor& primary, const QColor& text, const QColor& secondary) {
  _colors = {primary, text, secondary};
  // The rows take their colours when made: the cards are made again in the new ones.
  if (_cards) {
    // takeWidget hands over ownership of the holder, and deleting it deletes the cards inside, so
    // _cards must be cleared for _sync to build new ones.
    delete _cardsArea->takeWidget();
    _cards = nullptr;
  }
  if (_skeletonPage) {
    // _skeletonCards lives inside this page and goes with it, so both pointers are cleared
    // together; _fitWidth would otherwise use a dead one.
    delete _skeletonPage;
    _skeletonPage = nullptr;
    _skeletonCards = nullptr;
  }
  // Dropping the page is what forces a new one: with the same error text, _sync would keep the old
  // page and its old colour.
  if (_errorPage) {
    delete _errorPage;
    _errorPage = nullptr;
  }
  _sync();
}

// Merges bursts: if the customer, busy and error signals arrive in one turn of the event loop, the
// first queues a sync and the others return. The timer is bound to this tab, so it does not fire
// once the tab is destroyed.
void CustomerInformationTab::_scheduleSync() {
  if (_syncQueued) return;
  _syncQueued = true;
  QTimer::singleShot(0, this, [this] { _sync(); });
}

// Picks the page by the first match: loading without a customer, an error without a customer, a
// customer, then not found. A customer at hand outranks the other two, so a failed refresh leaves
// the cards in place.
void CustomerInformationTab::_sync() {
  // Cleared first, so a signal that arrives during this run can queue another one.
  _syncQueued = false;
  CustomerDetailsController* ctrl = _controller;
  const bool hasCustomer = ctrl && ctrl->customer();
  if (ctrl && ctrl->isLoadingDetails() && !hasCustomer) {
    _state = State::skeleton;
    if (!_skeletonPage) {
      // The empty patch function marks this copy as the sample: its editors are off and their
      // values transparent.
      _skeletonCards = new CustomerInformationCards(_colors, _desktop, {});
      _skeletonCards->apply(customerInfoPlaceholder(), false);
      auto* holder = customerInfoSlot(QString());
      holder->layout()->setContentsMargins(_desktop ? 24 : 16, 16, _desktop ? 24 : 16, 16);
      holder->layout()->addWidget(_skeletonCards);
      // In a still scroll area the sample keeps its own height instead of being squeezed.
      auto* area = new QScrollArea();
      area->setFrameShape(QFrame::NoFrame);
      area->setWidgetResizable(true);
      area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      kit::setSeeThroughContent(area, holder);
      _skeletonPage = new SkeletonPlaceholder(area);
      _skeletonPage->setObjectName(QStringLiteral("customer_information_skeleton"));
      _stack->addWidget(_skeletonPage);
      // New cards start out wide, so they are fitted to the tab's present width before they show.
      _fitWidth();
    }
    _stack->setCurrentWidget(_skeletonPage);
    return;
  }
  if (ctrl && ctrl->detailsError() && !hasCustomer) {
    _state = State::error;
    const QString text = *ctrl->detailsError();
    // Built again only for a different text; the same error coming back reuses the page.
    if (!_errorPage || text != _shownError) {
      if (_errorPage) _errorPage->deleteLater();
      _shownError = text;
      QPointer<CustomerInformationTab> self(this);
      _errorPage = customerInfoSlot(QStringLiteral("customer_information_error"));
      static_cast<QVBoxLayout*>(_errorPage->layout())->addStretch(1);
      // The retry callback is not a coroutine and can't await the load, so it runs detached; the
      // guarded pointer makes a press after the tab is gone do nothing.
      _errorPage->layout()->addWidget(detailsErrorState(text, _colors.secondary, [self] {
        if (self && self->_controller)
          runDetached(self->_controller->refreshTab(CustomerDetailsTab::information), QStringLiteral("loading a customer again"));
      }));
      static_cast<QVBoxLayout*>(_errorPage->layout())->addStretch(1);
      _stack->addWidget(_errorPage);
    }
    _stack->setCurrentWidget(_errorPage);
    return;
  }
  if (hasCustomer) {
    _state = State::cards;
    // Later syncs reuse these cards, which is what keeps an open editor alive while the customer
    // changes.
    if (!_cards) {
      QPointer<CustomerInformationTab> self(this);
      _cards = new CustomerInformationCards(_colors, _desktop, [self](Json body) -> QCoro::Task<void> {
        // Not a coroutine: hands back the tab's change.
        if (!self) return SaveInProgress::task();
        return self->_patch(std::move(body));
      });
      auto* holder = customerInfoSlot(QStringLiteral("customer_information_holder"));
      holder->layout()->setContentsMargins(_desktop ? 24 : 16, 16, _desktop ? 24 : 16, 24);
      holder->layout()->addWidget(_cards);
      // The holder becomes the scroll area's content here, the same widget that setColors takes
      // out and deletes.
      kit::setSeeThroughContent(_cardsArea, holder);
      _fitWidth();
    }
    // Applied before the page is switched, so the cards come into view already holding this
    // customer.
    _cards->apply(*ctrl->customer(), ctrl->isSaving());
    _stack->setCurrentWidget(_cardsArea);
    return;
  }
  // Reached with no controller, or when there is neither a customer, a running load nor an error.
  _state = State::notFound;
  _stack->setCurrentWidget(_notFoundPage);
}

// Brings both sets of cards in line with the tab's size. Until the tab is visible, the desktop
// flag given to the constructor stands.
void CustomerInformationTab::_fitWidth() {
  // The profile card follows the window across the desktop-chrome threshold.
  if (isVisible()) _desktop = kit::hasDesktopChrome(this);
  // Measured on the tab's own width, not the window's.
  const bool wide = customerInformationIsWide(width());
  // Either may not be built yet, or may have been cleared by setColors, hence the null test.
  for (CustomerInformationCards* cards : {_cards, _skeletonCards}) {
    if (!cards) continue;
    cards->setWide(wide);
    cards->setDesktop(_desktop);
  }
}

void CustomerInformationTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _fitWidth();
}

}  // namespace tavoro
