/*
 * Turns drags that carry local files into one enter report, one exit report and a list of files.
 * `_hovered` ties the handlers together: an accepted enter sets it, moves depend on it, and
 * `exit()` clears it after a leave, a drop or a switch-off.
 */
#include "widgets/desktop/file_drop_zone/file_drop_zone.h"

#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPromise>
#include <QThreadPool>
#include <QUrl>
#include <QVBoxLayout>

namespace tavoro {

namespace {

QList<DroppedFile> localFilesOf(const QMimeData* mime) {
  QList<DroppedFile> files;
  if (!mime || !mime->hasUrls()) return files;
  for (const QUrl& url : mime->urls()) {
    // Other links in the same drag are skipped: two files and a web address give two entries.
    if (!url.isLocalFile()) continue;
    const QString path = url.toLocalFile();
    files.append(DroppedFile{QFileInfo(path).fileName(), path});
  }
  return files;
}

}  // namespace

QFuture<QByteArray> DroppedFile::readBytes() const {
  // QPromise cannot be copied; the shared pointer lets the pool's task hold it until the read is
  // over.
  auto promise = std::make_shared<QPromise<QByteArray>>();
  QFuture<QByteArray> future = promise->future();
  promise->start();
  const QString file = path;
  QThreadPool::globalInstance()->start([promise, file] {
    QFile source(file);
    QByteArray bytes;
    // A failed open still delivers a result, so whoever waits on the future is not left hanging.
    if (source.open(QIODevice::ReadOnly)) bytes = source.readAll();
    promise->addResult(bytes);
    promise->finish();
  });
  return future;
}

FileDropZone::FileDropZone(QWidget* child, QWidget* parent) : QWidget(parent), _child(child) {
  setObjectName(QStringLiteral("file_drop_zone"));
  setAcceptDrops(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (_child) layout->addWidget(_child);
}

void FileDropZone::setDropEnabled(bool enabled) {
  if (_dropEnabled == enabled) return;
  _dropEnabled = enabled;
  if (!enabled) exit();
}

void FileDropZone::exit() {
  if (!_hovered) return;
  _hovered = false;
  emit dragExited();
}

void FileDropZone::dragEnterEvent(QDragEnterEvent* event) {
  if (!_dropEnabled || localFilesOf(event->mimeData()).isEmpty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  if (!_hovered) {
    _hovered = true;
    emit dragEntered();
  }
}

void FileDropZone::dragMoveEvent(QDragMoveEvent* event) {
  // After switching off and on in mid-hover, moves stay refused until the next enter.
  if (!_dropEnabled || !_hovered) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
}

void FileDropZone::dragLeaveEvent(QDragLeaveEvent* event) {
  event->accept();
  exit();
}

void FileDropZone::dropEvent(QDropEvent* event) {
  if (!_dropEnabled) {
    event->ignore();
    exit();
    return;
  }
  const QList<DroppedFile> files = localFilesOf(event->mimeData());
  event->acceptProposedAction();
  // The exit goes out before the files.
  exit();
  if (!files.isEmpty()) emit dropped(files);
}

}  // namespace tavoro
