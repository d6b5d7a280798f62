/*
 * Configures the shared information tab for a supply: which rows and cards it shows, who may edit,
 * and how an edit reaches the controller. The shared tab reads the variant and the busy flags
 * through member pointers, calls back to build its cards, and sends each edit as a small JSON body
 * to `supplyInfoSave`. The role is looked up again on each call, so card visibility and edit
 * rights follow the current user.
 */
#include "screens/admin/supplies/product_variant_details/widgets/product_variant_information_tab.h"

#include "locator.h"
#include "screens/admin/supplies/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/supplies/supply_variant_rules.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"
#include "widgets/shared/status_pill.h"

#include <stdexcept>

namespace tavoro::supplies {

namespace {

std::optional<QString> supplyInfoRole() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->roleName() : std::nullopt;
}

// Takes a member pointer so one function serves both the supply's name and its code. A variant
// without a product, an absent value and a blank one all give "-"; " Flour " gives "Flour".
QString supplyInfoProductText(const Variant& variant, std::optional<QString> VariantProduct::*member) {
  const QString text = (variant.product ? (*variant.product).*member : std::nullopt).value_or(QString()).trimmed();
  return text.isEmpty() ? QStringLiteral("-") : text;
}

// A plain function with a single parameter, so that its address can be handed to
// `stockCostRangeDisplay` as the formatter.
QString supplyInfoMoney(double amount) { return FormatHelper::currency(amount); }

// A field save: refused while another runs, failed when nothing was saved (the controller has said
// why; the editor stays open with what was typed).
QCoro::Task<void> supplyInfoSave(QPointer<ProductVariantDetailsController> ctrl, Json body) {
  // The pointer and the body are taken by value because the coroutine keeps its own copies across
  // the wait; references to the caller's variables could dangle by then.
  if (!ctrl) co_return;
  // Thrown before anything is sent and as its own type, so the editor can tell a refused save from
  // one that failed.
  if (ctrl->isSavingField()) throw SaveInProgress();
  // `patchField` reports failure as false and does not throw, so the result is turned into an
  // exception here; otherwise the editor would take the failed save as done.
  const bool saved = co_await ctrl->patchField(std::move(body));
  if (!saved) throw std::runtime_error(ProductVariantDetailsController::kUpdateFailed.toStdString());
}

// Falls back step by step: name "Kilogram" wins over "kg"; a blank name gives "kg"; with both
// blank the text is "Unnamed unit".
QString supplyInfoUnitLabel(const UnitOption& unit) {
  const QString name = unit.name.value_or(QString()).trimmed();
  if (!name.isEmpty()) return name;
  const QString abbreviation = unit.abbreviation.value_or(QString()).trimmed();
  return abbreviation.isEmpty() ? QStringLiteral("Unnamed unit") : abbreviation;
}

QList<QWidget*> supplyInfoCards(VariantInfoBuild& b, QPointer<ProductVariantDetailsController> ctrl) {
  using Send = VariantTextField::Send;
  // Rows appear in the order of this list. `key` is the JSON field sent to the server and `member`
  // is where the shown value is read, so the two must name the same field. Only the name is
  // `required`; SKU and description may be cleared and then show their `emptyText`.
  const QList<QWidget*> details{
      b.text({.label = QStringLiteral("Name"), .title = QStringLiteral("Edit Name"), .key = "name",
              .member = &Variant::name, .send = Send::trimmed, .required = true}),
      b.plain(QStringLiteral("Supply"), [](const Variant& v) { return supplyInfoProductText(v, &VariantProduct::name); }),
      b.plain(QStringLiteral("Supply code"),
              [](const Variant& v) { return supplyInfoProductText(v, &VariantProduct::code); }),
      b.text({.label = QStringLiteral("SKU"), .title = QStringLiteral("Edit SKU"), .key = "sku", .member = &Variant::sku,
              .send = Send::trimmed, .emptyText = QStringLiteral("No SKU")}),
      b.text({.label = QStringLiteral("Description"), .title = QStringLiteral("Edit Description"), .key = "description",
              .member = &Variant::description, .send = Send::trimmed, .emptyText = QStringLiteral("No description"),
              .minLines = 2, .maxLines = 5}),
      variantInfoBaseUnitRow<UnitOption>(b, ctrl, &supplyInfoUnitLabel)};
  QWidget* pill = b.statusPill(QStringLiteral("Unknown"), [](const QString& status) {
    auto* p = StatusPill::forLabel(status, StatusPillLabelOptions{.size = StatusPillSize::compact});
    p->setObjectName(QStringLiteral("supply_variant_status_pill"));
    return p;
  });

  QList<QWidget*> cards{b.card(QStringLiteral("Details"), QStringLiteral("supply_variant_details_card"), details, pill)};
  // The card is left out altogether for roles that may not see the cost, so the list has two or
  // three cards. `shapeKey` below asks the same rule and has to change along with it.
  if (supplyVariantShowsStockCost(supplyInfoRole())) {
    const QList<QWidget*> cost{b.plain(QStringLiteral("Stock Cost"), [](const Variant& v) {
      return v.stockCostRangeDisplay(&supplyInfoMoney);
    })};
    cards << b.card(QStringLiteral("Cost"), QStringLiteral("supply_variant_cost_card"), cost);
  }
  const QList<QWidget*> stock{
      b.plain(QStringLiteral("Availability"),
              [](const Variant& v) {
                // Blank is tested before `availabilityInfo` is asked, so a missing availability
                // shows "-" and not a label made up for an empty key.
                const QString availability = v.availability.value_or(QString()).trimmed();
                return availability.isEmpty() ? QStringLiteral("-") : availabilityInfo(availability).label;
              }),
      b.plain(QStringLiteral("Quantity"), [](const Variant& v) { return supplyVariantStockFigures(v).quantity; }),
      b.plain(QStringLiteral("Reserved"), [](const Variant& v) { return supplyVariantStockFigures(v).reserved; }),
      b.plain(QStringLiteral("Available"), [](const Variant& v) { return supplyVariantStockFigures(v).available; })};
  cards << b.card(QStringLiteral("Stock"), QStringLiteral("supply_variant_stock_card"), stock);
  return cards;
}

}  // namespace

