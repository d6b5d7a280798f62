/*
 * Decides from a role name who may manage warranty policies; without an auth state the answer is
 * no, and a missing role name is tested as empty text.
 */
#include "screens/admin/warranties/warranties_rules.h"

#include "locator.h"
#include "shared/helpers/role_helper.h"
#include "shared/states/auth_state.h"

namespace tavoro::warranty_rules {

bool canManagePolicies(const QString& role) { return RoleHelper::isAdmin(role) || RoleHelper::isManager(role); }

bool signedInCanManagePolicies() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth && canManagePolicies(auth->roleName().value_or(QString()));
}

}  // namespace tavoro::warranty_rules
