/*
 * Describes the inventory variant to a shared tab widget: a source of state and actions taken from
 * the controller, and options that name, shape and fill the cards. The factory at the end wires
 * both, and the tab calls back into `pvdInfoCards` with a builder to get its rows. Edits travel
 * from a row through `source.save` to `pvdInfoPatch` and on to the controller. The closures
 * outlive the factory call, so they capture a weak controller pointer and plain copies of the
 * flags.
 */
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_information_tab.h"

#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/inventory_qty_format.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"

#include <algorithm>

namespace tavoro {

namespace {

// Missing, empty and whitespace-only text all read as a dash: "  " gives "-", and " Red " gives
// "Red".
QString pvdInfoTrimmedOrDash(const std::optional<QString>& text) {
  const QString trimmed = text.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? QStringLiteral("-") : trimmed;
}

// Only a missing amount gives the dash; a price of 0 is still formatted as money.
QString pvdInfoMoney(std::optional<double> amount) {
  return amount ? FormatHelper::currency(*amount) : QStringLiteral("-");
}

// Unlike a price, a missing quantity counts as 0 and is shown as a number.
QString pvdInfoQuantity(const std::optional<double>& value) { return formatInventoryQty(value.value_or(0)); }

// Both parameters are taken by value because the coroutine keeps them across the await. With the
// controller gone it completes without sending anything, and the result of `patchField` is
// dropped.
QCoro::Task<void> pvdInfoPatch(QPointer<ProductVariantDetailsController> controller, Json fields) {
  // The controller reports success or failure itself; the editor closes either way.
  if (controller) co_await controller->patchField(std::move(fields));
}

// Builds the rows of the three cards and returns the cards in display order. The row getters take
// the variant as an argument and capture nothing, so they read whichever variant they are handed.
QList<QWidget*> pvdInfoCards(VariantInfoBuild& b, QPointer<ProductVariantDetailsController> ctrl,
                             bool canViewStockCost) {
  using Send = VariantTextField::Send;
  // Shared setup for the optional codes. The key names the patched field and also ends the
  // automation id, so "sku" gives "variant_info_value_sku"; renaming a key changes both.
  const auto text = [&](const QString& label, const char* key, std::optional<QString> Variant::*member,
                        std::optional<QString> emptyText) {
    return b.text({.label = label, .title = QStringLiteral("Edit ") + label, .key = key, .member = member,
                   .send = Send::trimmedOrNull, .emptyText = std::move(emptyText),
                   .automationId = QStringLiteral("variant_info_value_") + QLatin1String(key)});
  };
  // Price rows share the money formatter, so an unset price reads as a dash. `optional` is false
  // for the main price alone.
  const auto price = [&](const QString& label, const char* key, std::optional<double> Variant::*member, bool optional) {
    return b.price({.label = label, .title = QStringLiteral("Edit ") + label, .key = key, .member = member,
                    .optional = optional, .automationId = QStringLiteral("variant_info_value_") + QLatin1String(key),
                    .money = &pvdInfoMoney});
  };

  // Name does not use the `text` helper because it is required and is sent as trimmed text, never
  // as null. Product and code are read-only here and show a dash when the variant carries no
  // product.
  const QList<QWidget*> details{
      b.text({.label = QStringLiteral("Name"), .title = QStringLiteral("Edit Name"), .key = "name",
              .member = &Variant::name, .send = Send::trimmed, .required = true,
              .automationId = QStringLiteral("variant_info_value_name")}),
      b.plain(QStringLiteral("Product"),
              [](const Variant& v) { return v.product ? pvdInfoTrimmedOrDash(v.product->name) : QStringLiteral("-"); }),
      b.plain(QStringLiteral("Product code"),
              [](const Variant& v) { return v.product ? pvdInfoTrimmedOrDash(v.product->code) : QStringLiteral("-"); }),
      text(QStringLiteral("SKU"), "sku", &Variant::sku, QStringLiteral("No SKU")),
      text(QStringLiteral("Barcode"), "bar_code", &Variant::barCode, QStringLiteral("No barcode")),
      text(QStringLiteral("UPC/EAN"), "upc_ean", &Variant::upcEan, QStringLiteral("No UPC/EAN"))};
  // The pill is made again when the status reads differently (its tone follows the word).
  QWidget* pill = b.statusPill(QStringLiteral("Unknown"), [](const QString& status) {
    auto* p = new DatatableStatusPill(status);
    p->setObjectName(QStringLiteral("variant_status_pill"));
    return p;
  });

  // This list is not const because the wholesale and stock cost rows are appended below, each
  // under its own condition; the order of appending is the order on the card.
  QList<QWidget*> pricing{price(QStringLiteral("Price"), "price", &Variant::price, false),
                          price(QStringLiteral("Installment"), "installment_price", &Variant::installmentPrice, true)};
  if (ctrl && ctrl->showWholesalePrice())
    pricing << price(QStringLiteral("Wholesale"), "wholesale_price", &Variant::wholesalePrice, true);
  if (canViewStockCost) {
    pricing << b.plain(QStringLiteral("Stock Cost"), [](const Variant& v) {
      return v.stockCostRangeDisplay([](double amount) { return FormatHelper::currency(amount); });
    });
  }

  const QList<QWidget*> stock{
      b.plain(QStringLiteral("Availability"), [](const Variant& v) { return pvdInfoTrimmedOrDash(v.availability); }),
      b.plain(QStringLiteral("Quantity"), [](const Variant& v) { return pvdInfoQuantity(v.totalQuantity); }),
      b.plain(QStringLiteral("Reserved"), [](const Variant& v) { return pvdInfoQuantity(v.totalReservedQuantity); }),
      b.plain(QStringLiteral("Available"), [](const Variant& v) {
        // A missing total or reserved quantity counts as 0, and the difference is held at 0 or
        // above. A total of 10 with 4 reserved gives 6, while 5 with 8 reserved gives 0 and not
        // -3.
        const double available = v.totalQuantity.value_or(0) - v.totalReservedQuantity.value_or(0);
        return formatInventoryQty(std::max(0.0, available));
      })};

  return {b.card(QStringLiteral("Details"), QStringLiteral("variant_details_card"), details, pill),
          b.card(QStringLiteral("Pricing"), QStringLiteral("variant_pricing_card"), pricing),
          b.card(QStringLiteral("Stock"), QStringLiteral("variant_stock_card"), stock)};
}

}  // namespace

// Returns a new tab that belongs to `parent` when one is given; otherwise the caller must place or
// delete it.
VariantInfoTab* createProductVariantInformationTab(ProductVariantDetailsController* controller,
                                                   ProductVariantInformationTabOptions tabOptions, QWidget* parent) {
  using C = ProductVariantDetailsController;
  QPointer<C> ctrl(controller);
  // The getters are passed as member pointers, so the tab reads the controller's current state
  // instead of a snapshot taken here.
  auto source = VariantInfoSource::of(controller, &C::variant, &C::isLoading, &C::isSavingVariant, &C::isUploadingImage);
  // A failed read says so; only a read that found nothing is "not found".
  source.error = [ctrl]() -> std::optional<QString> {
    if (ctrl && ctrl->loadFailed()) return C::kLoadFailedMessage;
    return std::nullopt;
  };
  // Copied out of the options because the closure outlives this function's parameters; the
  // permission therefore stays fixed for the life of the tab. The same holds for `costs` below.
  const bool manage = tabOptions.canManage;
  source.canManage = [manage] { return manage; };
  // Carries the condition that decides the wholesale row in `pvdInfoCards`: "wholesale" when the
  // row belongs there, empty when it does not. A new controller-dependent row would need its
  // condition in this key too. The cost flag is left out because it cannot change after creation.
  source.shapeKey = [ctrl] { return ctrl && ctrl->showWholesalePrice() ? QStringLiteral("wholesale") : QString(); };
  source.reload = [ctrl] { return ctrl->refresh(); };
  source.save = [ctrl](Json fields) { return pvdInfoPatch(ctrl, std::move(fields)); };
  source.upload = [ctrl](QPointer<QWidget> context) { return ctrl->pickAndUploadImage(context); };

  VariantInfoTabOptions options;
  options.name = QStringLiteral("product_variant_information_tab");
  options.bodyName = QStringLiteral("variant_information_page");
  options.cardsName = QStringLiteral("variant_information_cards");
  options.scrollable = tabOptions.scrollable;
  options.refreshWhat = QStringLiteral("refreshing the variant");
  options.bottomMargin = 24;
  const bool costs = tabOptions.canViewStockCost;
  // The cards are built when the tab calls this, not here, so the wholesale condition is evaluated
  // at each build.
  options.cards = [ctrl, costs](VariantInfoBuild& b) { return pvdInfoCards(b, ctrl, costs); };
  options.notFoundName = QStringLiteral("variant_information_not_found");
  options.errorName = QStringLiteral("variant_information_error");
  options.picture = tabOptions.showImageCard;
  options.pictureWithDesktopChrome = false;
  options.pictureUploadTint = 0.08;
  options.fixedPictureWidth = true;
  options.hintForReaders = false;
  return new VariantInfoTab(std::move(source), std::move(options), parent);
}

}  // namespace tavoro
