// A test driver preloaded into the real bundle (LD_PRELOAD) for end-to-end runs: once the
// application exists it listens on the local socket named by TAVORO_AUTOMATION_SOCKET and acts on
// widgets found by objectName, one JSON command per line, one JSON answer per line. Every answer
// has "ok" (and "error" saying why when it is false). docs/e2e.md describes each command.
//
//   {"cmd": "wait", "name": n, "timeout": ms}      a visible widget of that name exists
//   {"cmd": "click", "name": n, "x"?, "y"?,         left click in its centre, or at (x, y) (in a
//    "button"?: "right"}                            scroll area's viewport); "right": right click
//   {"cmd": "doubleClick", "name": n}               left double click in its centre
//   {"cmd": ..., "within": w}                      (with a name) the widget of that name inside
//                                                   the visible widget w
//   {"cmd": "type", "name": n, "text": t}           focus it and type the text
//   {"cmd": "key", "name": n, "key": "Return"}      one key press (Return, Tab or Escape)
//   {"cmd": "keys", "keys": k, "name": n?}          key chords ("Ctrl+K", "Shift+Tab", "Escape",
//                                                   a list or "Ctrl+K, Escape"), to the named
//                                                   widget (focused first) or the focused one;
//                                                   answers "focus": the focused widget's name
//   {"cmd": "text", "name": n}                      its text (line edit, label, button),
//                                                   "enabled": whether it takes input,
//                                                   "opacity": how much of it shows (its and its
//                                                   parents' opacity effects, 1 without),
//                                                   "description": its accessible description,
//                                                   "width", "height": its size,
//                                                   "screenX", "screenY": its top-left corner
//                                                   on the screen
//   {"cmd": "hover", "name": n, "x": x, "y": y}     the pointer moved to (x, y) in the widget, as
//                                                   the window system reports a move
//   {"cmd": "tap", "name": n, "x": x?, "y": y?}     a left click at the widget's centre (or at
//                                                   (x, y) in it) through its window, as the
//                                                   window system reports one: whatever is under
//                                                   that point gets it (a child, an overlay)
//   {"cmd": "names"}                                objectNames of the visible widgets
//   {"cmd": "hasText", "text": t}                   a visible label (or accessible name) shows t
//   {"cmd": "go", "location": l}                    the app's router goes to the location
//   {"cmd": "location"}                             the router's top location, with its query
//   {"cmd": "resize", "width": w, "height": h,      the main window to w x h logical pixels,
//    "timeout": ms?}                                answered once its layout has settled
//   {"cmd": "drop", "name": n, "paths": [p...]}     the files dropped on the widget (drag enter,
//                                                   move, drop); ok when the drop was accepted
//   {"cmd": "answerFileDialog", "path": p}          the next file dialog chooses p
//   {"cmd": "openDemo", "name": n}                  the named demo page over the shell's pages
//   {"cmd": "clickItem", "view": v, "id": i,        click the painted row whose accessible text
//    "zone": z?, "timeout": ms?}                    (else shown text) is i in the item view v
//                                                   (in its zone z); in a header view, the
//                                                   section labelled i
//   {"cmd": "drag", "name": n, "dx": x, "dy": y,    press in its centre (or near the end of the
//    "steps": s?, "id": i?}                         painted row i of the item view n), move by
//                                                   (x, y) in steps 16 ms apart, release; answered
//                                                   after
//   {"cmd": "scroll", "name": n, "to": "end"|px}    a scroll area's vertical bar to its end or px
//   {"cmd": "rowTexts", "view": v, "row": r}        the display texts of row r of the item view v
//   {"cmd": "typeText", "text": t}                 types t into the focused widget, where the
//                                                   focus already is; answers "focus": its name,
//                                                   "focusWithin": its and its parents' names
//   {"cmd": "accessibleAudit", "focusable": b}      the shown controls of the active window whose
//                                                   accessible name is missing or an identifier
//                                                   (with b, also what can take the focus)
//   {"cmd": "grab", "path": p}                      a screenshot of the active window
//   {"cmd": "clipboard"}                            the clipboard's plain text as "text"
//   {"cmd": "lastPress"}                            "path": the widget the last mouse press went
//                                                   to (whichever way it came: the window
//                                                   system's or the driver's), then its parents,
//                                                   each by objectName (else its class)
//   {"cmd": "quit"}                                 closes the top-level windows
// The product carries none of this; only a test process loads it.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "accessible_audit.h"
#include "demo_pages/demo_page_registry.h"

// QtCore's table of hooks for introspection tools (declared in its private qhooks_p.h): every
// QObject's constructor and destructor call the functions in two of its slots.
extern quintptr qtHookData[];

namespace {

using Json = nlohmann::ordered_json;

constexpr int kPollMs = 50;
// A file dialog that opens with no answer waiting is cancelled after this long.
constexpr int kUnansweredDialogMs = 2000;
// The geometry of the window's widgets must stay the same this many polls in a row.
constexpr int kSettledPolls = 3;

// Every QObject made on the main thread, so that one without a parent (the router) can be found
// by its objectName.
class TrackedObjects {
 public:
  static TrackedObjects& get() {
    static auto* tracked = new TrackedObjects();  // never destroyed: objects die after exit
    return *tracked;
  }

