#pragma once
// The product setup page's controller: one paged list per reference-data kind (tabs 0 brands,
// 1 categories, 2 variant types, 3 units, 4 unit conversions), the shared show-archived flag and
// the actions on single records, which keep the lists in step. The kinds share one generic set
// of operations; the named ones below are thin forms of them.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <type_traits>

#include <qcoro/qcorotask.h>

#include "screens/admin/settings/product_setup/product_setup_api.h"
#include "screens/admin/settings/product_setup/setup_paginated_list.h"

namespace tavoro {

class ProductSetupController : public QObject {
  Q_OBJECT

 public:
  explicit ProductSetupController(QObject* parent = nullptr);

  template <typename T>
  SetupPaginatedList<T>& listOf() {
    if constexpr (std::is_same_v<T, Brand>) return _brands;
    else if constexpr (std::is_same_v<T, Category>) return _categories;
    else if constexpr (std::is_same_v<T, VariantType>) return _variantTypes;
    else if constexpr (std::is_same_v<T, Unit>) return _units;
    else return _unitConversions;
  }

  SetupPaginatedList<Brand>& brandsList() { return _brands; }
  SetupPaginatedList<Category>& categoriesList() { return _categories; }
  SetupPaginatedList<VariantType>& variantTypesList() { return _variantTypes; }
  SetupPaginatedList<Unit>& unitsList() { return _units; }
  SetupPaginatedList<UnitConversion>& unitConversionsList() { return _unitConversions; }

  bool showArchived() const { return _showArchived; }

  // {"is_deleted": flag}.
  static Json archivedFilters(bool archived);
  // True when the desktop table's filter values hold "status" "Archived".
  static bool showArchivedFor(const Json& filterValues);

  // Reloads a kind's list from page 1 with the archived filter of the flag.
  template <typename T> QCoro::Task<> load(QPointer<QObject> context, bool archived = false);
  template <typename T> QCoro::Task<> search(QPointer<QObject> context, QString keyword);
  template <typename T> QCoro::Task<> loadMore(QPointer<QObject> context);

  // Archive: true when the record left its list; false after a 401; other failures are thrown.
  template <typename T> QCoro::Task<bool> archive(QPointer<QObject> context, QString id);
  // Restore and permanent delete never throw: false after their failure toasts.
  template <typename T> QCoro::Task<bool> restore(QPointer<QObject> context, QString id);
  template <typename T> QCoro::Task<bool> permanentlyDelete(QPointer<QObject> context, QString id);
  // A saved record in place by id, or first with the total counted; a variant type follows the
  // default rule (`_applyDefaultVariantType`).
  template <typename T> void replace(const T& record);

  // A set-up form's save. Adding (no id): the create call, then the kind's list again from its
  // first page (active records). Editing: the update call of the id, then the saved record in
  // place. The call goes out whether or not the controller (still) exists; only the list
  // follows it.
  template <typename T>
  static QCoro::Task<T> saveRecord(QPointer<ProductSetupController> controller, std::optional<QString> id,
                                   QPointer<QObject> context, Json body);
  // Page 1 of the units for the keyword (the unit conversion form before the units tab loaded).
  static QCoro::Task<PaginationResponse<Unit>> searchUnitsPage(QPointer<QObject> context, QString keyword);

  // Loads the list of a tab index (any index above 3 is unit conversions) in the current mode.
  QCoro::Task<> reloadTab(QPointer<QObject> context, int tabIndex);
  // Flips show-archived and starts reloading that tab.
  void toggleShowArchived(QPointer<QObject> context, int tabIndex);
  // Show-archived off; loads nothing.
  void resetShowArchived();

  QCoro::Task<bool> setVariantTypeAsDefault(QPointer<QObject> context, QString id);
  QCoro::Task<bool> applyUnitConversionToAll(QPointer<QObject> context, QString id);
  QCoro::Task<bool> removeUnitConversionFromAll(QPointer<QObject> context, QString id);

#define TAVORO_SETUP_NAMED_OPS(T, Plural, plural)                                                           \
  QCoro::Task<> load##Plural(QPointer<QObject> c, bool archived = false) { return load<T>(c, archived); } \
  QCoro::Task<> search##Plural(QPointer<QObject> c, QString k) { return search<T>(c, std::move(k)); }      \
  QCoro::Task<> loadMore##Plural(QPointer<QObject> c) { return loadMore<T>(c); }                          \
  const QList<T>& plural() const { return const_cast<ProductSetupController*>(this)->listOf<T>().items(); } \
  bool plural##Loading() { return listOf<T>().isLoading(); }                                               \
  bool plural##HasMore() { return listOf<T>().hasMore(); }
  TAVORO_SETUP_NAMED_OPS(Brand, Brands, brands)
  TAVORO_SETUP_NAMED_OPS(Category, Categories, categories)
  TAVORO_SETUP_NAMED_OPS(VariantType, VariantTypes, variantTypes)
  TAVORO_SETUP_NAMED_OPS(Unit, Units, units)
  TAVORO_SETUP_NAMED_OPS(UnitConversion, UnitConversions, unitConversions)
#undef TAVORO_SETUP_NAMED_OPS

#define TAVORO_SETUP_NAMED_ACTIONS(T, One)                                                                          \
  QCoro::Task<bool> delete##One(QPointer<QObject> c, QString id) { return archive<T>(c, std::move(id)); }          \
  QCoro::Task<bool> restore##One(QPointer<QObject> c, QString id) { return restore<T>(c, std::move(id)); }         \
  QCoro::Task<bool> permanentlyDelete##One(QPointer<QObject> c, QString id) {                                      \
    return permanentlyDelete<T>(c, std::move(id));                                                                 \
  }                                                                                                                \
  void replace##One(const T& record) { replace<T>(record); }
  TAVORO_SETUP_NAMED_ACTIONS(Brand, Brand)
  TAVORO_SETUP_NAMED_ACTIONS(Category, Category)
  TAVORO_SETUP_NAMED_ACTIONS(VariantType, VariantType)
  TAVORO_SETUP_NAMED_ACTIONS(Unit, Unit)
  TAVORO_SETUP_NAMED_ACTIONS(UnitConversion, UnitConversion)
#undef TAVORO_SETUP_NAMED_ACTIONS

 signals:
  void listChanged(tavoro::ProductSetupKind kind);
  void showArchivedChanged(bool showArchived);

 private:
  // Every change of the list (rows, loading, error, sort) is the kind's `listChanged`.
  void _announceChanges(PaginatedListControllerBase* list, ProductSetupKind kind);
  // The default rule: the record in place by id; when it is the default, every other default
  // loses its mark. Nothing changes when no loaded row has its id.
  void _applyDefaultVariantType(const VariantType& record);

  SetupPaginatedList<Brand> _brands;
  SetupPaginatedList<Category> _categories;
  SetupPaginatedList<VariantType> _variantTypes;
  SetupPaginatedList<Unit> _units;
  SetupPaginatedList<UnitConversion> _unitConversions;
  bool _showArchived = false;
};

}  // namespace tavoro
