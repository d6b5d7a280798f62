// Makes the engine's view a drop target for files. A drag that carries local files is accepted,
// and its progress goes to the app: "entered", "updated", "exited" and, on the drop,
// "performOperation", each with {paths: [local paths], x, y} (logical pixels in the view).
#include "desktop_drop/desktop_drop_plugin.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "tavoro/plugins/channel_plugin.h"

namespace tavoro::plugins {
namespace {

QStringList localPaths(const QMimeData* mime) {
  QStringList paths;
  if (!mime || !mime->hasUrls()) return paths;
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  return paths;
}

class DesktopDropPlugin final : public ChannelPlugin {
 public:
  explicit DesktopDropPlugin(engine::PluginRegistrar& registrar)
      : ChannelPlugin(registrar.messenger(), QStringLiteral("tavoro/desktop_drop")),
        _view(registrar.view()) {
    if (_view) {
      _view->setAcceptDrops(true);
      _view->installEventFilter(this);
    }
  }

  ~DesktopDropPlugin() override {
    if (_view) _view->removeEventFilter(this);
  }

 protected:
  // The app only listens on this channel.
  void handleCall(const engine::MethodCall&, engine::MethodResultSink result) override {
    result.notImplemented();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != _view) return false;
    switch (event->type()) {
      case QEvent::DragEnter: {
        auto* e = static_cast<QDragEnterEvent*>(event);
        _paths = localPaths(e->mimeData());
        if (_paths.isEmpty()) {
          e->ignore();
          return true;
        }
        _position = e->position();
        e->acceptProposedAction();
        notify(QStringLiteral("entered"));
        return true;
      }
      case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        if (_paths.isEmpty()) {
          e->ignore();
          return true;
        }
        _position = e->position();
        e->acceptProposedAction();
        notify(QStringLiteral("updated"));
        return true;
      }
      case QEvent::DragLeave:
        if (!_paths.isEmpty()) notify(QStringLiteral("exited"));
        _paths.clear();
        return true;
      case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        // The drop carries its own data; a drop without a preceding enter is still honoured.
        _paths = localPaths(e->mimeData());
        if (_paths.isEmpty()) {
          e->ignore();
          return true;
        }
        _position = e->position();
        e->acceptProposedAction();
        notify(QStringLiteral("performOperation"));
        _paths.clear();
        return true;
      }
      default:
        return false;
    }
  }

 private:
  void notify(const QString& method) {
    QCborMap args;
    args.insert(QStringLiteral("paths"), toCborList(_paths));
    args.insert(QStringLiteral("x"), _position.x());
    args.insert(QStringLiteral("y"), _position.y());
    channel().invokeMethod(method, args);
  }

  QPointer<QWidget> _view;
  QStringList _paths;  // of the drag in progress
  QPointF _position;
};

}  // namespace
}  // namespace tavoro::plugins

extern "C" void DesktopDropPluginRegisterWithRegistrar(tavoro::engine::PluginRegistrar* registrar) {
  tavoro::plugins::registerPlugin<tavoro::plugins::DesktopDropPlugin>(registrar);
}
