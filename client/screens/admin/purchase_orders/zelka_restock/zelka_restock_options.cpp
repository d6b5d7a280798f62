/*
 * Converts the form's raw texts into optional limits and those limits into the request body. The
 * validators at the end use the same parsers as fromTexts, so a non-blank text is refused exactly
 * when it would otherwise be dropped from the options.
 */
#include "screens/admin/purchase_orders/zelka_restock/zelka_restock_options.h"

#include "shared/helpers/checkout_rules.h"
#include "shared/models/json.h"

namespace tavoro {

namespace {

// An unreadable text and an integer pass straight through: "500" stays the integer 500, while
// "12.346" becomes 12.35.
std::optional<JsonNumber> zelkaBudgetOf(const QString& text) {
  const std::optional<JsonNumber> number = numberParse(text.trimmed());
  if (!number || number->isInteger()) return number;
  return JsonNumber(checkout_rules::roundToCents(number->toDouble()));
}

}  // namespace

std::optional<qint64> _intOf(const QString& text) { return integerParse(text.trimmed()); }

ZelkaRestockOptions ZelkaRestockOptions::fromTexts(const QString& budget, const QString& coverage,
                                                   const QString& lookback, const QString& instructions) {
  ZelkaRestockOptions options;
  options.maxBudget = zelkaBudgetOf(budget);
  options.coverageDays = _intOf(coverage);
  options.lookbackDays = _intOf(lookback);
  const QString note = instructions.trimmed();
  if (!note.isEmpty()) options.instructions = note;
  return options;
}

Json ZelkaRestockOptions::toPayload() const {
  Json body = Json::object();
  if (maxBudget) {
    // Keeps a whole budget an integer in the JSON instead of writing it as a floating-point
    // number.
    if (maxBudget->isInteger()) body["max_budget"] = maxBudget->integer();
    else body["max_budget"] = maxBudget->toDouble();
  }
  if (coverageDays) body["coverage_days"] = *coverageDays;
  if (lookbackDays) body["lookback_days"] = *lookbackDays;
  // Tested for blank again because the fields are public and can be set without going through
  // fromTexts.
  if (instructions && !instructions->trimmed().isEmpty()) body["instructions"] = instructions->toStdString();
  return body;
}

std::optional<QString> zelkaBudgetError(const QString& text) {
  if (text.trimmed().isEmpty() || zelkaBudgetOf(text)) return std::nullopt;
  return QStringLiteral("Enter an amount, or leave it empty");
}

std::optional<QString> zelkaDaysError(const QString& text) {
  if (text.trimmed().isEmpty() || _intOf(text)) return std::nullopt;
  return QStringLiteral("Enter whole days, or leave it empty");
}

}  // namespace tavoro
