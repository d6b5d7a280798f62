/*
 * Shows one warranty item as a routed page and handles its deletion. The constructor leases a
 * page-kind controller under a tag and connects its `stateChanged` to `sync`, which redraws the
 * titles, the body and the delete action from the controller's state. `WarrantyDetailsPage`
 * supplies the frame and the hooks overridden here, `loadRecord`, `buildContent` and `sync`. The
 * delete confirmation also lives here and is shared with the quick view.
 */
#include "screens/admin/warranties/registration_details/registration_details_screen.h"

#include <QHBoxLayout>
#include <QStackedWidget>

#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "screens/admin/shared/details_page_frame.h"
#include "screens/admin/warranties/registration_details/registration_details_cards.h"
#include "screens/admin/warranties/registration_details/registration_details_controller.h"
#include "screens/admin/warranties/widgets/warranty_delete_action.h"
#include "screens/admin/warranties/widgets/warranty_details_frame.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/dialog/warning_dialog.h"

namespace tavoro {

namespace {

// Constructed during static initialisation, which registers the page's factory under its name. No
// other code here needs to refer to this object.
const PageRegistration kRegistrationDetailsPage(
    QStringLiteral("RegistrationDetailsScreen"), [](const PageRoute& route, QWidget* parent) -> QWidget* {
      return new RegistrationDetailsScreen(route.params.value(QStringLiteral("registrationId")),
                                           route.queryValue(QStringLiteral("name")), parent);
    });

}  // namespace

QCoro::Task<bool> confirmRegistrationDelete(QWidget* context) {
  const QString title = QStringLiteral("Delete Warranty Item");
  const QString question = QStringLiteral("Are you sure you want to delete this warranty item?");
  const std::optional<bool> confirmed = co_await showWarningDialog(context, title, question);
  // A dialog closed without an answer yields an empty optional, which compares unequal to true and
  // so counts as a refusal.
  co_return confirmed == true;
}

RegistrationDetailsScreen::RegistrationDetailsScreen(QString registrationId, std::optional<QString> name,
                                                     QWidget* parent)
    : WarrantyDetailsPage(
          {QStringLiteral("registration_details"), kNotFound, {4, 3, 3}, QStringLiteral("loading a warranty item")},
          parent),
      _registrationId(std::move(registrationId)),
      _routeName(std::move(name)) {
  // Uses the member, since the parameter has been moved from. The tag has to be ready before the
  // lease, which registers the controller under it.
  _tag = RegistrationDetailsController::tagFor(RegistrationDetailsController::kPagePrefix, _registrationId, this);
  _ctrl = Locator::instance().lease(
      std::make_unique<RegistrationDetailsController>(RegistrationDetailsController::View::page,
                                                      Id::ofText(_registrationId)),
      _tag);
  _ctrl->bind(this);
  connect(_ctrl.get(), &RegistrationDetailsController::stateChanged, this, &RegistrationDetailsScreen::sync);
}

// Text is trimmed before each test, so a product name of only spaces falls through to the route's
// name, and a blank route name to the fixed title.
QString RegistrationDetailsScreen::_title() const {
  const std::optional<WarrantyRegistration>& item = _ctrl->registration();
  const QString product = item ? item->productName.value_or(QString()).trimmed() : QString();
  if (!product.isEmpty()) return product;
  const QString passed = _routeName.value_or(QString()).trimmed();
  return passed.isEmpty() ? QStringLiteral("Warranty Item Details") : passed;
}

bool RegistrationDetailsScreen::result() const { return _deleted || _ctrl->hasChanged(); }

QCoro::Task<void> RegistrationDetailsScreen::loadRecord() { return _ctrl->load(); }

void RegistrationDetailsScreen::buildContent() {
  // Created without a parent; adding it to the stacked body below gives it one. False selects the
  // page's set of cards.
  _cards = new RegistrationDetailsCards(_ctrl.get(), false);
  frame().body->addWidget(_cards);
}

void RegistrationDetailsScreen::sync() {
  // The signal is connected in the constructor, so a state change can arrive before `buildContent`
  // has made `_cards`.
  if (!isBuilt()) return;
  const std::optional<WarrantyRegistration>& item = _ctrl->registration();
  frame().setTitles(_title(), item ? registrationCodeDisplay(item) : QString());
  frame().showBody(_ctrl->isLoading(), item.has_value(), _cards);
  _cards->sync();

  // The two flags form the key: "00" without an item, "10" with one, "11" while it is being
  // deleted. The action is rebuilt only when the key changes, so an ordinary field save leaves the
  // button in place.
  const QString key = QString::number(item.has_value()) + QString::number(_ctrl->isDeleting());
  if (key == actionsKey()) return;
  actionsKey() = key;
  clearWarrantyActions(frame().actions);
  // Forgets the old button before the early return, so `deleteAction()` gives null while there is
  // no item.
  _deleteAction = nullptr;
  if (!item) return;
  QPointer<RegistrationDetailsScreen> self{this};
  QWidget* remove = warrantyDeleteAction(_ctrl->isDeleting(), QStringLiteral("registration_details_delete"),
                                         QStringLiteral("registration_details_deleting"),
                                         QStringLiteral("Delete warranty item"), [self] {
                                           if (self) runDetached(self->_delete(), QStringLiteral("deleting a warranty item"));
                                         });
  frame().actions->addWidget(remove);
  // Stays null if the widget returned is not a `CompactIconButton`.
  _deleteAction = qobject_cast<CompactIconButton*>(remove);
}

QCoro::Task<void> RegistrationDetailsScreen::_delete() {
  QPointer<RegistrationDetailsScreen> self{this};
  // Tested before asking, so a second click during a running delete does not open the question
  // again.
  if (_ctrl->isDeleting()) co_return;
  const bool confirmed = co_await confirmRegistrationDelete(this);
  // The page may have been closed while the dialog was open, hence the `self` test before `_ctrl`
  // is used. The same holds after the request below.
  if (!self || !confirmed) co_return;
  const bool deleted = co_await _ctrl->deleteRegistration();
  if (!self || !deleted) co_return;
  // Set before the pop, so `result()` already answers true if it is read while the page is
  // leaving.
  _deleted = true;
  popDetailsWithResult(this, QVariant(true), listPath);
}

}  // namespace tavoro
