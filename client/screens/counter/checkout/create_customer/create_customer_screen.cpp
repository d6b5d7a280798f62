/*
 * Builds the customer form, saves it through the checkout controller and shows it either in a
 * centred dialog or in a draggable sheet. The form knows nothing about its container: it reports
 * through the onCancel and onCreated callbacks, and the container closes its route, passing the
 * new customer as the route's value. showCreateCustomerSheet awaits that value, so a route closed
 * without one yields an empty result. A failed save keeps the form open with its text and an
 * alert, ready for another try.
 */
#include "screens/counter/checkout/create_customer/create_customer_screen.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/layout/app_layout.h"
#include "screens/counter/checkout/checkout_controller.h"
#include "shared/helpers/checkout_rules.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/mobile/sheets/sheet_parts.h"
#include "widgets/shared/bootstrap_alert.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

namespace rules = checkout_rules;

// The options decide the footer once, here: exactly one of _footer and _fullWidthSave is created
// and the other stays null, which saveButton, cancelButton and _setSaving rely on.
CheckoutCreateCustomerForm::CheckoutCreateCustomerForm(CheckoutController* controller,
                                                       CheckoutCreateCustomerFormOptions options, QWidget* parent)
    : QWidget(parent), _controller(controller), _options(std::move(options)) {
  setObjectName(QStringLiteral("checkout_create_customer_form"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(12);

  auto* intro = new QLabel(QStringLiteral("Create a customer without leaving checkout."), this);
  intro->setObjectName(QStringLiteral("create_customer_intro"));
  intro->setStyleSheet(QStringLiteral("font-size: 12px; color: palette(mid);"));
  column->addWidget(intro);

  _alert = new BootstrapAlert(QString(), BootstrapAlertType::danger, this);
  _alert->setObjectName(QStringLiteral("create_customer_error"));
  _alert->hide();
  column->addWidget(_alert);

  // Shared by the three fields, so submitting from any of them saves the whole form; the submitted
  // text is ignored because _save reads the fields itself.
  const auto submit = [this](const QString&) { save(); };

  _name = new FormInput(QStringLiteral("Name"), this);
  _name->setHint(QStringLiteral("Full name"));
  _name->setTextCapitalization(FormTextCapitalization::words);
  _name->setRequired(true);
  _name->setAutofocus(true);
  _name->setUnfocusOnTapOutside(true);
  _name->setSemanticsIdentifier(QStringLiteral("customer_name_field"));
  _name->setValidator([](const QString& value) { return rules::validateCustomerName(value); });
  _name->setOnFieldSubmitted(submit);
  column->addWidget(_name);

  // Phone has no validator and is not marked required, so _save sends the request with an empty or
  // odd number too.
  _phone = new FormInput(QStringLiteral("Phone"), this);
  _phone->setHint(QStringLiteral("e.g. 09171234567"));
  _phone->setKeyboardType(FormKeyboardType::phone);
  _phone->setUnfocusOnTapOutside(true);
  _phone->setSemanticsIdentifier(QStringLiteral("customer_phone_field"));
  _phone->setOnFieldSubmitted(submit);
  column->addWidget(_phone);

  _email = new FormInput(QStringLiteral("Email"), this);
  _email->setHint(QStringLiteral("e.g. juan@example.com"));
  _email->setKeyboardType(FormKeyboardType::email);
  _email->setRequired(_options.requireEmail);
  _email->setUnfocusOnTapOutside(true);
  _email->setSemanticsIdentifier(QStringLiteral("customer_email_field"));
  const bool requireEmail = _options.requireEmail;
  _email->setValidator([requireEmail](const QString& value) {
    return rules::validateCustomerEmail(value, requireEmail);
  });
  _email->setOnFieldSubmitted(submit);
  column->addWidget(_email);
  column->addStretch(1);

  if (_options.dialogFooter) {
    DialogFooterOptions footer;
    footer.primaryLabel = QStringLiteral("Save Customer");
    footer.secondaryLabel = QStringLiteral("Cancel");
    footer.onPrimary = [this] { save(); };
    footer.onSecondary = [this] {
      if (_options.onCancel) _options.onCancel();
    };
    _footer = new DialogFooter(footer, this);
    if (auto* primary = _footer->primaryButton()) {
      primary->setObjectName(QStringLiteral("form_submit"));
      primary->setAccessibleDescription(QStringLiteral("form_submit"));
    }
    column->addWidget(_footer);
  } else {
    _fullWidthSave = new PrimaryButton(QStringLiteral("Save Customer"), [this] { save(); }, this);
    kit::setDefaultAction(_fullWidthSave);
    _fullWidthSave->setLeadingIcon(AppIcon::check);
    _fullWidthSave->setButtonHeight(40);
    _fullWidthSave->setSemanticsIdentifier(QStringLiteral("form_submit"));
    _fullWidthSave->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(_fullWidthSave);
  }
}

QAbstractButton* CheckoutCreateCustomerForm::saveButton() const {
  if (_footer) return _footer->primaryButton();
  return _fullWidthSave;
}

QAbstractButton* CheckoutCreateCustomerForm::cancelButton() const {
  return _footer ? _footer->secondaryButton() : nullptr;
}

void CheckoutCreateCustomerForm::save() {
  runDetached(_save(), QStringLiteral("saving a checkout customer"));
}

// Keeps the flag and the visible button in step. _save reads the flag to turn away a second call,
// so the two must change together.
void CheckoutCreateCustomerForm::_setSaving(bool saving) {
  _saving = saving;
  if (_footer) _footer->setBusy(saving);
  if (_fullWidthSave) {
    _fullWidthSave->setLoading(saving);
    _fullWidthSave->setEnabled(!saving);
  }
}

// Runs in three steps: check the fields, await the controller, then report. The form can be
// destroyed during the await, so self is taken beforehand and tested before a member is touched
// again.
QCoro::Task<void> CheckoutCreateCustomerForm::_save() {
  QPointer<CheckoutCreateCustomerForm> self{this};
  // The flag goes up before the first suspension, so pressing Enter twice sends one request: while
  // the first is pending, the second call finds _saving true and returns.
  if (_saving || !_controller) co_return;
  // Every field shows its message, not only the first that fails.
  const bool nameValid = _name->validate();
  const bool emailValid = _email->validate();
  if (!nameValid || !emailValid) co_return;
  _setSaving(true);
  _alert->hide();
  QPointer<CheckoutController> controller = _controller;
  std::optional<Customer> created;
  QString failure;
  try {
    created = co_await controller->createCustomer(QPointer<QObject>(controller.data()), _name->text().trimmed(),
                                                  _email->text().trimmed(), _phone->text().trimmed());
  } catch (...) {
    // Turned into text at once, since std::current_exception is tied to the exception being
    // handled here; created stays empty and marks the failure below.
    failure = rules::customerSaveErrorText(errorText(std::current_exception()));
  }
  if (!self) co_return;
  // The busy state ends before onCreated runs, because that callback may close the route that
  // holds this form; nothing touches a member after it.
  _setSaving(false);
  if (created) {
    if (_options.onCreated) _options.onCreated(*created);
    co_return;
  }
  _alert->setMessage(failure);
  _alert->show();
}

namespace {

// The sheet's content: handle, title row with a close button, then the form with the full-width
// button. The close button takes the place of "Cancel", which this layout lacks.
QWidget* checkoutCustomerSheetContent(CheckoutController* controller, bool requireEmail) {
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new SheetGrabHandle(QColor(0, 0, 0, 60), 8, 4, content));
  auto* header = new QHBoxLayout();
  header->setContentsMargins(16, 4, 8, 0);
  auto* title = new QLabel(QStringLiteral("New Customer"), content);
  title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
  header->addWidget(title, 1);
  QToolButton* close = makeSheetCloseButton(content, QStringLiteral("create_customer_close"));
  QObject::connect(close, &QToolButton::clicked, content, [content] { closeRouteOf(content); });
  header->addWidget(close);
  column->addLayout(header);
  CheckoutCreateCustomerFormOptions options;
  options.requireEmail = requireEmail;
  options.dialogFooter = false;
  QPointer<QWidget> weakContent = content;
  options.onCreated = [weakContent](const Customer& customer) {
    // std::any hands back only the exact type it holds, so this has to wrap a Customer, the type
    // named when the route is opened and awaited.
    if (weakContent) closeRouteOf(weakContent, std::any(customer));
  };
  column->addWidget(new CheckoutCreateCustomerForm(controller, options, content));
  column->addStretch(1);
  return content;
}

}  // namespace

QCoro::Task<std::optional<Customer>> showCreateCustomerSheet(QWidget* context, CheckoutController* controller,
                                                             bool requireEmail) {
  QPointer<OverlayRoute> route;
  if (AppLayout::isFullView(AppLayout::viewSize(context))) {
    auto* surface = new DialogSurface();
    surface->setObjectName(QStringLiteral("create_customer_dialog"));
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<QWidget> weakSurface = surface;
    // Shared by the header's close button and "Cancel": the route closes without a value, so the
    // awaiting caller gets an empty optional. The weak pointer makes a late call do nothing once
    // the surface is gone.
    const auto closeEmpty = [weakSurface] {
      if (weakSurface) closeRouteOf(weakSurface);
    };
    column->addWidget(new DialogHeader(AppIcon::personAdd, QStringLiteral("New Customer"), std::nullopt,
                                       std::nullopt, closeEmpty, {}, surface));
    CheckoutCreateCustomerFormOptions options;
    options.requireEmail = requireEmail;
    options.dialogFooter = true;
    options.onCancel = closeEmpty;
    options.onCreated = [weakSurface](const Customer& customer) {
      if (weakSurface) closeRouteOf(weakSurface, std::any(customer));
    };
    // The stretch gives the form all the height left under the header; the form's own stretch then
    // pushes its footer to the bottom edge.
    column->addWidget(new CheckoutCreateCustomerForm(controller, options, surface), 1);
    const QSize area = AppLayout::viewSize(context).toSize();
    const QSize size = rules::createCustomerDialogSize(area);
    DialogSize dialog;
    dialog.width = size.width();
    dialog.maxHeight = size.height();
    dialog.exactHeight = size.height();
    route = openCenteredDialog(context, surface, dialog, std::type_index(typeid(Customer)));
  } else {
    AppDraggableSheetOptions sheet;
    sheet.initialSize = 0.62;
    sheet.minSize = 0.4;
    sheet.maxSize = 1.0;
    sheet.borderRadius = 22;
    // The builder may run after this function has moved on, so it holds a QPointer. If the
    // controller is gone by then, the form receives null and its _save returns at once.
    sheet.builder = [controller = QPointer<CheckoutController>(controller), requireEmail](QWidget*, QScrollArea*) {
      return checkoutCustomerSheetContent(controller, requireEmail);
    };
    route = AppDraggableSheet::open(context, new AppDraggableSheet(sheet), std::type_index(typeid(Customer)));
  }
  co_return co_await awaitOverlayValue<Customer>(route);
}

}  // namespace tavoro