VariantInfoTab* createProductVariantInformationTab(ProductVariantDetailsController* controller, QWidget* parent) {
  using C = ProductVariantDetailsController;
  // Guarded, because the functions below are stored in the tab and a save can still be running
  // when the controller goes away.
  QPointer<C> ctrl(controller);
  auto source = VariantInfoSource::of(controller, &C::variant, &C::isLoading, &C::isSavingField, &C::isUploadingImage);
  source.canManage = [] { return supplyVariantCanEdit(supplyInfoRole()); };
  // "cost" or empty, matching whether `supplyInfoCards` adds the cost card. A role change that
  // alters the set of cards therefore also alters this key, while one that does not leaves it the
  // same.
  source.shapeKey = [] { return supplyVariantShowsStockCost(supplyInfoRole()) ? QStringLiteral("cost") : QString(); };
  source.reload = [ctrl] { return ctrl->refresh(); };
  source.save = [ctrl](Json body) { return supplyInfoSave(ctrl, std::move(body)); };
  source.upload = [ctrl](QPointer<QWidget> context) { return ctrl->pickAndUploadImage(context); };

  VariantInfoTabOptions options;
  options.name = QStringLiteral("supply_variant_details_tab");
  options.bodyName = QStringLiteral("supply_variant_details_body");
  options.cardsName = QStringLiteral("supply_variant_cards");
  options.refreshWhat = QStringLiteral("refreshing the supply variant");
  // Runs when the tab asks for its cards, not here, so the role that counts is the one at build
  // time.
  options.cards = [ctrl](VariantInfoBuild& b) { return supplyInfoCards(b, ctrl); };
  options.skeletonName = QStringLiteral("supply_variant_details_skeleton");
  options.notFoundText = C::kVariantNotFound;
  options.pictureName = QStringLiteral("supply_variant_picture");
  options.pictureSeedFallback = QStringLiteral("Variant");
  options.buildWhenShown = true;
  return new VariantInfoTab(std::move(source), std::move(options), parent);
}

}  // namespace tavoro::supplies
