/*
 * Connects one variant of a product to the shared variant page by giving the base controller a
 * table of calls bound to the two ids. Loading runs four reads side by side and returns their
 * results with a closure that stores them, so fetching and changing the controller's fields are
 * separate steps. Picture and status changes name readVariant as their reload, and deleting the
 * picture calls it directly. Unit searches work on the list already loaded, while the conversion
 * and ingredient lookups go to the server.
 */
#include "screens/admin/products/variant_details/variant_details_controller.h"

#include <exception>
#include <utility>

#include "app/helpers/error_text.h"
#include "app/services/user_messages.h"
#include "screens/admin/products/products_api.h"
#include "shared/helpers/variant_details_rules.h"
#include "shared/services/session_api.h"
#include "shared/models/store_settings_models.h"
#include "widgets/shared/dialog/warning_dialog.h"

namespace tavoro {

namespace {

// One read of the details load: whether it succeeded and what it answered.
template <typename T>
struct VariantDetailsRead {
  // Turns true only after the request has answered, which lets the caller tell a failed read from
  // a successful one that found nothing.
  bool ok = false;
  T value{};
};

// {"keyword": "", "page": 1, "limit": 100, "sort_by": "id", "order_by": "ASC", "filters": ...}.
Json variantDetailsListBody(Json filters) {
  // The callers here ask for no second page, so each list request covers the first 100 rows by
  // ascending id.
  return Json{{"keyword", ""},  {"page", 1},          {"limit", 100},
              {"sort_by", "id"}, {"order_by", "ASC"}, {"filters", std::move(filters)}};
}

// Like the three reads after it, this logs a failure and returns it as ok = false instead of
// throwing, so one failed request does not stop the caller from collecting the others.
QCoro::Task<VariantDetailsRead<std::optional<Variant>>> variantDetailsReadVariant(QPointer<QObject> context,
                                                                                  Id productId, Id variantId) {
  VariantDetailsRead<std::optional<Variant>> read;
  try {
    read.value = co_await ProductsApi::getProductVariant(context, productId, variantId);
    read.ok = true;
  } catch (...) {
    logCaught(QStringLiteral("variantDetailsReadVariant"));
  }
  co_return read;
}

QCoro::Task<VariantDetailsRead<QList<ProductVariantType>>> variantDetailsReadTypes(QPointer<QObject> context,
                                                                                   Id productId) {
  VariantDetailsRead<QList<ProductVariantType>> read;
  Json filters = Json::object();
  filters["status"] = "Active";
  Json body = variantDetailsListBody(std::move(filters));
  try {
    const auto page = co_await ProductsApi::searchVariantTypes(context, productId, std::move(body));
    // An answer without data counts as a successful read of an empty list, not as a failure.
    read.value = page.data.value_or(QList<ProductVariantType>());
    read.ok = true;
  } catch (...) {
    logCaught(QStringLiteral("variantDetailsReadTypes"));
  }
  co_return read;
}

// The units returned here become _unitOptions, which filterUnits searches without another request.
QCoro::Task<VariantDetailsRead<QList<UnitOption>>> variantDetailsReadUnits(QPointer<QObject> context) {
  VariantDetailsRead<QList<UnitOption>> read;
  try {
    read.value = co_await ProductsApi::searchUnitsLookup(context, QString());
    read.ok = true;
  } catch (...) {
    logCaught(QStringLiteral("variantDetailsReadUnits"));
  }
  co_return read;
}

QCoro::Task<VariantDetailsRead<CounterSettings>> variantDetailsReadSettings(QPointer<QObject> context) {
  VariantDetailsRead<CounterSettings> read;
  try {
    read.value = co_await StoreBootstrapApi::getCounterSettings(context);
    read.ok = true;
  } catch (...) {
    logCaught(QStringLiteral("variantDetailsReadSettings"));
  }
  co_return read;
}

// The attached unit conversions; a failed read throws.
QCoro::Task<QList<VariantUnit>> variantDetailsReadUnitConversions(QPointer<QObject> context, Id productId,
                                                                  Id variantId) {
  const auto page = co_await ProductsApi::searchVariantUnits(
      std::move(context), std::move(productId), std::move(variantId), variantDetailsListBody(Json::object()));
  co_return page.data.value_or(QList<VariantUnit>());
}

}  // namespace

// The base class is initialised before the members, so _calls reads both strings before they are
// moved from. Moving them any earlier would leave the calls bound to emptied ids.
VariantDetailsController::VariantDetailsController(QString productId, QString variantId, QObject* parent)
    : VariantPageController(_calls(this, productId, variantId), parent),
      _productId(std::move(productId)),
      _variantId(std::move(variantId)) {}

// Runs while the base class is still waiting to be constructed, so self may be stored in the
// closures but none of its members may be touched until one of them is called.
VariantPageCalls VariantDetailsController::_calls(VariantDetailsController* self, const QString& productId,
                                                 const QString& variantId) {
  // The closures copy these ids, so they stay bound to the same product and variant after the
  // constructor's strings are gone.
  const Id product = Id::ofText(productId);
  const Id variant = Id::ofText(variantId);
  VariantPageCalls calls;
  VariantUnitCalls& units = calls.units;
  units.load = [product, variant](QPointer<QObject> context) {
    return variantDetailsReadUnitConversions(std::move(context), product, variant);
  };
  units.create = [product, variant](QPointer<QObject> context, Id conversionId) {
    return ProductsApi::createVariantUnit(std::move(context), product, variant, std::move(conversionId));
  };
  units.remove = [product, variant](QPointer<QObject> context, Id unitId) {
    return ProductsApi::deleteVariantUnit(std::move(context), product, variant, std::move(unitId));
  };
  // Ids are compared by their text form, as in unitForVariant.
  units.sameUnit = [](const Id& listed, const Id& named) { return listed.toText() == named.toText(); };
  units.loadFailed = kUnitConversionsFailed;
  calls.picture.upload = [product, variant](QPointer<QObject> context, QByteArray bytes, QString fileName) {
    return variantPictureSent(
        ProductsApi::uploadProductImage(std::move(context), product, std::move(bytes), std::move(fileName), variant));
  };
  // Tasks start at once: the four reads run together and are joined here. A failed settings read
  // only leaves the wholesale setting as it was.
  calls.record.read = [self, product, variant](QPointer<QObject> context) -> QCoro::Task<VariantRecordRead> {
    auto variantTask = variantDetailsReadVariant(context, product, variant);
    auto typesTask = variantDetailsReadTypes(context, product);
    auto unitsTask = variantDetailsReadUnits(context);
    auto settingsTask = variantDetailsReadSettings(context);
    // Awaiting in a fixed order costs no extra time, since a task that has already finished just
    // hands over its result: reads of 100, 200, 50 and 80 ms take about 200 ms together.
    auto variantRead = co_await std::move(variantTask);
    auto typesRead = co_await std::move(typesTask);
    auto unitsRead = co_await std::move(unitsTask);
    auto settingsRead = co_await std::move(settingsTask);
    VariantRecordRead read;
    // A successful read may still carry no variant. That case leaves read.failed alone, whereas a
    // failed read sets it below.
    if (variantRead.ok) read.variant = std::move(variantRead.value);
    // Variant, types and units must all have arrived. If only the types fail, the load counts as
    // failed, yet the variant and the units are still passed on.
    read.failed = !(variantRead.ok && typesRead.ok && unitsRead.ok);
    // Nothing on the controller changes until this closure is run, and then each field is replaced
    // only if its own read succeeded, so a failed read keeps the earlier value. It holds a plain
    // pointer to the controller and must not be run after the controller is destroyed.
    read.apply = [self, typesRead = std::move(typesRead), unitsRead = std::move(unitsRead), settingsRead] {
      if (typesRead.ok) self->_variantTypes = typesRead.value;
      if (unitsRead.ok) self->_unitOptions = unitsRead.value;
      if (settingsRead.ok) self->_showWholesalePrice = settingsRead.value.showWholesalePrice;
    };
    co_return read;
  };
  calls.record.missingClears = true;
  calls.record.readByDetailsTab = true;
  calls.record.reloadsListsWithRows = true;
  VariantIngredientCalls ingredientCalls;
  ingredientCalls.load = [product, variant](QPointer<QObject> context) -> QCoro::Task<QList<VariantIngredient>> {
    const auto page = co_await ProductsApi::searchVariantIngredients(std::move(context), product, variant,
                                                                     variantDetailsListBody(Json::object()));
    co_return page.data.value_or(QList<VariantIngredient>());
  };
  ingredientCalls.create = [product, variant](QPointer<QObject> context, Id ingredientVariantId, Id unitId,
                                          double quantity) {
    return ProductsApi::createVariantIngredient(std::move(context), product, variant, std::move(ingredientVariantId),
                                                std::move(unitId), quantity);
  };
  ingredientCalls.remove = [product, variant](QPointer<QObject> context, Id ingredientId) {
    return ProductsApi::deleteVariantIngredient(std::move(context), product, variant, std::move(ingredientId));
  };
  calls.ingredients = std::move(ingredientCalls);
  calls.picture.reload = [self] { return self->readVariant(); };
  // The server's answer is not read: the variant is read again.
  calls.status.send = [product, variant](QPointer<QObject> context, QString label) -> QCoro::Task<bool> {
    // A failed request leaves by exception, so true is returned only once the call has completed.
    co_await ProductsApi::updateVariantStatus(std::move(context), product, variant, std::move(label));
    co_return true;
  };
  calls.status.reload = [self] { return self->readVariant(); };
  calls.status.setAs = QStringLiteral("Variant set as ");
  calls.status.failed = QStringLiteral("Failed to update variant status");
  // A unit attached from the dialog is not toasted by the page; a failed unit change reaches the
  // caller.
  calls.passOnUnitFailures = true;
  calls.fields.send = [product, variant](QPointer<QObject> context, Json fields) -> QCoro::Task<VariantFieldSave> {
    // As with the status, failure is signalled by the exception and the success result is reached
    // only after the request completes.
    co_await ProductsApi::patchVariant(std::move(context), product, variant, std::move(fields));
    co_return VariantFieldSave{true, {}};
  };
  calls.fields.passOnFailures = true;
  calls.fields.throwsWhenBusy = true;
  return calls;
}

VariantDetailsController::~VariantDetailsController() = default;

// ---- Field writes ------------------------------------------------------------------------------

QCoro::Task<void> VariantDetailsController::patchOptionValue(ProductVariantType productVariantType,
                                                             ProductVariantValue productVariantValue) {
  // The body is built from the types and the variant currently held as well as the picked pair, so
  // it reflects what the page last loaded.
  co_await patchField(variantOptionValuesBody(_variantTypes, productVariantType.id, productVariantValue.id, _variant));
}

std::optional<UnitOption> VariantDetailsController::unitForVariant(const Variant& variant) const {
  // The unit embedded in the variant wins over the loaded list, so a label can be shown even when
  // the units read failed.
  if (variant.baseUnit) {
    UnitOption option;
    option.id = variant.baseUnit->id;
    option.name = variant.baseUnit->name;
    option.abbreviation = variant.baseUnit->abbreviation;
    return option;
  }
  // Without an embedded unit the id is looked up among the loaded units; an id not listed there
  // gives no unit.
  const QString key = variant.unitId.toText();
  for (const UnitOption& option : _unitOptions) {
    if (option.id.toText() == key) return option;
  }
  return std::nullopt;
}

// Prefers the name and falls back to the abbreviation when the name is missing or blank: a name of
// two spaces with the abbreviation " kg " gives "kg". Without a unit the label is empty.
QString VariantDetailsController::baseUnitLabel(const Variant& variant) const {
  const auto unit = unitForVariant(variant);
  if (!unit) return QString();
  const QString name = unit->name.value_or(QString()).trimmed();
  if (!name.isEmpty()) return name;
  return unit->abbreviation.value_or(QString()).trimmed();
}

QList<UnitOption> VariantDetailsController::filterUnits(const QString& query) const {
  const QString needle = query.trimmed().toLower();
  if (needle.isEmpty()) return _unitOptions;
  QList<UnitOption> found;
  for (const UnitOption& option : _unitOptions) {
    // The needle is already trimmed and lower-cased, so " KG " finds a unit abbreviated "kg". A
    // missing name or abbreviation is treated as empty text and cannot match, because the needle
    // is not empty here.
    if (option.name.value_or(QString()).toLower().contains(needle) ||
        option.abbreviation.value_or(QString()).toLower().contains(needle)) {
      found << option;
    }
  }
  return found;
}

// Wraps the local filter in a task for callers that expect an asynchronous search; the result is
// ready without waiting.
QCoro::Task<QList<UnitOption>> VariantDetailsController::searchUnits(QString query) const {
  co_return filterUnits(query);
}

// ---- Status and picture ------------------------------------------------------------------------

QCoro::Task<void> VariantDetailsController::uploadVariantImage(QPointer<QWidget> context, QByteArray bytes,
                                                               QString fileName) {
  co_await _picture->upload(QPointer<QObject>(context.data()), std::move(bytes), std::move(fileName));
}

QCoro::Task<void> VariantDetailsController::deleteVariantImage(QPointer<QWidget> context) {
  // The controller can be destroyed during any of the waits below, so this pointer is checked
  // after each one before a member is touched.
  QPointer self{this};
  if (!_variant || _isDeletingImage) co_return;
  // Only a picture belonging to the variant itself can be deleted here, and it needs an id to name
  // it in the request.
  const auto image = _variant->ownImage();
  if (!image || image->id.isNone()) co_return;
  // Fixed before the dialog opens, so the picture deleted is the one the user was asked about even
  // if the variant is read again meanwhile.
  const Id imageId = image->id;
  const auto confirmed =
      co_await showWarningDialog(context.data(), QStringLiteral("Delete this image?"),
                                 QStringLiteral("The variant falls back to the product image. This cannot be undone."));
  // The dialog may return no answer at all, so only an explicit true goes on.
  if (!self || !context || confirmed != std::optional<bool>(true)) co_return;
  // Checked a second time because the flag is set only after the confirmation: with two dialogs
  // open, the second one confirmed stops here while the first deletion is running.
  if (_isDeletingImage) co_return;
  _setFlag(_isDeletingImage, true);
  try {
    const bool deleted =
        co_await ProductsApi::deleteProductImage(QPointer<QObject>(context.data()), Id::ofText(_productId), imageId);
    if (!self) co_return;
    if (deleted) {
      // The flag stays set during this read, which holds off another deletion until the variant
      // has been refreshed.
      co_await readVariant();
      if (!self) co_return;
      UserMessages::normal(QStringLiteral("Variant image removed"));
    }
  } catch (...) {
    logCaught(QStringLiteral("Deleting the variant image"));
    if (!self) co_return;
    UserMessages::error(QStringLiteral("Failed to delete image"));
  }
  // Reached after success, refusal and failure alike, so the flag cannot stay set. The early
  // returns above skip it only when the controller, and the flag with it, is gone.
  _endWrite(_isDeletingImage);
}

// ---- Unit conversions and ingredients ----------------------------------------------------------

QCoro::Task<PaginationResponse<UnitConversionOption>> VariantDetailsController::unitConversionOptions(
    QPointer<QObject> context, QString keyword) {
  // This lookup and the two after it return the API's own task, so a failure reaches whoever
  // awaits it and no result is kept here.
  return ProductsApi::searchUnitConversions(std::move(context), std::move(keyword));
}

QCoro::Task<QList<Variant>> VariantDetailsController::ingredientSupplies(QPointer<QObject> context, QString keyword) {
  return ProductsApi::searchSupplyVariantsForIngredients(std::move(context), std::move(keyword));
}

QCoro::Task<PaginationResponse<VariantUnit>> VariantDetailsController::ingredientUnits(QPointer<QObject> context,
                                                                                      Id ingredientVariantId,
                                                                                      Json body) {
  // The id names the ingredient's variant, not the one this page shows, and the caller's body is
  // passed on unchanged.
  return ProductsApi::searchIngredientUnits(std::move(context), std::move(ingredientVariantId), std::move(body));
}

}  // namespace tavoro
