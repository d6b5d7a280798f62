// What every variant page's controller is built on: the page it is bound to (the context its
// requests go out for), whether the page has let go of it, its change signal, the registry tag that
// keeps two pages of one variant apart, the variant record with its load state, the tab loads and
// the tabs that loaded, and the parts the routes share — the Units tab's state
// (`VariantUnitList`), the ingredients, the stock lists, the display unit, the picture upload
// (`VariantPicture`), the field and unit-price writes, the status change and the default unit —
// each held when the route asks for it and run on its requests and texts (`VariantPageCalls`).
//
// Once closed (`onClose`, called by the registry when the page lets go), running work touches
// nothing and new work sends nothing.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/variant_page/variant_ingredient_list.h"
#include "screens/admin/variant_page/variant_paged_list.h"
#include "screens/admin/variant_page/variant_picture.h"
#include "screens/admin/variant_page/variant_page_tabs.h"
#include "screens/admin/variant_page/variant_unit_list.h"
#include "shared/helpers/stock_unit_helper.h"
#include "shared/models/all_status.h"
#include "shared/models/inventory_models.h"
#include "shared/models/json_id.h"
#include "shared/models/stock_models.h"
#include "shared/models/unit_options.h"
#include "shared/models/variant_models.h"

namespace tavoro {

// A route's status change. Unset `send`: the route has none.
struct VariantStatusCalls {
  // Sends the status label for the asking page; true once the server took it. Throws when the
  // request fails (the REST client has toasted it).
  std::function<QCoro::Task<bool>(QPointer<QObject> context, QString label)> send;
  // Reads the variant again after a taken change (never throws).
  std::function<QCoro::Task<void>()> reload;
  // The success toast is this followed by the label ("Variant set as Active").
  QString setAs;
  QString failed;
};

// One read of the variant joined with the route's extra reads (settings, lookups, a first page).
struct VariantRecordRead {
  // The variant's answer (none inside: the server found none); unset: nothing to take.
  std::optional<std::optional<Variant>> variant;
  // Some read the page needs failed: it shows "Failed to load variant details".
  bool failed = false;
  // Takes the extra reads' answers; run only for the newest read of an open controller.
  std::function<void()> apply;
};

struct VariantRecordCalls {
  // Starts the reads together for the page; a throw counts as a failed read.
  std::function<QCoro::Task<VariantRecordRead>(QPointer<QObject> context)> read;
  // A variant the server no longer finds clears the one shown (else it stays beside the message).
  bool missingClears = false;
  // After a refresh the Units and Ingredients lists are read again when they had loaded or hold
  // rows; unset: only when they had loaded.
  bool reloadsListsWithRows = false;
  // The variant is read by the Details tab: binding reads it unless that tab loaded, and showing
  // the tab reads it again only after a failed read. Unset: every bind reads it, and showing the
  // Details tab marks it loaded (the bind's read is under way).
  bool readByDetailsTab = false;
};

// What the ingredient dialog hands back: the supply variant, the quantity in the chosen unit and
// the chosen unit (none: the supply's base unit).
struct VariantIngredientChoice {
  Variant ingredientVariant;
  double quantity = 0;
  Id unitId;
};

// A route that shows stock quantities in a unit the user can choose: its rules, given the variant
// and its attached units.
struct VariantDisplayUnitCalls {
  using Rule = std::function<OptionalUnitRef(const std::optional<Variant>& variant, const QList<VariantUnit>& units)>;
  // The unit stock is kept in.
  Rule base;
  // The unit stock starts out shown in; none: not settled yet (asked again when the variant or its
  // units arrive, and after a new default unit).
  Rule initial;
};

// A route that keeps the variant's stock lots, serial numbers and movements (pages of 20, each on
// its own list engine).
struct VariantStockCalls {
  VariantPagedList<ProductStockEntry>::Fetch stocks;
  VariantPagedList<StockSerialNumberEntry>::Fetch serialNumbers;
  VariantPagedList<InventoryMovementListItem>::Fetch movements;
  // Records serial numbers on a lot (none: on the variant) and answers how many the server created
  // (none: nothing). Throws when the request fails (the REST client has toasted it).
  std::function<QCoro::Task<std::optional<qint64>>(QPointer<QObject> context, QStringList serials, Id stockId)> addSerials;
  // The toast after added serial numbers, given how many.
  std::function<QString(qint64 created)> addedText;
};

// What a field save answered: whether the server took it, and the variant in its reply.
struct VariantFieldSave {
  bool saved = false;
  std::optional<Variant> answer;
};

// A route's field writes (Details, and the Prices tab's variant prices).
struct VariantFieldCalls {
  // PATCHes the fields; throws when the request fails.
  std::function<QCoro::Task<VariantFieldSave>(QPointer<QObject> context, Json fields)> send;
  // Set: a saved reply's variant is taken into the one shown by this rule. Unset (or no variant in
  // the reply): the variant is read again.
  std::function<Variant(const Variant& answer, const std::optional<Variant>& shown)> takeAnswer;
  // Toasted once saved / when nothing was saved; empty: nothing.
  QString updated;
  QString failed;
  // A failed request reaches the caller (so the editor that asked stays open); unset: answered
  // false.
  bool passOnFailures = false;
  // A save asked while another runs throws `SaveInProgress` (its editor stays open instead of
  // dropping the edit); unset: answered false.
  bool throwsWhenBusy = false;
};

// A route's unit prices (the Prices tab).
struct VariantUnitPriceCalls {
  // PATCHes one unit's prices and answers the unit (none: the reply named none). Throws when the
  // request fails.
  std::function<QCoro::Task<std::optional<VariantUnit>>(QPointer<QObject> context, Id unitId, Json prices)> send;
  // The units with the answered unit's prices taken in.
  std::function<QList<VariantUnit>(QList<VariantUnit> units, const Id& unitId, const VariantUnit& answer)> take;
};

// What differs between the routes: their requests for the shared parts and the texts they show.
// A unit-conversion picker: given the page and the id keys already attached, it answers the
// chosen conversion or none.
using VariantUnitConversionPicker =
    std::function<QCoro::Task<std::optional<UnitConversionOption>>(QWidget*, QSet<QString>)>;

struct VariantPageCalls {
  VariantRecordCalls record;
  // Set on a route that keeps ingredients: the controller then holds their list.
  std::optional<VariantIngredientCalls> ingredients;
  VariantUnitCalls units;
  VariantPictureCalls picture;
  VariantStatusCalls status;
  // Unset `send`: the route writes no fields.
  VariantFieldCalls fields;
  // Set on a route with a Prices tab.
  std::optional<VariantUnitPriceCalls> unitPrices;
  // Set on a route that keeps stock lists.
  std::optional<VariantStockCalls> stocks;
  // Set on a route that keeps a display unit.
  std::optional<VariantDisplayUnitCalls> displayUnit;
  // Toasted when a conversion picked in the page's dialog was attached; empty: nothing.
  QString unitAdded;
  // The dialog `pickAndAddUnitConversion` opens when its caller names none; unset: none.
  VariantUnitConversionPicker conversionPicker;
  // A failed unit attach or detach (toasted by the REST client) is passed on to the caller;
  // unset: answered false.
  bool passOnUnitFailures = false;
};

class VariantPageController : public QObject {
  Q_OBJECT

