/*
 * Composes the short texts around a stock operation from counts, quantities and names, and filters
 * lists of choices. The three confirmation questions share stockQuotedPart, which adds the
 * optional name, and the quantity texts share one formatter, so numbers look alike in all of them.
 */
#include "screens/admin/inventory/stock_operation_texts.h"

#include <cmath>

#include "shared/helpers/inventory_qty_format.h"

namespace tavoro {

namespace {

// The joiner belongs to the optional part, so a blank name leaves no dangling word: " to " with "
// Main " gives ` to "Main"`, and with spaces alone gives nothing.
QString stockQuotedPart(const QString& joiner, const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return QString();
  return joiner + QLatin1Char('"') + trimmed + QLatin1Char('"');
}

}  // namespace

QString stockSignedQty(double value) {
  // The formatter gets the absolute value and the sign is added afterwards from the original one,
  // so a negative value never ends up with two minus signs.
  const QString magnitude = formatInventoryQty(std::fabs(value));
  if (value > 0) return QLatin1Char('+') + magnitude;
  if (value < 0) return QLatin1Char('-') + magnitude;
  return magnitude;
}

QString stockItemCountText(int count) {
  return count == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(count);
}

QString stockTotalQtyText(double total) { return formatInventoryQty(total) + QStringLiteral(" total"); }

QString stockVarianceText(int linesWithVariance) {
  if (linesWithVariance == 0) return QStringLiteral("No variance");
  return QStringLiteral("%1 with variance").arg(linesWithVariance);
}

QString transferConfirmMessage(int lineCount, const QString& destinationLabel) {
  // The count is filled in before the label is appended, so a label that itself contains "%1" is
  // shown as typed.
  return QStringLiteral("Transfer %1 item(s)").arg(lineCount) + stockQuotedPart(QStringLiteral(" to "), destinationLabel) +
         QLatin1Char('?');
}

QString withdrawConfirmMessage(int lineCount, const QString& reason) {
  return QStringLiteral("Submit %1 item(s)").arg(lineCount) + stockQuotedPart(QStringLiteral(" as "), reason) +
         QLatin1Char('?');
}

QString stockCountConfirmMessage(int countedCount, const QString& name) {
  return QStringLiteral("Submit %1 counted item(s)").arg(countedCount) + stockQuotedPart(QStringLiteral(" as "), name) +
         QLatin1Char('?');
}

const QStringList& withdrawReasons() {
  // Built on first use and kept for the program's lifetime, so the returned reference stays valid.
  static const QStringList reasons{QStringLiteral("Damaged"), QStringLiteral("Expired"), QStringLiteral("Lost"),
                                   QStringLiteral("Returned"), QStringLiteral("Stolen"), QStringLiteral("Waste"),
                                   QStringLiteral("Other")};
  return reasons;
}

QStringList stockTextsMatching(const QStringList& texts, const QString& query) {
  const QString needle = query.trimmed().toLower();
  if (needle.isEmpty()) return texts;
  QStringList matching;
  for (const QString& text : texts) {
    // Lower case is used for the test only; matches keep their own spelling and order.
    if (text.toLower().contains(needle)) matching << text;
  }
  return matching;
}

}  // namespace tavoro
