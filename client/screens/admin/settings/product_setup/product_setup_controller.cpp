/*
 * Runs the set-up page's actions and keeps five paged lists in step with the server's answers. A
 * list fetches through a callback to ProductSetupApi::search, with the archived flag travelling
 * inside the list's filters. Actions await the API first and touch a list afterwards, and since
 * the controller may be destroyed during the wait, they test a QPointer to themselves before using
 * members. Changes in the lists come back out as listChanged with the kind. The show-archived flag
 * is shared by the tabs and read when a tab is reloaded.
 */
#include "screens/admin/settings/product_setup/product_setup_controller.h"

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/services/user_messages.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// The matcher owns its copy of the id, so it doesn't depend on the caller's string. Since a record
// without an id has the text "", an empty id matches such records.
template <typename T>
auto productSetupIdMatcher(QString id) {
  return [id = std::move(id)](const T& record) { return productSetupIdText(record) == id; };
}

// The reading side of archivedFilters(). Missing filters, a non-object, or a flag that isn't a
// boolean (the string "true", for example) all mean active records.
bool productSetupArchivedIn(const std::optional<Json>& filters) {
  if (!filters || !filters->is_object()) return false;
  const Json* flag = fieldValue(*filters, "is_deleted");
  return flag && flag->is_boolean() && flag->get<bool>();
}

}  // namespace

// The list hands over page before keyword while the API takes keyword first, so the arguments are
// reordered here. Sort field and direction are read from the list when the fetch runs, so a later
// change of sort applies to the next fetch without rebuilding the callback.
#define TAVORO_SETUP_FETCHER(list, T)                                                                            \
  list([this](QPointer<QObject> context, qint64 page, QString keyword, qint64 limit, std::optional<Json> filters) { \
    return ProductSetupApi::search<T>(context, std::move(keyword), page, limit, list.sortOrder(),                \
                                      productSetupArchivedIn(filters), list.sortBy());                           \
  })

ProductSetupController::ProductSetupController(QObject* parent)
    : QObject(parent),
      TAVORO_SETUP_FETCHER(_brands, Brand),
      TAVORO_SETUP_FETCHER(_categories, Category),
      TAVORO_SETUP_FETCHER(_variantTypes, VariantType),
      TAVORO_SETUP_FETCHER(_units, Unit),
      TAVORO_SETUP_FETCHER(_unitConversions, UnitConversion) {
  _announceChanges(&_brands, ProductSetupKind::brands);
  _announceChanges(&_categories, ProductSetupKind::categories);
  _announceChanges(&_variantTypes, ProductSetupKind::variantTypes);
  _announceChanges(&_units, ProductSetupKind::units);
  _announceChanges(&_unitConversions, ProductSetupKind::unitConversions);
}
#undef TAVORO_SETUP_FETCHER

void ProductSetupController::_announceChanges(PaginatedListControllerBase* list, ProductSetupKind kind) {
  using L = PaginatedListControllerBase;
  // Takes no arguments, so it fits all four signals whatever they carry. With this as the context
  // object in connect, Qt drops the connections when the controller is destroyed.
  const auto changed = [this, kind] { emit listChanged(kind); };
  connect(list, &L::itemsChanged, this, changed);
  connect(list, &L::loadingChanged, this, changed);
  connect(list, &L::errorChanged, this, changed);
  connect(list, &L::sortChanged, this, changed);
}

Json ProductSetupController::archivedFilters(bool archived) { return Json{{"is_deleted", archived}}; }

bool ProductSetupController::showArchivedFor(const Json& filterValues) {
  if (!filterValues.is_object()) return false;
  const Json* status = fieldValue(filterValues, "status");
  // The comparison is exact: "archived" in lower case, like any other status, gives false.
  return status && status->is_string() && status->get<std::string>() == "Archived";
}

template <typename T>
QCoro::Task<> ProductSetupController::load(QPointer<QObject> context, bool archived) {
  QPointer self{this};
  // The flag is packed into the filters, and the fetcher unpacks it with productSetupArchivedIn.
  // Both sides must use the same "is_deleted" key.
  co_await listOf<T>().reload(context, archivedFilters(archived));
}

template <typename T>
QCoro::Task<> ProductSetupController::search(QPointer<QObject> context, QString keyword) {
  QPointer self{this};
  // Passes just the keyword; no archived filter is given here, unlike in load.
  co_await listOf<T>().search(context, std::move(keyword));
}

template <typename T>
QCoro::Task<> ProductSetupController::loadMore(QPointer<QObject> context) {
  QPointer self{this};
  co_await listOf<T>().loadMore(context);
}

template <typename T>
QCoro::Task<bool> ProductSetupController::archive(QPointer<QObject> context, QString id) {
  QPointer self{this};
  const bool archived = co_await ProductSetupApi::archive<T>(context, id);
  // After the wait the controller may be gone. The server's answer is still reported, but the
  // list, being a member, must not be touched. A thrown failure leaves before this point, so the
  // row stays.
  if (!self) co_return archived;
  if (archived) listOf<T>().removeWhere(productSetupIdMatcher<T>(id));
  co_return archived;
}

