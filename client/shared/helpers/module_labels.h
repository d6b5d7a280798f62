#pragma once
// The texts shown for store modules.
#include <QString>

namespace tavoro {

// The fixed name of the key when it has one; else the trimmed fallback when not empty; else the
// key turned into words.
QString moduleDisplayName(const QString& key, const QString& fallback = QString());
// "purchase_orders" gives "Purchase Orders": parts split at "_", empty parts dropped, first
// character of each upper-cased.
QString formatSnakeCaseLabel(const QString& key);
// The trimmed label with its last word made singular ("Purchase Orders" gives "Purchase Order").
QString singularModuleLabel(const QString& label);
// "New " and the singular label, for create buttons.
QString newModuleItemLabel(const QString& label);

}  // namespace tavoro