 public:
  using Tab = VariantPageTab;
  // The ingredient dialog: given the page and the supplies already listed, the pick or none.
  using IngredientPicker = std::function<QCoro::Task<std::optional<VariantIngredientChoice>>(QWidget*, QSet<QString>)>;

  static inline const QString kVariantNotFound = QStringLiteral("Variant not found");
  static inline const QString kLoadFailed = QStringLiteral("Failed to load variant details");
  static inline const QString kDefaultUpdated = QStringLiteral("Default unit updated");
  static inline const QString kDefaultFailed = QStringLiteral("Failed to set default unit");

  // "variant-details-" + variant id + "-" + the page's identity.
  static QString registryTag(const QString& variantId, const QString& pageIdentity);

  void onClose() { _closed = true; }
  bool isClosed() const { return _closed; }
  // The bound page (none before `init`).
  QWidget* hostContext() const { return _context; }

  const std::optional<Variant>& variant() const { return _variant; }
  bool isLoading() const { return _isLoading; }
  const std::optional<QString>& errorMessage() const { return _errorMessage; }
  // The store's "show_wholesale_price" setting, where the route's read takes it.
  bool showWholesalePrice() const { return _showWholesalePrice; }
  // Tabs whose data loaded completely.
  const QSet<Tab>& loadedTabs() const { return _loadedTabs; }
  const QList<VariantUnit>& variantUnits() const { return _units->units(); }
  bool isLoadingUnits() const { return _units->isLoading(); }
  const std::optional<QString>& unitsError() const { return _units->error(); }
  bool isUpdatingUnits() const { return _units->isUpdating(); }
  bool isUploadingImage() const { return _picture->isUploading(); }
  bool isUpdatingStatus() const { return _isUpdatingStatus; }
  bool isSavingField() const { return _isSavingField; }
  bool isSavingUnitPrice() const { return _isSavingUnitPrice; }

