#pragma once
// Reading rules and display values shared by customer and supplier returns. Both families are
// read-only records made from replies; decoding never fails on odd values.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"

namespace tavoro {

// ---- Reading rules ----------------------------------------------------------------------------

// The value's text form, untrimmed; none when missing or null.
std::optional<QString> readReturnText(const Json& json, const char* key);
// A real from a number or its text; 0 when missing, null or unreadable.
double readReturnAmount(const Json& json, const char* key);
// As readReturnAmount, but none when missing, null or unreadable.
std::optional<double> readReturnOptionalAmount(const Json& json, const char* key);
// ISO 8601; without a zone the device's local time; none when missing or unreadable.
std::optional<QDateTime> readReturnDate(const Json& json, const char* key);
// "reference" as text, else "code" when "reference" is missing or null (an empty reference stays).
std::optional<QString> readReturnReference(const Json& json);
// The number of decoded lines when there is at least one; else "item_count" parsed from its text
// form as a whole number (0 when missing, null or unreadable).
qint64 readReturnItemCount(const Json& json, std::size_t lineCount);

// ---- Display values ---------------------------------------------------------------------------

inline const QString kReturnBlank = QStringLiteral("\u2014");

// The trimmed text, or "—" when none or blank.
QString displayCustomerReturnValue(const std::optional<QString>& value);
// Company currency, "#,##0.00".
QString formatCustomerReturnAmount(double amount);
// "0 items" below 1, "1 item", else "<n> items".
QString formatCustomerReturnItemCount(qint64 count);
// "MMM d, yyyy" in company time; "N/A" for none.
QString formatCustomerReturnDate(const std::optional<QDateTime>& value);
QString formatSupplierReturnDate(const std::optional<QDateTime>& value);

// ---- Parts both families share ----------------------------------------------------------------

// The user who recorded a return.
template <typename Self>
struct ReturnCreatedByFields {
  Id id;
  std::optional<QString> firstName;
  std::optional<QString> lastName;

  static Self fromJson(const Json& json);
  // First and last name, each trimmed, the non-empty ones joined by one space; "" with neither.
  QString fullName() const;
};

// The counterparty of a return: a customer or a supplier.
template <typename Self>
struct ReturnPartyFields {
  Id id;
  std::optional<QString> name;
  std::optional<QString> code;
  std::optional<QString> phone;
  std::optional<QString> email;

  static Self fromJson(const Json& json);
};

// Condition words of a line and refund methods of a customer return, in the order offered.
inline const QStringList kReturnConditions{QStringLiteral("Sellable"), QStringLiteral("Damaged"),
                                           QStringLiteral("Defective")};
inline const QStringList kCustomerReturnRefundMethods{
    QStringLiteral("Cash"),     QStringLiteral("Card"),        QStringLiteral("Store Credit"),
    QStringLiteral("Exchange"), QStringLiteral("Replacement"), QStringLiteral("None")};

// ---- Implementation of the templates ----------------------------------------------------------

void readReturnCreatedBy(const Json& json, Id& id, std::optional<QString>& first, std::optional<QString>& last);
QString returnFullName(const std::optional<QString>& first, const std::optional<QString>& last);
void readReturnParty(const Json& json, Id& id, std::optional<QString>& name, std::optional<QString>& code,
                     std::optional<QString>& phone, std::optional<QString>& email);

template <typename Self>
Self ReturnCreatedByFields<Self>::fromJson(const Json& json) {
  Self self;
  readReturnCreatedBy(json, self.id, self.firstName, self.lastName);
  return self;
}

template <typename Self>
QString ReturnCreatedByFields<Self>::fullName() const {
  return returnFullName(firstName, lastName);
}

template <typename Self>
Self ReturnPartyFields<Self>::fromJson(const Json& json) {
  Self self;
  readReturnParty(json, self.id, self.name, self.code, self.phone, self.email);
  return self;
}

}  // namespace tavoro
