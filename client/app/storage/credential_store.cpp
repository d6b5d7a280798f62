#include "app/storage/credential_store.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFuture>
#include <QPromise>
#include <QThread>
#include <QHash>
#include <QPointer>

#include <qcoro/qcorofuture.h>
#include <qt6keychain/keychain.h>

#include <QDebug>
#include <QLoggingCategory>

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"

namespace tavoro {

namespace {

Q_LOGGING_CATEGORY(lcCredentials, "tavoro.credentials")

using Result = CredentialBackend::Result;

// Keychain jobs run on a thread of their own: the Secret Service library answers through the
// GLib main context of the thread that asked, and the runner's message pump on the UI thread does
// not reliably get those answers dispatched (a read could wait for ever). The thread ends with the
// application.
QThread* keychainThread() {
  static QThread* thread = [] {
    auto* t = new QThread();
    t->setObjectName(QStringLiteral("keychain"));
    t->start();
    if (QCoreApplication* app = QCoreApplication::instance()) {
      QObject::connect(app, &QObject::destroyed, [t] {
        t->quit();
        t->wait(2000);
      });
    }
    return t;
  }();
  return thread;
}

// Starts the job on the keychain thread and waits for its end (also an end inside start()).
// The job is not deleted here: the caller reads it, then deletes it.
QCoro::Task<void> runJob(QKeychain::Job* job) {
  auto promise = std::make_shared<QPromise<void>>();
  QFuture<void> ended = promise->future();
  promise->start();
  job->setAutoDelete(false);
  job->moveToThread(keychainThread());
  QObject::connect(job, &QKeychain::Job::finished, job, [promise] { promise->finish(); }, Qt::DirectConnection);
  QMetaObject::invokeMethod(job, [job] { job->start(); }, Qt::QueuedConnection);
  co_await qCoro(ended).waitForFinished();
}

Result resultOf(const QKeychain::Job& job) {
  switch (job.error()) {
    case QKeychain::NoError:
      return Result::Ok;
    case QKeychain::EntryNotFound:
      return Result::NotFound;
    default:
      return Result::Unavailable;
  }
}

// The desktop's secret service is reached over the session bus. Without one (no bus address and
// no bus socket in the runtime folder) the keychain library would try to autolaunch a bus, which
// can hang for good on a bare X display; such a machine has no credential store.
bool sessionBusReachable() {
#if defined(Q_OS_LINUX)
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
#else
  return true;
#endif
}

class KeychainBackend final : public CredentialBackend {
 public:
  explicit KeychainBackend(QString service) : _service(std::move(service)) {}

  QCoro::Task<ReadResult> read(QString key) override {
    if (!sessionBusReachable()) co_return ReadResult{Result::Unavailable, {}};
    auto* job = new QKeychain::ReadPasswordJob(_service);
    job->setInsecureFallback(false);
    job->setKey(key);
    co_await runJob(job);
    const ReadResult result{resultOf(*job), job->error() == QKeychain::NoError ? job->textData() : QString()};
    job->deleteLater();
    co_return result;
  }

  QCoro::Task<Result> write(QString key, QString secret) override {
    if (!sessionBusReachable()) co_return Result::Unavailable;
    auto* job = new QKeychain::WritePasswordJob(_service);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(secret);
    co_await runJob(job);
    const Result result = resultOf(*job);
    job->deleteLater();
    co_return result;
  }

  QCoro::Task<Result> remove(QString key) override {
    if (!sessionBusReachable()) co_return Result::Unavailable;
    auto* job = new QKeychain::DeletePasswordJob(_service);
    job->setInsecureFallback(false);
    job->setKey(key);
    co_await runJob(job);
    const Result result = resultOf(*job);
    job->deleteLater();
    co_return result;
  }

 private:
  QString _service;
};

class MemoryBackend final : public CredentialBackend {
 public:
  QCoro::Task<ReadResult> read(QString key) override {
    const auto it = _secrets.constFind(key);
    if (it == _secrets.constEnd()) co_return ReadResult{Result::NotFound, {}};
    co_return ReadResult{Result::Ok, *it};
  }
  QCoro::Task<Result> write(QString key, QString secret) override {
    _secrets.insert(key, secret);
    co_return Result::Ok;
  }
  QCoro::Task<Result> remove(QString key) override {
    _secrets.remove(key);
    co_return Result::Ok;
  }

 private:
  QHash<QString, QString> _secrets;
};

}  // namespace

std::unique_ptr<CredentialBackend> makeKeychainBackend(const QString& service) {
  return std::make_unique<KeychainBackend>(service);
}

std::unique_ptr<CredentialBackend> makeMemoryBackend() { return std::make_unique<MemoryBackend>(); }

CredentialStore::CredentialStore()
    : _backend(makeKeychainBackend(QStringLiteral("Tavoro"))), _memory(makeMemoryBackend()) {}

CredentialStore& CredentialStore::instance() {
  static CredentialStore store;
  return store;
}

void CredentialStore::setBackend(std::unique_ptr<CredentialBackend> backend) {
  _backend = std::move(backend);
  _memory = makeMemoryBackend();
  _prefetched.clear();
}

namespace {

// Runs one backend read into a promise; the backend is kept alive until the read is done. A read
// that throws answers "unavailable" (as a store that cannot be reached does) and its text is
// logged; the key and the secret are not.
QCoro::Task<void> readInto(std::shared_ptr<CredentialBackend> backend, QString key,
                           std::shared_ptr<QPromise<CredentialBackend::ReadResult>> promise) {
  CredentialBackend::ReadResult result{Result::Unavailable, {}};
  try {
    result = co_await backend->read(key);
  } catch (...) {
    qCWarning(lcCredentials).noquote() << "Reading a secret ahead failed:" << errorText(std::current_exception());
  }
  promise->addResult(result);
  promise->finish();
}

}  // namespace

void CredentialStore::prefetch(const QString& key) {
  auto promise = std::make_shared<QPromise<CredentialBackend::ReadResult>>();
  promise->start();
  _prefetched.insert(key, promise->future());
  runDetached(readInto(_backend, key, promise), QStringLiteral("reading a secret ahead"));
}

QCoro::Task<std::optional<QString>> CredentialStore::read(QString key) {
  const auto kept = co_await _memory->read(key);
  if (kept.result == Result::Ok) co_return kept.secret;
  CredentialBackend::ReadResult stored;
  if (const auto pending = _prefetched.constFind(key); pending != _prefetched.constEnd()) {
    QFuture<CredentialBackend::ReadResult> answer = *pending;
    _prefetched.erase(pending);
    co_await qCoro(answer).waitForFinished();
    stored = answer.result();
  } else {
    stored = co_await _backend->read(key);
  }
  if (stored.result == Result::Ok) co_return stored.secret;
  co_return std::nullopt;
}

QCoro::Task<void> CredentialStore::write(QString key, QString secret) {
  _prefetched.remove(key);
  const Result result = co_await _backend->write(key, secret);
  if (result == Result::Ok) {
    co_await _memory->remove(key);
    co_return;
  }
  // No credential store on this machine: keep the secret for this run only.
  qInfo("Credential store unavailable; a secret is kept in memory for this run");
  co_await _memory->write(key, secret);
}

QCoro::Task<void> CredentialStore::remove(QString key) {
  _prefetched.remove(key);
  co_await _memory->remove(key);
  co_await _backend->remove(key);
}

}  // namespace tavoro
