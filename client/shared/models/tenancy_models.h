#pragma once
// Who is signed in and where: the user, role, company, store (branch) and storage.
#include <QDateTime>
#include <QString>

#include <optional>

#include "shared/models/category.h"
#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"

namespace tavoro {

struct Role {
  Id id;
  std::optional<QString> name;  // drives RoleHelper

  static Role fromJson(const Json& json);
  Json toJson() const;
};

// The user who owns a company (read-only).
struct CompanyOwner {
  Id id;
  std::optional<QString> code;
  std::optional<QString> username;
  std::optional<QString> email;
  std::optional<QString> phone;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> status;
  std::optional<QDateTime> createdAt;

  static CompanyOwner fromJson(const Json& json);
};

// The tenant.
struct Company {
  Id id;
  Id categoryId;
  std::optional<QString> domain;
  std::optional<QString> name;
  std::optional<QString> logo;
  std::optional<QString> coverPhoto;
  std::optional<QString> email;
  std::optional<QString> phone;
  std::optional<QString> address;
  std::optional<QString> facebook;
  std::optional<QString> twitter;
  std::optional<QString> instagram;
  std::optional<QString> youtube;
  std::optional<QString> linkedin;
  std::optional<QString> currency;    // drives money formatting
  std::optional<QString> timezone;    // drives company time
  std::optional<QString> colorTheme;  // primary colour as hex text
  std::optional<QString> status;
  std::optional<bool> isDeleted;
  // From "company_settings".
  bool autoCompleteTransfer = false;
  bool autoUpdateInventoryOnStockCount = false;
  std::optional<CompanyOwner> owner;  // not written
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;

  static Company fromJson(const Json& json);
  Json toJson() const;
};

// A warehouse or stock location of a company.
struct Storage {
  Id id;
  std::optional<QString> name;
  std::optional<QString> address;
  std::optional<bool> isDeleted;
  Id companyId;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;

  // "iclerk", "company", "store" and "users" are checked for shape and dropped.
  static Storage fromJson(const Json& json);
  Json toJson() const;
};

// A branch.
struct Store {
  Id id;  // the store part of store-scoped request paths
  std::optional<QString> name;
  std::optional<QString> address;
  Id companyId;
  Id storageId;
  std::optional<QString> type;
  std::optional<QString> status;
  bool productSetup = false;
  std::optional<QString> logo;
  std::optional<QString> coverPhoto;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;
  std::optional<Company> company;  // not written
  std::optional<Storage> storage;  // not written

  static Store fromJson(const Json& json);
  Json toJson() const;
  Store copyWith(bool newProductSetup) const;
};

// A signed-in or referenced user.
struct User {
  Id id;
  std::optional<QString> username;
  std::optional<QString> email;
  std::optional<QString> phone;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> picture;
  std::optional<QString> status;
  std::optional<bool> isDeleted;
  Id roleId;
  Id companyId;
  Id storeId;
  Id storageId;
  std::optional<QDateTime> emailVerifiedAt;
  std::optional<Role> role;
  std::optional<Company> company;
  std::optional<Store> store;
  std::optional<Storage> storage;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;

  static User fromJson(const Json& json);
  Json toJson() const;
  // First and last name joined by one space; either may be missing.
  QString getFullName() const;
};

// A category enabled for a storage.
struct StorageCategory {
  Id id;
  Id storageId;
  Id categoryId;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;
  std::optional<Category> category;

  static StorageCategory fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace tavoro