  void install() {
    enum { version = 0, size = 1, qtVersion = 2, addObject = 3, removeObject = 4 };
    if (qtHookData[version] < 1 || qtHookData[size] <= removeObject || (qtHookData[qtVersion] >> 16) != 6) return;
    _mainThread = std::this_thread::get_id();
    _previousAdd = reinterpret_cast<Hook>(qtHookData[addObject]);
    _previousRemove = reinterpret_cast<Hook>(qtHookData[removeObject]);
    qtHookData[addObject] = reinterpret_cast<quintptr>(&TrackedObjects::added);
    qtHookData[removeObject] = reinterpret_cast<quintptr>(&TrackedObjects::removed);
    _installed = true;
  }
  bool installed() const { return _installed; }

  QObject* find(const QString& name) {
    std::lock_guard lock(_mutex);
    for (QObject* object : _objects) {
      if (object->thread() == qApp->thread() && object->objectName() == name) return object;
    }
    return nullptr;
  }

 private:
  using Hook = void (*)(QObject*);

  static void added(QObject* object) {
    TrackedObjects& self = get();
    if (std::this_thread::get_id() == self._mainThread) {
      std::lock_guard lock(self._mutex);
      self._objects.insert(object);
    }
    if (self._previousAdd) self._previousAdd(object);
  }
  static void removed(QObject* object) {
    TrackedObjects& self = get();
    {
      std::lock_guard lock(self._mutex);
      self._objects.erase(object);
    }
    if (self._previousRemove) self._previousRemove(object);
  }

  std::mutex _mutex;
  std::unordered_set<QObject*> _objects;
  std::thread::id _mainThread;
  Hook _previousAdd = nullptr;
  Hook _previousRemove = nullptr;
  bool _installed = false;
};

// Before main: the router is made long after, but the table must be in place before any object.
[[maybe_unused]] const bool trackingObjects = (TrackedObjects::get().install(), true);

QString textField(const Json& command, const char* key) {
  const auto found = command.find(key);
  if (found == command.end() || !found->is_string()) return {};
  return QString::fromStdString(found->get<std::string>());
}

int intField(const Json& command, const char* key, int fallback) {
  const auto found = command.find(key);
  return found != command.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

Json failure(const QString& error) { return Json{{"ok", false}, {"error", error.toStdString()}}; }

// The shown widget of that name; one that is on screen first (a panel the shell keeps at zero
// width holds shown widgets nobody can see, such as its own "tab_0").
QWidget* findVisible(const QString& name) {
  QWidget* hidden = nullptr;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (widget->objectName() != name || !widget->isVisible() || !widget->window()->isVisible()) continue;
    if (!widget->visibleRegion().isEmpty()) return widget;
    if (!hidden) hidden = widget;
  }
  return hidden;
}

QString textOf(QWidget* widget) {
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) return edit->toPlainText();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* inner = widget->findChild<QLineEdit*>()) return inner->text();
  if (auto* inner = widget->findChild<QLabel*>()) return inner->text();
  return widget->accessibleName();
}

// The opacity the widget is painted with: the product of its own and its parents' enabled
// opacity effects (a fading title reads 0 until it has faded in).
double opacityOf(QWidget* widget) {
  double opacity = 1;
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    if (effect && effect->isEnabled()) opacity *= effect->opacity();
  }
  return opacity;
}

// The app's window: the largest visible top-level window (dialogs and popups are not).
QWidget* mainWindow() {
  QWidget* found = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible() || top->windowType() != Qt::Window) continue;
    if (!found || top->width() * top->height() > found->width() * found->height()) found = top;
  }
  return found;
}

// Keys go where a user's would: the window must be the active one. Only the toolkit is told, not
// the X server, so the run takes the input focus from no other program on the same display.
void activate(QWidget* window) {
  if (window && !window->isActiveWindow()) QApplication::setActiveWindow(window);
}

// The geometry of the window and its visible widgets, to tell when a layout has settled.
QList<QRect> geometryOf(QWidget* window) {
  QList<QRect> rects{window->geometry()};
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (widget->isVisible()) rects << QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
  }
  return rects;
}

// The chords of a key text such as "Ctrl+K" or "Ctrl+K, Escape"; none when one is not a key.
std::optional<QList<QKeyCombination>> chordsOf(const QString& text) {
  const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
  if (sequence.isEmpty()) return std::nullopt;
  QList<QKeyCombination> chords;
  for (int i = 0; i < sequence.count(); ++i) {
    if (sequence[i].key() == Qt::Key_unknown) return std::nullopt;
    chords << sequence[i];
  }
  return chords;
}

// The first index under `parent` (and its children) whose `role` text is `id`.
QModelIndex findItemBy(const QAbstractItemModel* model, const QModelIndex& parent, const QString& id, int role) {
  const int rows = model->rowCount(parent);
  const int columns = model->columnCount(parent);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const QModelIndex index = model->index(row, column, parent);
      if (index.data(role).toString() == id) return index;
    }
  }
  for (int row = 0; row < rows; ++row) {
    const QModelIndex child = model->index(row, 0, parent);
    if (!model->hasChildren(child)) continue;
    const QModelIndex found = findItemBy(model, child, id, role);
    if (found.isValid()) return found;
  }
  return {};
}