  // Field writes ---------------------------------------------------------------------------------
  static inline const QString kUnitPricesUpdated = QStringLiteral("Unit prices updated");
  static inline const QString kUnitPricesFailed = QStringLiteral("Failed to update unit prices");
  // PATCHes the fields (prices as typed) and takes the reply's variant as the route says, else reads
  // it again; then toasts the route's `updated`. True once saved. False while another field save
  // runs (or throws `SaveInProgress`, as `throwsWhenBusy`), without a page, once closed, on a route
  // that cannot ask or writes none, and when nothing was saved (the route's `failed` toasted; a
  // failed request as `passOnFailures`).
  QCoro::Task<bool> patchField(Json fields);
  // PATCHes one unit's prices (as typed): "Unit prices updated", else "Failed to update unit
  // prices". False while one runs, without a page, once closed or on a route without prices.
  QCoro::Task<bool> updateUnitPrice(Id unitId, Json prices);

  // Sends the status for `context`; once taken, reads the variant again and toasts the route's
  // "… set as " + label, else its failure text. Nothing while one runs, once closed, or on a
  // route without one. Never throws.
  QCoro::Task<void> updateVariantStatus(QPointer<QWidget> context, ProductStatus status);
  // Picks one picture and uploads it as the variant's thumbnail, then reads the variant again.
  QCoro::Task<void> pickAndUploadImage(QPointer<QWidget> context);
  // Makes the unit the default ("Default unit updated" / "Failed to set default unit"); the
  // route then chooses its display unit again. False without a toast on a route that keeps no
  // default; false while a unit change runs, without a page, once closed or on a failure.
  QCoro::Task<bool> setDefaultUnitConversion(Id unitId);

  // Display unit (none on a route that keeps none) ----------------------------------------------
  // The unit the user chose, or the one the route started with.
  const OptionalUnitRef& stockDisplayUnit() const { return _stockDisplayUnit; }
  OptionalUnitRef stockBaseUnit() const;
  // The chosen unit, else the base unit.
  OptionalUnitRef effectiveStockDisplayUnit() const { return _stockDisplayUnit ? _stockDisplayUnit : stockBaseUnit(); }
  // Shows stock in `unit` (none: back to the base unit).
  void setStockDisplayUnit(OptionalUnitRef unit);

  // Stock lists (empty and idle on a route without them) -----------------------------------------
  // A page of a list holds this many.
  static constexpr int pageSize = VariantPagedList<ProductStockEntry>::pageSize;
  // The walk over further stock pages stops after this many.
  static constexpr int maxFurtherStockPages = 50;
  // The store's "serialized_inventory" setting (the route's read sets it): without it the serial
  // numbers are never read.
  bool serializedInventory() const { return _serializedInventory; }

  const QList<ProductStockEntry>& stocks() const { return _stocks->items(); }
  // The lineage of `stocks()`: kept while pages are appended to it, renewed on any other change.
  quint64 stocksIdentity() const { return _stocks->itemsIdentity(); }
  qint64 stocksTotal() const { return _stocks->total(); }
  // The page a further load asks for.
  int stocksPage() const { return _stocks->nextPage(); }
  bool hasMoreStocks() const { return _stocks->hasMore(); }
  bool isLoadingStocks() const { return _stocks->isLoading(); }
  bool isLoadingMoreStocks() const { return _stocks->isLoadingMore(); }

  const QList<StockSerialNumberEntry>& serialNumbers() const { return _serialNumbers->items(); }
  qint64 serialNumbersTotal() const { return _serialNumbers->total(); }
  int serialNumbersPage() const { return _serialNumbers->nextPage(); }
  bool hasMoreSerialNumbers() const { return _serialNumbers->hasMore(); }
  bool isLoadingSerialNumbers() const { return _serialNumbers->isLoading(); }
  bool isLoadingMoreSerialNumbers() const { return _serialNumbers->isLoadingMore(); }

