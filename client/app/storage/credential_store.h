// Secrets of the app (the session's bearer token, quick-login passwords) in the operating
// system's credential store, service "Tavoro". Without a usable store a secret is kept in memory
// for this run only; it is never written anywhere in the clear.
#pragma once

#include <QFuture>
#include <QHash>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace tavoro {

class CredentialBackend {
 public:
  enum class Result { Ok, NotFound, Unavailable };
  struct ReadResult {
    Result result = Result::NotFound;
    QString secret;
  };

  virtual ~CredentialBackend() = default;
  virtual QCoro::Task<ReadResult> read(QString key) = 0;
  virtual QCoro::Task<Result> write(QString key, QString secret) = 0;
  virtual QCoro::Task<Result> remove(QString key) = 0;
};

// The operating system's store through qtkeychain.
std::unique_ptr<CredentialBackend> makeKeychainBackend(const QString& service);
// A store that lives in memory only (tests, and the fallback).
std::unique_ptr<CredentialBackend> makeMemoryBackend();

class CredentialStore {
 public:
  static CredentialStore& instance();
  // Replaces the backend (tests); the in-memory fallback is emptied too.
  void setBackend(std::unique_ptr<CredentialBackend> backend);

  QCoro::Task<std::optional<QString>> read(QString key);
  QCoro::Task<void> write(QString key, QString secret);
  QCoro::Task<void> remove(QString key);
  // Starts reading `key` now, so that work can go on while the store answers (the store of the
  // desktop can take tens of milliseconds). The next read of the key takes this answer, unless a
  // write or remove of the key came in between.
  void prefetch(const QString& key);

  static QString sessionKey() { return QStringLiteral("session_token"); }
  static QString quickLoginKey(const QString& email) {
    return QStringLiteral("quick_login:") + email.trimmed().toLower();
  }

 private:
  CredentialStore();
  std::shared_ptr<CredentialBackend> _backend;
  std::unique_ptr<CredentialBackend> _memory;
  QHash<QString, QFuture<CredentialBackend::ReadResult>> _prefetched;
};

}  // namespace tavoro
