// Fixtures of the sign-in road: the fake server pointed at, a clean sign-in state, the theme
// service, sign-in replies and the saved quick-login accounts.
#pragma once

#include <QObject>
#include <QtTest>

#include <qcoro/qcorotask.h>

#include <memory>

#include "api_test_env.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "fake_rest_server.h"
#include "shared/models/json.h"
#include "shared/models/tenancy_models.h"
#include "shared/storage/quick_login_storage.h"

namespace tavoro::test {

struct LoginTestEnv {
  std::unique_ptr<FakeRestServer> server = std::make_unique<FakeRestServer>();
  bool pointed = useApiBase(server->apiUrl());
  AuthTestEnv auth;
  ThemeService theme;
  QObject screen;  // stands for the sign-in screen while it is shown
};

inline Json userJson(const char* role, std::optional<Json> store = std::nullopt) {
  Json json = Json::object();
  json["id"] = 17;
  json["email"] = "ana@example.com";
  json["first_name"] = "Ana";
  json["last_name"] = "Reyes";
  json["company_id"] = 3;
  Json company = Json::object();
  company["id"] = 3;
  company["name"] = "Reyes Mart";
  company["color_theme"] = "#AA3300";
  json["company"] = company;
  Json roleJson = Json::object();
  roleJson["id"] = 1;
  roleJson["name"] = role;
  json["role"] = roleJson;
  if (store) json["store"] = *store;
  return json;
}

// A saved account's user; with no first name it has no last name either (known by e-mail only).
inline User userNamed(int id, const char* email, const char* first) {
  Json json = userJson("cashier");
  json["id"] = id;
  json["email"] = email;
  json["first_name"] = first;
  if (!*first) json.erase("last_name");
  return User::fromJson(json);
}

inline Json storeOptionJson(int id, const char* name, Json modules = Json::array()) {
  Json json = Json::object();
  json["id"] = id;
  json["name"] = name;
  json["effective_modules"] = modules;
  return json;
}

// The envelope of a sign-in reply.
inline Json loginReply(const Json& user, Json stores = Json::array(),
                       Json modules = Json::array({"pos"})) {
  Json data = Json::object();
  data["user"] = user;
  data["token"] = "tok-1";
  data["permissions"] = Json::array();
  data["package_modules"] = modules;
  data["stores"] = stores;
  Json envelope = Json::object();
  envelope["data"] = data;
  return envelope;
}

inline Json dataReply(const Json& data) {
  Json envelope = Json::object();
  envelope["data"] = data;
  return envelope;
}

inline Json messageReply(const char* message) {
  Json json = Json::object();
  json["message"] = message;
  return json;
}

// The quick-login accounts saved on this machine, through the app's own storage.
inline QCoro::Task<QList<QuickLoginAccount>> savedAccounts() {
  QuickLoginStorage storage;
  co_return co_await storage.load();
}

inline QCoro::Task<void> saveAccount(QString password, User user) {
  QuickLoginStorage storage;
  co_await storage.saveAccount(password, user);
}

}  // namespace tavoro::test
