#pragma once
// Texts of the transfer, withdrawal and stock count pages: footers, signed variances, the
// confirmation questions, and the local filters of the destination and reason choices. Pure.
#include <QString>
#include <QStringList>

namespace tavoro {

// The magnitude by `formatInventoryQty`, "+" before a value above 0 and "-" before one below 0;
// 0 has no sign: +2.50, -2, 0.
QString stockSignedQty(double value);
// "1 item", else n + " items".
QString stockItemCountText(int count);
// `formatInventoryQty` of the sum + " total".
QString stockTotalQtyText(double total);
// "No variance", "1 with variance", else n + " with variance".
QString stockVarianceText(int linesWithVariance);

// "Transfer n item(s)", then ` to "label"` when the trimmed label is not empty, then "?".
QString transferConfirmMessage(int lineCount, const QString& destinationLabel);
// "Submit n item(s)", then ` as "reason"` when the trimmed reason is not empty, then "?".
QString withdrawConfirmMessage(int lineCount, const QString& reason);
// "Submit n counted item(s)", then ` as "name"` when the trimmed name is not empty, then "?".
QString stockCountConfirmMessage(int countedCount, const QString& name);

// "Damaged", "Expired", "Lost", "Returned", "Stolen", "Waste", "Other", in this order.
const QStringList& withdrawReasons();
// The texts that, lower-cased, contain the trimmed, lower-cased query; all for a blank query.
QStringList stockTextsMatching(const QStringList& texts, const QString& query);

}  // namespace tavoro