template <typename T>
QCoro::Task<bool> ProductSetupController::restore(QPointer<QObject> context, QString id) {
  QPointer self{this};
  // Refers to the static kind table, so it stays valid after the wait even when the controller
  // doesn't.
  const ProductSetupKindInfo& kind = productSetupKindInfo(ProductSetupKindOf<T>::kind);
  try {
    (void)co_await ProductSetupApi::restore<T>(context, id);
  } catch (...) {
    logCaught(QStringLiteral("ProductSetupController::restore"));
    UserMessages::error(kind.restoreFailed);
    co_return false;
  }
  // The row leaves the list without a reload. The success message sits outside the check, so the
  // user sees it even if the page was closed meanwhile.
  if (self) listOf<T>().removeWhere(productSetupIdMatcher<T>(id));
  UserMessages::normal(kind.restored);
  co_return true;
}

template <typename T>
QCoro::Task<bool> ProductSetupController::permanentlyDelete(QPointer<QObject> context, QString id) {
  QPointer self{this};
  const bool deleted = co_await ProductSetupApi::permanentlyDelete<T>(context, id);
  // No message is raised here on failure, unlike in restore, which adds the kind's own text.
  if (!deleted) co_return false;
  if (self) listOf<T>().removeWhere(productSetupIdMatcher<T>(id));
  UserMessages::normal(productSetupKindInfo(ProductSetupKindOf<T>::kind).deletedPermanently);
  co_return true;
}

template <typename T>
void ProductSetupController::replace(const T& record) {
  // Variant types take their own path because saving one as default also changes other rows. That
  // path never inserts: a variant type that isn't loaded leaves the list as it was, whereas the
  // other kinds are upserted.
  if constexpr (std::is_same_v<T, VariantType>) {
    _applyDefaultVariantType(record);
  } else {
    listOf<T>().upsertItem(record, productSetupIdMatcher<T>(productSetupIdText(record)));
  }
}

template <typename T>
QCoro::Task<T> ProductSetupController::saveRecord(QPointer<ProductSetupController> controller, std::optional<QString> id,
                                                  QPointer<QObject> context, Json body) {
  // Static, with a guarded pointer to the controller, so a form can save even if the controller is
  // gone. The presence of an id alone decides between create and update.
  if (!id) {
    T created = co_await ProductSetupApi::create<T>(context, std::move(body));
    // Needs both the controller and the context to be alive after the create. The created record
    // is returned once the reload has ended, so the caller resumes after it.
    if (controller && context) co_await controller->load<T>(context, false);
    co_return created;
  }
  T saved = co_await ProductSetupApi::update<T>(context, *id, std::move(body));
  if (controller) controller->replace<T>(saved);
  co_return saved;
}

QCoro::Task<PaginationResponse<Unit>> ProductSetupController::searchUnitsPage(QPointer<QObject> context,
                                                                             QString keyword) {
  // Not a coroutine itself: it hands on the API's task, with the defaults of 20 units per page and
  // active records.
  return ProductSetupApi::searchUnits(std::move(context), std::move(keyword), 1);
}

void ProductSetupController::_applyDefaultVariantType(const VariantType& record) {
  const QString id = productSetupIdText(record);
  // Works on a copy and stores it once at the end, so the list never holds a half-applied state
  // with two defaults or none.
  QList<VariantType> rows = _variantTypes.items();
  const auto sameId = productSetupIdMatcher<VariantType>(id);
  // Leaves before setItems, so an unknown id causes no change to the list.
  if (std::none_of(rows.cbegin(), rows.cend(), sameId)) return;
  bool replaced = false;
  for (VariantType& row : rows) {
    if (sameId(row)) {
      // A record that isn't the default replaces the first match and stops there. A default one
      // goes through all rows: with rows 3 (default), 5 and 8 and record 5 now default, row 3
      // loses its mark, row 5 is replaced and row 8 stays.
      if (!replaced || record.isDefault) row = record;
      replaced = true;
      if (!record.isDefault) break;
    } else if (record.isDefault && row.isDefault) {
      row.isDefault = false;
    }
  }
  _variantTypes.setItems(std::move(rows));
}

QCoro::Task<> ProductSetupController::reloadTab(QPointer<QObject> context, int tabIndex) {
  QPointer self{this};
  // Copied once at the start, so a toggle during the load doesn't affect the request already under
  // way.
  const bool archived = _showArchived;
  switch (tabIndex) {
    case 0: co_await load<Brand>(context, archived); break;
    case 1: co_await load<Category>(context, archived); break;
    case 2: co_await load<VariantType>(context, archived); break;
    case 3: co_await load<Unit>(context, archived); break;
    default: co_await load<UnitConversion>(context, archived); break;
  }
}

