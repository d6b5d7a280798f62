#pragma once
// The sellable-catalogue page of the stock-operation screens and the inventory search suggestions.
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"

namespace tavoro {

// Active variants by product name A to Z: the trimmed keyword, the category when given (sent as
// received) and the trimmed first letters when not blank. Failures reach the caller.
QCoro::Task<PaginationResponse<Variant>> fetchInventoryOpsVariantPage(QPointer<QObject> context,
                                                                      QString keyword, qint64 limit,
                                                                      qint64 page, Id categoryId = Id(),
                                                                      QString nameStartsWith = QString());

}  // namespace tavoro
