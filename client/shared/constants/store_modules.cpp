/*
 * Sorts store module keys into groups from one constant table, which also supplies the two key
 * lists. Lookups by key scan that table, and groupModuleKeys combines them with the ordered group
 * list to build sections for display. The lists are built on first use and then shared by
 * reference. The plan package catalogue differs in two ways: its key list is shorter, and its
 * lookup moves the returns modules to another group.
 */
#include "shared/constants/store_modules.h"

#include <array>

namespace tavoro {

namespace {

struct ModuleEntry {
  const char* key;
  ModuleGroup group;
};

// Row order is the order of both key lists. The array size must follow the number of rows: too
// many rows fail to compile, while too few leave trailing entries with a null key and the group
// core.
constexpr std::array<ModuleEntry, 35> moduleTable{{
    {"stores", ModuleGroup::core},
    {"storages", ModuleGroup::core},
    {"orders", ModuleGroup::commerce},
    {"products", ModuleGroup::commerce},
    {"services", ModuleGroup::commerce},
    {"inventory", ModuleGroup::commerce},
    {"supplies", ModuleGroup::commerce},
    {"suppliers", ModuleGroup::commerce},
    {"purchase_orders", ModuleGroup::commerce},
    {"pos", ModuleGroup::commerce},
    {"customers", ModuleGroup::commerce},
    {"reservations", ModuleGroup::commerce},
    {"expenses", ModuleGroup::commerce},
    {"billings", ModuleGroup::commerce},
    {"warranties", ModuleGroup::commerce},
    {"customer_returns", ModuleGroup::commerce},
    {"supplier_returns", ModuleGroup::commerce},
    {"kitchen", ModuleGroup::commerce},
    {"membership_plans", ModuleGroup::membership},
    {"subscriptions", ModuleGroup::membership},
    {"member_attendance", ModuleGroup::membership},
    {"reports", ModuleGroup::insights},
    {"reports_inventory", ModuleGroup::insights},
    {"reports_financial", ModuleGroup::insights},
    {"analytics", ModuleGroup::insights},
    {"ai_analyst", ModuleGroup::insights},
    {"product_setting", ModuleGroup::configuration},
    {"product_setup", ModuleGroup::configuration},
    {"lookups", ModuleGroup::configuration},
    {"notifications", ModuleGroup::mediaAndSystem},
    {"files", ModuleGroup::mediaAndSystem},
    {"images", ModuleGroup::mediaAndSystem},
    {"hub_events", ModuleGroup::other},
    {"hub_meets", ModuleGroup::other},
    {"hub_reservations", ModuleGroup::other},
}};

bool isReturnsModule(const QString& key) {
  return key == QLatin1String("customer_returns") || key == QLatin1String("supplier_returns");
}

}  // namespace

const std::vector<ModuleGroupInfo>& moduleGroups() {
  static const std::vector<ModuleGroupInfo> groups{
      {ModuleGroup::core, QStringLiteral("Core"), QStringLiteral("Company structure")},
      {ModuleGroup::commerce, QStringLiteral("Commerce"), QStringLiteral("Sales, catalog, and customer operations")},
      {ModuleGroup::membership, QStringLiteral("Membership"), QStringLiteral("Plans and customer subscriptions")},
      {ModuleGroup::insights, QStringLiteral("Insights"), QStringLiteral("Reporting and analytics")},
      {ModuleGroup::configuration, QStringLiteral("Configuration"), QStringLiteral("Product setup and reference data")},
      {ModuleGroup::mediaAndSystem, QStringLiteral("Media & System"),
       QStringLiteral("Files, notifications, and shared assets")},
      {ModuleGroup::other, QStringLiteral("Other"), QStringLiteral("Additional modules")},
  };
  return groups;
}

const ModuleGroupInfo& moduleGroupInfo(ModuleGroup group) {
  // The enum value serves as the index, so moduleGroups() must list its entries in the enum's
  // order; commerce, for example, is value 1 and the second entry. A value past the last entry
  // makes at() throw.
  return moduleGroups().at(static_cast<std::size_t>(group));
}

const QStringList& storeModuleKeys() {
  static const QStringList keys = [] {
    QStringList out;
    for (const auto& entry : moduleTable) out.append(QLatin1String(entry.key));
    return out;
  }();
  return keys;
}

const QStringList& planPackageModuleKeys() {
  static const QStringList keys = [] {
    QStringList out;
    for (const auto& entry : moduleTable) {
      const QString key = QLatin1String(entry.key);
      // Of the 35 rows this drops the two returns modules and the three in group other, which
      // leaves 30.
      if (!isReturnsModule(key) && entry.group != ModuleGroup::other) out.append(key);
    }
    return out;
  }();
  return keys;
}

ModuleGroup moduleGroupOf(const QString& key, bool planPackageCatalogue) {
  // Tested before the table, because the table files both returns modules under commerce and would
  // answer first.
  if (planPackageCatalogue && isReturnsModule(key)) return ModuleGroup::other;
  for (const auto& entry : moduleTable)
    if (key == QLatin1String(entry.key)) return entry.group;
  // A key without a row, including one that differs in letter case, ends up here.
  return ModuleGroup::other;
}

// Walks the groups outside and the keys inside, which gives group order first and input order
// second. For files, orders and an unknown key the result is commerce with orders, mediaAndSystem
// with files, then other with the unknown key. A repeated key stays repeated.
std::vector<std::pair<ModuleGroup, QStringList>> groupModuleKeys(const QStringList& keys,
                                                                 bool planPackageCatalogue) {
  std::vector<std::pair<ModuleGroup, QStringList>> out;
  for (const auto& info : moduleGroups()) {
    QStringList inGroup;
    for (const QString& key : keys)
      if (moduleGroupOf(key, planPackageCatalogue) == info.group) inGroup.append(key);
    if (!inGroup.isEmpty()) out.emplace_back(info.group, inGroup);
  }
  return out;
}

}  // namespace tavoro
