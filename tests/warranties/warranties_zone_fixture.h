// Signs in a user whose company keeps the given zone, for the tests of the calendar days.
#pragma once

#include "auth_test_env.h"

namespace tavoro::test {

struct WarrantiesZoneFixture {
  AuthTestEnv env;

  explicit WarrantiesZoneFixture(const QString& companyZone) {
    Json json{{"id", 17},
              {"email", "ana@example.com"},
              {"company_id", 3},
              {"company", Json{{"id", 3}, {"name", "Tavoro"}, {"timezone", companyZone.toStdString()}}},
              {"role", Json{{"id", 1}, {"name", "admin"}}}};
    env.auth().login(QStringLiteral("token"), false, {}, {}, User::fromJson(json));
  }
};

}  // namespace tavoro::test
