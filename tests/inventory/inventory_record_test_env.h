// What the inventory panel and page tests share: a fixture base holding instant overlays, the fake
// server as the API base, a clean session (store 5 selected unless asked otherwise) and the window
// a test opens; the wait for a widget on the top overlay; and the texts of the shown rows and labels.
#pragma once

#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "shared/models/json.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/shared/detail/line_tile_list.h"
#include "widgets/shared/detail/quick_view_sidebar.h"

#include <QLabel>
#include <QObject>
#include <QStringList>

#include <memory>

namespace tavoro::test {

enum class StoreChoice { Five, None };

// A test class derives from this and calls `startInventoryEnv` in its `init` slot (under QVERIFY)
// and `stopInventoryEnv` in `cleanup`.
class InventoryRecordTest : public QObject {
 protected:
  [[nodiscard]] bool startInventoryEnv(StoreChoice store = StoreChoice::Five) {
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    _server = std::make_unique<FakeRestServer>();
    if (!useApiBase(_server->apiUrl())) return false;
    _env = std::make_unique<AuthTestEnv>();
    if (store == StoreChoice::Five) _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    return true;
  }

  // The texts of the user messages from now on, in `_toasts`, until `stopInventoryEnv`.
  void collectToasts() {
    _toasts.clear();
    _collectingToasts = true;
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
  }

  void stopInventoryEnv() {
    if (_collectingToasts) UserMessages::connectSink({});
    _collectingToasts = false;
    _window.reset();
    _env.reset();
    _server.reset();
    _timings.reset();
  }

  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<OverlayTestWindow> _window;
  QStringList _toasts;

 private:
  bool _collectingToasts = false;
};

// How a wait turns the event loop between looks: once, or with `settle()`'s short pauses.
enum class OverlayPump { Events, Settle };

// The first `T` on the window's top overlay route, looked for over up to 100 turns of the event
// loop; null when none shows up.
template <typename T>
T* waitForOverlayChild(const OverlayTestWindow& window, OverlayPump pump = OverlayPump::Events) {
  T* found = nullptr;
  for (int i = 0; i < 100 && !found; ++i) {
    if (pump == OverlayPump::Settle) {
      settle();
    } else {
      QCoreApplication::processEvents();
    }
    if (OverlayRoute* route = window.topRoute()) found = route->findChild<T*>();
  }
  return found;
}

// "label=value" of each quick-view row under `root`.
inline QStringList quickViewRowTexts(QWidget* root) {
  QStringList texts;
  for (auto* row : root->findChildren<QuickViewDetailRow*>()) {
    auto* value = row->findChild<QuickViewValue*>();
    texts << row->labelText() + u'=' + (value ? value->shownText() : QString());
  }
  return texts;
}

// The texts of the labels named `name` under `root`.
inline QStringList namedLabelTexts(QWidget* root, const char* name) {
  QStringList texts;
  for (QLabel* label : root->findChildren<QLabel*>(QLatin1String(name))) texts << label->text();
  return texts;
}

// The painted line list `list` under `root` (null when it is not there).
inline LineTileListView* lineTileList(QWidget* root, const char* list) {
  return root->findChild<LineTileListView*>(QLatin1String(list));
}

// The texts named `name` of the painted line list `list`, row by row (empty without the list).
inline QStringList lineTileTexts(QWidget* root, const char* list, const char* name) {
  LineTileListView* view = lineTileList(root, list);
  return view ? view->tileModel()->textsNamed(QLatin1String(name)) : QStringList();
}

// The texts of the painted line list that its rows show cut at its width, as "<row>: <text>"
// (a wrapped text counts as whole when its lines make it up).
inline QStringList lineTileCutTexts(LineTileListView* view) {
  QStringList cut;
  const QList<LineTile>& tiles = view->tileModel()->tiles();
  for (qsizetype row = 0; row < tiles.size(); ++row) {
    const LineTile& tile = tiles[row];
    QStringList whole;
    for (const LineTileText& text : tile.texts) whole << text.shown();
    if (tile.end) whole << tile.end->shown();
    if (tile.trailing) whole << tile.trailing->shown();
    const QStringList painted =
        LineTileDelegate::paintedTexts(tile, view->tileModel()->style(), view->viewport()->width(), view->font());
    for (qsizetype i = 0; i < whole.size(); ++i) {
      if (QString(painted.value(i)).replace(u'\n', u' ') != whole[i]) cut << QStringLiteral("%1: %2").arg(row).arg(whole[i]);
    }
  }
  return cut;
}

}  // namespace tavoro::test
