// The goods receipt views, for an admin: the page (phone cards with the bottom "Create Expense",
// or the framed document with the breadcrumb on desktop) and the desktop dialog over a backdrop,
// both showing a fixed receipt of three lines with notes.
#include "../gallery.h"

#include "locator.h"
#include "screens/admin/inventory/records/goods_receipt_details.h"
#include "shared/models/json.h"
#include "shared/states/auth_state.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavoro::gallery {
namespace {

Json galleryReceiptLine(int id, const char* brand, const char* product, const char* variant, int quantity, double cost) {
  return Json{{"id", id}, {"quantity", quantity}, {"cost_price", cost},
              {"variant", Json{{"id", 40 + id}, {"name", variant}, {"sku", "SKU-" + std::to_string(40 + id)},
                               {"base_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}}},
                               {"product", Json{{"id", 10 + id}, {"name", product}, {"brand", Json{{"name", brand}}}}}}}};
}

// The totals are literals and have to be kept in step with the lines by hand: 3 items, and 12 + 6
// + 2 = 20 pieces.
Json galleryReceiptJson() {
  return Json{{"id", 7}, {"code", "GR-7"}, {"reference_code", "PO-2025-031"}, {"supplier", Json{{"id", 2}, {"name", "Acme Foods Trading"}}},
              {"notes", "Two boxes left at the back door; one dented."}, {"total_items", 3}, {"total_quantity", 20},
              {"discount_amount", 25}, {"received_at", "2025-03-05T02:00:00Z"}, {"has_expense", false},
              {"received_by", Json{{"id", 3}, {"first_name", "Ana"}, {"last_name", "Cruz"}}},
              {"items", Json::array({galleryReceiptLine(1, "Acme", "Cola", "330 ml can", 12, 18.5),
                                     galleryReceiptLine(2, "Acme", "Mineral Water", "1 L bottle", 6, 22),
                                     galleryReceiptLine(3, "Crisp", "Potato Chips Sea Salt Family Pack", "200 g", 2, 95)})}};
}

// Finishes without suspending, and parses the JSON afresh for each call.
QCoro::Task<std::optional<GoodsReceiptDetail>> galleryReceipt(QWidget*) {
  co_return GoodsReceiptDetail::fromJson(galleryReceiptJson());
}

// Fills in only what is missing: an AuthState already registered is kept, and so is a profile that
// already has a role.
void galleryReceiptAdmin() {
  Locator& locator = Locator::instance();
  if (!locator.find<AuthState>()) locator.put(std::make_unique<AuthState>());
  AuthState& auth = locator.get<AuthState>();
  if (!auth.roleName()) auth.updateProfile(User::fromJson(Json{{"id", 1}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
}

QWidget* galleryReceiptPage(const Context& ctx) {
  galleryReceiptAdmin();
  auto* page = new GoodsReceiptDetailsScreen(Id::ofInteger(7), nullptr, galleryReceipt);
  page->setFixedHeight(ctx.size.height());
  return page;
}

QWidget* galleryReceiptBackdrop(const Context&) {
  galleryReceiptAdmin();
  auto* page = new QWidget();
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->addWidget(new QLabel(QStringLiteral("Inventory — Restock Receipts"), page));
  layout->addStretch(1);
  return page;
}

// The dialog as the receipts table opens it, fed the fixed receipt instead of the server's.
void openGalleryReceiptDialog(QWidget* page, const Context&) {
  // The list row and the loaded detail are parsed from the same JSON, so they cannot disagree.
  GoodsReceiptDetailsDialog::open(page, GoodsReceiptListItem::fromJson(galleryReceiptJson()), galleryReceipt);
}

[[maybe_unused]] const int kGalleryReceiptPage =
    registerSection({QStringLiteral("Inventory: goods receipt page"), galleryReceiptPage, {}});
[[maybe_unused]] const int kGalleryReceiptDialog = registerSection(
    {QStringLiteral("Inventory: goods receipt dialog"), galleryReceiptBackdrop, openGalleryReceiptDialog});

}  // namespace
}  // namespace tavoro::gallery
