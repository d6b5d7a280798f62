// The product list's sort and filter sheet on phone layouts: it edits a pending copy of the list's
// sort and of its status, category and brand filters, and "Apply Filters" or "Clear All" writes
// them into the `ProductsController` (one reload) and closes. Any other way out keeps the list
// as it was. The category and brand sections follow the controller's lookups and are absent
// while those are empty.
//
// Automation identifiers: "products_filter_sheet", "products_filter_clear_all",
// "products_filter_apply", the sort section's "sort_chip_default", "sort_chip_name",
// "sort_chip_status", "sort_direction_ascending" / "_descending", and the chips
// "products_filter_status_all", "products_filter_status_<i>" (i in the status order),
// "products_filter_category_all", "products_filter_category_<id>", "products_filter_brand_all",
// "products_filter_brand_<id>" (ids in text form).
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "shared/filters/filter_definitions.h"
#include "shared/helpers/products_list_rules.h"

class QAbstractButton;
class QPushButton;
class QVBoxLayout;

namespace tavoro {

class AppSortSection;
class FilterChoiceChip;
class OverlayRoute;
class PrimaryButton;
class ProductsController;

class ProductsFilterSheet : public QWidget {
  Q_OBJECT

 public:
  // "name" Product and "status" Status, each "A to Z" / "Z to A" (the phone chip bar uses them too).
  static QList<AppSortOption> sortOptions();

  ProductsFilterSheet(ProductsController* controller, int windowHeight, QWidget* parent = nullptr);

  // Opens the sheet over `context` as a modal bottom sheet; it closes itself.
  static OverlayRoute* open(QWidget* context, ProductsController* controller);

  const ProductsSheetChoices& pending() const { return _pending; }
  QAbstractButton* clearAllButton() const;
  PrimaryButton* applyButton() const { return _apply; }

 private:
  ProductsSheetChoices _current() const;
  void _rebuildLookupSections();
  void _refresh();
  void _applyFilters();
  void _clearAll();

  QPointer<ProductsController> _controller;
  ProductsSheetChoices _pending;
  AppSortSection* _sortSection = nullptr;
  QPushButton* _clearAllButton = nullptr;
  PrimaryButton* _apply = nullptr;
  QList<QAbstractButton*> _statusChips;  // "All" first
  QWidget* _lookupSections = nullptr;
  QVBoxLayout* _lookupLayout = nullptr;
  QList<FilterChoiceChip*> _categoryChips;  // "All" first
  QList<FilterChoiceChip*> _brandChips;     // "All" first
  QList<Id> _categoryIds;                   // of the chips after "All"
  QList<Id> _brandIds;
};

}  // namespace tavoro
