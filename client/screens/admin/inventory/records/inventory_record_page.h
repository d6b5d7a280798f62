// The frame the phone pages of inventory records share: the background, an app bar with the
// page's actions and the assistant button, a stack for the page's state (skeleton, not-found text
// or the record), and the breadcrumb "Inventory" › title, which leads back to the inventory list.
#pragma once

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "locator.h"
#include "screens/admin/inventory/records/record_view_parts.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

inline QVBoxLayout* inventoryRecordColumn(QWidget* widget, int spacing = 0) {
  auto* column = new QVBoxLayout(widget);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  return column;
}

inline QScrollArea* inventoryRecordScroll(QWidget* content, const QString& name) {
  auto* scroll = new QScrollArea();
  scroll->setObjectName(name);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  return scroll;
}

// The centred not-found text in the secondary text colour.
inline QLabel* inventoryRecordMissing(const QString& text, const QString& name) {
  QLabel* missing = makeLabel(text, LabelStyle(14).centred().coloured(ColorsConfig::dynamicTextSecondary()), nullptr, name);
  missing->setAlignment(Qt::AlignCenter);
  return missing;
}

// Removes (and deletes later) what the stack shows.
inline void inventoryRecordClear(QStackedWidget* stack) {
  while (stack->count() > 0) {
    QWidget* old = stack->widget(0);
    stack->removeWidget(old);
    old->setParent(nullptr);  // gone from the page now, freed on the next event turn
    old->deleteLater();
  }
}

struct InventoryRecordPageParts {
  QStackedWidget* stack = nullptr;
  QWidget* crumbs = nullptr;
};

// Fills `page` (top to bottom): the app bar titled `title` with `actions` (taken over) and the
// assistant button, the stack, and the breadcrumb. The caller shows the breadcrumb only with
// desktop chrome.
inline InventoryRecordPageParts buildInventoryRecordPage(QWidget* page, QVBoxLayout* column, const QString& title,
                                                         QList<QWidget*> actions) {
  page->setAutoFillBackground(true);
  QPalette pal = page->palette();
  pal.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
  page->setPalette(pal);
  AuthState* auth = Locator::instance().find<AuthState>();
  auto* zelka = new AppZelkaButton(ColorsConfig::dynamicPrimary());
  SessionChrome::follow(zelka, auth);
  actions.append(zelka);
  QuickViewDetailsScreenConfig barConfig;
  barConfig.title = title;
  barConfig.actions = actions;
  column->addWidget(new QuickViewDetailsAppBar(barConfig, page));

  InventoryRecordPageParts parts;
  parts.stack = new QStackedWidget(page);
  column->addWidget(parts.stack, 1);
  QPointer<QWidget> self(page);
  auto* crumbs = new AppBreadcrumb({BreadcrumbItem{QStringLiteral("Inventory"),
                                                   [self] {
                                                     if (self) popOrGoPos(self, QStringLiteral("/pos/inventory"));
                                                   }},
                                    BreadcrumbItem{title, {}}},
                                   page);
  SessionChrome::follow(crumbs, auth);
  column->addWidget(crumbs);
  parts.crumbs = crumbs;
  return parts;
}

// What tells the pages of one record kind apart (objectNames and texts).
struct InventoryRecordScreenLook {
  QString objectName;    // "movement_details_screen"
  QString title;         // the app bar's and the breadcrumb's
  QString refreshName;   // the refresh action's objectName
  QString skeletonName;  // the loading skeleton's objectName
  std::vector<int> skeletonCards;  // the skeleton's rows per card
  QString notFound;      // the text when nothing came
  QString notFoundName;
  QString loadingWhat;   // how a failed first load is logged ("loading a stock movement")
};

// The phone page of one record read by id (a movement, a stock count): the frame above with a
// refresh action, a skeleton while it loads, the not-found text when nothing came (a failure is
// toasted by the REST client), else what `recordBody` builds. The first load starts after the
// first frame; the breadcrumb shows only with desktop chrome.
template <typename Record>
class InventoryRecordScreen : public QWidget {
 public:
  using Fetch = std::function<QCoro::Task<std::optional<Record>>(QPointer<QObject> context, Id id)>;

  const std::optional<Record>& record() const { return _record; }
  bool isLoading() const { return _loading; }

  // Loads the record again (also the refresh action's work).
  QCoro::Task<void> load() {
    QPointer<InventoryRecordScreen> self{this};
    _loading = true;
    _rebuild();
    record_view::RecordRead<Record> read;
    if (record_view::routeIdUsable(_id)) read = co_await record_view::readRecord(_fetch(this, _id));
    if (!self) co_return;
    _record = std::move(read.record);
    _loading = false;
    _rebuild();
  }

 protected:
  InventoryRecordScreen(Id id, InventoryRecordScreenLook look, Fetch fetch, QWidget* parent)
      : QWidget(parent), _id(std::move(id)), _look(std::move(look)), _fetch(std::move(fetch)) {
    setObjectName(_look.objectName);
    QVBoxLayout* column = inventoryRecordColumn(this);
    QPointer<InventoryRecordScreen> self(this);
    auto* refresh = new AppRefreshAction([self] { return refreshRecord(self); }, ColorsConfig::dynamicPrimary());
    refresh->setObjectName(_look.refreshName);
    const InventoryRecordPageParts parts = buildInventoryRecordPage(this, column, _look.title, {refresh});
    _stack = parts.stack;
    _crumbs = parts.crumbs;
    _crumbs->setVisible(kit::hasDesktopChrome(parent ? parent : this));
    _rebuild();
    // After the first frame.
    QTimer::singleShot(0, this, [self, what = _look.loadingWhat] {
      if (self) runDetached(self->load(), what);
    });
  }

  // The loaded record's content (the stack takes it).
  virtual QWidget* recordBody(const Record& record) = 0;

  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    _crumbs->setVisible(kit::hasDesktopChrome(this));
  }

 private:
  static QCoro::Task<void> refreshRecord(QPointer<InventoryRecordScreen> screen) {
    if (screen) co_await screen->load();
  }

  void _rebuild() {
    inventoryRecordClear(_stack);
    if (_loading) {
      auto* skeleton = new QuickViewSidebarSkeleton(_look.skeletonCards);
      skeleton->setObjectName(_look.skeletonName);
      _stack->addWidget(skeleton);
    } else if (!_record) {
      _stack->addWidget(inventoryRecordMissing(_look.notFound, _look.notFoundName));
    } else {
      _stack->addWidget(recordBody(*_record));
    }
  }

  Id _id;
  InventoryRecordScreenLook _look;
  Fetch _fetch;
  QWidget* _crumbs = nullptr;
  std::optional<Record> _record;
  bool _loading = true;
  QStackedWidget* _stack = nullptr;
};

}  // namespace tavoro