  const QList<InventoryMovementListItem>& movements() const { return _movements->items(); }
  // The lineage of `movements()`, as `stocksIdentity()` is of the stocks.
  quint64 movementsIdentity() const { return _movements->itemsIdentity(); }
  int movementsPage() const { return _movements->nextPage(); }
  bool hasMoreMovements() const { return _movements->hasMore(); }
  bool isLoadingMovements() const { return _movements->isLoading(); }
  bool isLoadingMoreMovements() const { return _movements->isLoadingMore(); }
  bool isAddingSerialNumbers() const { return _isAddingSerialNumbers; }

  // Each list's first page again, or its next page; nothing without a page, once closed, on a
  // route that cannot ask or while the list loads. A next page follows only a first page that is
  // there.
  QCoro::Task<void> reloadStocks();
  QCoro::Task<void> loadMoreStocks();
  QCoro::Task<void> loadMoreSerialNumbers();
  QCoro::Task<void> reloadMovements();
  QCoro::Task<void> loadMoreMovements();
  // Walks further stock pages (at most `maxFurtherStockPages`), stopping at one that adds nothing.
  QCoro::Task<void> ensureAllStocksLoaded();
  // Records serial numbers on the lot (or on the variant without one). True once the server
  // accepted them; then the serials, the first stock page and every further one are reloaded and
  // the route's text is toasted. False without a page, for an empty list, while an add runs, on a
  // route that cannot ask, or when the request failed (the REST client has toasted it).
  QCoro::Task<bool> addSerialNumbers(QStringList serialNumbers, Id stockId = Id());

  // Units ----------------------------------------------------------------------------------------
  // The attached conversions' keys, as the pickers leave them out.
  QSet<QString> excludedUnitConversionKeys() const { return _units->attachedKeys(); }
  using UnitConversionPicker = VariantUnitConversionPicker;
  // Opens the picker (the route's `conversionPicker` when none is named; nothing while a unit
  // change runs) and attaches the chosen conversion.
  QCoro::Task<void> pickAndAddUnitConversion(QPointer<QWidget> context, UnitConversionPicker picker = {});
  // Reads the attached conversions; unless forced (the default), nothing once they loaded. Never
  // throws.
  QCoro::Task<void> loadUnitConversions(bool force = true);
  // Attaches one conversion; the new unit goes first. False while a unit change runs, without a
  // page, once closed, or without a unit in the answer; a failed request as `passOnUnitFailures`.
  QCoro::Task<bool> addUnitConversion(Id conversionId);
  // Detaches the unit; its rows go when the server confirms. A failed request as for the attach.
  QCoro::Task<bool> deleteUnitConversion(Id unitId);

  // Ingredients (empty and idle on a route without them) ----------------------------------------
  static inline const QString kIngredientsFailed = VariantIngredientList::kLoadFailed;
  const QList<VariantIngredient>& ingredients() const;
  bool isIngredientsLoading() const { return _ingredients && _ingredients->isLoading(); }
  const std::optional<QString>& ingredientsError() const;
  bool isSavingIngredient() const { return _ingredients && _ingredients->isSaving(); }
  QSet<QString> excludedIngredientKeys() const { return _ingredients ? _ingredients->listedKeys() : QSet<QString>(); }
  // Reads the ingredients; unless forced, nothing once they loaded. Never throws.
  QCoro::Task<void> loadIngredients(bool force = false);
  // Opens the picker with the listed supplies and adds what it answers ("Ingredient added").
  // Nothing while an ingredient change runs; a failed request is passed on.
  QCoro::Task<void> pickAndAddIngredient(QPointer<QWidget> context, IngredientPicker picker);
  // See `VariantIngredientList::add` and `remove`; false on a route without ingredients.
  QCoro::Task<bool> addIngredient(Id ingredientVariantId, Id unitId, double quantity);
  QCoro::Task<bool> deleteIngredient(Id ingredientId);

