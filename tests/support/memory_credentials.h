// The credential store's one stand-in for tests: secrets in memory, plus the failures a real
// store can have, chosen per test.
//
//   MemoryCredentials& credentials = useMemoryCredentials();   // installed, empty
//   credentials.failWrites(isSessionKey);                      // stored, then an error
//   credentials.failWrites(isQuickLoginKey, MemoryCredentials::Failure::refuse, "keyring locked");
//   credentials.delayRemoves(std::chrono::milliseconds(50));   // a store that answers later
#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include <qcoro/qcorotimer.h>

#include "app/storage/credential_store.h"

namespace tavoro::test {

class MemoryCredentials : public CredentialBackend {
 public:
  using KeyFilter = std::function<bool(const QString& key)>;
  enum class Failure {
    afterWrite,  // the secret is stored, then the write reports an error
    refuse,      // nothing is stored
  };

  // Writes of the keys `which` picks (every key when empty) throw `message` from now on.
  void failWrites(KeyFilter which = {}, Failure failure = Failure::afterWrite,
                  QString message = QStringLiteral("credential store failed")) {
    _failing = which ? std::move(which) : KeyFilter([](const QString&) { return true; });
    _failure = failure;
    _message = std::move(message);
  }
  void stopFailing() { _failing = {}; }
  // Every removal answers after this wait.
  void delayRemoves(std::chrono::milliseconds wait) { _removeDelay = wait; }

  std::optional<QString> secret(const QString& key) const {
    const auto found = _secrets.find(key);
    if (found == _secrets.end()) return std::nullopt;
    return found->second;
  }

  QCoro::Task<ReadResult> read(QString key) override {
    const auto found = _secrets.find(key);
    if (found == _secrets.end()) co_return ReadResult{Result::NotFound, {}};
    co_return ReadResult{Result::Ok, found->second};
  }
  QCoro::Task<Result> write(QString key, QString secret) override {
    const bool fails = _failing && _failing(key);
    if (!fails || _failure == Failure::afterWrite) _secrets[key] = secret;
    if (fails) throw std::runtime_error(_message.toStdString());
    co_return Result::Ok;
  }
  QCoro::Task<Result> remove(QString key) override {
    if (_removeDelay.count() > 0) co_await QCoro::sleepFor(_removeDelay);
    _secrets.erase(key);
    co_return Result::Ok;
  }

 private:
  std::map<QString, QString> _secrets;
  KeyFilter _failing;
  Failure _failure = Failure::afterWrite;
  QString _message;
  std::chrono::milliseconds _removeDelay{0};
};

// Puts a fresh, empty stand-in into the credential store and gives it back (the store owns it).
inline MemoryCredentials& useMemoryCredentials() {
  auto credentials = std::make_unique<MemoryCredentials>();
  MemoryCredentials& installed = *credentials;
  CredentialStore::instance().setBackend(std::move(credentials));
  return installed;
}

inline bool isSessionKey(const QString& key) { return key == CredentialStore::sessionKey(); }
inline bool isQuickLoginKey(const QString& key) { return key.startsWith(QStringLiteral("quick_login:")); }

}  // namespace tavoro::test
