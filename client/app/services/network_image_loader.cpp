/*
 * Downloads pictures over http(s), decodes them and hands them to callbacks, with a disk cache
 * below the network manager and a memory cache of decoded images above it. The URL's fully encoded
 * text is the key shared by the memory cache, the waiter lists and the pending replies. load()
 * answers from memory or adds a waiter and starts a request if none is pending; finished() then
 * stores the image and serves the waiters. dropIfUnwanted() ends a download early once its last
 * waiter is gone.
 */
#include "app/services/network_image_loader.h"

#include "app/config/timings.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>

namespace tavoro {

namespace {

// Decoded pictures kept in memory, in kilobytes.
constexpr int kMemoryBudgetKb = 96 * 1024;
constexpr qint64 kDiskBudgetBytes = 200ll * 1024 * 1024;
// A larger answer is not a product picture; it is not read into memory.
constexpr qint64 kMaxImageBytes = 25ll * 1024 * 1024;

QString defaultCacheDirectory() {
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
         QStringLiteral("/network_images");
}

// The cost is in kilobytes to match kMemoryBudgetKb: an image of 4,000,000 bytes costs 3906. The
// minimum of 1 makes images below 1024 bytes count towards the budget too.
int costOf(const QImage& image) { return std::max<qsizetype>(1, image.sizeInBytes() / 1024); }

}  // namespace

NetworkImageLoader* NetworkImageLoader::instance() {
  // The application object owns the loader and deletes it, at which point the QPointer turns null
  // instead of dangling.
  static QPointer<NetworkImageLoader> shared;
  if (!shared) shared = new NetworkImageLoader(QCoreApplication::instance());
  return shared;
}

NetworkImageLoader::NetworkImageLoader(QObject* parent)
    : QObject(parent), _network(new QNetworkAccessManager(this)), _diskCache(nullptr) {
  _memory.setMaxCost(kMemoryBudgetKb);
  // Redirects may only go to an equally safe scheme (never https to http).
  _network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  // This also gives _diskCache its first value, which cacheDirectory() dereferences without a
  // check.
  setCacheDirectory({});
}

NetworkImageLoader::~NetworkImageLoader() {
  for (const QPointer<QNetworkReply>& reply : std::as_const(_pending))
    if (reply) reply->abort();
}

void NetworkImageLoader::setCacheDirectory(const QString& path) {
  auto* cache = new QNetworkDiskCache(this);
  cache->setCacheDirectory(path.isEmpty() ? defaultCacheDirectory() : path);
  cache->setMaximumCacheSize(kDiskBudgetBytes);
  // The manager takes ownership and deletes the previous cache.
  _network->setCache(cache);
  _diskCache = cache;
}

QString NetworkImageLoader::cacheDirectory() const { return _diskCache->cacheDirectory(); }

void NetworkImageLoader::clearMemoryCache() { _memory.clear(); }

QImage NetworkImageLoader::cached(const QUrl& url) const {
  const QImage* image = _memory.object(url.toString(QUrl::FullyEncoded));
  return image ? *image : QImage();
}

void NetworkImageLoader::load(const QUrl& url, QObject* receiver, Callback done) {
  if (!done) return;
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    done(QImage());
    return;
  }
  const QString key = url.toString(QUrl::FullyEncoded);
  if (const QImage* hit = _memory.object(key)) {
    done(*hit);
    return;
  }
  // Whether a receiver was given is stored separately, because a null QPointer alone could not
  // tell a receiver that died from one that was never passed.
  _waiters[key].append({receiver, receiver != nullptr, std::move(done)});
  if (receiver) {
    // Queued, so the check runs from the event loop and not inside the receiver's destructor. A
    // late or repeated call does no harm: dropIfUnwanted() returns when the key has no waiters.
    connect(receiver, &QObject::destroyed, this, [this, key] { dropIfUnwanted(key); },
            Qt::QueuedConnection);
  }
  if (_pending.contains(key)) return;

  // A bare request: no Authorization, no cookies, nothing of the REST client's headers.
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  request.setTransferTimeout(int(timings().requestTimeout.count()));
  request.setRawHeader("Accept", "image/*");
  QNetworkReply* reply = _network->get(request);
  ++_requestsStarted;
  _pending.insert(key, reply);
  // Both numbers are checked: a declared length over the limit stops the download early, and the
  // received count covers answers that declare no length. The abort ends in finished(), so the
  // waiters still get a null image.
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
    if (received > kMaxImageBytes || total > kMaxImageBytes) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void NetworkImageLoader::dropIfUnwanted(const QString& key) {
  auto it = _waiters.find(key);
  if (it == _waiters.end()) return;
  it->removeIf([](const Waiter& w) { return w.gone(); });
  if (!it->isEmpty()) return;
  _waiters.erase(it);
  if (QPointer<QNetworkReply> reply = _pending.take(key)) {
    // abort() emits finished() synchronously, so the connection to this object is cut first. The
    // lost link also means finished() will not delete the reply, hence the deleteLater() here.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
}

void NetworkImageLoader::finished(QNetworkReply* reply) {
  reply->deleteLater();
  // The request's URL is the one load() asked for, even after a redirect, so it gives the same
  // key; reply->url() may have changed.
  const QString key = reply->request().url().toString(QUrl::FullyEncoded);
  // A reply that is no longer the registered one for its key must not touch the waiters of a newer
  // download.
  if (_pending.value(key) != reply) return;
  _pending.remove(key);

  QImage image;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
    const QByteArray data = reply->readAll();
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    image = reader.read();
    if (image.isNull())
      qInfo("Image at %s is no picture: %s", qPrintable(reply->url().toDisplayString()),
            qPrintable(reader.errorString()));
  } else if (reply->error() != QNetworkReply::OperationCanceledError) {
    qInfo("Image at %s failed: %d %s", qPrintable(reply->url().toDisplayString()), status,
          qPrintable(reply->errorString()));
  }
  // The cache takes ownership of the copy. Failures are not stored, so a later load() of the same
  // address tries again.
  if (!image.isNull()) _memory.insert(key, new QImage(image), costOf(image));

  // The list is taken out before any callback runs, so a callback may call load() for the same
  // address without changing the list being walked.
  const QList<Waiter> waiters = _waiters.take(key);
  for (const Waiter& waiter : waiters) {
    // Tested for each waiter in turn, because an earlier callback may have destroyed a later
    // receiver.
    if (waiter.gone()) continue;
    waiter.done(image);
  }
}

}  // namespace tavoro
