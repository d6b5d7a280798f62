/*
 * Puts a supplier return together from a goods receipt and opens it as a page. The constructor
 * leases the controller and then starts the base screen; both panels work on that one controller,
 * so the draft lives there and not in the widgets. The panels hand user actions back through
 * callbacks, which start the screen's coroutines detached. The coroutines that touch the screen
 * after an await hold a guarded pointer to it, because it may be closed while they wait.
 */
#include "screens/admin/create_return/create_supplier_return_screen.h"

#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "screens/admin/create_return/widgets/return_receipt_panel.h"
#include "screens/admin/create_return/widgets/supplier_return_draft_panel.h"

#include <algorithm>

namespace tavoro {

namespace {

// Constructed during static initialization, so the page is registered without a call from
// elsewhere. A route without "receiptId" opens the screen with no receipt chosen.
const PageRegistration kCreateSupplierReturnPage(
    QStringLiteral("CreateSupplierReturnScreen"), [](const PageRoute& route, QWidget* parent) -> QWidget* {
      const QVariant receiptId = route.argument(QStringLiteral("receiptId"));
      return new CreateSupplierReturnScreen(receiptId.isValid() ? std::optional<QString>(receiptId.toString())
                                                                : std::nullopt,
                                            parent);
    });

}  // namespace

CreateSupplierReturnScreen::CreateSupplierReturnScreen(std::optional<QString> receiptId, QWidget* parent)
    : CreateReturnScreenBase(Texts{QStringLiteral("supplier-return-"), kWidthKey,
                                   QStringLiteral("Select receipt items to return"), QStringLiteral("Supplier Returns"),
                                   QStringLiteral("/pos/supplier-returns"), QStringLiteral("supplier return"),
                                   QStringLiteral("create_supplier_return")},
                             parent),
      _receiptId(std::move(receiptId)) {
  // The lease comes before _start() because the overrides below dereference _lease without
  // checking it.
  _lease = Locator::instance().lease(std::make_unique<CreateSupplierReturnController>(), tag());
  _start();
}

int CreateSupplierReturnScreen::_draftLineCount() const { return int(_lease->draftLines().size()); }

QWidget* CreateSupplierReturnScreen::_makeSourcePanel() {
  QPointer<CreateSupplierReturnScreen> self(this);
  _sourcePanel = new ReturnReceiptPanel(
      _lease.get(),
      [self](const SupplierReturnReceiptItem& item, std::optional<QRect> source) {
        // The callback can outlive the screen, so the guarded pointer is tested before the
        // coroutine is created.
        if (self) runDetached(self->_returnItem(item, source), QStringLiteral("adding a receipt line to the return"));
      },
      [self] {
        if (self) runDetached(self->_returnAll(), QStringLiteral("adding the receipt's lines to the return"));
      });
  _sourcePanel->setObjectName(QStringLiteral("create_supplier_return_source"));
  return _sourcePanel;
}

QWidget* CreateSupplierReturnScreen::_makeDraftPanel() {
  QPointer<CreateSupplierReturnScreen> self(this);
  auto* panel = new SupplierReturnDraftPanel(_lease.get(), [self] {
    if (self) runDetached(self->_confirmAndSubmit(), QStringLiteral("submitting a supplier return"));
  });
  panel->setObjectName(QStringLiteral("create_supplier_return_draft"));
  return panel;
}

QWidget* CreateSupplierReturnScreen::_itemsCardOf(QWidget* draftPanel) const {
  auto* panel = qobject_cast<SupplierReturnDraftPanel*>(draftPanel);
  return panel ? panel->itemsCard() : nullptr;
}

QCoro::Task<void> CreateSupplierReturnScreen::_loadInitialSource() {
  // Without an id, or with one that is blank once trimmed, the screen opens with no receipt
  // loaded.
  if (!_receiptId) co_return;
  const QString id = _receiptId->trimmed();
  if (id.isEmpty()) co_return;
  SupplierReturnReceiptOption option;
  option.id = Id::ofText(id);
  // Only the id is known at this point, so the option carries a generic label.
  option.label = QStringLiteral("Receipt");
  co_await _lease->selectReceipt(QPointer<QWidget>(this), std::move(option));
}

// Takes the item by value: the coroutine keeps its own copy, while a reference from the panel's
// callback could dangle after the first suspension.
QCoro::Task<void> CreateSupplierReturnScreen::_returnItem(SupplierReturnReceiptItem item, std::optional<QRect> source) {
  QPointer<CreateSupplierReturnScreen> self(this);
  CreateSupplierReturnController* controller = _lease.get();
  const qsizetype before = controller->draftLines().size();
  const bool took = co_await controller->addReceiptItem(QPointer<QWidget>(this), item);
  // The screen is checked before the controller is touched again, since the raw pointer comes from
  // the screen's lease.
  if (!self || !took) co_return;
  const QList<SupplierReturnDraftLine>& lines = controller->draftLines();
  // Serials merged into an existing line fly too.
  const bool belongs = std::any_of(lines.begin(), lines.end(), [&](const SupplierReturnDraftLine& line) {
    return line.goodsReceiptItemId == item.id;
  });
  if (lines.size() > before || belongs) _flyToDraft(item.displayName(), item.productId, item.id, source);
}

QCoro::Task<void> CreateSupplierReturnScreen::_returnAll() {
  QPointer<CreateSupplierReturnScreen> self(this);
  // Copied before the await, because adding lines can change which items are still eligible and
  // the flight needs the first one afterwards.
  const std::vector<SupplierReturnReceiptItem> snapshot = _lease->eligibleReceiptItems();
  if (snapshot.empty()) co_return;
  co_await _lease->addAllEligibleItems(QPointer<QWidget>(this));
  if (!self) co_return;
  const SupplierReturnReceiptItem& first = snapshot.front();
  _flyToDraft(first.displayName(), first.productId, first.id, _returnAllSource());
}

QCoro::Task<std::optional<QString>> CreateSupplierReturnScreen::_submitDraft() {
  const ReturnWrite<SupplierReturn> write = co_await _lease->submit(QPointer<QWidget>(this));
  // Three results: none when the write was not accepted, an empty string when it was accepted
  // without a record, else the record's display code.
  if (!write.accepted) co_return std::nullopt;
  co_return write.record ? write.record->codeDisplay() : QString();
}

}  // namespace tavoro
