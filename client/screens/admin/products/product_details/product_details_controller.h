// The state behind one open product page ("/pos/products/<id>"): the product, one list per tab
// (attribute rows, variants, variant types, images), their loading flags and error texts, the
// paging of the two paged lists, and one busy flag per kind of write. Every request goes through
// ProductsApi with the selected store and this product's id.
//
// One instance per open screen, registered under `registrationTag` (two screens of one product
// never share it); the screen hands it to its five tabs, which keep no data of their own. Each
// tab's data loads the first time the tab is shown (`loadTab`) and is marked loaded only after
// that load has finished; `refreshTab` loads it again.
//
// Loads never throw. The writes that back an editor or a form (fields, listing, hobby, condition,
// attribute rows, variant types) pass a failure on unchanged so the editor stays open, and
// refuse with `SaveInProgress` while a write of their kind runs. The status change, duplicate,
// upload and image delete report their own failures as toasts.
//
// When two loads of one list overlap (a refresh or a forced load past a running one), the answer
// of the older one is dropped. After `onClose` nothing that arrives changes the state.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "screens/admin/products/product_option_models.h"
#include "shared/models/catalog_models.h"
#include "shared/lists/list_lineage.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/product_models.h"
#include "shared/models/variant_models.h"

namespace tavoro {

// The paging state of one of the page's two paged lists.
template <typename T>
struct ProductDetailsPagedList {
  QList<T> items;
  bool loading = false;      // page 1
  bool loadingMore = false;  // a later page
  std::optional<QString> error;
  QString keyword;
  QString searchText;  // what the search box shows; replaced by the reset binding
  qint64 page = 1;
  qint64 lastPage = 1;
  qint64 total = 0;
  qint64 limit = 20;
  std::optional<QString> sortBy;  // none sends "id"
  bool sortAscending = false;     // read only while a sort field is set
  quint64 generation = 0;         // of the newest request; older answers are dropped
  // The lineage of `items`: kept while later pages are appended, renewed on any other change.
  ListLineage<T> lineage;
};

class ProductDetailsController : public QObject {
  Q_OBJECT

 public:
  enum Tab { detailsTab = 0, specificationTab = 1, variantsTab = 2, variantTypesTab = 3, imagesTab = 4 };

  explicit ProductDetailsController(Id productId, QObject* parent = nullptr);
  ~ProductDetailsController() override;

  // "product-details-" + product id + "-" + the screen's number.
  static QString registrationTag(const Id& productId, int screenNumber);
  // A number no other screen of this run has had.
  static int nextScreenNumber();

  // Lifecycle ----------------------------------------------------------------------------------
  // Keeps the screen and starts loading the Details tab (repeats are harmless).
  void init(QWidget* screen);
  // The registry runs it when the screen removes the controller; the controller is closed then.
  void onClose();
  bool isClosed() const { return _closed; }
  QWidget* screenContext() const { return _screen.data(); }

  // State ----------------------------------------------------------------------------------------
  const Id& productId() const { return _productId; }
  const std::optional<Product>& product() const { return _product; }
  const QList<OrvelHobby>& orvelHobbies() const { return _orvelHobbies; }
  bool orvelLinked() const { return _orvelLinked; }
  const QList<ProductMetadata>& specs() const { return _specs; }
  const QList<ProductImage>& images() const { return _images; }
  const QList<Variant>& variants() const { return _variants.items; }
  const QList<ProductVariantType>& variantTypes() const { return _variantTypes.items; }
  const ProductDetailsPagedList<Variant>& variantsList() const { return _variants; }
  const ProductDetailsPagedList<ProductVariantType>& variantTypesList() const { return _variantTypes; }
  quint64 variantsIdentity() const { return _variants.lineage.of(_variants.items); }
  quint64 variantTypesIdentity() const { return _variantTypes.lineage.of(_variantTypes.items); }

  bool isDetailsLoading() const { return _isDetailsLoading; }
  bool isSpecLoading() const { return _isSpecLoading; }
  bool isVariantsLoading() const { return _variants.loading; }
  bool isVariantsLoadingMore() const { return _variants.loadingMore; }
  bool isVariantTypesLoading() const { return _variantTypes.loading; }
  bool isVariantTypesLoadingMore() const { return _variantTypes.loadingMore; }
  bool isImagesLoading() const { return _isImagesLoading; }

  bool isUploadingImage() const { return _isUploadingImage; }
  bool isDeletingImage() const { return _isDeletingImage; }
  bool isUpdatingStatus() const { return _isUpdatingStatus; }
  bool isDuplicating() const { return _isDuplicating; }
  bool isSavingField() const { return _isSavingField; }
  bool isSavingSpec() const { return _isSavingSpec; }
  bool isSavingVariantType() const { return _isSavingVariantType; }

