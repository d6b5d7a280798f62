/*
 * Reads the fields of a return from JSON and turns them into display text, so that screens share
 * one treatment of missing values. The readers pass on absent text as an empty optional, and the
 * blank marker comes in only at the display step.
 */
#include "screens/admin/returns_common/return_rules.h"

#include "shared/helpers/format_helper.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro {

std::optional<QString> readReturnText(const Json& json, const char* key) { return anyText(json, key); }

double readReturnAmount(const Json& json, const char* key) { return numberOrZero(json, key); }

std::optional<double> readReturnOptionalAmount(const Json& json, const char* key) { return numberOrNone(json, key); }

std::optional<QDateTime> readReturnDate(const Json& json, const char* key) { return lenientDate(json, key); }

std::optional<QString> readReturnReference(const Json& json) {
  // Presence decides, not content: once "reference" counts as present its reading is final, and
  // "code" is not tried even if that reading yields nothing.
  if (!isAbsent(json, "reference")) return anyText(json, "reference");
  return anyText(json, "code");
}

qint64 readReturnItemCount(const Json& json, std::size_t lineCount) {
  // Lines at hand outrank the stated count: 3 lines with an item_count of 5 give 3.
  if (lineCount > 0) return qint64(lineCount);
  return intTextOrZero(json, "item_count");
}

QString displayCustomerReturnValue(const std::optional<QString>& value) {
  // Text of spaces alone counts as missing. Callers compare the result with kReturnBlank to leave
  // a part out.
  if (!value || value->trimmed().isEmpty()) return kReturnBlank;
  return value->trimmed();
}

QString formatCustomerReturnAmount(double amount) { return FormatHelper::currency(amount); }

QString formatCustomerReturnItemCount(qint64 count) {
  // Negative counts end up here as well, so -2 reads "0 items".
  if (count < 1) return QStringLiteral("0 items");
  if (count == 1) return QStringLiteral("1 item");
  return QString::number(count) + QStringLiteral(" items");
}

QString formatCustomerReturnDate(const std::optional<QDateTime>& value) { return FormatHelper::dateMedium(value); }

QString formatSupplierReturnDate(const std::optional<QDateTime>& value) { return FormatHelper::dateMedium(value); }

void readReturnCreatedBy(const Json& json, Id& id, std::optional<QString>& first, std::optional<QString>& last) {
  id = readId(json, "id");
  first = anyText(json, "first_name");
  last = anyText(json, "last_name");
}

// A missing or blank part leaves no stray space. With both missing the result is an empty string,
// not the blank marker.
QString returnFullName(const std::optional<QString>& first, const std::optional<QString>& last) {
  QStringList parts;
  for (const auto* name : {&first, &last})
    if (*name && !(*name)->trimmed().isEmpty()) parts << (*name)->trimmed();
  return parts.join(u' ');
}

// Overwrites all five outputs, so values from an earlier read do not survive.
void readReturnParty(const Json& json, Id& id, std::optional<QString>& name, std::optional<QString>& code,
                     std::optional<QString>& phone, std::optional<QString>& email) {
  id = readId(json, "id");
  name = anyText(json, "name");
  code = anyText(json, "code");
  phone = anyText(json, "phone");
  email = anyText(json, "email");
}

}  // namespace tavoro
