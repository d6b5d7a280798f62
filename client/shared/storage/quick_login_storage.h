// Accounts offered for one-tap sign-in, newest first. The list lives in the preferences without
// passwords; each password is a secret of its own in the credential store, found by the
// account's e-mail in lower case.
#pragma once

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include "shared/models/auth_models.h"
#include "shared/models/tenancy_models.h"

namespace tavoro {

class QuickLoginStorage {
 public:
  static inline const QString kAccounts = QStringLiteral("quick_login_accounts");

  QCoro::Task<QList<QuickLoginAccount>> load();
  QCoro::Task<bool> hasAccounts();
  QCoro::Task<void> warmCache();
  QCoro::Task<QList<QuickLoginAccount>> saveAccount(QString password, User user);
  // Drops the accounts whose e-mail or user id is `value` (ignoring case).
  QCoro::Task<QList<QuickLoginAccount>> remove(QString value);
  QCoro::Task<bool> containsEmail(QString email);

 private:
  QCoro::Task<void> persist(QList<QuickLoginAccount> accounts, QList<QuickLoginAccount> dropped);
};

}  // namespace tavoro
