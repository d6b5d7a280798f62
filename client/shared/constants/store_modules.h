#pragma once
// The store module keys in use and the groups the module administration screens show them in.
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace tavoro {

enum class ModuleGroup { core, commerce, membership, insights, configuration, mediaAndSystem, other };

struct ModuleGroupInfo {
  ModuleGroup group;
  QString title;
  QString description;
};

// The seven groups in display order; "Other" takes every key outside the first six.
const std::vector<ModuleGroupInfo>& moduleGroups();
const ModuleGroupInfo& moduleGroupInfo(ModuleGroup group);

// All 35 keys in table order ("stores" … "hub_reservations").
const QStringList& storeModuleKeys();
// The 30 keys the plan package catalogue offers (no returns modules, no marketplace modules).
const QStringList& planPackageModuleKeys();

// The group of a key for a branch's modules, or for the plan package catalogue, whose Commerce
// group lacks the two returns modules.
ModuleGroup moduleGroupOf(const QString& key, bool planPackageCatalogue = false);

// The given keys by group, in group order and then in the given order; empty groups left out.
std::vector<std::pair<ModuleGroup, QStringList>> groupModuleKeys(const QStringList& keys,
                                                                 bool planPackageCatalogue = false);

}  // namespace tavoro
