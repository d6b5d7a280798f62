// Looks at top-level windows on the X server the way a user's tools do: by the window's owner
// process and title, with geometry and map state from xwininfo and properties from xprop.
#pragma once

#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QString>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace tavoro::testing {

// Finds another process's top-level windows over an xcb connection, and reads their geometry, map
// state and properties by running xwininfo and xprop. A caller checks that the session is open,
// gets window ids by process and title, then passes an id on to be described or asked to close.
// The lookups and the close request share one connection, while the two tool-based reads are
// static and need none.
struct X11WindowInfo {
  quint32 id = 0;
  QRect geometry;
  bool viewable = false;
};

class X11Session {
 public:
  // The null arguments take the display from DISPLAY and the default screen. xcb_connect reports
  // failure through the connection's error state, which isOpen() checks, and a failed connection
  // still has to be disconnected.
  X11Session() : _connection(xcb_connect(nullptr, nullptr)) {}
  ~X11Session() {
    if (_connection) xcb_disconnect(_connection);
  }
  X11Session(const X11Session&) = delete;
  X11Session& operator=(const X11Session&) = delete;

  bool isOpen() const { return _connection && !xcb_connection_has_error(_connection); }

  // Top-level windows of process `pid` titled `title`.
  std::vector<quint32> windowsOf(qint64 pid, const QString& title) {
    // Walks the direct children of the first screen's root. An empty result can mean no match, a
    // closed connection or a failed query.
    std::vector<quint32> found;
    if (!isOpen()) return found;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(_connection)).data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(_connection, xcb_query_tree(_connection, root), nullptr);
    if (!tree) return found;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const xcb_atom_t pidAtom = atom("_NET_WM_PID");
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
      const auto owner = cardinal(children[i], pidAtom);
      // A window without the process id property cannot be matched to an owner and is skipped.
      if (!owner || *owner != pid) continue;
      if (text(children[i], XCB_ATOM_WM_NAME) != title) continue;
      found.push_back(children[i]);
    }
    std::free(tree);
    return found;
  }

  // Asks the window to close, as a window manager's close button does.
  void requestClose(quint32 window) {
    // Needs an open connection. Format 32 selects the data32 view: the protocol atom comes first,
    // then the timestamp.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With no event mask the server delivers the event to the client that created the window.
    xcb_send_event(_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    // xcb buffers requests, so without the flush the event could stay unsent.
    xcb_flush(_connection);
  }

  // Nothing is returned when xwininfo fails to start, runs past 5 seconds or exits with an error.
  static std::optional<X11WindowInfo> describe(quint32 window) {
    QProcess p;
    p.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    if (!p.waitForFinished(5000) || p.exitCode() != 0) return std::nullopt;
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Reads the integer after a label, so "Width: 390" gives 390; a label not found gives -1.
    const auto number = [&out](const char* label) {
      const auto m = QRegularExpression(QString::fromLatin1(label) + QStringLiteral(":\\s+(-?\\d+)")).match(out);
      return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    X11WindowInfo info;
    info.id = window;
    info.geometry = QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"),
                          number("Width"), number("Height"));
    info.viewable = out.contains(QStringLiteral("Map State: IsViewable"));
    return info;
  }

  static QString property(quint32 window, const QString& name) {
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), name});
    if (!p.waitForFinished(5000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  }

 private:
  // Creates the atom if the server does not have it yet; a failed request gives XCB_ATOM_NONE.
  xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(_connection, xcb_intern_atom(_connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return a;
  }

  // Asks for one 32-bit unit of type CARDINAL. A missing property or another type comes back with
  // no bytes and gives no value.
  std::optional<quint32> cardinal(xcb_window_t window, xcb_atom_t property) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        _connection, xcb_get_property(_connection, 0, window, property, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    std::optional<quint32> value;
    if (r && xcb_get_property_value_length(r) >= 4)
      value = *static_cast<quint32*>(xcb_get_property_value(r));
    std::free(r);
    return value;
  }

  // The length 256 counts 32-bit units, so at most 1024 bytes of the property are read.
  QString text(xcb_window_t window, xcb_atom_t property) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        _connection, xcb_get_property(_connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
    QString value;
    if (r) value = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    std::free(r);
    return value;
  }

  xcb_connection_t* _connection;
};

}  // namespace tavoro::testing
