// What every variant page's controller is built on: the page it is bound to (the context its
// requests go out for), whether the page has let go of it, its change signal, the registry tag that
// keeps two pages of one variant apart, the variant record with its load state and the tabs that
// loaded, and the writes the routes share — the
// Units tab's state (`VariantUnitList`), the picture upload (`VariantPicture`), the status change
// and the default unit — each run on the route's requests and texts (`VariantPageCalls`).
//
// Once closed (`onClose`, called by the registry when the page lets go), running work touches
// nothing and new work sends nothing.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/variant_page/variant_ingredient_list.h"
#include "screens/admin/variant_page/variant_picture.h"
#include "screens/admin/variant_page/variant_page_tabs.h"
#include "screens/admin/variant_page/variant_unit_list.h"
#include "shared/models/all_status.h"
#include "shared/models/json_id.h"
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
};

// What the ingredient dialog hands back: the supply variant, the quantity in the chosen unit and
// the chosen unit (none: the supply's base unit).
struct VariantIngredientChoice {
  Variant ingredientVariant;
  double quantity = 0;
  Id unitId;
};

// What differs between the routes: their requests for the shared parts and the texts they show.
struct VariantPageCalls {
  VariantRecordCalls record;
  // Set on a route that keeps ingredients: the controller then holds their list.
  std::optional<VariantIngredientCalls> ingredients;
  VariantUnitCalls units;
  VariantPictureCalls picture;
  VariantStatusCalls status;
  // Toasted when a conversion picked in the page's dialog was attached; empty: nothing.
  QString unitAdded;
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
  // Tabs whose data loaded completely.
  const QSet<Tab>& loadedTabs() const { return _loadedTabs; }
  const QList<VariantUnit>& variantUnits() const { return _units->units(); }
  bool isLoadingUnits() const { return _units->isLoading(); }
  const std::optional<QString>& unitsError() const { return _units->error(); }
  bool isUpdatingUnits() const { return _units->isUpdating(); }
  bool isUploadingImage() const { return _picture->isUploading(); }
  bool isUpdatingStatus() const { return _isUpdatingStatus; }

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

  // Units ----------------------------------------------------------------------------------------
  // The attached conversions' keys, as the pickers leave them out.
  QSet<QString> excludedUnitConversionKeys() const { return _units->attachedKeys(); }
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

  // Reads the variant with the route's extra reads. Nothing without a page or once closed; a route
  // that cannot ask reads "Variant not found" at once. Reads may overlap (a refresh during the
  // first one): only the newest one's answers are taken. "Variant not found" when none came back,
  // "Failed to load variant details" when a read failed; Details counts as loaded unless one
  // failed. Never throws.
  QCoro::Task<void> readVariant();
  // Forgets the loaded tabs, reads the variant again, then reloads what the tabs had loaded.
  QCoro::Task<void> refresh();

 signals:
  void changed();

 protected:
  explicit VariantPageController(VariantPageCalls calls, QObject* parent);

  QPointer<QObject> _requestContext() const { return QPointer<QObject>(_context.data()); }
  // Whether the route can ask the server about this variant at all (the units ask nothing
  // otherwise).
  virtual bool _canSend() const { return true; }
  // After a confirmed default unit.
  virtual void _defaultUnitChanged() {}
  // After the attached conversions loaded.
  virtual void _unitsLoaded() {}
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
  // After a refresh's variant read: reloads what the tabs in `had` had loaded.
  virtual QCoro::Task<void> _reloadTabs(QSet<Tab> had) {
    Q_UNUSED(had);
    co_return;
  }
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

 private:
  VariantRecordCalls _record;
  // A read's answers are taken only while it is the newest.
  quint64 _readGeneration = 0;
  VariantStatusCalls _status;
  QString _unitAdded;
  bool _passOnUnitFailures;
  bool _isUpdatingStatus = false;
};

}  // namespace tavoro
