// A test driver preloaded into the real bundle (LD_PRELOAD) for end-to-end runs: once the
// application exists it listens on the local socket named by TAVORO_AUTOMATION_SOCKET and acts on
// widgets found by objectName, one JSON command per line, one JSON answer per line:
//   {"cmd": "wait", "name": n, "timeout": ms}   a visible widget of that name exists
//   {"cmd": "click", "name": n}                  left click in its centre
//   {"cmd": "type", "name": n, "text": t}        focus it and type the text
//   {"cmd": "key", "name": n, "key": "Return"}   one key press
//   {"cmd": "text", "name": n}                   its text (line edit, label, button)
//   {"cmd": "names"}                             objectNames of the visible widgets
//   {"cmd": "hasText", "text": t}                a visible label (or accessible name) shows the text
//   {"cmd": "grab", "path": p}                   a screenshot of the active window
//   {"cmd": "quit"}                              closes the top-level windows
// The product carries none of this; only a test process loads it.
#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

QWidget* findVisible(const QString& name) {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (widget->objectName() == name && widget->isVisible() && widget->window()->isVisible()) return widget;
  }
  return nullptr;
}

QString textOf(QWidget* widget) {
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* inner = widget->findChild<QLineEdit*>()) return inner->text();
  if (auto* inner = widget->findChild<QLabel*>()) return inner->text();
  return widget->accessibleName();
}

class Driver : public QObject {
 public:
  explicit Driver(const QString& socketName) {
    QLocalServer::removeServer(socketName);
    _server.listen(socketName);
    connect(&_server, &QLocalServer::newConnection, this, [this] {
      while (QLocalSocket* socket = _server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
      }
    });
  }

 private:
  void read(QLocalSocket* socket) {
    while (socket->canReadLine()) {
      const QByteArray line = socket->readLine();
      Json command = Json::parse(line.constData(), line.constData() + line.size(), nullptr, false);
      if (command.is_discarded()) {
        reply(socket, Json{{"ok", false}, {"error", "bad command"}});
        continue;
      }
      run(QPointer<QLocalSocket>(socket), command);
    }
  }

  void reply(QLocalSocket* socket, const Json& answer) {
    socket->write(QByteArray::fromStdString(answer.dump()) + '\n');
    socket->flush();
  }

  void run(QPointer<QLocalSocket> socket, const Json& command) {
    const std::string cmd = command.value("cmd", "");
    const QString name = QString::fromStdString(command.value("name", ""));
    if (cmd == "wait") {
      auto deadline = std::make_shared<QDeadlineTimer>(command.value("timeout", 10000));
      poll(socket, name, deadline);
      return;
    }
    if (cmd == "names") {
      Json names = Json::array();
      for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->objectName().isEmpty() && widget->isVisible()) names.push_back(widget->objectName().toStdString());
      }
      reply(socket, Json{{"ok", true}, {"names", names}});
      return;
    }
    if (cmd == "hasText") {
      // A visible label that shows the text (alerts), or a painted text that names it for
      // accessibility (toasts).
      const QString wanted = QString::fromStdString(command.value("text", ""));
      bool found = false;
      for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->isVisible()) continue;
        auto* label = qobject_cast<QLabel*>(widget);
        if ((label && label->text().contains(wanted)) || widget->accessibleName().contains(wanted)) found = true;
      }
      reply(socket, Json{{"ok", found}});
      return;
    }
    if (cmd == "grab") {
      QWidget* window = QApplication::activeWindow();
      if (!window) {
        const auto tops = QApplication::topLevelWidgets();
        for (QWidget* top : tops) if (top->isVisible()) window = top;
      }
      const bool saved = window && window->grab().save(QString::fromStdString(command.value("path", "")));
      reply(socket, Json{{"ok", saved}});
      return;
    }
    if (cmd == "quit") {
      reply(socket, Json{{"ok", true}});
      QTimer::singleShot(0, [] { for (QWidget* top : QApplication::topLevelWidgets()) top->close(); });
      return;
    }
    QWidget* widget = findVisible(name);
    if (!widget) {
      reply(socket, Json{{"ok", false}, {"error", "no visible widget " + name.toStdString()}});
      return;
    }
    if (cmd == "click") {
      QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    } else if (cmd == "type") {
      widget->setFocus(Qt::OtherFocusReason);
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
      QTest::keyClicks(target, QString::fromStdString(command.value("text", "")));
    } else if (cmd == "key") {
      widget->setFocus(Qt::OtherFocusReason);
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
      const std::string key = command.value("key", "Return");
      QTest::keyClick(target, key == "Escape" ? Qt::Key_Escape : key == "Tab" ? Qt::Key_Tab : Qt::Key_Return);
    } else if (cmd == "text") {
      reply(socket, Json{{"ok", true}, {"text", textOf(widget).toStdString()}});
      return;
    } else {
      reply(socket, Json{{"ok", false}, {"error", "unknown command"}});
      return;
    }
    reply(socket, Json{{"ok", true}});
  }

  void poll(QPointer<QLocalSocket> socket, QString name, std::shared_ptr<QDeadlineTimer> deadline) {
    if (!socket) return;
    if (findVisible(name)) return reply(socket, Json{{"ok", true}});
    if (deadline->hasExpired()) return reply(socket, Json{{"ok", false}, {"error", "timed out waiting for " + name.toStdString()}});
    QTimer::singleShot(50, this, [this, socket, name, deadline] { poll(socket, name, deadline); });
  }

  QLocalServer _server;
};

void startDriver() {
  const QString name = qEnvironmentVariable("TAVORO_AUTOMATION_SOCKET");
  if (name.isEmpty()) return;
  // Widgets exist only once the event loop runs; start the server from it.
  QTimer::singleShot(0, [name] { new Driver(name); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)
