#pragma once
// Rules the warranties views share.
#include <QString>

namespace tavoro::warranty_rules {

// Policies are managed by admins and managers only (a super admin does not count), ignoring case.
bool canManagePolicies(const QString& role);
// The same for the signed-in user; false when signed out.
bool signedInCanManagePolicies();

}  // namespace tavoro::warranty_rules
