// A variant's serial numbers grouped by the restock lot they came in with, and the texts of the
// serial-numbers panel. Pure functions over the loaded entries.
#pragma once

#include "shared/models/stock_models.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace tavoro {

struct SerialRestockGroup {
  QString label;  // the lot code, else "Unknown restock"
  std::optional<QDateTime> date;
  std::optional<QString> storeName;
  std::optional<QString> supplierName;
  QList<StockSerialNumberEntry> entries;

  // Groups in the order their keys first appear (`restockGroupKey`), entries in list order; each
  // group's details come from its first entry.
  static QList<SerialRestockGroup> from(const QList<StockSerialNumberEntry>& entries);
  // The date ("MMM d, y" in company time), the store and the supplier that are present, joined by
  // " · "; none when all three are missing.
  std::optional<QString> meta() const;
  // "1 serial", "3 serials".
  QString countText() const;
};

// Groups entries as pages of them arrive: a later page's entries join the groups already there
// (which keep their places) and open new groups after them, so the groups always equal
// `SerialRestockGroup::from` over every entry added, while each page costs only its own entries.
class SerialRestockGrouping {
 public:
  // What one `add` changed: the earlier groups that gained entries, and where the new ones start.
  struct Added {
    QList<qsizetype> grown;
    qsizetype firstNew = 0;
  };

  // Adds `entries` from index `from` on.
  Added add(const QList<StockSerialNumberEntry>& entries, qsizetype from = 0);
  void clear();
  const QList<SerialRestockGroup>& groups() const { return _groups; }

 private:
  QList<SerialRestockGroup> _groups;
  QHash<QString, qsizetype> _indexOf;
};

// "12 serials · 3 restocks" (the server's total, the number of loaded groups).
QString serialNumbersSummary(qint64 total, int groups);
// The panel's title: the variant name, else the product name, else "Serial Numbers".
QString serialNumbersPanelTitle(const std::optional<QString>& productName, const std::optional<QString>& variantName);
// "SKU " + the SKU; else the product name when both names are present and differ; else "Serial numbers".
QString serialNumbersPanelSubtitle(const std::optional<QString>& productName, const std::optional<QString>& variantName,
                                   const std::optional<QString>& sku);

}  // namespace tavoro
