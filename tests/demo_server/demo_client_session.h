// The client signed in to the built demo server, as the demo tests that drive the client's own
// APIs start: the server running, the REST base pointed at it, the admin signed in through the
// client's auth state with Demo Store selected, and the toasts collected.
//
//   const QString failure = startSignedInClient(_server, _env, _toasts);
//   QVERIFY2(failure.isEmpty(), qPrintable(failure));
//   ...
//   stopSignedInClient(_env);   // cleanupTestCase
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "demo_server_process.h"
#include "support/api_test_env.h"
#include "support/await_task.h"

namespace tavoro::test {

// Empty when signed in; otherwise what went wrong.
inline QString startSignedInClient(DemoServerProcess& server, std::unique_ptr<AuthTestEnv>& env, QStringList& toasts) {
  if (!server.start()) return server.error();
  if (!useApiBase(server.apiUrl())) return QStringLiteral("the REST base was not taken");
  env = std::make_unique<AuthTestEnv>();
  const auto signedIn = server.signIn("admin@demo.tavoro");
  if (signedIn.status != 200) return QStringLiteral("sign-in answered %1").arg(signedIn.status);
  env->auth().login(QString::fromStdString(signedIn.data()["token"].get<std::string>()), false, {}, {},
                    User::fromJson(Json::parse(signedIn.data()["user"].dump())));
  env->auth().setSelectedStore(Store::fromJson(Json{{"id", 1}}), false);
  UserMessages::connectSink([&toasts](UserMessages::Kind, const QString& text) { toasts << text; });
  return {};
}

inline void stopSignedInClient(std::unique_ptr<AuthTestEnv>& env) {
  UserMessages::connectSink({});
  env.reset();
}

}  // namespace tavoro::test

// The call's value; a throw fails the test with what it threw.
#define AWAIT_OK(var, ...)                                                                       \
  auto var##Outcome = awaitTask(__VA_ARGS__);                                                    \
  QVERIFY2(var##Outcome.finished && !var##Outcome.error, qPrintable(thrownMessage(var##Outcome.error))); \
  auto var = std::move(*var##Outcome.value)
