#include "shared/states/sign_out_wipes.h"

#include <QList>

#include <exception>
#include <utility>

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"

namespace tavoro {

namespace {

struct RegisteredWipe {
  QString name;
  SignOutWipes::Wipe wipe;
};

// Filled by static initialisers of the feature libraries: made on first use, whatever their order.
QList<RegisteredWipe>& registeredWipes() {
  static QList<RegisteredWipe> wipes;
  return wipes;
}

}  // namespace

bool SignOutWipes::add(const QString& name, Wipe wipe) {
  QList<RegisteredWipe>& wipes = registeredWipes();
  for (RegisteredWipe& registered : wipes) {
    if (registered.name != name) continue;
    registered.wipe = std::move(wipe);
    return true;
  }
  wipes.append({name, std::move(wipe)});
  return true;
}

QStringList SignOutWipes::names() {
  QStringList names;
  for (const RegisteredWipe& registered : registeredWipes()) names << registered.name;
  return names;
}

QCoro::Task<void> SignOutWipes::runAll(QString context) {
  // A copy: a wipe registered while these run waits for the next time.
  const QList<RegisteredWipe> wipes = registeredWipes();
  for (const RegisteredWipe& registered : wipes) {
    try {
      co_await registered.wipe();
    } catch (...) {
      Debug::dLog(context + QStringLiteral(": clearing ") + registered.name + QStringLiteral(" failed — ") +
                  errorText(std::current_exception()));
    }
  }
}

}  // namespace tavoro
