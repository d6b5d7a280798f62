/*
 * Configures the shared `VariantInfoTab` for a product variant by filling a `VariantInfoSource`
 * (state, reload, saves, image actions) and a `VariantInfoTabOptions` (names, cards, skeleton).
 * Data is read through callbacks over a `QPointer` to the controller, so a row shows the state at
 * the time of the call. Edits go back the same way: field saves lead to `patchField`, a picked
 * option value to `patchOptionValue`. An option row keeps the id of its variant type, not a
 * pointer to it, and finds the type again at each use.
 */
#include "screens/admin/products/variant_details/widgets/variant_details_info_tab.h"

#include "locator.h"
#include "screens/admin/products/variant_details/variant_details_controller.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/product_display_rules.h"
#include "shared/helpers/variant_details_view_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/status_pill.h"

#include <QHash>
#include <QLabel>

namespace tavoro {

namespace {

// Asks the shared products rule with the role of the moment. With no `AuthState` registered the
// rule is given no role rather than a default one.
bool variantInfoCanManage() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return productsCanManage(auth ? auth->roleName() : std::nullopt);
}

// The result points into the controller's list of types, so use it at once and look it up again
// later; a pointer kept over a reload could dangle. Null when the controller is gone or has no
// type with this id text.
const ProductVariantType* variantInfoType(const QPointer<VariantDetailsController>& ctrl, const QString& typeId) {
  if (!ctrl) return nullptr;
  for (const ProductVariantType& t : ctrl->variantTypes())
    if (t.id.toText() == typeId) return &t;
  return nullptr;
}

// The variant's current value of `type` (the first option pointing to a live value of it).
std::optional<ProductVariantValue> variantInfoSelectedValue(const ProductVariantType& type,
                                                            const std::optional<Variant>& variant) {
  // A variant that is not there and one without an options list both count as having no value.
  if (!variant || !variant->options) return std::nullopt;
  // Live values by id text. The pointers into `type.values` stay valid because `type` outlives the
  // hash and the result is copied out.
  QHash<QString, const ProductVariantValue*> live;
  for (const ProductVariantValue& value : type.values) {
    if (value.isDeleted) continue;
    const QString id = value.id.toText();
    // Values without an id are left out, and of two with the same id the earlier one stays.
    if (!id.isEmpty() && !live.contains(id)) live.insert(id, &value);
  }
  // The order of the variant's options decides, not that of the values. With value 7 deleted and 8
  // live, options pointing to 7 and then 8 skip 7, which is not in the hash, and give 8.
  for (const VariantOption& option : *variant->options) {
    const QString id = option.productVariantValueId.toText();
    if (id.isEmpty()) continue;
    if (const auto found = live.constFind(id); found != live.constEnd()) return **found;
  }
  return std::nullopt;
}

// The type's live values whose text holds the trimmed, lower-cased query. No request.
QList<ProductVariantValue> variantInfoSearchValues(const ProductVariantType& type, const QString& query) {
  const QString needle = query.trimmed().toLower();
  QList<ProductVariantValue> found;
  for (const ProductVariantValue& value : type.values) {
    if (value.isDeleted) continue;
    // An empty needle lets every live value through, even one without text. The query " RE "
    // becomes "re" and finds "Red" and "Green"; a value without text counts as empty and is then
    // passed over.
    if (!needle.isEmpty() && !value.value.value_or(QString()).toLower().contains(needle)) continue;
    found << value;
  }
  return found;
}

// "Option" for a type without a name.
QString variantInfoTypeLabel(const ProductVariantType& type) {
  // A type without its `variantType` and one whose name is blank after trimming end up with the
  // same fallback.
  const QString name = type.variantType ? type.variantType->name.value_or(QString()).trimmed() : QString();
  return name.isEmpty() ? QStringLiteral("Option") : name;
}

// One row per active variant type: its value, picked among the type's values.
QWidget* variantInfoTypeRow(VariantInfoBuild& b, QPointer<VariantDetailsController> ctrl, const QString& typeId) {
  // `built` serves only for the label and id taken here; the callbacks below must not capture it.
  // If the type is gone already, the row still gets the label "Option" and an id made from the
  // text.
  const ProductVariantType* built = variantInfoType(ctrl, typeId);
  const QString label = built ? variantInfoTypeLabel(*built) : variantInfoTypeLabel(ProductVariantType{});
  const Id typeKey = built ? built->id : Id::ofText(typeId);
  // Looks up both type and variant at each call, so a row refreshed after a save shows the new
  // value. `ctrl->variant()` is reached only once a type was found, which means the controller is
  // alive.
  const auto current = [ctrl, typeId]() -> std::optional<ProductVariantValue> {
    const ProductVariantType* type = variantInfoType(ctrl, typeId);
    return type ? variantInfoSelectedValue(*type, ctrl->variant()) : std::nullopt;
  };
  const auto textOf = [](const std::optional<ProductVariantValue>& value) {
    return value ? value->value.value_or(QString()).trimmed() : QString();
  };
  QWidget* row = nullptr;
  if (b.canEdit) {
    const auto enabled = b.enabled;
    // The parameters come from a callback, so the selection, its text and the enabled state are
    // read anew each time it runs.
    row = b.rows.picker<ProductVariantValue>(label, [=] {
      EditInPlaceSearchPickerFieldParams<ProductVariantValue> p;
      p.selected = current();
      p.valueText = textOf(p.selected);
      p.title = QStringLiteral("Select ") + label;
      p.placeholder = QStringLiteral("Select ") + label;
      // The type's values as they are when the list opens.
      p.search = [ctrl, typeId](QString query) -> QCoro::Task<QList<ProductVariantValue>> {
        const ProductVariantType* type = variantInfoType(ctrl, typeId);
        QList<ProductVariantValue> found = type ? variantInfoSearchValues(*type, query) : QList<ProductVariantValue>();
        // The inner lambda is the coroutine and takes the list as a parameter, so its frame owns
        // the values. It captures nothing because the lambda object is a temporary; a captured
        // list would be destroyed with it before a later resume.
        return [](QList<ProductVariantValue> values) -> QCoro::Task<QList<ProductVariantValue>> {
          co_return values;
        }(std::move(found));
      };
      p.labelOf = [](const ProductVariantValue& value) { return value.value.value_or(QString()); };
      p.onSave = [ctrl, typeKey](ProductVariantValue value) -> QCoro::Task<void> {
        // With the controller gone the save is a task that ends at once, without a request or an
        // error.
        if (!ctrl) return []() -> QCoro::Task<void> { co_return; }();
        // Only the id is filled in. It was taken at build time, so saving needs no lookup in the
        // current list of types.
        ProductVariantType type;
        type.id = typeKey;
        return ctrl->patchOptionValue(std::move(type), std::move(value));
      };
      p.enabled = enabled();
      return p;
    });
  } else {
    // Two types of one name keep both rows; the lookup finds the first.
    row = b.rows.plain(label, [=] {
      // A missing type, no chosen value and a blank value all read as "-".
      const QString text = textOf(current());
      return text.isEmpty() ? QStringLiteral("-") : text;
    });
  }
  // Tells the rows apart by type, since labels can repeat.
  row->setProperty("variantTypeId", typeId);
  return row;
}

QList<QWidget*> variantInfoCards(VariantInfoBuild& b, QPointer<VariantDetailsController> ctrl) {
  using Send = VariantTextField::Send;
  // Each text row ties a key to a `Variant` member. The two must name the same field, or the row
  // would show one field and save another.
  QList<QWidget*> details{
      b.text({.label = QStringLiteral("Name"), .title = QStringLiteral("Edit Name"), .key = "name",
              .member = &Variant::name, .required = true}),
      b.text({.label = QStringLiteral("SKU"), .title = QStringLiteral("Edit SKU"), .key = "sku", .member = &Variant::sku}),
      b.text({.label = QStringLiteral("Barcode"), .title = QStringLiteral("Edit Barcode"), .key = "bar_code",
              .member = &Variant::barCode, .send = Send::nullWhenEmpty, .emptyText = QStringLiteral("No barcode")}),
      b.text({.label = QStringLiteral("Description"), .title = QStringLiteral("Edit Description"), .key = "description",
              .member = &Variant::description, .emptyText = QStringLiteral("No description provided."),
              .minLines = 2, .maxLines = 5}),
      variantInfoBaseUnitRow<UnitOption>(b, ctrl, &UnitOption::displayLabel)};
  if (ctrl) {
    // Rows follow the controller's type order. Which rows exist is settled here, so the type ids
    // must stay part of the shape key below.
    for (const ProductVariantType& type : ctrl->variantTypes()) details << variantInfoTypeRow(b, ctrl, type.id.toText());
  }
  QWidget* chip = b.statusPill(QStringLiteral("Draft"), [](const QString& status) {
    auto* pill = StatusPill::forLabel(status, StatusPillLabelOptions{.size = StatusPillSize::compact});
    pill->setObjectName(QStringLiteral("variant_status_chip"));
    return pill;
  });

  // The price's value text carries an automation id, so a driver can press it.
  QList<QWidget*> pricing{
      b.price({.label = QStringLiteral("Price"), .title = QStringLiteral("Edit Price"), .key = "price",
               .member = &Variant::price, .automationId = QStringLiteral("variant_price_value")}),
      b.price({.label = QStringLiteral("Installment"), .title = QStringLiteral("Edit Installment"),
               .key = "installment_price", .member = &Variant::installmentPrice, .optional = true})};
  // This row too exists or not from the moment the cards are built, so its flag belongs in the
  // shape key as well.
  if (ctrl && ctrl->showWholesalePrice()) {
    pricing << b.price({.label = QStringLiteral("Wholesale"), .title = QStringLiteral("Edit Wholesale"),
                        .key = "wholesale_price", .member = &Variant::wholesalePrice, .optional = true});
  }
  // Plain text for every role: the row has no key or member an editor could save to.
  pricing << b.plain(QStringLiteral("Cost Price"), &variantCostText);

  const QList<QWidget*> times{
      b.plain(QStringLiteral("Created At:"), [](const Variant& v) { return FormatHelper::dateTimeMedium(v.createdAt); }),
      b.plain(QStringLiteral("Last Updated:"), [](const Variant& v) { return FormatHelper::dateTimeMedium(v.updatedAt); })};

  return {b.card(QStringLiteral("Details"), QStringLiteral("variant_details_card"), details, chip),
          b.card(QStringLiteral("Pricing"), QStringLiteral("variant_pricing_card"), pricing),
          b.card(QString(), QStringLiteral("variant_times_card"), times)};
}

// An editor's save: the busy refusal and a failed request reach the editor.
QCoro::Task<void> variantDetailsInfoSave(QPointer<VariantDetailsController> ctrl, Json fields) {
  // The parameters are taken by value so that they live in the coroutine frame while the request
  // runs. With the controller gone nothing is sent and the save ends without an error.
  if (!ctrl) co_return;
  co_await ctrl->patchField(std::move(fields));
}

// Makes a new card without a parent on every call, so the caller has to take it over.
QWidget* variantInfoSkeletonSample() {
  return new SectionCard(variantInfoStack({new QLabel(QStringLiteral("Variant name")),
                                           new QLabel(QStringLiteral("SKU and bar code")),
                                           new QLabel(QStringLiteral("Base unit"))},
                                          12),
                         SectionCardOptions{.title = QStringLiteral("Details")});
}

}  // namespace

