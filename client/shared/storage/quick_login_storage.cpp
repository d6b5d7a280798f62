#include "shared/storage/quick_login_storage.h"

#include "app/storage/credential_store.h"
#include "app/storage/preferences.h"
#include "shared/models/json.h"
#include "shared/storage/local_storage.h"

namespace tavoro {

namespace {

Json accountsJson(const QList<QuickLoginAccount>& accounts) {
  Json list = Json::array();
  for (const auto& a : accounts) {
    Json object = a.toJson();
    object.erase("password");
    list.push_back(std::move(object));
  }
  return list;
}

}  // namespace

QCoro::Task<QList<QuickLoginAccount>> QuickLoginStorage::load() {
  QList<QuickLoginAccount> accounts;
  const auto value = parseStoredJson(Preferences::text(kAccounts));
  if (!value || !value->is_array()) co_return accounts;

  bool movedPassword = false;
  QList<QuickLoginAccount> all;
  for (const Json& element : *value) {
    if (!element.is_object()) continue;
    QuickLoginAccount account;
    try {
      account = QuickLoginAccount::fromJson(element);
    } catch (const std::exception&) {
      continue;  // an undecodable account is skipped; the rest stay usable
    }
    if (!account.password.isEmpty()) {
      // An older list kept the password inline: move it to the credential store.
      co_await CredentialStore::instance().write(CredentialStore::quickLoginKey(account.email),
                                                 account.password);
      movedPassword = true;
    } else if (!account.email.isEmpty()) {
      const auto secret =
          co_await CredentialStore::instance().read(CredentialStore::quickLoginKey(account.email));
      account.password = secret.value_or(QString());
    }
    all << account;
  }
  if (movedPassword) Preferences::setText(kAccounts, toStoredJson(accountsJson(all)));
  for (const auto& a : all)
    if (!a.email.isEmpty() && !a.password.isEmpty()) accounts << a;
  co_return accounts;
}

QCoro::Task<bool> QuickLoginStorage::hasAccounts() {
  const auto accounts = co_await load();
  co_return !accounts.isEmpty();
}

QCoro::Task<void> QuickLoginStorage::warmCache() { co_await hasAccounts(); }

QCoro::Task<QList<QuickLoginAccount>> QuickLoginStorage::saveAccount(QString password, User user) {
  const QString email = user.email.value_or(QString()).trimmed();
  const QString userId = user.id.isNone() ? email : user.id.toText();
  if (email.isEmpty() || password.isEmpty()) co_return co_await load();

  QuickLoginAccount account;
  account.userId = userId;
  account.email = email;
  const QString fullName = user.getFullName().trimmed();
  const QString userName = user.username.value_or(QString()).trimmed();
  account.displayName = !fullName.isEmpty() ? fullName : (!userName.isEmpty() ? userName : email);
  account.picture = user.picture;
  if (user.company) account.companyName = user.company->name;
  if (user.role) account.roleName = user.role->name;
  account.password = password;

  QList<QuickLoginAccount> accounts{account};
  QList<QuickLoginAccount> dropped;
  const QList<QuickLoginAccount> stored = co_await load();
  for (const auto& existing : stored) {
    if (existing.email.compare(email, Qt::CaseInsensitive) == 0 || existing.userId == userId)
      dropped << existing;
    else
      accounts << existing;
  }
  co_await persist(accounts, dropped);
  co_return accounts;
}

QCoro::Task<QList<QuickLoginAccount>> QuickLoginStorage::remove(QString value) {
  const QString needle = value.trimmed().toLower();
  QList<QuickLoginAccount> kept;
  QList<QuickLoginAccount> dropped;
  const QList<QuickLoginAccount> stored = co_await load();
  for (const auto& a : stored) {
    if (a.email.toLower() == needle || a.userId.toLower() == needle)
      dropped << a;
    else
      kept << a;
  }
  co_await persist(kept, dropped);
  co_return kept;
}

QCoro::Task<bool> QuickLoginStorage::containsEmail(QString email) {
  const QString needle = email.trimmed().toLower();
  if (needle.isEmpty()) co_return false;
  const QList<QuickLoginAccount> stored = co_await load();
  for (const auto& a : stored)
    if (a.email.toLower() == needle) co_return true;
  co_return false;
}

QCoro::Task<void> QuickLoginStorage::persist(QList<QuickLoginAccount> accounts,
                                              QList<QuickLoginAccount> dropped) {
  if (accounts.isEmpty())
    Preferences::remove(kAccounts);
  else
    Preferences::setText(kAccounts, toStoredJson(accountsJson(accounts)));
  auto& store = CredentialStore::instance();
  // The new secret first: should writing it fail, an account saved under the same e-mail keeps
  // the secret it had instead of losing it.
  QString kept;
  if (!accounts.isEmpty() && !accounts.first().password.isEmpty()) {
    kept = CredentialStore::quickLoginKey(accounts.first().email);
    co_await store.write(kept, accounts.first().password);
  }
  for (const auto& a : dropped) {
    const QString key = CredentialStore::quickLoginKey(a.email);
    if (key != kept) co_await store.remove(key);
  }
}

}  // namespace tavoro