int roleNamed(const QAbstractItemModel* model, const QByteArray& name) {
  const QHash<int, QByteArray> names = model->roleNames();
  for (auto it = names.cbegin(); it != names.cend(); ++it) {
    if (it.value() == name) return it.key();
  }
  return -1;
}

// The app's role of a painted row's automation id (ListRoles::automationId; the driver does not
// link the app).
constexpr int kAutomationIdRole = Qt::UserRole + 1;

// The item whose automation id is `id` (in the app's automation role, or the role a model names
// "automationId"), else the first whose shown text is (grid cells named by a key the test cannot
// know, such as an object's identity, are found by what they show), else the one whose accessible
// text is.
QModelIndex findItem(const QAbstractItemModel* model, const QModelIndex& parent, const QString& id) {
  if (const QModelIndex named = findItemBy(model, parent, id, kAutomationIdRole); named.isValid()) return named;
  if (const int role = roleNamed(model, "automationId"); role >= 0 && role != kAutomationIdRole) {
    if (const QModelIndex named = findItemBy(model, parent, id, role); named.isValid()) return named;
  }
  if (const QModelIndex shown = findItemBy(model, parent, id, Qt::DisplayRole); shown.isValid()) return shown;
  return findItemBy(model, parent, id, Qt::AccessibleTextRole);
}

// Keeps a child the size of its parent.
class ResizeFollower : public QObject {
 public:
  ResizeFollower(QWidget* child, QWidget* parent) : QObject(child), _child(child) {
    parent->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && _child && watched == _child->parentWidget()) {
      _child->setGeometry(_child->parentWidget()->rect());
    }
    return false;
  }

 private:
  QPointer<QWidget> _child;
};

class Driver : public QObject {
  Q_OBJECT

