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

QString AuthStateView::roleName() {
  const User* signedIn = user();
  if (!signedIn || !signedIn->role || !signedIn->role->name) return QString();
  return *signedIn->role->name;
}

}  // namespace tavoro
