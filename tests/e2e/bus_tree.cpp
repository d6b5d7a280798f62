// Compiled without Qt's keywords: glib's headers use `signals` as a name.
#include "bus_tree.h"

#include "accessible_audit.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTest>

extern "C" {
#include <atspi/atspi.h>
}

namespace tavoro::e2e {

namespace {

// Reads another process's accessibility tree through libatspi and turns it into plain nodes that
// can be searched, acted on or audited. waitForApp has to succeed first: it stores the app's
// accessible, and until then a walk gives nothing. A read picks one window, walks it depth first
// into a list that holds a reference per node, and releases those references before it returns.
// find and doAction repeat the walk until a node matches or the time is up, while audit walks
// once.
QString takeText(gchar* text) {
  QString result = QString::fromUtf8(text ? text : "");
  g_free(text);
  return result;
}

// The message of a failed call, clearing it; empty when it did not fail.
QString takeError(GError*& error) {
  if (!error) return {};
  QString message = QString::fromUtf8(error->message);
  g_error_free(error);
  // GLib expects a null GError pointer going into a call, so this reset lets callers reuse one
  // variable for the next call.
  error = nullptr;
  // An empty result means no failure, so a failure without a message gets a stock one.
  return message.isEmpty() ? QStringLiteral("a call on the accessibility bus failed") : message;
}

// Gives the states as GLib enum nicks such as "focused", the spelling walk, window and
// BusNode::has compare with. Without a state set the list is empty, which walk takes as not
// showing.
QStringList stateNames(AtspiAccessible* node) {
  QStringList names;
  AtspiStateSet* set = atspi_accessible_get_state_set(node);
  if (!set) return names;
  GArray* states = atspi_state_set_get_states(set);
  GEnumClass* type = G_ENUM_CLASS(g_type_class_ref(ATSPI_TYPE_STATE_TYPE));
  for (guint i = 0; states && i < states->len; ++i) {
    const GEnumValue* value = g_enum_get_value(type, g_array_index(states, AtspiStateType, i));
    if (value) names << QString::fromUtf8(value->value_nick);
  }
  g_type_class_unref(type);
  if (states) g_array_free(states, TRUE);
  g_object_unref(set);
  return names;
}

// A name's place in this list is the index doAction hands to the bus. A name that can't be read
// still adds an empty entry: if action 0 fails, "SetFocus" at 1 stays at 1.
QStringList actionNames(AtspiAccessible* node) {
  QStringList names;
  AtspiAction* action = atspi_accessible_get_action_iface(node);
  if (!action) return names;
  GError* error = nullptr;
  const gint count = atspi_action_get_n_actions(action, &error);
  takeError(error);
  for (gint i = 0; i < count; ++i) {
    names << takeText(atspi_action_get_action_name(action, i, &error));
    takeError(error);
  }
  g_object_unref(action);
  return names;
}

QString textOf(AtspiAccessible* node) {
  AtspiText* text = atspi_accessible_get_text_iface(node);
  if (!text) return {};
  GError* error = nullptr;
  const gint count = atspi_text_get_character_count(text, &error);
  QString contents;
  // The count serves as the end offset, so the text is fetched only after a good count above zero.
  if (!error && count > 0) contents = takeText(atspi_text_get_text(text, 0, count, &error));
  takeError(error);
  g_object_unref(text);
  return contents;
}

// What a user presses, types into, picks or moves, by its AT-SPI role.
bool isInteractiveRole(const QString& role) {
  // Compared exactly, case included. A role missing here still enters the audit when its node is
  // focusable.
  static const QSet<QString> roles{
      QStringLiteral("push button"),     QStringLiteral("toggle button"), QStringLiteral("check box"),
      QStringLiteral("radio button"),    QStringLiteral("combo box"),     QStringLiteral("entry"),
      QStringLiteral("password text"),   QStringLiteral("spin button"),   QStringLiteral("slider"),
      QStringLiteral("link"),            QStringLiteral("page tab"),      QStringLiteral("list item"),
      QStringLiteral("table cell"),      QStringLiteral("menu item"),     QStringLiteral("check menu item"),
      QStringLiteral("radio menu item"), QStringLiteral("tree item"),     QStringLiteral("push button menu")};
  return roles.contains(role);
}

// Pairs the copied data with the live object, so doAction acts on the very node it matched.
// Copying a Walked adds no reference.
struct Walked {
  BusNode node;
  AtspiAccessible* object = nullptr;  // a reference held until the walk's end
};

// Deep enough for any page; a cycle in a broken tree ends here instead of hanging the run.
constexpr int kMaxDepth = 64;
// Checked before a node is read: a walk stops growing at 20000 entries and reports no error.
constexpr int kMaxNodes = 20000;

// Appends a node before its children, so parents come first and siblings keep the bus's order. The
// root enters at depth 0, which makes 64 the last depth read.
void walk(AtspiAccessible* node, const QString& path, int depth, QList<Walked>& out) {
  if (!node || depth > kMaxDepth || out.size() >= kMaxNodes) return;
  GError* error = nullptr;
  BusNode seen;
  seen.states = stateNames(node);
  // A node that does not show, and what lies under it, is not read.
  if (!seen.states.contains(QLatin1String("showing"))) return;
  seen.role = takeText(atspi_accessible_get_role_name(node, &error));
  seen.name = takeText(atspi_accessible_get_name(node, &error));
  seen.description = takeText(atspi_accessible_get_description(node, &error));
  takeError(error);
  seen.actions = actionNames(node);
  seen.text = textOf(node);
  // An unnamed node shows its role in brackets: a window "Shop" with an unnamed filler around a
  // "Save" button gives "Shop / [filler] / Save".
  const QString step = seen.name.isEmpty() ? QLatin1Char('[') + seen.role + QLatin1Char(']') : seen.name;
  seen.path = path.isEmpty() ? step : path + QStringLiteral(" / ") + step;
  seen.childCount = atspi_accessible_get_child_count(node, &error);
  takeError(error);
  // A failed count can be negative; the loop then does nothing, while childCount keeps the raw
  // value.
  const int children = qMax(0, seen.childCount);
  // The caller drops its own reference right after the call, so the list needs one for itself.
  g_object_ref(node);
  out.append({seen, node});
  const QString here = seen.path;
  for (int i = 0; i < children; ++i) {
    AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, &error);
    takeError(error);
    if (!child) continue;
    walk(child, here, depth + 1, out);
    g_object_unref(child);
  }
}

// Call it once the objects of a walk are no longer used. Clearing the list keeps a second call
// from dropping the references twice.
void release(QList<Walked>& walked) {
  for (Walked& w : walked) g_object_unref(w.object);
  walked.clear();
}

}  // namespace

