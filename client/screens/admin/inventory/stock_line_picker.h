#pragma once
// The variant picker of the stock operation pages' items lists: the label, SKU, picture and the
// price-and-stock block of an option, the search (the first page of the shared catalogue query),
// and the content of a line's item cell.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/variant_models.h"
#include "widgets/shared/forms/search_picker_list.h"

class QWidget;

namespace tavoro {

// The catalogue display name with the variant's own name as fallback, else "Item".
QString stockVariantLabel(const Variant& variant);
// "₱ " + the prices (wholesale first when shown and known, then retail, joined by "/"); and the
// total quantity with the base unit's short label. None when both are empty.
std::optional<PickerTrailing> stockPickerTrailing(const Variant& variant, bool showWholesale);
QWidget* stockPickerTrailingWidget(const Variant& variant, bool showWholesale);
QWidget* stockVariantThumbnail(const Variant& variant, const QString& name, int size);
// The first page of Active variants for the trimmed query.
QCoro::Task<QList<Variant>> stockSearchVariants(QPointer<QObject> context, QString query);
// A line's item cell: a 32 px picture, the label on one line and the trimmed SKU under it.
QWidget* stockLineCellContent(const Variant& variant, const QString& fallbackName);

}  // namespace tavoro
