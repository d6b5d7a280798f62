#pragma once
// What the stateless role, module and company-time helpers read from the sign-in state on every
// call. AuthState installs its readers when it is created; until then there is no signed-in user
// and the module list is empty.
#include <QStringList>

#include <functional>

namespace tavoro {

struct User;

class AuthStateView {
public:
  using UserReader = std::function<const User*()>;
  using ModulesReader = std::function<QStringList()>;

  static void install(UserReader user, ModulesReader packageModules);
  static void uninstall();

  // The signed-in user, or nullptr; valid until the sign-in state changes.
  static const User* user();
  // AuthState.packageModules: the selected store's module keys.
  static QStringList packageModules();
  // The signed-in user's role name; a null text when there is none.
  static QString roleName();
};

// Puts other readers in place for its lifetime and the previous ones back after: the helpers then
// answer for that user and module list (menus computed for a role and store given as values).
class AuthStateViewOverride {
public:
  AuthStateViewOverride(AuthStateView::UserReader user, AuthStateView::ModulesReader packageModules);
  ~AuthStateViewOverride();
  AuthStateViewOverride(const AuthStateViewOverride&) = delete;
  AuthStateViewOverride& operator=(const AuthStateViewOverride&) = delete;

private:
  AuthStateView::UserReader _previousUser;
  AuthStateView::ModulesReader _previousModules;
};

}  // namespace tavoro