  // Binds the page the requests go out for and starts the variant read (see `readByDetailsTab`).
  void init(QWidget* context);
  // What a tab needs the first time it is shown: Details as `readByDetailsTab`; Prices and Units
  // the attached conversions; Ingredients their list; Stocks its first page unless it is there or
  // a variant read brings it, then the units; Serial Numbers (with "serialized_inventory") its
  // first page, then every stock page; Movements its first page. A tab that loaded asks nothing
  // again. Never throws.
  QCoro::Task<void> loadTab(Tab tab);

  // Reads the variant with the route's extra reads. Nothing without a page or once closed; a route
  // that cannot ask reads "Variant not found" at once. Reads may overlap (a refresh during the
  // first one): only the newest one's answers are taken. "Variant not found" when none came back,
  // "Failed to load variant details" when a read failed; Details counts as loaded unless one
  // failed. Never throws.
  QCoro::Task<void> readVariant();
  // Forgets the loaded tabs, reads the variant again, then reloads what the tabs had loaded (the
  // units, the ingredients as `reloadsListsWithRows`, the first serial and movement pages).
  QCoro::Task<void> refresh();

 signals:
  void changed();

 protected:
  explicit VariantPageController(VariantPageCalls calls, QObject* parent);

  QPointer<QObject> _requestContext() const { return QPointer<QObject>(_context.data()); }
  // Whether the route can ask the server about this variant at all (the units ask nothing
  // otherwise).
  virtual bool _canSend() const { return true; }
  // Settles the display unit by the route's `initial` rule unless one is set.
  void _ensureDefaultStockDisplayUnit();
  // Opens `picker` on the page with the attached keys and attaches the conversion it answers (see
  // `_attachPicked`). Nothing while a unit change runs, without a page or picker, or once closed.
  template <typename Picker>
  QCoro::Task<void> _pickAndAttach(QPointer<QWidget> context, Picker picker) {
    QPointer self{this};
    if (_units->isUpdating() || _closed || !context || !picker) co_return;
    const auto picked = co_await picker(context.data(), excludedUnitConversionKeys());
    if (!self || _closed || !picked || !context) co_return;
    co_await _attachPicked(picked->id);
  }
  // A list's first page again (`loadMore`: its next page) for the tab that shows it.
  template <typename T>
  QCoro::Task<void> _loadPage(VariantPagedList<T>* list, Tab tab, bool loadMore);
  QCoro::Task<void> _loadStocks(bool loadMore);
  QCoro::Task<void> _loadSerialNumbers(bool loadMore);
  QCoro::Task<void> _loadMovements(bool loadMore);
  // Attaches a conversion the page's dialog picked and toasts the route's `unitAdded`; a failed
  // request (toasted by the REST client) leaves the units as they were. Never throws.
  QCoro::Task<void> _attachPicked(Id conversionId);
  void _setFlag(bool& flag, bool value);
  // A write's end: its flag cleared unless the controller is closed.
  void _endWrite(bool& flag);

  QPointer<QWidget> _context;
  bool _closed = false;
  std::optional<Variant> _variant;
  bool _isLoading = true;
  std::optional<QString> _errorMessage;
  QSet<Tab> _loadedTabs;
  VariantUnitList* _units;
  VariantPicture* _picture;
  // Held when the route keeps ingredients.
  VariantIngredientList* _ingredients = nullptr;
  bool _showWholesalePrice = false;
  bool _serializedInventory = false;
  // One list engine per stock list; their changes are the controller's.
  VariantPagedList<ProductStockEntry>* _stocks;
  VariantPagedList<StockSerialNumberEntry>* _serialNumbers;
  VariantPagedList<InventoryMovementListItem>* _movements;

 private:
  VariantRecordCalls _record;
  // A read's answers are taken only while it is the newest.
  quint64 _readGeneration = 0;
  template <typename T>
  VariantPagedList<T>* _pagedList(typename VariantPagedList<T>::Fetch fetch);

  VariantStatusCalls _status;
  VariantFieldCalls _fields;
  std::optional<VariantUnitPriceCalls> _unitPrices;
  bool _isSavingField = false;
  bool _isSavingUnitPrice = false;
  std::optional<VariantStockCalls> _stockCalls;
  bool _isAddingSerialNumbers = false;
  std::optional<VariantDisplayUnitCalls> _displayUnit;
  OptionalUnitRef _stockDisplayUnit;
  QString _unitAdded;
  UnitConversionPicker _conversionPicker;
  bool _passOnUnitFailures;
  bool _isUpdatingStatus = false;
};

}  // namespace tavoro
