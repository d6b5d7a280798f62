// What features keep on this device for the signed-in user and in the selected store, wiped when
// the user signs out or enters another store (a stock count's saved drafts). A feature registers
// its wipe once, from a static registration in its own library; `AuthState` runs them without
// knowing the features.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class SignOutWipes {
 public:
  using Wipe = std::function<QCoro::Task<void>()>;

  // Registers `wipe` under `name` ("stock-count drafts"); a second registration of a name
  // replaces the first. Answers true, for a static initialiser.
  static bool add(const QString& name, Wipe wipe);
  // The registered names, in registration order.
  static QStringList names();
  // Runs every wipe in registration order, one after the other. A failed wipe is logged
  // ("<context>: clearing <name> failed — <error>") and the next one still runs.
  static QCoro::Task<void> runAll(QString context);
};

}  // namespace tavoro