  const std::optional<QString>& detailsError() const { return _detailsError; }
  const std::optional<QString>& specError() const { return _specError; }
  const std::optional<QString>& variantsError() const { return _variants.error; }
  const std::optional<QString>& variantTypesError() const { return _variantTypes.error; }
  const std::optional<QString>& imagesError() const { return _imagesError; }

  const QSet<int>& loadedTabs() const { return _loadedTabs; }
  // Images on the page, or a product that has one.
  bool hasAnyImage() const;

  // What the desktop tables' footers show (sort "created_at" "ASC", not what the requests send).
  PaginationResponse<Variant> variantsPagination() const;
  PaginationPayload variantsPaginationPayload() const;
  PaginationResponse<ProductVariantType> variantTypesPagination() const;
  PaginationPayload variantTypesPaginationPayload() const;

  // Tabs -----------------------------------------------------------------------------------------
  // Loads the tab unless it is marked loaded, then marks it.
  QCoro::Task<void> loadTab(int tab);
  // Unmarks the tab, then loads it.
  QCoro::Task<void> refreshTab(int tab);

  // Product --------------------------------------------------------------------------------------
  // Quiet: no loading flag, no error, and an empty answer keeps the product.
  QCoro::Task<void> loadDetails(bool force = false, bool quiet = false);
  // One PATCH of the product with the map, then a quiet reload.
  QCoro::Task<void> patchField(Json fields);
  // Reports its failure as a toast; Active also reloads the variants.
  QCoro::Task<void> updateProductStatus(QPointer<QWidget> context, ProductStatus status);
  // The copy, handed to the products list; none when nothing came back or it failed.
  QCoro::Task<std::optional<Product>> duplicateProduct(QPointer<QWidget> context);
  QCoro::Task<void> pickAndUploadProductImage(QPointer<QWidget> context);
  // Asks first with the warning dialog.
  QCoro::Task<void> deleteProductImage(QPointer<QWidget> context, ProductImage image);

  // Orvel listing ------------------------------------------------------------------------------
  // Listing needs a photo and a hobby (picked here when the product has none); hiding sends only
  // the flag.
  QCoro::Task<void> patchOrvelListing(bool listed);
  QCoro::Task<void> setOrvelHobby(OrvelHobby hobby);
  QCoro::Task<void> setOrvelCondition(QString condition);
  // The static picker over the hobbies, the product's hobby preselected; none when cancelled.
  QCoro::Task<std::optional<OrvelHobby>> pickOrvelHobby();
  // Fills the hobbies and the linked flag; a failure passes on.
  QCoro::Task<void> loadOrvelHobbies();

  // Specification ------------------------------------------------------------------------------
  QCoro::Task<void> loadSpecification();
  QCoro::Task<void> createSpec(QString name, QString value);
  QCoro::Task<void> updateSpec(Id specId, QString name, QString value);
  QCoro::Task<void> deleteSpec(Id specId);

  // Images -------------------------------------------------------------------------------------
  // One request of up to 200.
  QCoro::Task<void> loadImages(bool force = false);

  // Variants -----------------------------------------------------------------------------------
  QCoro::Task<void> loadVariants(bool refresh = false);
  QCoro::Task<void> loadMoreVariants();
  QCoro::Task<void> searchVariants(QString keyword);
  QCoro::Task<void> applyVariantsSort(std::optional<QString> sortBy, bool ascending);
  QCoro::Task<void> changeVariantsLimit(qint64 limit);
  // Replaces the variant with the same id (as text), else puts it first and adds 1 to the total.
  void upsertVariant(const Variant& variant);
  // A new search box text; the keyword stays.
  void resetVariantsSearchBinding(const QString& text = QString());

  // Variant types ------------------------------------------------------------------------------
  QCoro::Task<void> loadVariantTypes(bool refresh = false);
  QCoro::Task<void> loadMoreVariantTypes();
  QCoro::Task<void> searchVariantTypes(QString keyword);
  QCoro::Task<void> applyVariantTypesSort(std::optional<QString> sortBy, bool ascending);
  QCoro::Task<void> changeVariantTypesLimit(qint64 limit);
  void resetVariantTypesSearchBinding(const QString& text = QString());
  // PUT of the full option list, then page 1 again.
  QCoro::Task<void> updateVariantType(Id productVariantTypeId, QStringList options);
  QCoro::Task<void> deleteVariantType(Id productVariantTypeId);

