/*
 * Loads one product with its specification, images, variants and variant types, keeps them for the
 * tabs and sends edits through `ProductsApi`. A tab's first visit runs its load and marks the tab;
 * edits reload what they touched, and signals tell the views to read again. Detail, image and
 * paged loads carry a generation number, so a late answer to a replaced request is dropped.
 * Coroutines hold a `QPointer` to the controller and test it after an await, before touching
 * members again. `init` has to come first, since the tab loads return at once without a screen.
 */
#include "screens/admin/products/product_details/product_details_controller.h"

#include <QDebug>

#include <exception>

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/helpers/image_helper.h"
#include "app/services/user_messages.h"
#include "screens/admin/products/products_api.h"
#include "screens/admin/products/products_controller.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"
#include "widgets/shared/forms/search_picker_sheet.h"

namespace tavoro {

ProductDetailsController::ProductDetailsController(Id productId, QObject* parent)
    : QObject(parent), _productId(std::move(productId)) {}

ProductDetailsController::~ProductDetailsController() = default;

// The screen number keeps two screens on the same product apart: product 12 on screen 3 gives
// "product-details-12-3".
QString ProductDetailsController::registrationTag(const Id& productId, int screenNumber) {
  return QStringLiteral("product-details-%1-%2").arg(productId.toText()).arg(screenNumber);
}

int ProductDetailsController::nextScreenNumber() {
  // Starts at 1 and is not reset, so a number is not reused within a run. No lock guards the
  // counter, so call this from one thread.
  static int next = 0;
  return ++next;
}

// The screen is stored before the load starts, because `loadDetails` returns at once while
// `_screen` is null. The load runs detached, so this returns without waiting for the answer.
void ProductDetailsController::init(QWidget* screen) {
  _screen = screen;
  runDetached(loadTab(detailsTab), QStringLiteral("loading the product"));
}

// Running requests are not cancelled here; their coroutines see the flag when they resume and drop
// the answer.
void ProductDetailsController::onClose() { _closed = true; }

bool ProductDetailsController::hasAnyImage() const {
  // The product's own image counts too, because `_images` is empty until `loadImages` has
  // answered.
  return !_images.isEmpty() || (_product && _product->hasImage());
}

// ---- Footers ------------------------------------------------------------------------------------

namespace {

template <typename T>
PaginationResponse<T> productDetailsPagination(const ProductDetailsPagedList<T>& list) {
  PaginationResponse<T> page;
  page.data = list.items;
  page.total = list.total;
  page.page = list.page;
  page.lastPage = list.lastPage;
  page.limit = list.limit;
  // Both neighbours follow from the page numbers: page 2 of 3 has a next and a previous page, page
  // 1 of 1 has neither.
  page.hasNextPage = list.page < list.lastPage;
  page.hasPreviousPage = list.page > 1;
  return page;
}

template <typename T>
PaginationPayload productDetailsPayload(const ProductDetailsPagedList<T>& list) {
  PaginationPayload payload;
  payload.keyword = list.keyword;
  payload.page = list.page;
  payload.limit = list.limit;
  payload.sortBy = QStringLiteral("created_at");
  payload.orderBy = QStringLiteral("ASC");
  return payload;
}

template <typename T>
Json productDetailsListBody(const ProductDetailsPagedList<T>& list) {
  // Without a chosen column the order is ascending by id, whatever `sortAscending` holds;
  // descending takes effect only together with a column.
  const bool ascending = !list.sortBy || list.sortAscending;
  return Json{{"keyword", list.keyword.toStdString()},
              {"page", list.page},
              {"limit", list.limit},
              {"sort_by", list.sortBy.value_or(QStringLiteral("id")).toStdString()},
              {"order_by", ascending ? "ASC" : "DESC"}};
}

// Applies one answered page; false when the answer was for an older request.
template <typename T>
bool productDetailsApplyPage(ProductDetailsPagedList<T>& list, quint64 generation,
                             const PaginationResponse<T>& answer) {
  // The page number could not tell answers apart: a search restarted while page 1 was loading asks
  // for page 1 again, so the old answer would look right.
  if (generation != list.generation) return false;
  QList<T> items = answer.data.value_or(QList<T>());
  // Page 1 replaces the rows, so a refresh drops those of later pages; a later page goes through
  // the lineage together with the rows already held.
  if (list.page == 1) {
    list.items = std::move(items);
  } else {
    list.lineage.append(list.items, std::move(items));
  }
  list.lastPage = answer.lastPage;
  list.total = answer.total;
  // A limit below 1 in the answer is ignored, because this value goes into the next request body.
  if (answer.limit >= 1) list.limit = answer.limit;
  return true;
}

}  // namespace

PaginationResponse<Variant> ProductDetailsController::variantsPagination() const {
  return productDetailsPagination(_variants);
}
PaginationPayload ProductDetailsController::variantsPaginationPayload() const {
  return productDetailsPayload(_variants);
}
PaginationResponse<ProductVariantType> ProductDetailsController::variantTypesPagination() const {
  return productDetailsPagination(_variantTypes);
}
PaginationPayload ProductDetailsController::variantTypesPaginationPayload() const {
  return productDetailsPayload(_variantTypes);
}

// ---- Tabs -----------------------------------------------------------------------------------------

QCoro::Task<void> ProductDetailsController::loadTab(int tab) {
  QPointer self{this};
  // The mark is set only after the load returns, so a second visit in the meantime reaches the
  // load as well. The loads catch their own errors, so the mark also follows a failed one;
  // `refreshTab` is the way to try again.
  if (_loadedTabs.contains(tab)) co_return;
  switch (tab) {
    case detailsTab: co_await loadDetails(); break;
    case specificationTab: co_await loadSpecification(); break;
    case variantsTab: co_await loadVariants(true); break;
    case variantTypesTab: co_await loadVariantTypes(true); break;
    case imagesTab: co_await loadImages(); break;
    // An unknown tab number leaves without being marked.
    default: co_return;
  }
  if (!self) co_return;
  _loadedTabs.insert(tab);
}

QCoro::Task<void> ProductDetailsController::refreshTab(int tab) {
  // With the mark still in place `loadTab` would return at once.
  _loadedTabs.remove(tab);
  co_await loadTab(tab);
}

// ---- Product --------------------------------------------------------------------------------------

void ProductDetailsController::_setProduct(std::optional<Product> product) {
  // An empty value is allowed and clears the product.
  _product = std::move(product);
  emit productChanged();
}

// `force` starts a request even while another runs. `quiet` leaves the spinner and the error alone
// and keeps the current product when the request fails or finds nothing.
QCoro::Task<void> ProductDetailsController::loadDetails(bool force, bool quiet) {
  QPointer self{this};
  if (!_screen || _closed) co_return;
  if (!force && _isDetailsLoading) co_return;
  // Loud and quiet loads share this counter, so only the newest of either kind may store its
  // answer.
  const quint64 generation = ++_detailsGeneration;
  if (!quiet) {
    _detailsLoudGeneration = generation;
    _isDetailsLoading = true;
    _detailsError.reset();
    emit stateChanged();
  }
  // Runs beside the product request and is not awaited, so a slow or failed hobby list does not
  // hold up the product. Once a list with entries has arrived, it is not asked for again from
  // here.
  if (_orvelHobbies.isEmpty()) runDetached(_loadOrvelHobbiesQuietly(), QStringLiteral("loading the Orvel hobbies"));
  try {
    std::optional<Product> answer = co_await ProductsApi::getProductById(_apiContext(), _productId);
    if (!self || _closed) co_return;
    if (generation == _detailsGeneration) {
      // A loud load without an answer clears the product, and the next line then reports it as not
      // found; a quiet one keeps what is shown.
      if (answer || !quiet) _setProduct(std::move(answer));
      if (!_product && !quiet) _detailsError = QStringLiteral("Product not found");
    }
  } catch (...) {
    logCaught(QStringLiteral("ProductDetailsController::loadDetails"));
    if (!self || _closed) co_return;
    // A quiet failure is only logged; the product set from the preceding save's answer stays.
    if (!quiet && generation == _detailsGeneration) _detailsError = QStringLiteral("Failed to load product details");
  }
  // Compared with the last loud number, not the newest one, so a quiet load cannot leave the
  // spinner on. With loud load 5 overtaken by quiet load 6, answer 5 is dropped above, yet 5 still
  // ends the spinner here.
  if (!quiet && generation == _detailsLoudGeneration) _isDetailsLoading = false;
  emit stateChanged();
}

// Swallows the error, since the task runs detached. `pickOrvelHobby` calls `loadOrvelHobbies`
// directly and so passes the exception on.
QCoro::Task<void> ProductDetailsController::_loadOrvelHobbiesQuietly() {
  try {
    co_await loadOrvelHobbies();
  } catch (...) {
    qDebug() << "Orvel hobbies not loaded:" << errorText(std::current_exception());
  }
}

QCoro::Task<void> ProductDetailsController::loadOrvelHobbies() {
  QPointer self{this};
  OrvelHobbyListResult result = co_await ProductsApi::listOrvelHobbies(_apiContext());
  if (!self || _closed) co_return;
  _orvelHobbies = result.hobbies;
  _orvelLinked = result.linked;
  emit orvelChanged();
}

// Holds a busy flag for the length of a scope. A second claim on a set flag throws; as its
// constructor did not complete, its destructor does not run, and the first claim's flag stays set.
ProductDetailsController::BusyClaim::BusyClaim(ProductDetailsController* owner, bool ProductDetailsController::*flag)
    : _owner(owner), _flag(flag) {
  if (owner->*flag) throw SaveInProgress();
  owner->*flag = true;
  emit owner->stateChanged();
}

// Runs on each way out of the coroutine, exceptions included, so callers need not reset the flag.
// The owner may have been destroyed during an await, hence the test of `_owner`.
ProductDetailsController::BusyClaim::~BusyClaim() {
  if (_owner) _owner->_endBusy(_owner.data()->*_flag);
}

void ProductDetailsController::_endBusy(bool& flag) {
  // After `onClose` the flag stays as it is and no signal goes out.
  if (_closed) return;
  flag = false;
  emit stateChanged();
}

// Nothing is caught here: `SaveInProgress` from the claim and errors from the request reach the
// caller, which has to handle them.
QCoro::Task<void> ProductDetailsController::patchField(Json fields) {
  QPointer self{this};
  if (!_screen || _closed) co_return;
  const BusyClaim claim(this, &ProductDetailsController::_isSavingField);
  std::optional<Product> answer = co_await ProductsApi::patchProduct(_apiContext(), _productId, std::move(fields));
  if (!self) co_return;
  if (answer && !_closed) {
    // The answer is shown at once and the product is then read again quietly. The claim is still
    // held during that read, so no second field save can start in between.
    _setProduct(std::move(answer));
    co_await loadDetails(true, true);
    if (!self) co_return;
  }
}

// Unlike `patchField`, this returns silently while an update is running and reports a failure by
// message instead of throwing.
QCoro::Task<void> ProductDetailsController::updateProductStatus(QPointer<QWidget> context, ProductStatus status) {
  QPointer self{this};
  if (_isUpdatingStatus) co_return;
  _isUpdatingStatus = true;
  emit stateChanged();
  const QString label = status.label();
  try {
    std::optional<Product> answer =
        co_await ProductsApi::updateProductStatus(QPointer<QObject>(context.data()), _productId, label);
    if (!self) co_return;
    if (answer && !_closed) {
      _setProduct(std::move(answer));
      co_await loadDetails(true, true);
      if (!self) co_return;
    }
    // Only activation reloads the variants; for another status the list stays as loaded.
    if (status == ProductStatus::active) {
      co_await _reloadVariantsTab();
      if (!self) co_return;
    }
    UserMessages::normal(QStringLiteral("Product set as ") + label);
  } catch (...) {
    logCaught(QStringLiteral("Updating the product status"));
    UserMessages::error(QStringLiteral("Failed to update product status"));
  }
  // Reached after success and after a caught error alike. The early returns above happen only when
  // the controller is gone, so they leave no flag to reset.
  if (self) _endBusy(_isUpdatingStatus);
}

// Gives the copy to the caller, or nullopt when a duplication is already running, the request
// failed or it brought no product.
QCoro::Task<std::optional<Product>> ProductDetailsController::duplicateProduct(QPointer<QWidget> context) {
  QPointer self{this};
  if (_isDuplicating) co_return std::nullopt;
  _isDuplicating = true;
  emit stateChanged();
  std::optional<Product> copy;
  try {
    copy = co_await ProductsApi::duplicateProduct(QPointer<QObject>(context.data()), _productId);
    if (copy) {
      // `self` need not be tested here: only the local copy is used, so the announcement goes out
      // even when this controller is gone.
      ProductsController::notifyProductChanged(*copy);
      UserMessages::normal(QStringLiteral("Duplicated as ") + copy->name.value_or(QString()));
    }
  } catch (...) {
    logCaught(QStringLiteral("Duplicating the product"));
    UserMessages::error(QStringLiteral("Failed to duplicate product"));
    // An exception thrown after the assignment would otherwise return a copy although a failure
    // was reported.
    copy.reset();
  }
  if (self) _endBusy(_isDuplicating);
  co_return copy;
}

QCoro::Task<void> ProductDetailsController::pickAndUploadProductImage(QPointer<QWidget> context) {
  QPointer self{this};
  // One upload at a time, whatever the screens show.
  if (_isUploadingImage) co_return;
  std::optional<PickedImage> picked = co_await ImageHelper::pickImageWithSource();
  // The flag is tested again because it is set only after the picker: two open pickers both pass
  // the first test, and the later one to return stops here.
  if (!self || !picked || !context || _isUploadingImage) co_return;
  _isUploadingImage = true;
  emit stateChanged();
  try {
    ProductImage uploaded = co_await ProductsApi::uploadProductImage(QPointer<QObject>(context.data()), _productId,
                                                                     picked->bytes, picked->fileName);
    if (!self) co_return;
    const QString address = uploaded.completeUrl();
    // Shows the new picture before the reloads answer. An upload without an address changes
    // nothing here and shows up with `loadDetails`.
    if (_product && !address.isEmpty() && !_closed) _setProduct(_product->withUploadedThumbnail(uploaded, address));
    // The marks are off while the reloads run, so a tab visited in that time goes to its load
    // instead of counting as up to date.
    _loadedTabs.remove(detailsTab);
    _loadedTabs.remove(imagesTab);
    // Forced, because a load already running may have been sent before the upload.
    co_await loadDetails(true);
    if (!self) co_return;
    co_await loadImages(true);
    if (!self) co_return;
    _loadedTabs.insert(detailsTab);
    _loadedTabs.insert(imagesTab);
    UserMessages::normal(QStringLiteral("Product image updated"));
  } catch (...) {
    logCaught(QStringLiteral("Uploading the product image"));
    UserMessages::error(QStringLiteral("Failed to upload image"));
  }
  if (self) _endBusy(_isUploadingImage);
}

// `image` is taken by value because it is read after suspending; a reference into `_images` would
// dangle once that list is replaced.
QCoro::Task<void> ProductDetailsController::deleteProductImage(QPointer<QWidget> context, ProductImage image) {
  QPointer self{this};
  if (image.id.toText().isEmpty() || _isDeletingImage) co_return;
  std::optional<bool> confirmed =
      co_await showWarningDialog(context.data(), QStringLiteral("Delete this image?"),
                                 QStringLiteral("It is removed from the product and the file is deleted. "
                                                "This cannot be undone."));
  // An empty answer from the dialog counts as no. The context is tested again because its widget
  // may have been destroyed while the dialog was open.
  if (!self || !confirmed.value_or(false) || !context) co_return;
  _isDeletingImage = true;
  emit stateChanged();
  try {
    const bool deleted =
        co_await ProductsApi::deleteProductImage(QPointer<QObject>(context.data()), _productId, image.id);
    if (!self) co_return;
    if (deleted && !_closed) {
      const QString id = image.id.toText();
      // Takes the image out of the list at once, matched by id text, so it disappears before the
      // reload answers.
      _images.removeIf([&id](const ProductImage& shown) { return shown.id.toText() == id; });
      emit imagesChanged();
      // The Details tab stays unmarked: its next visit loads the product again.
      _loadedTabs.remove(detailsTab);
      co_await loadImages(true);
      if (!self) co_return;
      co_await loadDetails(true);
      if (!self) co_return;
    }
  } catch (...) {
    logCaught(QStringLiteral("Deleting the product image"));
    UserMessages::error(QStringLiteral("Failed to delete image"));
  }
  if (self) _endBusy(_isDeletingImage);
}

// ---- Orvel listing ------------------------------------------------------------------------------

QCoro::Task<void> ProductDetailsController::patchOrvelListing(bool listed) {
  QPointer self{this};
  if (!_screen || _closed) co_return;
  // Tested up front so that nobody is asked to pick a hobby for a save that would be refused. The
  // claim further down tests again, because another save may start while the picker is open.
  if (_isSavingField) throw SaveInProgress();
  std::optional<OrvelHobby> picked;
  // Only listing needs a photo and a hobby; taking the product off the listing skips both checks.
  if (listed) {
    if (!hasAnyImage()) {
      UserMessages::error(QStringLiteral("Add a photo before listing in Orvel Shop."));
      co_return;
    }
    // A missing product is treated like a missing hobby key: both lead to the picker.
    if (!_product || _product->orvelHobbyKey.value_or(QString()).isEmpty()) {
      picked = co_await pickOrvelHobby();
      if (!self) co_return;
      if (!picked) {
        UserMessages::error(QStringLiteral("Pick a hobby so Orvel can show this product to the right participants."));
        co_return;
      }
      if (!_screen || _closed) co_return;
    }
  }
  const BusyClaim claim(this, &ProductDetailsController::_isSavingField);
  OrvelListingPatch patch;
  patch.listInOrvel = listed;
  // Without a pick `hobbyKey` stays unset, and the patch carries just the listing switch.
  if (picked) patch.hobbyKey = picked->key;
  std::optional<Product> answer =
      co_await ProductsApi::patchProductOrvelListing(_apiContext(), _productId, std::move(patch));
  if (!self) co_return;
  if (answer && !_closed) {
    _setProduct(std::move(answer));
    co_await loadDetails(true, true);
    if (!self) co_return;
  }
}

// Takes the product from the patch's answer alone; no quiet reload follows as it does in
// `patchOrvelListing`.
QCoro::Task<void> ProductDetailsController::setOrvelHobby(OrvelHobby hobby) {
  QPointer self{this};
  if (!_screen || _closed) co_return;
  const BusyClaim claim(this, &ProductDetailsController::_isSavingField);
  OrvelListingPatch patch;
  patch.hobbyKey = hobby.key;
  std::optional<Product> answer =
      co_await ProductsApi::patchProductOrvelListing(_apiContext(), _productId, std::move(patch));
  if (!self) co_return;
  if (answer && !_closed) _setProduct(std::move(answer));
}

QCoro::Task<void> ProductDetailsController::setOrvelCondition(QString condition) {
  QPointer self{this};
  if (!_screen || _closed) co_return;
  // The same flag as in `patchField`, `patchOrvelListing` and `setOrvelHobby`, so only one of
  // these saves runs at a time and another one throws.
  const BusyClaim claim(this, &ProductDetailsController::_isSavingField);
  OrvelListingPatch patch;
  patch.condition = condition;
  std::optional<Product> answer =
      co_await ProductsApi::patchProductOrvelListing(_apiContext(), _productId, std::move(patch));
  if (!self) co_return;
  if (answer && !_closed) _setProduct(std::move(answer));
}

QCoro::Task<std::optional<OrvelHobby>> ProductDetailsController::pickOrvelHobby() {
  QPointer self{this};
  if (!_screen) co_return std::nullopt;
  // The quiet load started by `loadDetails` may have failed or may still be running, so an empty
  // list is asked for once more. An error from this request passes to the caller.
  if (_orvelHobbies.isEmpty()) {
    co_await loadOrvelHobbies();
    if (!self) co_return std::nullopt;
  }
  if (!_screen || _closed) co_return std::nullopt;
  if (_orvelHobbies.isEmpty()) {
    UserMessages::error(QStringLiteral("Orvel hobbies could not be loaded. Try again later."));
    co_return std::nullopt;
  }
  SearchPickerOptions<OrvelHobby> options;
  options.items = _orvelHobbies;
  options.labelOf = [](const OrvelHobby& hobby) { return hobby.name; };
  options.title = QStringLiteral("Orvel Hobby");
  options.hint = QStringLiteral("Search hobbies...");
  const QString key = _product ? _product->orvelHobbyKey.value_or(QString()) : QString();
  // The current hobby is built from its key rather than searched for in `_orvelHobbies`, so no
  // match in the list is needed here.
  if (!key.isEmpty()) options.selected = OrvelHobby::fromSlug(key);
  co_return co_await SearchPickerSheet::show<OrvelHobby>(_screen.data(), std::move(options));
}

// ---- Specification --------------------------------------------------------------------------------

QCoro::Task<void> ProductDetailsController::loadSpecification() {
  QPointer self{this};
  // Specifications carry no generation number: a second load is turned away while one runs, so
  // there is a single answer to wait for.
  if (!_screen || _closed || _isSpecLoading) co_return;
  _isSpecLoading = true;
  _specError.reset();
  emit stateChanged();
  try {
    QList<ProductMetadata> rows = co_await ProductsApi::getSpecification(_apiContext(), _productId);
    if (!self || _closed) co_return;
    _specs = std::move(rows);
    emit specsChanged();
  } catch (...) {
    logCaught(QStringLiteral("ProductDetailsController::loadSpecification"));
    if (!self || _closed) co_return;
    // The rows from an earlier load stay in `_specs` beside the error.
    _specError = QStringLiteral("Failed to load specifications");
  }
  _isSpecLoading = false;
  emit stateChanged();
}

QCoro::Task<void> ProductDetailsController::_reloadSpecTab() {
  QPointer self{this};
  // The mark is off only while the reload runs; setting it again spares the next visit another
  // request.
  _loadedTabs.remove(specificationTab);
  co_await loadSpecification();
  if (self) _loadedTabs.insert(specificationTab);
}

QCoro::Task<void> ProductDetailsController::createSpec(QString name, QString value) {
  QPointer self{this};
  if (!_screen || _closed) co_return;
  // Creating, updating and deleting share this flag, so one started during another throws
  // `SaveInProgress`. The claim lasts through the reload, so the flag clears only after that has
  // returned.
  const BusyClaim claim(this, &ProductDetailsController::_isSavingSpec);
  co_await ProductsApi::createProductSpec(_apiContext(), _productId, name, value);
  if (!self) co_return;
  co_await _reloadSpecTab();
}

QCoro::Task<void> ProductDetailsController::updateSpec(Id specId, QString name, QString value) {
  QPointer self{this};
  if (!_screen || _closed) co_return;
  const BusyClaim claim(this, &ProductDetailsController::_isSavingSpec);
  // The answer is not used; the rows are read again from the server instead.
  co_await ProductsApi::updateProductSpec(_apiContext(), _productId, specId, name, value);
  if (!self) co_return;
  co_await _reloadSpecTab();
}

QCoro::Task<void> ProductDetailsController::deleteSpec(Id specId) {
  QPointer self{this};
  if (!_screen || _closed) co_return;
  const BusyClaim claim(this, &ProductDetailsController::_isSavingSpec);
  // A failed delete throws past the reload, so the rows shown stay as they are.
  co_await ProductsApi::deleteProductSpec(_apiContext(), _productId, specId);
  if (!self) co_return;
  co_await _reloadSpecTab();
}

// ---- Images -----------------------------------------------------------------------------------------

QCoro::Task<void> ProductDetailsController::loadImages(bool force) {
  QPointer self{this};
  if (!_screen || _closed) co_return;
  if (!force && _isImagesLoading) co_return;
  const quint64 generation = ++_imagesGeneration;
  _isImagesLoading = true;
  _imagesError.reset();
  emit stateChanged();
  // One request for up to 200 rows sorted by id; images have no paging in this controller.
  const Json body{{"page", 1}, {"limit", 200}, {"sort_by", "id"}, {"order_by", "ASC"}};
  try {
    PaginationResponse<ProductImage> page = co_await ProductsApi::searchImages(_apiContext(), _productId, body);
    // An overtaken load leaves without clearing `_isImagesLoading`, because the flag now belongs
    // to the newer load, which clears it at the end.
    if (!self || _closed || generation != _imagesGeneration) co_return;
    _images = page.data.value_or(QList<ProductImage>());
    emit imagesChanged();
  } catch (...) {
    logCaught(QStringLiteral("ProductDetailsController::loadImages"));
    if (!self || _closed || generation != _imagesGeneration) co_return;
    _imagesError = QStringLiteral("Failed to load images");
  }
  _isImagesLoading = false;
  emit stateChanged();
}

// ---- Paged lists ------------------------------------------------------------------------------------

void ProductDetailsController::_emitPaged(PagedKind kind) {
  if (kind == PagedKind::variants) {
    emit variantsChanged();
  } else {
    emit variantTypesChanged();
  }
}

// The shared load of both paged lists. Callers first set the keyword, sort, limit or page on the
// list, and the request body is built from those fields. `list` refers to a member of the
// controller, so after an await it may be touched only once `self` has been tested.
template <typename T>
QCoro::Task<void> ProductDetailsController::_loadPagedList(
    ProductDetailsPagedList<T>& list, PagedKind kind, bool refresh,
    QCoro::Task<PaginationResponse<T>> (*fetch)(QPointer<QObject>, Id, Json), QString failure) {
  QPointer self{this};
  if (!_screen || _closed) co_return;
  // A refresh may overtake a running load: clearing the flags lets it pass the busy test below,
  // and the new generation makes the old answer count as stale. Without the reset, a search
  // entered during a load would end at that test.
  if (refresh) {
    list.page = 1;
    list.lastPage = 1;
    list.loading = false;
    list.loadingMore = false;
  }
  if (list.loading || list.loadingMore) co_return;
  const quint64 generation = ++list.generation;
  // The page decides which of the two indicators shows: the one for the whole list, or the one for
  // further rows.
  if (list.page == 1) {
    list.loading = true;
  } else {
    list.loadingMore = true;
  }
  list.error.reset();
  emit stateChanged();
  try {
    PaginationResponse<T> answer = co_await fetch(_apiContext(), _productId, productDetailsListBody(list));
    if (!self || _closed) co_return;
    // A stale answer leaves the flags alone, since by now they describe the newer request.
    if (!productDetailsApplyPage(list, generation, answer)) co_return;
    _emitPaged(kind);
  } catch (...) {
    logCaught(QStringLiteral("ProductDetailsController::_loadPagedList"));
    if (!self || _closed || generation != list.generation) co_return;
    // `_loadMorePaged` raised the page before the request, so a failure takes it back: going from
    // page 2, a failed request for page 3 leaves 2, and the next try asks for 3 again.
    if (list.page > 1) list.page -= 1;
    list.error = failure;
  }
  list.loading = false;
  list.loadingMore = false;
  emit stateChanged();
}

QCoro::Task<void> ProductDetailsController::loadVariants(bool refresh) {
  co_await _loadPagedList<Variant>(_variants, PagedKind::variants, refresh, &ProductsApi::searchVariants,
                                   QStringLiteral("Failed to load variants"));
}

QCoro::Task<void> ProductDetailsController::loadVariantTypes(bool refresh) {
  co_await _loadPagedList<ProductVariantType>(_variantTypes, PagedKind::variantTypes, refresh,
                                              &ProductsApi::searchVariantTypes,
                                              QStringLiteral("Failed to load variant types"));
}

QCoro::Task<void> ProductDetailsController::_loadPaged(PagedKind kind, bool refresh) {
  if (kind == PagedKind::variants) {
    co_await loadVariants(refresh);
  } else {
    co_await loadVariantTypes(refresh);
  }
}

// Goes back to page 1 while the keyword, sort and limit on the list are kept, so callers change
// those first.
QCoro::Task<void> ProductDetailsController::_reloadPagedTab(PagedKind kind) {
  QPointer self{this};
  const int tab = kind == PagedKind::variants ? variantsTab : variantTypesTab;
  _loadedTabs.remove(tab);
  co_await _loadPaged(kind, true);
  if (self) _loadedTabs.insert(tab);
}

QCoro::Task<void> ProductDetailsController::_reloadVariantsTab() { co_await _reloadPagedTab(PagedKind::variants); }

QCoro::Task<void> ProductDetailsController::loadMoreVariants() { co_await _loadMorePaged(PagedKind::variants); }
QCoro::Task<void> ProductDetailsController::loadMoreVariantTypes() {
  co_await _loadMorePaged(PagedKind::variantTypes);
}

QCoro::Task<void> ProductDetailsController::_loadMorePaged(PagedKind kind) {
  // A reference into the list, so raising it changes the page that `_loadPagedList` asks for.
  auto& page = kind == PagedKind::variants ? _variants.page : _variantTypes.page;
  const qint64 lastPage = kind == PagedKind::variants ? _variants.lastPage : _variantTypes.lastPage;
  const bool busy = kind == PagedKind::variants ? (_variants.loading || _variants.loadingMore)
                                                : (_variantTypes.loading || _variantTypes.loadingMore);
  // The busy test has to come before the increment: `_loadPagedList` returns at once on a busy
  // list, and the page would stay one too high, so that its rows would be skipped.
  if (page >= lastPage || busy) co_return;
  page += 1;
  // Not a refresh, as that would set the page back to 1.
  co_await _loadPaged(kind, false);
}

QCoro::Task<void> ProductDetailsController::searchVariants(QString keyword) {
  co_await _searchPaged(PagedKind::variants, std::move(keyword));
}
QCoro::Task<void> ProductDetailsController::searchVariantTypes(QString keyword) {
  co_await _searchPaged(PagedKind::variantTypes, std::move(keyword));
}

QCoro::Task<void> ProductDetailsController::_searchPaged(PagedKind kind, QString keyword) {
  if (kind == PagedKind::variants) {
    _variants.keyword = keyword;
  } else {
    _variantTypes.keyword = keyword;
  }
  emit stateChanged();
  co_await _reloadPagedTab(kind);
}

QCoro::Task<void> ProductDetailsController::applyVariantsSort(std::optional<QString> sortBy, bool ascending) {
  co_await _sortPaged(PagedKind::variants, std::move(sortBy), ascending);
}
QCoro::Task<void> ProductDetailsController::applyVariantTypesSort(std::optional<QString> sortBy, bool ascending) {
  co_await _sortPaged(PagedKind::variantTypes, std::move(sortBy), ascending);
}

QCoro::Task<void> ProductDetailsController::_sortPaged(PagedKind kind, std::optional<QString> sortBy, bool ascending) {
  auto& field = kind == PagedKind::variants ? _variants.sortBy : _variantTypes.sortBy;
  auto& direction = kind == PagedKind::variants ? _variants.sortAscending : _variantTypes.sortAscending;
  auto& page = kind == PagedKind::variants ? _variants.page : _variantTypes.page;
  // Choosing the same column and direction again sends no request.
  if (field == sortBy && direction == ascending) co_return;
  field = std::move(sortBy);
  direction = ascending;
  page = 1;
  // Goes straight to the load, so unlike a search or a new limit it leaves the tab's mark
  // untouched.
  co_await _loadPaged(kind, true);
}

QCoro::Task<void> ProductDetailsController::changeVariantsLimit(qint64 limit) {
  co_await _limitPaged(PagedKind::variants, limit);
}
QCoro::Task<void> ProductDetailsController::changeVariantTypesLimit(qint64 limit) {
  co_await _limitPaged(PagedKind::variantTypes, limit);
}

QCoro::Task<void> ProductDetailsController::_limitPaged(PagedKind kind, qint64 limit) {
  auto& current = kind == PagedKind::variants ? _variants.limit : _variantTypes.limit;
  // Zero, negative and unchanged limits send nothing. A real change starts again at page 1,
  // because page numbers shift with the limit: page 3 begins at row 21 with 10 rows a page, but at
  // row 101 with 50.
  if (limit <= 0 || limit == current) co_return;
  current = limit;
  co_await _reloadPagedTab(kind);
}

// Puts a variant into the loaded rows without a request. A known id is replaced where it stands
// and the total stays; an unknown one goes first, whatever the sort, and raises the total by one.
void ProductDetailsController::upsertVariant(const Variant& variant) {
  const QString id = variant.id.toText();
  for (qsizetype i = 0; i < _variants.items.size(); ++i) {
    if (_variants.items[i].id.toText() == id) {
      _variants.items[i] = variant;
      emit variantsChanged();
      return;
    }
  }
  _variants.items.prepend(variant);
  _variants.total += 1;
  emit variantsChanged();
}

void ProductDetailsController::resetVariantsSearchBinding(const QString& text) {
  // Only stores the text and signals; no search runs. `searchText` is separate from `keyword`, the
  // field that goes into the request.
  _variants.searchText = text;
  emit variantsSearchBindingReset();
}

void ProductDetailsController::resetVariantTypesSearchBinding(const QString& text) {
  _variantTypes.searchText = text;
  emit variantTypesSearchBindingReset();
}

QCoro::Task<void> ProductDetailsController::updateVariantType(Id productVariantTypeId, QStringList options) {
  QPointer self{this};
  if (!_screen || _closed) co_return;
  // Shared with `deleteVariantType`, so an update and a delete cannot overlap; the second one
  // throws.
  const BusyClaim claim(this, &ProductDetailsController::_isSavingVariantType);
  co_await ProductsApi::updateProductVariantType(_apiContext(), _productId, productVariantTypeId,
                                                 std::move(options));
  if (!self) co_return;
  co_await _reloadPagedTab(PagedKind::variantTypes);
}

QCoro::Task<void> ProductDetailsController::deleteVariantType(Id productVariantTypeId) {
  QPointer self{this};
  if (!_screen || _closed) co_return;
  const BusyClaim claim(this, &ProductDetailsController::_isSavingVariantType);
  co_await ProductsApi::deleteProductVariantType(_apiContext(), _productId, productVariantTypeId);
  // After the delete the list starts again at page 1, so further pages loaded before have to be
  // asked for again.
  if (!self) co_return;
  co_await _reloadPagedTab(PagedKind::variantTypes);
}

// Not a coroutine itself: it hands back the `ProductsApi` task as it is. Nothing here tests
// `_closed` or sets a busy flag, and errors surface where the task is awaited. The forwards below
// work the same way.
QCoro::Task<QList<ProductCategoryOption>> ProductDetailsController::categoryOptions(QPointer<QObject> context,
                                                                                 QString keyword) {
  return ProductsApi::searchCategoriesLookup(std::move(context), std::move(keyword));
}

QCoro::Task<QList<ProductBrandOption>> ProductDetailsController::brandOptions(QPointer<QObject> context,
                                                                           QString keyword) {
  return ProductsApi::searchBrandsLookup(std::move(context), std::move(keyword));
}

QCoro::Task<QList<ProductStockLocationOption>> ProductDetailsController::shelfOptions(QPointer<QObject> context,
                                                                                   QString keyword) {
  return ProductsApi::searchStockLocationsLookup(std::move(context), std::move(keyword));
}

// Works on the product id it is given, not on `_productId`, and leaves `_specs` alone;
// `createSpec` is the path that also reloads the tab.
QCoro::Task<std::optional<ProductMetadata>> ProductDetailsController::addSpecRow(QPointer<QObject> context,
                                                                                 Id productId, QString name,
                                                                                 QString value) {
  return ProductsApi::createProductSpec(std::move(context), std::move(productId), std::move(name), std::move(value));
}

QCoro::Task<QList<ProductVariantTypeOption>> ProductDetailsController::variantTypeOptions(QPointer<QObject> context) {
  return ProductsApi::searchVariantTypesLookup(std::move(context));
}

// The loaded variant types stay as they are; a new one appears in them after a reload of that
// list.
QCoro::Task<std::optional<ProductVariantType>> ProductDetailsController::attachVariantType(QPointer<QObject> context,
                                                                                           Id productId,
                                                                                           QStringList options,
                                                                                           Id variantTypeId) {
  return ProductsApi::createProductVariantType(std::move(context), std::move(productId), std::move(options),
                                               std::move(variantTypeId));
}

// The list does not change by itself; `upsertVariant` can put the returned variant into it.
QCoro::Task<std::optional<Variant>> ProductDetailsController::setVariantStatus(QPointer<QObject> context, Id productId,
                                                                              Id variantId, QString status) {
  return ProductsApi::updateVariantStatus(std::move(context), std::move(productId), std::move(variantId),
                                          std::move(status));
}

}  // namespace tavoro
