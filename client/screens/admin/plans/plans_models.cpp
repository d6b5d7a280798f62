/*
 * Reads a service product from JSON and composes its label, and supplies the fixed
 * billing-interval and session-limit values with their readable forms and day lengths.
 */
#include "screens/admin/plans/plans_models.h"

#include "shared/models/json_rules.h"

namespace tavoro {

ServiceProductOption ServiceProductOption::fromJson(const Json& json) {
  RecordScope scope(json, "ServiceProductOption");
  ServiceProductOption option;
  option.id = anyText(json, "id").value_or(QString());
  option.name = anyText(json, "name");
  option.code = anyText(json, "code");
  option.variantName = anyText(json, "variant_name");
  return option;
}

QString ServiceProductOption::displayLabel() const {
  QString label = name.value_or(QString());
  // Trimming comes before the emptiness test, so a variant of only spaces adds no dash: "Yoga", "
  // " and " SV-01 " give "Yoga (SV-01)".
  const QString variant = variantName ? variantName->trimmed() : QString();
  if (!variant.isEmpty()) label += QStringLiteral(" \u2014 ") + variant;
  const QString trimmedCode = code ? code->trimmed() : QString();
  if (!trimmedCode.isEmpty()) label += QStringLiteral(" (") + trimmedCode + QStringLiteral(")");
  return label;
}

QStringList billingIntervalOptions() {
  return {QStringLiteral("monthly"), QStringLiteral("yearly"), QStringLiteral("weekly"), QStringLiteral("one_time")};
}

// The match is exact and case-sensitive, so "Weekly" yields no length just as "one_time" does.
std::optional<qint64> billingIntervalDurationDays(const QString& interval) {
  if (interval == u"weekly") return 7;
  if (interval == u"monthly") return 30;
  if (interval == u"yearly") return 365;
  return std::nullopt;
}

QStringList sessionLimitOptions() { return {QStringLiteral("unlimited"), QStringLiteral("limited")}; }

QString formatBillingInterval(const QString& value) {
  QStringList pieces = value.split(QLatin1Char('_'));
  for (QString& piece : pieces) {
    // Two underscores in a row leave an empty piece, whose first character must not be indexed.
    if (!piece.isEmpty()) piece[0] = piece[0].toUpper();
  }
  return pieces.join(QLatin1Char(' '));
}

QString formatSessionLimit(const QString& value) {
  return value == u"limited" ? QStringLiteral("Limited") : QStringLiteral("Unlimited");
}

}  // namespace tavoro