struct BusTree::Private {
  qint64 pid = 0;
  // Null until waitForApp finds the app, then owned until destruction.
  AtspiAccessible* app = nullptr;

  ~Private() {
    if (app) g_object_unref(app);
  }

  // The matching child is returned with its reference, which the caller then owns. Null covers
  // both an app that has not registered yet and a failed call, so waitForApp tries again.
  AtspiAccessible* findApp() {
    AtspiAccessible* desktop = atspi_get_desktop(0);
    if (!desktop) return nullptr;
    // The search is polled, and a cached child list could hide an app that registered since the
    // last try.
    atspi_accessible_clear_cache(desktop);
    GError* error = nullptr;
    const gint count = atspi_accessible_get_child_count(desktop, &error);
    takeError(error);
    AtspiAccessible* found = nullptr;
    for (gint i = 0; i < count && !found; ++i) {
      AtspiAccessible* child = atspi_accessible_get_child_at_index(desktop, i, &error);
      takeError(error);
      if (!child) continue;
      if (qint64(atspi_accessible_get_process_id(child, &error)) == pid) {
        found = child;
      } else {
        g_object_unref(child);
      }
      takeError(error);
    }
    g_object_unref(desktop);
    return found;
  }

  // The app's active window, else its first showing one; a new reference, or null.
  AtspiAccessible* window() {
    GError* error = nullptr;
    atspi_accessible_clear_cache(app);
    const gint count = atspi_accessible_get_child_count(app, &error);
    takeError(error);
    AtspiAccessible* showing = nullptr;
    for (gint i = 0; i < count; ++i) {
      AtspiAccessible* child = atspi_accessible_get_child_at_index(app, i, &error);
      takeError(error);
      if (!child) continue;
      const QStringList states = stateNames(child);
      if (states.contains(QLatin1String("active"))) {
        // An active window wins even after a showing one was kept, so that one's reference has to
        // go.
        if (showing) g_object_unref(showing);
        return child;
      }
      if (!showing && states.contains(QLatin1String("showing"))) {
        showing = child;
      } else {
        g_object_unref(child);
      }
    }
    return showing;
  }

