/*
 * Sorts serial entries into groups by their restock key in one pass, and builds the panel's texts
 * from trimmed fields. `from` is a single `add` on an empty grouping, so the one-shot and the
 * paged path follow the same rules. The group list grows only at its end until `clear`, and a hash
 * maps each key to its position there, so the two must change together.
 */
#include "screens/admin/inventory/serial_restock_group.h"

#include "shared/helpers/format_helper.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace tavoro {

namespace {

QString serialGroupTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// Adds "s" for every count but 1, so 0 gives "0 serials".
QString serialPlural(qint64 count, const char* word) {
  return QString::number(count) + QLatin1Char(' ') + QLatin1String(word) + (count == 1 ? QString() : QStringLiteral("s"));
}

}  // namespace

QList<SerialRestockGroup> SerialRestockGroup::from(const QList<StockSerialNumberEntry>& entries) {
  SerialRestockGrouping grouping;
  grouping.add(entries);
  return grouping.groups();
}

// With groups A and B present, a page of A, C, A, C returns `firstNew` 2 and `grown` [0]: A is
// reported once, and C not at all because it is covered by `firstNew`.
SerialRestockGrouping::Added SerialRestockGrouping::add(const QList<StockSerialNumberEntry>& entries, qsizetype from) {
  Added added{{}, _groups.size()};
  QSet<qsizetype> grown;
  for (qsizetype i = std::max<qsizetype>(0, from); i < entries.size(); ++i) {
    const StockSerialNumberEntry& entry = entries[i];
    const QString key = entry.restockGroupKey();
    const auto found = _indexOf.constFind(key);
    if (found != _indexOf.constEnd()) {
      _groups[*found].entries.append(entry);
      if (*found < added.firstNew && !grown.contains(*found)) {
        grown.insert(*found);
        added.grown << *found;
      }
      continue;
    }
    SerialRestockGroup group;
    const QString code = entry.stock ? serialGroupTrimmed(entry.stock->code) : QString();
    group.label = code.isEmpty() ? QStringLiteral("Unknown restock") : code;
    group.date = entry.stock && entry.stock->createdAt ? entry.stock->createdAt : entry.createdAt;
    if (entry.stock) {
      group.storeName = entry.stock->storeName;
      group.supplierName = entry.stock->supplierName;
    }
    group.entries.append(entry);
    // Taken before the append, so the current size is the position the new group is about to get.
    _indexOf.insert(key, _groups.size());
    _groups.append(std::move(group));
  }
  return added;
}

// A hash entry left behind would point into a list that is now empty.
void SerialRestockGrouping::clear() {
  _groups.clear();
  _indexOf.clear();
}

std::optional<QString> SerialRestockGroup::meta() const {
  QStringList parts;
  if (date) parts << FormatHelper::date(date);
  if (const QString store = serialGroupTrimmed(storeName); !store.isEmpty()) parts << store;
  if (const QString supplier = serialGroupTrimmed(supplierName); !supplier.isEmpty()) parts << supplier;
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(" · "));
}

QString SerialRestockGroup::countText() const { return serialPlural(entries.size(), "serial"); }

QString serialNumbersSummary(qint64 total, int groups) {
  return serialPlural(total, "serial") + QStringLiteral(" · ") + serialPlural(groups, "restock");
}

QString serialNumbersPanelTitle(const std::optional<QString>& productName, const std::optional<QString>& variantName) {
  if (const QString variant = serialGroupTrimmed(variantName); !variant.isEmpty()) return variant;
  if (const QString product = serialGroupTrimmed(productName); !product.isEmpty()) return product;
  return QStringLiteral("Serial Numbers");
}

QString serialNumbersPanelSubtitle(const std::optional<QString>& productName, const std::optional<QString>& variantName,
                                   const std::optional<QString>& sku) {
  if (const QString code = serialGroupTrimmed(sku); !code.isEmpty()) return QStringLiteral("SKU ") + code;
  const QString product = serialGroupTrimmed(productName);
  const QString variant = serialGroupTrimmed(variantName);
  // Compared after trimming, so "Shirt" and "Shirt " count as equal and give the general text
  // instead of repeating the title.
  if (!product.isEmpty() && !variant.isEmpty() && product != variant) return product;
  return QStringLiteral("Serial numbers");
}

}  // namespace tavoro
