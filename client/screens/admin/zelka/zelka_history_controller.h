// The stored chats of the history list (the page and the side panel's history mode): the chats in
// the server's order and whether they are being read. Owned by the list that shows them; the
// list's widget is the context of its calls (toasts, and whether the list is still there).
//
// `isLoading` is true from creation until the first read ends, and again during every reload. A
// failed read keeps the chats it had (none at first), keeps its message in `loadError` until a
// read succeeds (so a failure never reads as "no chats"), and clears the flag; when reads overlap,
// only the newest one's answer is taken and the flag stays until it ends. A delete removes the
// chat's entries on success without reading the list again (nor does a read that was under way
// bring them back). Once the controller or its context has gone, an answer changes nothing.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/zelka/zelka_models.h"

namespace tavoro {

class ZelkaHistoryController : public QObject {
  Q_OBJECT

 public:
  explicit ZelkaHistoryController(QObject* parent = nullptr);

  bool isLoading() const { return _isLoading; }
  const QList<ZelkaChatItem>& chats() const { return _chats; }
  // The message of the newest read's failure; none once a read succeeded.
  const std::optional<QString>& loadError() const { return _loadError; }

  // The view the calls are made for. A call started with a context changes nothing once that
  // context has gone; without one, its toasts go to the app's root message area.
  void setContext(QWidget* context);
  QWidget* context() const { return _context; }

  // Reads the chats again. A failed read keeps the chats and rethrows (the REST client has
  // toasted it).
  QCoro::Task<void> reload();
  // Deletes one chat on the server; true when it was accepted, and then every entry with its id
  // leaves the list. A failed delete rethrows (toasted) and keeps the list; a 401 gives false.
  QCoro::Task<bool> deleteChat(ZelkaChatItem chat);

 signals:
  void isLoadingChanged(bool loading);
  void chatsChanged();
  void loadErrorChanged();

 private:
  void _setLoading(bool loading);

  QList<ZelkaChatItem> _chats;
  std::optional<QString> _loadError;
  bool _isLoading = true;
  QPointer<QWidget> _context;
  quint64 _readSeq = 0;
  QSet<QString> _deletedWhileReading;
};

}  // namespace tavoro
