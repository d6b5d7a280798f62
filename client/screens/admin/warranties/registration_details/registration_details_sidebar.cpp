/*
 * Shows a warranty item in a right-hand panel and answers whether it was changed or deleted.
 * `show` wraps the body widget in `AppRightSidebar` and waits for its result. The body leases a
 * quick-view controller, shows the item in hand at once and starts the first load when it is first
 * shown. From then on `stateChanged` drives `sync`, which updates the panel's result, the body,
 * the cards and the header. Closing passes on the changed flag, and a confirmed delete closes the
 * panel with true.
 */
#include "screens/admin/warranties/registration_details/registration_details_sidebar.h"

#include <QTimer>

#include "app/helpers/detached_task.h"
#include "screens/admin/warranties/registration_details/registration_details_cards.h"
#include "screens/admin/warranties/registration_details/registration_details_controller.h"
#include "screens/admin/warranties/registration_details/registration_details_screen.h"
#include "screens/admin/warranties/widgets/warranty_details_frame.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

namespace tavoro {

QCoro::Task<bool> RegistrationDetailsSidebar::show(QWidget* context, std::optional<WarrantyRegistration> item, Id id) {
  auto* body = new RegistrationDetailsSidebarBody(std::move(id), std::move(item));
  AppRightSidebarOptions options;
  options.includeHeader = false;
  options.initialWidth = initialWidth;
  options.minWidth = minWidth;
  const std::optional<bool> result = co_await AppRightSidebar::show<bool>(context, body, options);
  // A panel closed without a result counts as unchanged.
  co_return result.value_or(false);
}

QCoro::Task<bool> RegistrationDetailsSidebar::showForRegistration(QWidget* context, WarrantyRegistration item) {
  // The id is copied before the item is moved on the next line; read afterwards it would come from
  // a moved-from object.
  const Id id = item.id;
  std::optional<WarrantyRegistration> inHand = std::move(item);
  co_return co_await show(context, std::move(inHand), id);
}

RegistrationDetailsSidebarBody::RegistrationDetailsSidebarBody(Id id, std::optional<WarrantyRegistration> item,
                                                               QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("registration_details_sidebar"));
  // Settled before `item` is moved into the controller below. The tag, the controller and the
  // retry check all use this one id, so they agree even when the opener passed only an item.
  const Id shownId = id.isNone() && item ? item->id : id;
  _tag = RegistrationDetailsController::tagFor(RegistrationDetailsController::kSidebarPrefix, shownId.toText(), this);
  _ctrl = Locator::instance().lease(
      std::make_unique<RegistrationDetailsController>(RegistrationDetailsController::View::quickView, shownId,
                                                      std::move(item)),
      _tag);
  _ctrl->bind(this);
  QPointer<RegistrationDetailsSidebarBody> self{this};

  std::function<void()> retry;
  // Without an id `load` would request nothing, so the frame receives an empty retry function
  // instead of one with no effect.
  if (!shownId.isNone()) {
    retry = [self] {
      if (self) runDetached(self->_ctrl->load(), QStringLiteral("loading a warranty item"));
    };
  }
  // The cards must exist before the frame that takes them, and both before `sync` is connected or
  // called, because `sync` uses `_frame` and `_cards` without checking them.
  _cards = new RegistrationDetailsCards(_ctrl.get(), true);
  _frame = buildWarrantyQuickViewFrame(this, QStringLiteral("registration_details_sidebar"), {3, 3},
                                       RegistrationDetailsScreen::kNotFound, std::move(retry), _cards);

  connect(_ctrl.get(), &RegistrationDetailsController::stateChanged, this, &RegistrationDetailsSidebarBody::sync);
  kit::onThemeChange(this, [self] {
    if (!self) return;
    // The header key holds texts and flags but nothing about the theme. Clearing it forces
    // `rebuildHeader` to make a new header, which would otherwise be skipped as unchanged.
    self->_headerKey.clear();
    self->sync();
  });
  // Before the first load: the item in hand, or the placeholder.
  sync();
}

void RegistrationDetailsSidebarBody::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown more than once, for example after being hidden; only the first show
  // starts a load.
  if (_started) return;
  _started = true;
  QPointer<RegistrationDetailsSidebarBody> self{this};
  // A zero timer puts the load off until control is back in the event loop, so its state changes
  // do not run inside the show event. With `this` as the context object, the timer does not fire
  // once the body is destroyed.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_ctrl->load(), QStringLiteral("loading a warranty item"));
  });
}

