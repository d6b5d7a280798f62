#pragma once
// How the products list shows its products, shared by the phone cards and the desktop table: which product
// counts as a draft, the status a row's menu treats as current, the row actions offered, the
// texts of a card and of the table's cells, and how the category strip and the filter popover
// map names to the lookup options (given as their names, in list order).
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "app/config/status_palette.h"
#include "shared/filters/filter_definitions.h"
#include "shared/models/all_status.h"

namespace tavoro {

struct Product;

// Admins and managers manage products (case-insensitive); every other role, the super admin
// included, only reads.
bool productsCanManage(const std::optional<QString>& roleName);

// A product is a draft when its trimmed status is empty, or when the exact-label lookup gives
// draft (a word outside the five labels falls back to draft).
bool productIsDraft(const Product& product);

// The status a row's menu treats as current: the exact label of the stored status, "Draft" when
// it is blank; a word outside the labels or one with surrounding spaces counts as draft.
ProductStatus productCurrentStatus(const Product& product);

// The five statuses in their order (Draft, Active, Archived, Discontinued, Coming Soon).
QList<ProductStatus> productStatusesInOrder();

// One entry of a row's actions menu, before it is bound to the page.
struct ProductRowActionSpec {
  enum class Kind { continueDraft, viewDetails, duplicate, setStatus };
  Kind kind = Kind::viewDetails;
  QString label;
  bool enabled = true;
  std::optional<ProductStatus> status;  // for setStatus

  bool operator==(const ProductRowActionSpec& other) const {
    return kind == other.kind && label == other.label && enabled == other.enabled &&
           status.has_value() == other.status.has_value() && (!status || *status == *other.status);
  }
};

// "Continue" for a draft, else "View Details"; then, for managers, "Duplicate" and one
// "Set as <status>" per status, the current one disabled.
QList<ProductRowActionSpec> productRowActionSpecs(const Product& product, bool canManage);

// The card's pill: the label of the exact-label status ("Draft" when missing) and its tone.
QString productStatusPillLabel(const Product& product);
StatusTone productStatusPillTone(const Product& product);

// The card's second line: the trimmed code (when non-empty), the brand name and the category
// name (each when present), joined with " · "; none when all three are absent.
std::optional<QString> productCardSubtitle(const Product& product);

// The table's product cell title: the name, "Unnamed product" when missing or blank.
QString productTableName(const Product& product);
// The trimmed code, none when empty.
std::optional<QString> productTableCode(const Product& product);
// A lookup name cell: the name, "—" when there is none or it is blank.
QString productLookupCellText(const std::optional<QString>& name);
// The status pill's word: the stored status, "Draft" when it is blank.
QString productStatusCellWord(const Product& product);

// The sort options of the phone sheet and chip bar: "name" (Product) and "status" (Status),
// both "A to Z" / "Z to A".
QList<AppSortOption> productSortOptions();

// The filter popover's fields: "status" with the five labels (no search box), "brand" and
// "category" with the trimmed non-blank names in list order.
QList<AppFilterField> productFilterFields(const QList<std::optional<QString>>& brandNames,
                                          const QList<std::optional<QString>>& categoryNames);

// The position of the first name whose trimmed form equals the trimmed label (case counts);
// none for a missing or blank label or when nothing matches.
std::optional<int> productOptionIndexForLabel(const QList<std::optional<QString>>& names,
                                              const std::optional<QString>& label);

// The labels of a category strip: "All", then the names (a missing one as empty).
QStringList productCategoryTabLabels(const QList<std::optional<QString>>& names);
// The strip's selected tab: the position of the selected category plus one, 0 ("All") when none
// is selected or none matches, clamped to the tabs.
int productCategoryTabIndex(std::optional<int> selectedPosition, int categoryCount);

}  // namespace tavoro
