#pragma once
// A customer of the store, with order totals, membership flags and the linked marketplace profile.
#include <QDateTime>
#include <QString>

#include <optional>

#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"
#include "shared/models/tenancy_models.h"

namespace tavoro {

// The customer's profile on the Orvel marketplace.
struct CustomerOrvelProfile {
  std::optional<QString> username;
  std::optional<QString> name;
  std::optional<QString> avatarUrl;
  std::optional<QString> city;
  std::optional<QString> province;
  std::optional<QDateTime> joinedAt;

  // Any value: none unless it is an object.
  static std::optional<CustomerOrvelProfile> fromJson(const Json& json);

  // "@ana"; none without a user name.
  std::optional<QString> handle() const;
  // "Cebu, Cebu Province" of the parts present; none when neither is.
  std::optional<QString> location() const;
};

struct Customer {
  Id id;
  std::optional<QString> code;
  std::optional<QString> name;
  std::optional<QString> email;
  std::optional<QString> phone;
  std::optional<QString> address;
  std::optional<QString> note;
  std::optional<qint64> totalOrders;
  std::optional<double> totalSpent;
  std::optional<qint64> activeSubscriptions;
  std::optional<bool> isMember;
  std::optional<bool> memberQrEmailSent;
  std::optional<bool> isDeleted;
  Id userId;
  Id companyId;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;
  std::optional<Company> company;
  std::optional<User> user;  // read only
  std::optional<CustomerOrvelProfile> orvel;

  static Customer fromJson(const Json& json);
  // Leaves out the subscription count, membership flags, company, user and profile.
  Json toJson() const;
};

}  // namespace tavoro
