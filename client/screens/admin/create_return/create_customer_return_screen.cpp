/*
 * Registers the page that builds a customer return and fills in the steps its base class leaves
 * open. The order panel and the draft panel share one leased controller, which holds the order and
 * the draft; the panels report clicks through callbacks to the screen. Adding goes through
 * _returnItem() or _returnAll(), which change the draft first and then start the flight to it.
 * _submitDraft() turns the controller's result into the text handed back to the base class.
 */
#include "screens/admin/create_return/create_customer_return_screen.h"

#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "screens/admin/create_return/widgets/customer_return_draft_panel.h"
#include "screens/admin/create_return/widgets/return_order_panel.h"

#include <QSet>

namespace tavoro {

namespace {

const PageRegistration kCreateCustomerReturnPage(
    QStringLiteral("CreateCustomerReturnScreen"), [](const PageRoute& route, QWidget* parent) -> QWidget* {
      // A route without "orderId" gives an invalid QVariant, which becomes no id, and the page
      // opens with no order chosen.
      const QVariant orderId = route.argument(QStringLiteral("orderId"));
      return new CreateCustomerReturnScreen(orderId.isValid() ? std::optional<QString>(orderId.toString())
                                                              : std::nullopt,
                                            parent);
    });

}  // namespace

CreateCustomerReturnScreen::CreateCustomerReturnScreen(std::optional<QString> orderId, QWidget* parent)
    : CreateReturnScreenBase(Texts{QStringLiteral("customer-return-"), kWidthKey,
                                   QStringLiteral("Select order items to return"), QStringLiteral("Customer Returns"),
                                   QStringLiteral("/pos/customer-returns"), QStringLiteral("customer return"),
                                   QStringLiteral("create_customer_return")},
                             parent),
      _orderId(std::move(orderId)) {
  // The lease must be taken before _start(), because the overrides below read the controller
  // through it. _start() is called here and not in the base constructor, where virtual calls would
  // not reach those overrides.
  _lease = Locator::instance().lease(std::make_unique<CreateCustomerReturnController>(), tag());
  _start();
}

int CreateCustomerReturnScreen::_draftLineCount() const { return int(_lease->draftLines().size()); }

QWidget* CreateCustomerReturnScreen::_makeSourcePanel() {
  // The callbacks hold a QPointer, which turns null once the screen is destroyed, so a late click
  // does nothing.
  QPointer<CreateCustomerReturnScreen> self(this);
  _sourcePanel = new ReturnOrderPanel(
      _lease.get(),
      [self](const OrderItem& item, std::optional<QRect> source) {
        if (self) self->_returnItem(item, source);
      },
      [self] {
        if (self) self->_returnAll();
      });
  _sourcePanel->setObjectName(QStringLiteral("create_customer_return_source"));
  return _sourcePanel;
}

QWidget* CreateCustomerReturnScreen::_makeDraftPanel() {
  QPointer<CreateCustomerReturnScreen> self(this);
  auto* panel = new CustomerReturnDraftPanel(_lease.get(), [self] {
    if (self) runDetached(self->_confirmAndSubmit(), QStringLiteral("submitting a customer return"));
  });
  panel->setObjectName(QStringLiteral("create_customer_return_draft"));
  return panel;
}

// Gives null for a null pointer or another kind of widget, since qobject_cast yields null for
// both.
QWidget* CreateCustomerReturnScreen::_itemsCardOf(QWidget* draftPanel) const {
  auto* panel = qobject_cast<CustomerReturnDraftPanel*>(draftPanel);
  return panel ? panel->itemsCard() : nullptr;
}

QCoro::Task<void> CreateCustomerReturnScreen::_loadInitialSource() {
  if (!_orderId) co_return;
  // An id of nothing but spaces is treated like a missing one, and no request is made.
  const QString id = _orderId->trimmed();
  if (id.isEmpty()) co_return;
  CustomerReturnOrderOption option;
  // The route supplies just the id, so the option gets a plain label; the order is loaded by id
  // alone.
  option.id = Id::ofText(id);
  option.label = QStringLiteral("Order");
  co_await _lease->selectOrder(QPointer<QWidget>(this), std::move(option));
}

void CreateCustomerReturnScreen::_returnItem(const OrderItem& item, std::optional<QRect> source) {
  // addOrderItem() doesn't say whether it added anything, so the draft is compared before and
  // after. A line that was already there is found in `before`, and a refused one fails
  // _isInDraft(); neither flies.
  QSet<QString> before;
  for (const CustomerReturnDraftLine& line : _lease->draftLines()) before.insert(line.orderItemId.toText());
  _lease->addOrderItem(item);
  if (item.id.isNone() || before.contains(item.id.toText()) || !_lease->_isInDraft(item.id)) return;
  _flyToDraft(item.displayName(), item.productId, item.id, source);
}

void CreateCustomerReturnScreen::_returnAll() {
  // Taken before the add, because the lines added are no longer eligible afterwards and the first
  // one is still needed for the flight.
  const std::vector<OrderItem> snapshot = _lease->eligibleOrderItems();
  if (snapshot.empty()) return;
  _lease->addAllEligibleItems();
  const OrderItem& first = snapshot.front();
  _flyToDraft(first.displayName(), first.productId, first.id, _returnAllSource());
}

QCoro::Task<std::optional<QString>> CreateCustomerReturnScreen::_submitDraft() {
  const ReturnWrite<CustomerReturn> write = co_await _lease->submit(QPointer<QWidget>(this));
  // Two outcomes must stay apart: no value means the return was not accepted, while an empty text
  // means it was accepted but the reply held no record to take a code from.
  if (!write.accepted) co_return std::nullopt;
  co_return write.record ? write.record->codeDisplay() : QString();
}

}  // namespace tavoro