void ProductSetupController::toggleShowArchived(QPointer<QObject> context, int tabIndex) {
  // The flag must flip before reloadTab is called, because that reads it to choose the filter. The
  // reload runs detached, so this method returns without waiting for it.
  _showArchived = !_showArchived;
  emit showArchivedChanged(_showArchived);
  runDetached(reloadTab(context, tabIndex), QStringLiteral("reloading a product setup tab"));
}

void ProductSetupController::resetShowArchived() {
  // Already off means no signal, so listeners aren't told of a change that didn't happen.
  if (!_showArchived) return;
  _showArchived = false;
  emit showArchivedChanged(false);
}

QCoro::Task<bool> ProductSetupController::setVariantTypeAsDefault(QPointer<QObject> context, QString id) {
  QPointer self{this};
  // Stays empty when the call throws, which is how the code below tells failure from success: the
  // exception is logged, the user gets the error text and the list is left alone.
  std::optional<VariantType> record;
  try {
    record = co_await ProductSetupApi::setVariantTypeAsDefault(context, id);
  } catch (...) {
    logCaught(QStringLiteral("ProductSetupController::setVariantTypeAsDefault"));
  }
  if (!record) {
    UserMessages::error(QStringLiteral("Failed to update default variant type"));
    co_return false;
  }
  // Goes through the default rule so that the former default row loses its mark too.
  if (self) _applyDefaultVariantType(*record);
  UserMessages::normal(QStringLiteral("Default variant type updated"));
  co_return true;
}

QCoro::Task<bool> ProductSetupController::applyUnitConversionToAll(QPointer<QObject> context, QString id) {
  QPointer self{this};
  std::optional<UnitConversion> record;
  try {
    record = co_await ProductSetupApi::applyUnitConversionToAll(context, id);
  } catch (...) {
    logCaught(QStringLiteral("ProductSetupController::applyUnitConversionToAll"));
  }
  if (!record) {
    UserMessages::error(QStringLiteral("Failed to apply to all variants"));
    co_return false;
  }
  // An upsert by id: a conversion that isn't among the loaded rows is added to the list, not
  // skipped.
  if (self) replace<UnitConversion>(*record);
  UserMessages::normal(QStringLiteral("Applied to all variants"));
  co_return true;
}

QCoro::Task<bool> ProductSetupController::removeUnitConversionFromAll(QPointer<QObject> context, QString id) {
  QPointer self{this};
  std::optional<UnitConversion> record;
  try {
    record = co_await ProductSetupApi::removeUnitConversionFromAll(context, id);
  } catch (...) {
    logCaught(QStringLiteral("ProductSetupController::removeUnitConversionFromAll"));
  }
  if (!record) {
    UserMessages::error(QStringLiteral("Failed to remove from all variants"));
    co_return false;
  }
  // The server's copy of the record replaces the row, so its fields come from the reply and aren't
  // worked out here.
  if (self) replace<UnitConversion>(*record);
  UserMessages::normal(QStringLiteral("Removed from all variants"));
  co_return true;
}

// The header's named wrappers call these templates from other sources, which see no bodies, so
// each kind must be instantiated here. The macro leaves out replace, which has its own lines
// below; a new kind needs both.
#define TAVORO_SETUP_CONTROLLER_KIND(T)                                                   \
  template QCoro::Task<> ProductSetupController::load<T>(QPointer<QObject>, bool);        \
  template QCoro::Task<> ProductSetupController::search<T>(QPointer<QObject>, QString);   \
  template QCoro::Task<> ProductSetupController::loadMore<T>(QPointer<QObject>);          \
  template QCoro::Task<bool> ProductSetupController::archive<T>(QPointer<QObject>, QString); \
  template QCoro::Task<bool> ProductSetupController::restore<T>(QPointer<QObject>, QString); \
  template QCoro::Task<bool> ProductSetupController::permanentlyDelete<T>(QPointer<QObject>, QString); \
  template QCoro::Task<T> ProductSetupController::saveRecord<T>(QPointer<ProductSetupController>,       \
                                                                std::optional<QString>, QPointer<QObject>, Json);
TAVORO_SETUP_CONTROLLER_KIND(Brand)
TAVORO_SETUP_CONTROLLER_KIND(Category)
TAVORO_SETUP_CONTROLLER_KIND(VariantType)
TAVORO_SETUP_CONTROLLER_KIND(Unit)
TAVORO_SETUP_CONTROLLER_KIND(UnitConversion)
#undef TAVORO_SETUP_CONTROLLER_KIND

template void ProductSetupController::replace<Brand>(const Brand&);
template void ProductSetupController::replace<Category>(const Category&);
template void ProductSetupController::replace<VariantType>(const VariantType&);
template void ProductSetupController::replace<Unit>(const Unit&);
template void ProductSetupController::replace<UnitConversion>(const UnitConversion&);

}  // namespace tavoro
