/*
 * Adapts the generic list tab to a customer's subscriptions and adds a QR card, which exists
 * separately for the desktop and the phone presentation. The constructor hands the base a Setup
 * whose callbacks build those presentations on demand, then calls install. Both builders and the
 * controller's customerChanged signal meet in _applyCustomer, which pushes the current customer
 * into whichever QR widgets exist. Those widgets are held by QPointer and may be null, so the
 * shared paths test them before use.
 */
#include "screens/admin/customers/customer_details/customer_membership_tab.h"

#include "screens/admin/customers/customer_details/customer_membership_rules.h"
#include "screens/admin/customers/customer_details/widgets/customer_member_qr_card.h"
#include "screens/admin/customers/customer_details/widgets/customer_subscription_list_item.h"
#include "screens/admin/memberships/widgets/member_details_views.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/kit_context.h"

namespace tavoro {

namespace {

// The QR card as the phone list's leading row: the cards' side margins.
const QMargins kMembershipQrRowMargin{16, 12, 16, 6};

CustomerSubscriptionCardColors customerSubscriptionCardColors(const QColor& text, const QColor& secondary) {
  return {text, secondary, QColor()};  // the theme's border
}

}  // namespace

CustomerMembershipTab::CustomerMembershipTab(CustomerDetailsController* controller, const QColor& primary,
                                             const QColor& text, const QColor& secondary, QWidget* parent)
    : CustomerDetailsListTab(controller, _makeSetup(this), primary, text, secondary, parent) {
  setObjectName(QStringLiteral("customer_membership_tab"));
  if (controller)
    connect(controller, &CustomerDetailsController::customerChanged, this, &CustomerMembershipTab::_applyCustomer);
  // The setup's callbacks write members such as _desktopQr, which are constructed only after the
  // base. The call therefore belongs in this body and not in the base's constructor.
  install();
}

// Runs while the base is still being constructed, so the tab pointer is only captured here; the
// lambdas use it later, when the base calls them.
CustomerMembershipTab::Setup CustomerMembershipTab::_makeSetup(CustomerMembershipTab* tab) {
  Setup setup;
  setup.tab = CustomerDetailsTab::membership;
  setup.name = QStringLiteral("customer_subscriptions");
  setup.list = &CustomerDetailsController::subscriptionsList;
  setup.loadMore = &CustomerDetailsController::loadMoreSubscriptions;
  setup.search = &CustomerDetailsController::searchSubscriptions;
  setup.changeLimit = &CustomerDetailsController::changeSubscriptionsLimit;
  setup.applySort = &CustomerDetailsController::applySubscriptionsSort;
  setup.searchHint = QStringLiteral("Search subscriptions...");
  setup.tableEmptyText = QStringLiteral("No subscriptions yet.");
  setup.phoneEmptyText = QStringLiteral("No subscriptions yet");
  setup.errorReplacesRows = true;
  setup.columns = &CustomerMembershipTab::columns;
  setup.desktopHeader = [tab] { return tab->_makeDesktopQr(); };
  setup.phone = [tab](QWidget* parent) { return tab->_makePhone(parent); };
  setup.open = [tab](const MemberSubscription& subscription) { tab->_open(subscription); };
  return setup;
}

QList<AppDataTableColumn<MemberSubscription>> CustomerMembershipTab::columns() {
  using Row = MemberSubscription;
  QList<AppDataTableColumn<Row>> columns;
  addDatatableColumn<Row>(columns, QStringLiteral("Plan"), 240, std::nullopt, [](const Row& s) {
    // Without a plan the title has its own fallback and the code is passed as nullopt, so the plan
    // is not dereferenced.
    return DatatableCell::iconCell(AppIcon::creditCard, memberSubscriptionPlanTitle(s),
                                   s.plan ? s.plan->code : std::nullopt, 600);
  });
  AppDataTableColumn<Row>& price = addDatatableColumn<Row>(columns, QStringLiteral("Price"), 120, std::nullopt, [](const Row& s) {
    if (!s.plan) return DatatableCell::twoLine(QStringLiteral("\u2014"), std::nullopt, 1, 1, true);
    return DatatableCell::twoLine(s.plan->priceLabel(), s.plan->billingLabel(), 1, 1, true);
  });
  // The reference points into the list being filled. It is used before the next column is added,
  // since growing the list may move its elements.
  price.numeric = true;
  addDatatableColumn<Row>(columns, QStringLiteral("Started"), 130, QStringLiteral("started_at"), [](const Row& s) {
    return DatatableCell::text(FormatHelper::dateMedium(s.startedAt));
  }).descFirst = true;
  addDatatableColumn<Row>(columns, QStringLiteral("Expires"), 130, QStringLiteral("expires_at"), [](const Row& s) {
    return DatatableCell::text(FormatHelper::dateMedium(s.expiresAt));
  }).descFirst = true;
  addDatatableColumn<Row>(columns, QStringLiteral("Auto-renew"), 100, std::nullopt, [](const Row& s) {
    return DatatableCell::text(memberSubscriptionAutoRenewText(s));
  });
  addDatatableColumn<Row>(columns, QStringLiteral("Status"), 120, QStringLiteral("status"), [](const Row& s) {
    return DatatableCell::statusPill(memberSubscriptionStatusLabel(s));
  });
  return columns;
}

// Fills the new card at once: customerChanged may have fired before the card existed, and it would
// otherwise stay without its customer until the next change.
QWidget* CustomerMembershipTab::_makeDesktopQr() {
  _desktopQr = new CustomerMemberQrCard(_text, _secondary, QMargins());
  _applyCustomer();
  return _desktopQr;
}

CustomerDetailsPhoneParts CustomerMembershipTab::_makePhone(QWidget* parent) {
  auto* delegate = new CustomerSubscriptionListDelegate(customerSubscriptionCardColors(_text, _secondary), parent);
  // The delegate is created under the phone part's parent and can go away with it; the QPointer
  // then reads null and setColors skips it.
  _delegate = delegate;
  // The 3 is the number of placeholder cards. The colour lambda reads the members when called, so
  // it gives the colours current at that moment and not those of this build.
  CustomerDetailsPhoneParts parts =
      _cardParts<CustomerSubscriptionListItem, CustomerSubscriptionListDelegate, CustomerSubscriptionCardColors>(
          new CustomerSubscriptionListModel(_listOf(), parent), delegate, 3,
          [this] { return customerSubscriptionCardColors(_text, _secondary); });
  _phoneQr = new CustomerMemberQrRow(_text, _secondary, kMembershipQrRowMargin);
  // The row sits inside the list as its leading item, so a new height has to be reported to the
  // base.
  connect(_phoneQr, &CustomerMemberQrRow::heightChanged, this, [this] { _leadingChanged(); });
  parts.leading = _phoneQr;
  // Holds a guarded pointer to the row itself, so a call that comes after the row is deleted does
  // nothing.
  parts.setLeadingSkeleton = [qr = QPointer(_phoneQr)](bool skeleton) {
    if (qr) qr->setSkeleton(skeleton);
  };
  // Has to follow the assignment of _phoneQr, or the new row would be passed over.
  _applyCustomer();
  return parts;
}

void CustomerMembershipTab::_applyCustomer() {
  // One null stands for both cases, no controller and no customer loaded; the pointer serves only
  // the calls below and is not kept.
  const Customer* customer = _controller && _controller->customer() ? &*_controller->customer() : nullptr;
  if (_desktopQr) _desktopQr->apply(customer);
  if (_phoneQr) {
    _phoneQr->card()->apply(customer);
    // The new customer can change what the card shows, so the list is told after the card has been
    // updated.
    _leadingChanged();
  }
}

// The base gets the colours first, then the parts that exist, and the table is rebuilt last so
// that its cells are made after the change.
void CustomerMembershipTab::setColors(const QColor& primary, const QColor& text, const QColor& secondary) {
  _setColors(primary, text, secondary);
  if (_desktopQr) _desktopQr->setColors(text, secondary);
  if (_phoneQr) _phoneQr->setColors(text, secondary);
  if (_delegate) _delegate->setColors(customerSubscriptionCardColors(text, secondary));
  _rebuildTable();
}

void CustomerMembershipTab::_open(const MemberSubscription& subscription) {
  // Decided at each opening, so a window whose chrome has changed since gets the matching view.
  // Both tasks run detached, and this method returns without waiting for them.
  if (kit::hasDesktopChrome(this))
    runDetached(SubscriptionDetailsSidebar::showForSubscription(this, subscription),
                QStringLiteral("opening a customer's subscription"));
  else
    runDetached(SubscriptionDetailsPhoneScreen::showForSubscription(this, subscription),
                QStringLiteral("opening a customer's subscription"));
}

}  // namespace tavoro
