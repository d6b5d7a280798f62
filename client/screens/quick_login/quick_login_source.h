// What the saved-account picker shows and drives: the saved accounts, the one-tap sign-in that
// runs and its failure. The sign-in card's controller provides it; the picker knows no more of
// the sign-in than this.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/storage/quick_login_storage.h"

namespace tavoro {

class QuickLoginSource : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual const QList<QuickLoginAccount>& accounts() const = 0;
  virtual bool loadingAccounts() const = 0;
  // The account whose one-tap sign-in runs.
  virtual std::optional<QString> quickLoginUserId() const = 0;
  virtual std::optional<QString> errorMessage() const = 0;

  // One-tap sign-in; true when the sign-in was applied. `context` is the sign-in page.
  virtual QCoro::Task<bool> loginWithAccount(QPointer<QObject> context, QuickLoginAccount account) = 0;
  virtual QCoro::Task<void> removeAccount(QuickLoginAccount account) = 0;
  virtual void useAnotherAccount() = 0;

 signals:
  void changed();
};

}  // namespace tavoro
