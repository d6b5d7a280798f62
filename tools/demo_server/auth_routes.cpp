// Sign-in, sign-out and the password reset.
#include <QRandomGenerator>
#include <QString>

#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

// Checks an e-mail and password against the "users" records, stores a "sessions" record under a
// fresh random token and answers with that token, the user, the stores the user may open and the
// modules of those stores. Sign-out looks the session up by its token and removes it. storesOf
// decides by role which stores are open, and other route files rely on it too. The presenters work
// on copies, so leaving fields out of an answer does not change the stored record.
std::string newToken() {
  QByteArray bytes(24, Qt::Uninitialized);
  // Filled as six 32-bit words, so the size must stay a multiple of 4 or the last bytes would
  // remain uninitialised. The hex form has 48 characters.
  QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
  return "demo-" + bytes.toHex().toStdString();
}

// A missing role, or one that is not an object, gives an empty name, and storesOf then grants the
// narrower view of a non-admin.
std::string roleOf(const Json& user) {
  const auto role = user.find("role");
  return role != user.end() && role->is_object() ? textOf(role->value("name", Json())) : std::string();
}

Json* userByEmail(RecordStore& store, const std::string& email) {
  const QString wanted = QString::fromStdString(email).trimmed().toLower();
  for (Json& user : store.records("users")) {
    if (QString::fromStdString(textOf(user.value("email", Json()))).toLower() == wanted) return &user;
  }
  return nullptr;
}

}  // namespace

Json presentStoreOption(const Json& store) {
  Json option = Json::object();
  // Only the keys named here pass, and one the store lacks is left out rather than sent as null.
  for (const char* key : {"id", "name", "address", "type", "status", "company_id", "storage_id", "product_setup",
                          "effective_modules", "module_labels"}) {
    if (store.contains(key)) option[key] = store[key];
  }
  return option;
}

std::vector<const Json*> storesOf(RecordStore& store, const Json& user) {
  std::vector<const Json*> out;
  const bool admin = QString::fromStdString(roleOf(user)).toLower() == QLatin1String("admin");
  for (const Json& candidate : store.records("stores")) {
    const bool visible = admin ? textOf(candidate.value("company_id", Json())) == textOf(user.value("company_id", Json()))
                               : textOf(candidate["id"]) == textOf(user.value("store_id", Json()));
    if (visible) out.push_back(&candidate);
  }
  return out;
}

Json presentUser(RecordStore& store, const Json& user) {
  Json out = user;
  // The rest of the record is passed on as it is, so a further private field would have to be
  // erased here too.
  out.erase("password");
  if (const Json* company = store.findById("companies", user.value("company_id", Json()))) out["company"] = *company;
  if (const Json* own = store.findById("stores", user.value("store_id", Json()))) {
    Json storeRecord = *own;
    // The nested store goes without its module fields; sign-in sends those through
    // presentStoreOption.
    storeRecord.erase("effective_modules");
    storeRecord.erase("module_labels");
    out["store"] = std::move(storeRecord);
  }
  return out;
}

void registerAuthRoutes(DemoServer& server) {
  RecordStore& store = server.store();

  server.route("POST", "/auth/login", [&store](Call& call) {
    const std::string email = textOf(call.body.value("email", Json()));
    const std::string password = textOf(call.body.value("password", Json()));
    if (email.empty()) return fail(422, "The email field is required.");
    if (password.empty()) return fail(422, "The password field is required.");
    const Json* user = userByEmail(store, email);
    // The same answer for an unknown account and a wrong password.
    if (!user || textOf(user->value("password", Json())) != password) return fail(401, "Invalid credentials");
    // Tested after the password, so only a caller who knows it learns that the account is
    // inactive.
    if (textOf(user->value("status", Json())) == "Inactive") return fail(403, "This account is inactive.");

    const std::string token = newToken();
    store.insert("sessions", Json{{"token", token}, {"user_id", (*user)["id"]}});

    Json stores = Json::array();
    Json modules = Json::array();
    for (const Json* option : storesOf(store, *user)) {
      stores.push_back(presentStoreOption(*option));
      for (const Json& key : option->value("effective_modules", Json::array())) {
        // Keeps each module once, in the order first met: stores with [a, b] and [b, c] give [a,
        // b, c].
        if (std::find(modules.begin(), modules.end(), key) == modules.end()) modules.push_back(key);
      }
    }
    Json data = Json::object();
    data["token"] = token;
    data["user"] = presentUser(store, *user);
    data["permissions"] = Json::array();
    data["package_modules"] = std::move(modules);
    data["stores"] = std::move(stores);
    return ok(std::move(data), "Login successful");
  }, Access::open);

  server.route("POST", "/auth/logout", [&store](Call& call) {
    // A token without a session is no error: the answer is the same, so signing out twice does no
    // harm.
    if (const Json* session = store.find("sessions", "token", call.token)) store.remove("sessions", (*session)["id"]);
    return ok(Json::object(), "Logged out successfully");
  });

  // The demo sends no mail: every step of the reset answers as if it had.
  server.route("POST", "/auth/forgot-password", [](Call&) {
    return ok(Json{{"retry_after", 60}}, "If the account exists, a reset code has been sent.");
  }, Access::open);
  server.route("POST", "/auth/verify-reset-code", [](Call&) {
    return ok(Json{{"reset_token", newToken()}}, "Code verified.");
  }, Access::open);
  server.route("POST", "/auth/reset-password", [](Call&) {
    return ok(Json::object(), "Password has been reset.");
  }, Access::open);
}

}  // namespace demo