  // The requests of the page's own sheets and pickers, which are made and closed without the
  // page's instance; each runs with the asking widget as its context.
  static QCoro::Task<QList<ProductCategoryOption>> categoryOptions(QPointer<QObject> context, QString keyword);
  static QCoro::Task<QList<ProductBrandOption>> brandOptions(QPointer<QObject> context, QString keyword);
  static QCoro::Task<QList<ProductStockLocationOption>> shelfOptions(QPointer<QObject> context, QString keyword);
  // The "Add Spec" sheet's create.
  static QCoro::Task<std::optional<ProductMetadata>> addSpecRow(QPointer<QObject> context, Id productId,
                                                                QString name, QString value);
  // The attach sheet's picker list and its attach.
  static QCoro::Task<QList<ProductVariantTypeOption>> variantTypeOptions(QPointer<QObject> context);
  static QCoro::Task<std::optional<ProductVariantType>> attachVariantType(QPointer<QObject> context, Id productId,
                                                                          QStringList options, Id variantTypeId);
  // A variant row's status action.
  static QCoro::Task<std::optional<Variant>> setVariantStatus(QPointer<QObject> context, Id productId, Id variantId,
                                                              QString status);

 signals:
  void productChanged();
  void orvelChanged();
  void specsChanged();
  void variantsChanged();
  void variantTypesChanged();
  void imagesChanged();
  // Any loading flag, busy flag or error text.
  void stateChanged();
  // A search box's text was replaced.
  void variantsSearchBindingReset();
  void variantTypesSearchBindingReset();

 private:
  enum class PagedKind { variants, variantTypes };

  QCoro::Task<void> _loadPaged(PagedKind kind, bool refresh);
  template <typename T>
  QCoro::Task<void> _loadPagedList(ProductDetailsPagedList<T>& list, PagedKind kind, bool refresh,
                                   QCoro::Task<PaginationResponse<T>> (*fetch)(QPointer<QObject>, Id, Json),
                                   QString failure);
  // Unmarks the list's tab, loads page 1, marks it again.
  QCoro::Task<void> _reloadPagedTab(PagedKind kind);
  QCoro::Task<void> _reloadVariantsTab();
  QCoro::Task<void> _reloadSpecTab();
  QCoro::Task<void> _searchPaged(PagedKind kind, QString keyword);
  QCoro::Task<void> _sortPaged(PagedKind kind, std::optional<QString> sortBy, bool ascending);
  QCoro::Task<void> _limitPaged(PagedKind kind, qint64 limit);
  QCoro::Task<void> _loadMorePaged(PagedKind kind);
  QCoro::Task<void> _loadOrvelHobbiesQuietly();
  void _setProduct(std::optional<Product> product);
  void _emitPaged(PagedKind kind);
  // Clears a write's busy flag unless the controller has been closed.
  void _endBusy(bool& flag);
  // One write of a kind at a time: the claim refuses with `SaveInProgress` while another write of
  // its kind runs, and the flag ends when the claim goes, on success and failure alike.
  class BusyClaim {
   public:
    BusyClaim(ProductDetailsController* owner, bool ProductDetailsController::*flag);
    ~BusyClaim();
    BusyClaim(const BusyClaim&) = delete;
    BusyClaim& operator=(const BusyClaim&) = delete;

   private:
    QPointer<ProductDetailsController> _owner;
    bool ProductDetailsController::*_flag;
  };
  QPointer<QObject> _apiContext() const { return QPointer<QObject>(_screen.data()); }

  Id _productId;
  QPointer<QWidget> _screen;
  bool _closed = false;

  std::optional<Product> _product;
  QList<OrvelHobby> _orvelHobbies;
  bool _orvelLinked = false;
  QList<ProductMetadata> _specs;
  QList<ProductImage> _images;
  ProductDetailsPagedList<Variant> _variants;
  ProductDetailsPagedList<ProductVariantType> _variantTypes;
  QSet<int> _loadedTabs;

  bool _isDetailsLoading = false;
  bool _isSpecLoading = false;
  bool _isImagesLoading = false;
  bool _isUploadingImage = false;
  bool _isDeletingImage = false;
  bool _isUpdatingStatus = false;
  bool _isDuplicating = false;
  bool _isSavingField = false;
  bool _isSavingSpec = false;
  bool _isSavingVariantType = false;

  std::optional<QString> _detailsError;
  std::optional<QString> _specError;
  std::optional<QString> _imagesError;

  quint64 _detailsGeneration = 0;      // newest product request
  quint64 _detailsLoudGeneration = 0;  // newest one that set the loading flag
  quint64 _imagesGeneration = 0;
};

}  // namespace tavoro
