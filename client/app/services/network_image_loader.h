// The app-wide loader of network pictures: one QNetworkAccessManager with a disk cache, plus a
// memory cache of decoded images so list rows reuse what was downloaded. Image requests are plain
// GETs: they never carry the session's bearer token or any other header of the REST client.
#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;

namespace tavoro {

class NetworkImageLoader : public QObject {
  Q_OBJECT
 public:
  // The shared loader, created on first use.
  static NetworkImageLoader* instance();

  explicit NetworkImageLoader(QObject* parent = nullptr);
  ~NetworkImageLoader() override;

  using Callback = std::function<void(const QImage&)>;
  // Gets the picture and runs `done` once on the UI thread with it, or with a null image when the
  // address is not http(s), the server fails, or the answer is no picture. A memory-cache hit runs
  // `done` before this returns. Nothing runs once `receiver` is gone; a download that no live
  // receiver waits for any more is aborted. Requests for one address share one download.
  void load(const QUrl& url, QObject* receiver, Callback done);
  // The decoded picture in the memory cache, or a null image.
  QImage cached(const QUrl& url) const;

  // Moves the disk cache (tests); empty: the app's cache location.
  void setCacheDirectory(const QString& path);
  QString cacheDirectory() const;
  void clearMemoryCache();
  // Downloads started so far (cache hits of either cache that went out as requests count too).
  int requestsStarted() const { return _requestsStarted; }
  int pendingDownloads() const { return int(_pending.size()); }

 private:
  struct Waiter {
    QPointer<QObject> receiver;
    bool bound = false;  // a receiver was given; once it is gone the waiter is dropped
    Callback done;
    bool gone() const { return bound && receiver.isNull(); }
  };
  void finished(QNetworkReply* reply);
  void dropIfUnwanted(const QString& key);

  QNetworkAccessManager* _network;
  QNetworkDiskCache* _diskCache;
  QCache<QString, QImage> _memory;
  QHash<QString, QList<Waiter>> _waiters;
  QHash<QString, QPointer<QNetworkReply>> _pending;
  int _requestsStarted = 0;
};

}  // namespace tavoro
