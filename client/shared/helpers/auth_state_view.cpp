/*
 * Keeps one process-wide pair of readers through which shared code asks for the signed-in user and
 * the package modules. Nothing is cached: each query runs the installed reader again, and without
 * one the answer is null or an empty list.
 */
#include "shared/helpers/auth_state_view.h"

#include "shared/models/tenancy_models.h"

namespace tavoro {

namespace {

struct Readers {
  AuthStateView::UserReader user;
  AuthStateView::ModulesReader packageModules;
};

Readers& readers() {
  static Readers instance;
  return instance;
}

}  // namespace

void AuthStateView::install(UserReader user, ModulesReader packageModules) {
  readers() = {std::move(user), std::move(packageModules)};
}

void AuthStateView::uninstall() { readers() = {}; }

const User* AuthStateView::user() {
  const auto& reader = readers().user;
  return reader ? reader() : nullptr;
}

QStringList AuthStateView::packageModules() {
  const auto& reader = readers().packageModules;
  return reader ? reader() : QStringList();
}

// Takes the current readers out and holds them until destruction, so nested overrides must end in
// reverse order, and an `install` made in between is overwritten.
AuthStateViewOverride::AuthStateViewOverride(AuthStateView::UserReader user,
                                             AuthStateView::ModulesReader packageModules)
    : _previousUser(std::move(readers().user)), _previousModules(std::move(readers().packageModules)) {
  readers() = {std::move(user), std::move(packageModules)};
}

AuthStateViewOverride::~AuthStateViewOverride() {
  readers() = {std::move(_previousUser), std::move(_previousModules)};
}

QString AuthStateView::roleName() {
  const User* signedIn = user();
  // A missing user, role or role name all give the same null text.
  if (!signedIn || !signedIn->role || !signedIn->role->name) return QString();
  return *signedIn->role->name;
}

}  // namespace tavoro