VariantInfoTab* createVariantDetailsInfoTab(VariantDetailsController* controller, QWidget* parent) {
  using C = VariantDetailsController;
  // The callbacks written below capture this guarded pointer instead of the raw one, since the tab
  // does not own the controller.
  QPointer<C> ctrl(controller);
  auto source = VariantInfoSource::of(controller, &C::variant, &C::isLoading, &C::isSavingField,
                                      &C::isUploadingImage);
  source.error = [ctrl] { return ctrl ? ctrl->errorMessage() : std::nullopt; };
  source.canManage = &variantInfoCanManage;
  // Names the set of rows: the wholesale flag, then the type ids in order. With wholesale on and
  // types 4 and 9 the parts are "wholesale", "4", "9"; with it off the first part stays as an
  // empty string. A control character joins them, so ids 1 and 23 do not read like 12 and 3. A
  // changed option value leaves the key alone, as rows read their values through callbacks.
  source.shapeKey = [ctrl] {
    QStringList key{ctrl && ctrl->showWholesalePrice() ? QStringLiteral("wholesale") : QString()};
    if (ctrl)
      for (const ProductVariantType& type : ctrl->variantTypes()) key << type.id.toText();
    return key.join(QChar(0x1f));
  };
  source.reload = [ctrl] { return ctrl->readVariant(); };
  // Failures and the busy refusal go back to the editor, which then stays open.
  source.save = [ctrl](Json fields) { return variantDetailsInfoSave(ctrl, std::move(fields)); };
  source.upload = [ctrl](QPointer<QWidget> context) { return ctrl->pickAndUploadVariantImage(context); };
  source.deleteImage = [ctrl](QPointer<QWidget> context) { return ctrl->deleteVariantImage(context); };
  // A controller that is gone counts as not deleting.
  source.deleting = [ctrl] { return ctrl && ctrl->isDeletingImage(); };

  VariantInfoTabOptions options;
  options.name = QStringLiteral("variant_details_info_tab");
  options.bodyName = QStringLiteral("variant_info_body");
  options.cardsName = QStringLiteral("variant_info_cards");
  options.cards = [ctrl](VariantInfoBuild& b) { return variantInfoCards(b, ctrl); };
  options.skeleton = &variantInfoSkeletonSample;
  options.notFoundText = QStringLiteral("Variant not found.");
  options.pictureSide = 280;
  options.pictureFit = ImageFit::cover;
  return new VariantInfoTab(std::move(source), std::move(options), parent);
}

}  // namespace tavoro