 public:
  explicit Driver(const QString& socketName) {
    QLocalServer::removeServer(socketName);
    _server.listen(socketName);
    connect(&_server, &QLocalServer::newConnection, this, [this] {
      while (QLocalSocket* socket = _server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
      }
    });
    // File dialogs are the toolkit's own widgets, so that they can be answered here.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* dialog = qobject_cast<QFileDialog*>(watched)) fileDialogShown(dialog);
    }
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
      // The first widget a press is delivered to (it then goes up the parents while ignored, as
      // the same event).
      const auto* press = static_cast<QMouseEvent*>(event);
      if (press->timestamp() != _lastPressTime || _lastPress.isEmpty()) {
        _lastPressTime = press->timestamp();
        _lastPress.clear();
        for (QObject* at = watched; at; at = at->parent())
          _lastPress << (at->objectName().isEmpty() ? QString::fromLatin1(at->metaObject()->className()) : at->objectName());
      }
    }
    return false;
  }

 private slots:
  // The demo page covers the page it was opened over; it goes when the router moves.
  void closeDemo() {
    if (_demo) _demo->deleteLater();
  }

 private:
  using Step = std::function<std::optional<Json>()>;

  void read(QLocalSocket* socket) {
    while (socket->canReadLine()) {
      const QByteArray line = socket->readLine();
      Json command = Json::parse(line.constData(), line.constData() + line.size(), nullptr, false);
      if (command.is_discarded() || !command.is_object()) {
        reply(socket, failure(QStringLiteral("bad command")));
        continue;
      }
      try {
        run(QPointer<QLocalSocket>(socket), command);
      } catch (const std::exception& error) {
        reply(socket, failure(QStringLiteral("the command failed: ") + QString::fromUtf8(error.what())));
      }
    }
  }

  void reply(QLocalSocket* socket, const Json& answer) {
    if (!socket) return;
    socket->write(QByteArray::fromStdString(answer.dump()) + '\n');
    socket->flush();
  }

  // Runs `step` now and then every poll until it answers, or answers `onTimeout` at the deadline.
  void poll(QPointer<QLocalSocket> socket, std::shared_ptr<QDeadlineTimer> deadline, Step step,
            std::function<Json()> onTimeout) {
    if (!socket) return;
    std::optional<Json> answer;
    try {
      answer = step();
    } catch (const std::exception& error) {
      answer = failure(QStringLiteral("the command failed: ") + QString::fromUtf8(error.what()));
    }
    if (answer) return reply(socket, *answer);
    if (deadline->hasExpired()) return reply(socket, onTimeout());
    QTimer::singleShot(kPollMs, this, [this, socket, deadline, step, onTimeout] {
      poll(socket, deadline, step, onTimeout);
    });
  }

  void run(QPointer<QLocalSocket> socket, const Json& command) {
    const std::string cmd = command.value("cmd", "");
    const QString name = textField(command, "name");
    if (cmd == "wait") {
      auto deadline = std::make_shared<QDeadlineTimer>(intField(command, "timeout", 10000));
      poll(socket, deadline, [name]() -> std::optional<Json> {
        if (findVisible(name)) return Json{{"ok", true}};
        return std::nullopt;
      }, [name] { return failure(QStringLiteral("timed out waiting for ") + name); });
      return;
    }
    if (cmd == "names") {
      Json names = Json::array();
      for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName().isEmpty() || !widget->isVisible()) continue;
        names.push_back(widget->objectName().toStdString());
      }
      return reply(socket, Json{{"ok", true}, {"names", names}});
    }
    if (cmd == "hasText") {
      // A visible label that shows the text (alerts), or a painted text that names it for
      // accessibility (toasts).
      const QString wanted = textField(command, "text");
      bool found = false;
      for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->isVisible()) continue;
        auto* label = qobject_cast<QLabel*>(widget);
        if ((label && label->text().contains(wanted)) || widget->accessibleName().contains(wanted)) found = true;
      }
      return reply(socket, Json{{"ok", found}});
    }
    if (cmd == "grab") {
      QWidget* window = QApplication::activeWindow();
      if (!window) window = mainWindow();
      // Menus are windows of their own: painted over the window where they show.
      QPixmap shot = window ? window->grab() : QPixmap();
      if (!shot.isNull()) {
        QPainter painter(&shot);
        const QPoint origin = window->mapToGlobal(QPoint(0, 0));
        for (QWidget* top : QApplication::topLevelWidgets()) {
          if (top == window || !top->isVisible() || top->windowType() != Qt::Popup) continue;
          painter.drawPixmap(top->mapToGlobal(QPoint(0, 0)) - origin, top->grab());
        }
      }
      const bool saved = !shot.isNull() && shot.save(textField(command, "path"));
      return reply(socket, Json{{"ok", saved}});
    }
    if (cmd == "quit") {
      reply(socket, Json{{"ok", true}});
      // Closing one window can delete others (menus and popups it owns): guard each.
      QTimer::singleShot(0, [] {
        QList<QPointer<QWidget>> tops;
        for (QWidget* top : QApplication::topLevelWidgets()) tops << top;
        for (const QPointer<QWidget>& top : tops)
          if (top) top->close();
      });
      return;
    }
    if (cmd == "go") return reply(socket, go(textField(command, "location")));
    if (cmd == "location") return reply(socket, location());
    if (cmd == "clipboard")
      return reply(socket, Json{{"ok", true}, {"text", QGuiApplication::clipboard()->text().toStdString()}});
    if (cmd == "resize") return resize(socket, command);
    if (cmd == "keys") return reply(socket, keys(command, name));
    if (cmd == "answerFileDialog") return reply(socket, answerFileDialog(textField(command, "path")));
    if (cmd == "openDemo") return reply(socket, openDemo(name));
    if (cmd == "clickItem") return clickItem(socket, command);
    if (cmd == "drag") return drag(socket, command);
    if (cmd == "scroll") return reply(socket, scroll(command));
    if (cmd == "rowTexts") return reply(socket, rowTexts(command));
    if (cmd == "accessibleAudit") return reply(socket, accessibleAudit(command.value("focusable", false)));
    if (cmd == "typeText") return reply(socket, typeText(textField(command, "text")));
    if (cmd == "lastPress") {
      Json path = Json::array();
      for (const QString& name : std::as_const(_lastPress)) path.push_back(name.toStdString());
      return reply(socket, Json{{"ok", !_lastPress.isEmpty()}, {"path", path}});
    }

    QWidget* widget = findVisible(name);
    // "within": the widget of that name inside the named one, for names a form repeats.
    const QString within = textField(command, "within");
    if (!within.isEmpty()) {
      widget = nullptr;
      if (QWidget* outer = findVisible(within)) {
        for (QWidget* inner : outer->findChildren<QWidget*>(name)) {
          if (inner->isVisible()) {
            widget = inner;
            break;
          }
        }
      }
    }
    if (!widget) return reply(socket, failure(QStringLiteral("no visible widget ") + name));
    if (cmd == "click") {
      // At a point when given (in a scroll area's viewport for a scroll area), else the centre.
      QWidget* target = widget;
      QPoint at = widget->rect().center();
      if (command.contains("x") && command.contains("y")) {
        at = QPoint(command.value("x", 0), command.value("y", 0));
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) target = area->viewport();
      }
      const Qt::MouseButton button = textField(command, "button") == QLatin1String("right") ? Qt::RightButton : Qt::LeftButton;
      QTest::mouseClick(target, button, {}, at);
    } else if (cmd == "doubleClick") {
      QTest::mouseDClick(widget, Qt::LeftButton, {}, widget->rect().center());
    } else if (cmd == "type") {
      activate(widget->window());
      widget->setFocus(Qt::OtherFocusReason);
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
      QTest::keyClicks(target, textField(command, "text"));
    } else if (cmd == "key") {
      activate(widget->window());
      widget->setFocus(Qt::OtherFocusReason);
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
      const std::string key = command.value("key", "Return");
      QTest::keyClick(target, key == "Escape" ? Qt::Key_Escape : key == "Tab" ? Qt::Key_Tab : Qt::Key_Return);
    } else if (cmd == "text") {
      return reply(socket, Json{{"ok", true},
                                {"text", textOf(widget).toStdString()},
                                {"enabled", widget->isEnabled()},
                                {"opacity", opacityOf(widget)},
                                {"description", widget->accessibleDescription().toStdString()},
                                {"width", widget->width()},
                                {"height", widget->height()},
                                {"screenX", widget->mapToGlobal(QPoint(0, 0)).x()},
                                {"screenY", widget->mapToGlobal(QPoint(0, 0)).y()}});
    } else if (cmd == "hover") {
      return reply(socket, hover(widget, command));
    } else if (cmd == "tap") {
      return reply(socket, tap(widget, command));
    } else if (cmd == "drop") {
      return reply(socket, drop(widget, command));
    } else {
      return reply(socket, failure(QStringLiteral("unknown command")));
    }
    reply(socket, Json{{"ok", true}});
  }

  // --- hover ---

  // Through the window, as the window system delivers a move: the widget under the point gets it,
  // with the enter and leave events on the way. Delivered before the answer.
  Json hover(QWidget* widget, const Json& command) {
    if (!command.contains("x") || !command.contains("y")) return failure(QStringLiteral("hover needs x and y"));
    const QPoint at(command.value("x", 0), command.value("y", 0));
    QWindow* window = widget->window()->windowHandle();
    if (!window) return failure(widget->objectName() + QStringLiteral(" has no window"));
    QTest::mouseMove(window, window->mapFromGlobal(widget->mapToGlobal(at)));
    return Json{{"ok", true}};
  }

  // A click where a hand would make it: through the window at that point, so the widget under
  // it gets it (a composite widget's part, or whatever lies above it).
  Json tap(QWidget* widget, const Json& command) {
    const QPoint at = command.contains("x") && command.contains("y")
                          ? QPoint(command.value("x", 0), command.value("y", 0))
                          : widget->rect().center();
    QWindow* window = widget->window()->windowHandle();
    if (!window) return failure(widget->objectName() + QStringLiteral(" has no window"));
    QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(widget->mapToGlobal(at)));
    return Json{{"ok", true}};
  }

  // --- go ---

  Json go(const QString& location) {
    if (!TrackedObjects::get().installed()) return failure(QStringLiteral("objects cannot be tracked in this Qt"));
    QObject* router = TrackedObjects::get().find(QStringLiteral("app_router"));
    if (!router) return failure(QStringLiteral("no router"));
    if (!QMetaObject::invokeMethod(router, "go", Qt::DirectConnection, Q_ARG(QString, location))) {
      return failure(QStringLiteral("the router has no go(location)"));
    }
    return Json{{"ok", true}};
  }

  // The router's top location with its query.
  Json location() {
    if (!TrackedObjects::get().installed()) return failure(QStringLiteral("objects cannot be tracked in this Qt"));
    QObject* router = TrackedObjects::get().find(QStringLiteral("app_router"));
    if (!router) return failure(QStringLiteral("no router"));
    QString shown;
    if (!QMetaObject::invokeMethod(router, "currentLocation", Qt::DirectConnection, Q_RETURN_ARG(QString, shown)))
      return failure(QStringLiteral("the router has no currentLocation()"));
    return Json{{"ok", true}, {"location", shown.toStdString()}};
  }

  // --- resize ---

  void resize(QPointer<QLocalSocket> socket, const Json& command) {
    QWidget* window = mainWindow();
    if (!window) return reply(socket, failure(QStringLiteral("no window")));
    const QSize wanted(intField(command, "width", 0), intField(command, "height", 0));
    if (wanted.width() < window->minimumWidth() || wanted.height() < window->minimumHeight() ||
        wanted.width() > window->maximumWidth() || wanted.height() > window->maximumHeight()) {
      const QString size = QStringLiteral("%1 x %2").arg(wanted.width()).arg(wanted.height());
      return reply(socket, failure(QStringLiteral("the window cannot be ") + size));
    }
    window->resize(wanted);
    QPointer<QWidget> target(window);
    auto last = std::make_shared<QList<QRect>>();
    auto same = std::make_shared<int>(0);
    auto deadline = std::make_shared<QDeadlineTimer>(intField(command, "timeout", 5000));
    poll(socket, deadline, [target, wanted, last, same]() -> std::optional<Json> {
      if (!target) return failure(QStringLiteral("the window has gone"));
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      const QList<QRect> now = geometryOf(target);
      *same = now == *last ? *same + 1 : 0;
      *last = now;
      if (target->size() != wanted || *same < kSettledPolls) return std::nullopt;
      return Json{{"ok", true}, {"width", target->width()}, {"height", target->height()}};
    }, [target] {
      const QSize size = target ? target->size() : QSize();
      return failure(
          QStringLiteral("the layout did not settle (the window is %1 x %2)").arg(size.width()).arg(size.height()));
    });
  }

  // --- keys ---

  Json keys(const Json& command, const QString& name) {
    QList<QKeyCombination> chords;
    const auto field = command.find("keys");
    QStringList texts;
    if (field != command.end() && field->is_string()) texts << QString::fromStdString(field->get<std::string>());
    if (field != command.end() && field->is_array()) {
      for (const Json& item : *field) {
        if (item.is_string()) texts << QString::fromStdString(item.get<std::string>());
      }
    }
    for (const QString& text : texts) {
      const auto read = chordsOf(text);
      if (!read) return failure(QStringLiteral("not a key chord: ") + text);
      chords << *read;
    }
    if (chords.isEmpty()) return failure(QStringLiteral("no keys"));

    QWidget* named = nullptr;
    bool followFocus = true;
    if (!name.isEmpty()) {
      named = findVisible(name);
      if (!named) return failure(QStringLiteral("no visible widget ") + name);
      activate(named->window());
      named->setFocus(Qt::OtherFocusReason);
      // A widget that takes no focus (itself or through a focus proxy) gets the keys itself;
      // otherwise they follow the focus.
      QWidget* focus = QApplication::focusWidget();
      followFocus = focus && (focus == named || named->isAncestorOf(focus));
    } else {
      activate(QApplication::activeWindow() ? QApplication::activeWindow() : mainWindow());
    }
    for (QKeyCombination chord : chords) {
      QWidget* receiver = followFocus ? QApplication::focusWidget() : named;
      if (!receiver) receiver = named ? named : QApplication::activeWindow();
      if (!receiver) receiver = mainWindow();
      if (!receiver) return failure(QStringLiteral("no window for the keys"));
      Qt::Key key = chord.key();
      // The system reports Shift+Tab as a back tab.
      if (key == Qt::Key_Tab && chord.keyboardModifiers().testFlag(Qt::ShiftModifier)) key = Qt::Key_Backtab;
      QTest::keyClick(receiver, key, chord.keyboardModifiers());
    }
    QWidget* focus = QApplication::focusWidget();
    return Json{{"ok", true}, {"focus", focus ? focus->objectName().toStdString() : std::string()}};
  }

  // --- drop ---

  Json drop(QWidget* widget, const Json& command) {
    QList<QUrl> urls;
    const auto paths = command.find("paths");
    if (paths != command.end() && paths->is_array()) {
      for (const Json& path : *paths) {
        if (!path.is_string()) continue;
        urls << QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path.get<std::string>())).absoluteFilePath());
      }
    }
    if (urls.isEmpty()) return failure(QStringLiteral("no paths to drop"));
    // As the window does: the widget under the drop, or the nearest one above it that takes drops.
    QPoint position = widget->rect().center();
    QWidget* target = widget;
    while (target && !(target->acceptDrops() && target->isEnabled())) {
      if (target->isWindow()) {
        return failure(QStringLiteral("nothing under ") + widget->objectName() + QStringLiteral(" takes drops"));
      }
      position = target->mapToParent(position);
      target = target->parentWidget();
    }
    if (!target) return failure(QStringLiteral("nothing takes drops there"));
    QMimeData mime;
    mime.setUrls(urls);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(position, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return failure(target->objectName() + QStringLiteral(" refused the drag"));
    QDragMoveEvent move(position, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    move.setDropAction(enter.dropAction());
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted()) {
      QDragLeaveEvent leave;
      QApplication::sendEvent(target, &leave);
      return failure(target->objectName() + QStringLiteral(" refused the drag over it"));
    }
    QDropEvent dropped(QPointF(position), actions, &mime, Qt::NoButton, Qt::NoModifier);
    dropped.setDropAction(move.dropAction());
    QApplication::sendEvent(target, &dropped);
    if (!dropped.isAccepted()) return failure(target->objectName() + QStringLiteral(" refused the drop"));
    return Json{{"ok", true}};
  }

  // --- file dialogs ---

  Json answerFileDialog(const QString& path) {
    if (path.isEmpty()) return failure(QStringLiteral("no path"));
    _fileAnswer = QFileInfo(path).absoluteFilePath();
    // A dialog that is already open and waiting takes it now.
    if (_unanswered && _unanswered->isVisible()) fileDialogShown(_unanswered);
    return Json{{"ok", true}};
  }

  void fileDialogShown(QFileDialog* dialog) {
    QPointer<QFileDialog> shown(dialog);
    if (!_fileAnswer) {
      _unanswered = dialog;
      QTimer::singleShot(kUnansweredDialogMs, dialog, [this, shown] {
        if (!shown || shown != _unanswered || !shown->isVisible()) return;
        std::fprintf(stderr, "automation driver: a file dialog opened with no answer waiting; cancelled\n");
        _unanswered = nullptr;
        shown->reject();
      });
      return;
    }
    const QString path = *_fileAnswer;
    _fileAnswer.reset();
    _unanswered = nullptr;
    // Once the dialog has finished showing.
    QTimer::singleShot(0, dialog, [shown, path] {
      if (!shown) return;
      // The dialog writes a selected name into its name field only while that has no focus.
      if (QWidget* focused = shown->focusWidget()) focused->clearFocus();
      const QFileInfo file(path);
      shown->setDirectory(file.absolutePath());
      shown->selectFile(file.absoluteFilePath());
      // Done, not accept: accepting asks again about an existing file to save over.
      static_cast<QDialog*>(shown.data())->done(QDialog::Accepted);
    });
  }

  // --- demo pages ---

  Json openDemo(const QString& name) {
    QWidget* area = findVisible(QStringLiteral("shell_navigator"));
    if (!area) return failure(QStringLiteral("no shell: sign in first"));
    if (!_demoLibrary.isLoaded()) {
      const QString path = qEnvironmentVariable("TAVORO_DEMO_PAGES");
      if (path.isEmpty()) return failure(QStringLiteral("no demo-page library (TAVORO_DEMO_PAGES)"));
      _demoLibrary.setFileName(path);
      if (!_demoLibrary.load()) {
        return failure(QStringLiteral("the demo pages do not load: ") + _demoLibrary.errorString());
      }
    }
    auto create =
        reinterpret_cast<decltype(&tavoro_demo_page_create)>(_demoLibrary.resolve("tavoro_demo_page_create"));
    auto names = reinterpret_cast<decltype(&tavoro_demo_page_names)>(_demoLibrary.resolve("tavoro_demo_page_names"));
    if (!create || !names) return failure(QStringLiteral("the demo-page library has no entry points"));

    auto* container = new QWidget(area);
    container->setObjectName(QStringLiteral("demo_page"));
    container->setProperty("demoName", name);
    container->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* page = create(name.toUtf8().constData(), container);
    if (!page) {
      delete container;
      const QStringList known = QString::fromUtf8(names()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      return failure(QStringLiteral("no demo page %1 could be made (there are: %2)")
                         .arg(name, known.join(QStringLiteral(", "))));
    }
    layout->addWidget(page);
    if (_demo) delete _demo.data();
    _demo = container;
    // It covers the navigator's pages and follows the navigator's size.
    new ResizeFollower(container, area);
    container->setGeometry(area->rect());
    container->raise();
    container->show();
    if (QObject* router = TrackedObjects::get().find(QStringLiteral("app_router")); router && !_followingRouter) {
      _followingRouter = connect(router, SIGNAL(locationChanged(QString)), this, SLOT(closeDemo()));
    }
    return Json{{"ok", true}};
  }

  // --- painted rows ---

  void clickItem(QPointer<QLocalSocket> socket, const Json& command) {
    const QString viewName = textField(command, "view");
    const QString id = textField(command, "id");
    const QString zone = textField(command, "zone");
    auto deadline = std::make_shared<QDeadlineTimer>(intField(command, "timeout", 5000));
    poll(socket, deadline, [viewName, id, zone]() -> std::optional<Json> {
      QWidget* widget = findVisible(viewName);
      if (!widget) return std::nullopt;
      auto* view = qobject_cast<QAbstractItemView*>(widget);
      if (!view) return failure(viewName + QStringLiteral(" is not an item view"));
      QAbstractItemModel* model = view->model();
      if (!model) return std::nullopt;
      // A header's items are its sections, found by their label.
      if (auto* header = qobject_cast<QHeaderView*>(view)) return clickSection(header, id);
      const QModelIndex index = findItem(model, view->rootIndex(), id);
      if (!index.isValid()) {
        // The rows not loaded yet are part of the model too.
        if (model->canFetchMore(view->rootIndex())) model->fetchMore(view->rootIndex());
        return std::nullopt;
      }
      view->scrollTo(index, QAbstractItemView::EnsureVisible);
      const QRect item = view->visualRect(index);
      QPoint point = item.center();
      if (!zone.isEmpty()) {
        const int role = roleNamed(model, "zones");
        if (role < 0) return failure(QStringLiteral("the model of ") + viewName + QStringLiteral(" has no zones"));
        const QVariantMap zones = index.data(role).toMap();
        if (!zones.contains(zone)) return failure(id + QStringLiteral(" has no zone ") + zone);
        point = item.topLeft() + zones.value(zone).toRect().center();
      }
      if (!view->viewport()->rect().contains(point)) return failure(id + QStringLiteral(" cannot be shown"));
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
      return Json{{"ok", true}};
    }, [viewName, id] { return failure(QStringLiteral("no item %1 in %2").arg(id, viewName)); });
  }

  // Clicks the centre of the header's section labelled `label`; nothing (yet) when there is none.
  static std::optional<Json> clickSection(QHeaderView* header, const QString& label) {
    const Qt::Orientation orientation = header->orientation();
    for (int section = 0; section < header->count(); ++section) {
      if (header->isSectionHidden(section) ||
          header->model()->headerData(section, orientation, Qt::DisplayRole).toString() != label)
        continue;
      const int middle = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
      const QPoint point = orientation == Qt::Horizontal ? QPoint(middle, header->viewport()->height() / 2)
                                                         : QPoint(header->viewport()->width() / 2, middle);
      if (!header->viewport()->rect().contains(point)) return failure(label + QStringLiteral(" cannot be shown"));
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, point);
      return Json{{"ok", true}};
    }
    return std::nullopt;
  }

  // --- drag and scroll ---

  // A scroll area takes the mouse and the wheel on its viewport.
  static QWidget* pointerTarget(QWidget* widget) {
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    return area ? area->viewport() : widget;
  }

  void drag(QPointer<QLocalSocket> socket, const Json& command) {
    QWidget* named = findVisible(textField(command, "name"));
    if (!named) return reply(socket, failure(QStringLiteral("no visible widget ") + textField(command, "name")));
    QPointer<QWidget> target = pointerTarget(named);
    QPoint start = target->rect().center();
    // From a painted row's end (a swipe towards its start begins there), when one is named.
    if (const QString id = textField(command, "id"); !id.isEmpty()) {
      auto* view = qobject_cast<QAbstractItemView*>(named);
      if (!view || !view->model()) return reply(socket, failure(textField(command, "name") + QStringLiteral(" is not an item view")));
      const QModelIndex index = findItem(view->model(), view->rootIndex(), id);
      if (!index.isValid()) return reply(socket, failure(QStringLiteral("no item ") + id));
      view->scrollTo(index, QAbstractItemView::EnsureVisible);
      const QRect item = view->visualRect(index);
      start = QPoint(std::max(item.left(), item.right() - 16), item.center().y());
      if (!view->viewport()->rect().contains(start)) return reply(socket, failure(id + QStringLiteral(" cannot be shown")));
    }
    const QPoint distance(intField(command, "dx", 0), intField(command, "dy", 0));
    const int steps = std::max(1, intField(command, "steps", 10));
    QTest::mousePress(target, Qt::LeftButton, {}, start);
    dragStep(socket, target, target->mapToGlobal(start), distance, steps, 1);
  }

  // One move of a drag, then the next one after a frame, so the widget follows as under a hand:
  // the pointer's path is fixed on the screen, also when the widget moves under it.
  void dragStep(QPointer<QLocalSocket> socket, QPointer<QWidget> target, QPoint globalStart, QPoint distance,
                int steps, int step) {
    if (!target) return reply(socket, failure(QStringLiteral("the widget went during the drag")));
    const QPoint at = target->mapFromGlobal(globalStart + distance * step / steps);
    QTest::mouseMove(target, at);
    if (step < steps) {
      QTimer::singleShot(16, this, [=, this] { dragStep(socket, target, globalStart, distance, steps, step + 1); });
      return;
    }
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    reply(socket, Json{{"ok", true}});
  }

  Json scroll(const Json& command) {
    auto* area = qobject_cast<QAbstractScrollArea*>(findVisible(textField(command, "name")));
    if (!area) return failure(textField(command, "name") + QStringLiteral(" is not a visible scroll area"));
    QScrollBar* bar = area->verticalScrollBar();
    const auto to = command.find("to");
    if (to != command.end() && to->is_number_integer()) bar->setValue(to->get<int>());
    else bar->setValue(bar->maximum());
    return Json{{"ok", true}, {"value", bar->value()}, {"maximum", bar->maximum()}};
  }

  // What a painted row shows, column by column (its display texts).
  Json rowTexts(const Json& command) {
    auto* view = qobject_cast<QAbstractItemView*>(findVisible(textField(command, "view")));
    if (!view || !view->model()) return failure(textField(command, "view") + QStringLiteral(" is not a visible item view"));
    QAbstractItemModel* model = view->model();
    const int row = command.value("row", 0);
    if (row < 0 || row >= model->rowCount(view->rootIndex())) return failure(QStringLiteral("no such row"));
    Json texts = Json::array();
    for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
      texts.push_back(model->index(row, column, view->rootIndex()).data(Qt::DisplayRole).toString().toStdString());
    return Json{{"ok", true}, {"texts", texts}};
  }

  // Types into whatever has the focus, as a user does after Tab took them there.
  Json typeText(const QString& text) {
    activate(QApplication::activeWindow() ? QApplication::activeWindow() : mainWindow());
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return failure(QStringLiteral("nothing has the focus"));
    QTest::keyClicks(focus, text);
    // The focused widget's name, and the names of the widgets it is in (a field's inner editor
    // is in the field).
    Json within = Json::array();
    QWidget* focused = QApplication::focusWidget();
    for (QWidget* widget = focused; widget; widget = widget->parentWidget())
      if (!widget->objectName().isEmpty()) within.push_back(widget->objectName().toStdString());
    return Json{{"ok", true}, {"focus", focused ? focused->objectName().toStdString() : std::string()},
                {"focusWithin", within}};
  }

  // The active window's accessibility tree as a screen reader walks it (the main window when no
  // window is active): how many controls it has, and those a person could not tell by name.
  Json accessibleAudit(bool focusable) {
    QWidget* window = QApplication::activeWindow();
    if (!window) window = mainWindow();
    if (!window) return failure(QStringLiteral("no window"));
    const tavoro::e2e::AccessibleAudit audit = tavoro::e2e::auditAccessibleTree(window, focusable);
    Json unnamed = Json::array();
    for (const tavoro::e2e::AccessibleAuditEntry& entry : audit.unnamed)
      unnamed.push_back(Json{{"role", entry.role.toStdString()}, {"name", entry.name.toStdString()},
                             {"objectName", entry.objectName.toStdString()}, {"path", entry.path.toStdString()}});
    return Json{{"ok", true}, {"controls", audit.controls}, {"unnamed", unnamed}};
  }

  QLocalServer _server;
  QStringList _lastPress;  // the widget the last press went to, then its parents
  quint64 _lastPressTime = 0;
  QLibrary _demoLibrary;
  QPointer<QWidget> _demo;
  QMetaObject::Connection _followingRouter;
  std::optional<QString> _fileAnswer;
  QPointer<QFileDialog> _unanswered;
};

void startDriver() {
  const QString name = qEnvironmentVariable("TAVORO_AUTOMATION_SOCKET");
  if (name.isEmpty()) return;
  // Widgets exist only once the event loop runs; start the server from it.
  QTimer::singleShot(0, [name] { new Driver(name); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)

#include "automation_driver.moc"