// Prefers the code, then the product name, then fixed words; blank text counts as missing. An item
// with code "W-7" and product "Lamp" gets the title "W-7" and, from `_subtitle`, the line "Lamp".
QString RegistrationDetailsSidebarBody::_title() const {
  const std::optional<WarrantyRegistration>& item = _ctrl->registration();
  if (!item) return QStringLiteral("Warranty Item");
  const QString code = item->code.value_or(QString()).trimmed();
  if (!code.isEmpty()) return code;
  const QString product = item->productName.value_or(QString()).trimmed();
  return product.isEmpty() ? QStringLiteral("Warranty Item") : product;
}

std::optional<QString> RegistrationDetailsSidebarBody::_subtitle() const {
  const std::optional<WarrantyRegistration>& item = _ctrl->registration();
  if (!item) return std::nullopt;
  const QString product = item->productName.value_or(QString()).trimmed();
  if (!product.isEmpty()) return product;
  // The policy is optional as well as its name, so both are checked before the name can stand in
  // for a missing product.
  const QString policy = item->policy ? item->policy->name.value_or(QString()).trimmed() : QString();
  if (!policy.isEmpty()) return policy;
  return std::nullopt;
}

QWidget* RegistrationDetailsSidebarBody::shownBody() const { return _frame.body->currentWidget(); }

void RegistrationDetailsSidebarBody::sync() {
  // Every successful edit makes the panel answer true however it closes (its barrier too).
  if (_ctrl->hasChanged()) AppRightSidebar::setResult(this, std::any(true));
  _frame.showBody(_ctrl->isLoading(), _ctrl->registration().has_value(), _cards);
  _cards->sync();
  rebuildHeader();
}

void RegistrationDetailsSidebarBody::rebuildHeader() {
  const std::optional<WarrantyRegistration>& item = _ctrl->registration();
  const QString status = registrationStatusInfo(item ? item->status : std::nullopt).label;
  // Joins everything the header shows into one string. The separator keeps neighbouring texts
  // apart, so "ab" with "c" differs from "a" with "bc", and "\x01" marks a missing subtitle. The
  // last two parts are flags: "1" and "0" mean an item is present and no delete is running.
  const QString key = QStringList{_title(), _subtitle().value_or(QStringLiteral("\x01")), status,
                                  QString::number(item.has_value()), QString::number(_ctrl->isDeleting())}
                          .join(QChar(0x1f));
  // `sync` runs on each state change, so an unchanged header is kept rather than replaced. The
  // check on `_header` makes sure the first call builds one whatever the key is.
  if (key == _headerKey && _header) return;
  _headerKey = key;
  QPointer<RegistrationDetailsSidebarBody> self{this};
  WarrantyQuickViewHeaderOptions options;
  options.name = QStringLiteral("registration_details_sidebar_header");
  options.title = _title();
  options.subtitle = _subtitle();
  options.hasRecord = item.has_value();
  options.status = status;
  options.pillName = QStringLiteral("registration_details_sidebar_pill");
  options.deleting = _ctrl->isDeleting();
  options.deleteName = QStringLiteral("registration_details_sidebar_delete");
  options.deleteLabel = QStringLiteral("Delete warranty item");
  options.deletingName = QStringLiteral("registration_details_sidebar_deleting");
  // The header's callbacks hold a guarded pointer, so a click handled after the body is gone does
  // nothing.
  options.onDelete = [self] {
    if (self) runDetached(self->_delete(), QStringLiteral("deleting a warranty item"));
  };
  options.onClose = [self] {
    if (self) self->_close();
  };
  _header = warrantyQuickViewHeader(options);
  _frame.header->setChild(_header);
}

void RegistrationDetailsSidebarBody::_close() { closeWarrantyQuickView(this, _ctrl->hasChanged()); }

QCoro::Task<void> RegistrationDetailsSidebarBody::_delete() {
  QPointer<RegistrationDetailsSidebarBody> self{this};
  // Leaves before asking when a delete is already running. After each await below, `self` is
  // tested first, since the panel can be closed while the dialog or the request is pending.
  if (_ctrl->isDeleting()) co_return;
  const bool confirmed = co_await confirmRegistrationDelete(this);
  if (!self || !confirmed) co_return;
  const bool deleted = co_await _ctrl->deleteRegistration();
  if (!self || !deleted) co_return;
  // Reached only after a confirmed delete. The result is stored before the route is closed with
  // the same value, so the opener is told true even if no field was edited.
  AppRightSidebar::setResult(this, std::any(true));
  closeRouteOf(this, std::any(true));
}

}  // namespace tavoro