  // A missing app or window gives an empty list rather than an error, which lets polling callers
  // try again.
  QList<Walked> walkWindow() {
    QList<Walked> walked;
    if (!app) return walked;
    AtspiAccessible* top = window();
    if (!top) return walked;
    walk(top, QString(), 0, walked);
    g_object_unref(top);
    return walked;
  }
};

BusTree::BusTree(qint64 pid) : _d(std::make_unique<Private>()) {
  _d->pid = pid;
  atspi_init();
  // A call the app does not answer fails after 5 s (15 s while the app starts).
  atspi_set_timeout(5000, 15000);
}

// Defined here because unique_ptr can delete Private only where the type is complete.
BusTree::~BusTree() = default;

// The clock is checked after a try, so even a timeout of 0 looks once.
bool BusTree::waitForApp(int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!_d->app) {
    _d->app = _d->findApp();
    if (_d->app) break;
    if (clock.elapsed() > timeoutMs) {
      _error = QStringLiteral("no application of process %1 on the accessibility bus").arg(_d->pid);
      return false;
    }
    QTest::qWait(200);
  }
  // Every read goes to the app: nothing of an earlier page is answered from a cache.
  atspi_accessible_set_cache_mask(_d->app, ATSPI_CACHE_NONE);
  return true;
}

QList<BusNode> BusTree::nodes() {
  QList<Walked> walked = _d->walkWindow();
  QList<BusNode> result;
  result.reserve(walked.size());
  for (const Walked& w : std::as_const(walked)) result << w.node;
  release(walked);
  return result;
}

// Each try walks the window afresh. With 5000 ms, a miss at 4900 still waits 200 ms and gets one
// more try.
bool BusTree::find(const std::function<bool(const BusNode&)>& match, BusNode* found, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    for (const BusNode& node : nodes()) {
      if (match(node)) {
        if (found) *found = node;
        return true;
      }
    }
    if (clock.elapsed() > timeoutMs) {
      _error = QStringLiteral("no such node on the accessibility bus");
      return false;
    }
    QTest::qWait(200);
  }
}

bool BusTree::doAction(const std::function<bool(const BusNode&)>& match, const QString& action, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    QList<Walked> walked = _d->walkWindow();
    for (const Walked& w : std::as_const(walked)) {
      if (!match(w.node)) continue;
      const int index = int(w.node.actions.indexOf(action));
      // The first match decides: if it lacks the action the call fails at once, without trying
      // later nodes or waiting.
      if (index < 0) {
        _error = QStringLiteral("%1 has no action \"%2\" (it has: %3)")
                     .arg(w.node.path, action, w.node.actions.join(QStringLiteral(", ")));
        release(walked);
        return false;
      }
      AtspiAction* iface = atspi_accessible_get_action_iface(w.object);
      GError* error = nullptr;
      const bool done = iface && atspi_action_do_action(iface, index, &error);
      // On success this also clears the message left by an earlier failure.
      _error = takeError(error);
      if (iface) g_object_unref(iface);
      release(walked);
      return done;
    }
    release(walked);
    if (clock.elapsed() > timeoutMs) {
      _error = QStringLiteral("no such node on the accessibility bus");
      return false;
    }
    QTest::qWait(200);
  }
}

// Takes one walk without waiting, so the page has to be showing already.
BusAudit BusTree::audit() {
  BusAudit result;
  if (!_d->app) {
    result.error = QStringLiteral("the app is not on the accessibility bus");
    return result;
  }
  const QList<BusNode> all = nodes();
  if (all.isEmpty()) result.error = QStringLiteral("the app shows no window on the accessibility bus");
  QStringList focused;
  for (const BusNode& node : all) {
    // Gathered before the filter below, so a focused node of any role counts.
    if (node.has("focused")) focused << node.path;
    if (!isInteractiveRole(node.role) && !node.has("focusable")) continue;
    ++result.controls;
    const QString name = node.name.trimmed();
    if (name.isEmpty() || looksLikeIdentifier(name)) result.unnamed.append({node.role, name, node.path});
  }
  // A screen reader follows the one node that says it has the keyboard focus.
  if (focused.size() > 1) {
    // Each focused node becomes a finding: two of them add two entries reading "one of 2 focused
    // nodes", and controls does not change.
    for (const QString& path : std::as_const(focused))
      result.unnamed.append({QStringLiteral("focused"), QStringLiteral("one of %1 focused nodes").arg(focused.size()), path});
  }
  return result;
}

}  // namespace tavoro::e2e
