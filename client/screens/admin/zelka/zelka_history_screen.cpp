/*
 * Shows the stored chats as a page of their own. The registration makes the screen creatable by
 * its route name, and the constructor builds the app bar, the list and the breadcrumb strip into
 * one scaffold. Choosing a row starts a coroutine that pushes the chat page, waits until it closes
 * and then has the list read again. Construction, show and resize all end in _syncChrome, which
 * picks the widgets that fit the current layout.
 */
#include "screens/admin/zelka/zelka_history_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/navigator/session_chrome.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "app/router/route_types.h"
#include "app/services/app_navigation.h"
#include "locator.h"
#include "screens/admin/zelka/widgets/zelka_history_list.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/scaffolds/app_scaffold.h"

namespace tavoro {

namespace {

// Nothing refers to this object by name: constructing it during static initialisation is what
// hands over the name and the factory. The factory ignores the route, as the page takes no
// parameters.
const PageRegistration kZelkaHistoryPage(QStringLiteral("ZelkaHistoryScreen"),
                                         [](const PageRoute&, QWidget* parent) -> QWidget* {
                                           return new ZelkaHistoryScreen(parent);
                                         });

const QString kZhistChatPath = QStringLiteral("/pos/zelka/chat");

}  // namespace

QString ZelkaHistoryScreen::chatLocation(const ZelkaChatItem& chat) {
  Location location{kZhistChatPath, {{QStringLiteral("chatId"), chat.id}}};
  // An empty title adds no pair at all, so the query then holds the chat id alone.
  if (!chat.title.isEmpty()) location.query.append({QStringLiteral("title"), chat.title});
  return location.toString();
}

ZelkaHistoryScreen::ZelkaHistoryScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("zelka_history_screen"));
  const QColor primary = ColorsConfig::dynamicPrimary();

  auto* back = new AppBackButton(
      [] {
        // Looked up at each press, not kept from construction. Without a navigation service, or
        // with no page to go back to, the press does nothing.
        AppNavigation* navigation = AppNavigation::instance();
        if (navigation && navigation->canPop()) navigation->pop();
      },
      primary);
  back->setObjectName(QStringLiteral("zelka_history_back"));
  auto* titles = new QWidget();
  auto* titleRow = new QHBoxLayout(titles);
  titleRow->setContentsMargins(0, 0, 0, 0);
  titleRow->setSpacing(4);
  titleRow->addWidget(back);
  // Both titles share the row with the same stretch. A hidden widget takes no room in a Qt layout,
  // so the visible one gets the whole width.
  _desktopTitle = new AppBarTitle(kTitle);
  _desktopTitle->setObjectName(QStringLiteral("zelka_history_title"));
  titleRow->addWidget(_desktopTitle, 1);
  _plainTitle = makeLabel(kTitle, LabelStyle(17, QFont::Bold).coloured(primary));
  _plainTitle->setObjectName(QStringLiteral("zelka_history_plain_title"));
  titleRow->addWidget(_plainTitle, 1);

  // The callback returns at once while the coroutine runs on. _openChat takes the chat by value,
  // so its copy stays valid even if a reload replaces the rows.
  _list = new ZelkaHistoryList(
      [this](const ZelkaChatItem& chat) { runDetached(_openChat(chat), QStringLiteral("opening a Zelka chat")); }, false);
  // The action calls the list's own reload, so the list has to be made before it.
  _refresh = new AppRefreshAction(PullToRefresh::calling(_list, [](ZelkaHistoryList* list) { return list->reload(); }),
                                  primary);
  auto* bar = new AppBar(titles, {_refresh}, primary);
  bar->setObjectName(QStringLiteral("zelka_history_app_bar"));

  // The rows keep a readable length on wide windows.
  auto* body = new QWidget();
  auto* bodyRow = new QHBoxLayout(body);
  bodyRow->setContentsMargins(0, 0, 0, 0);
  bodyRow->setSpacing(0);
  _list->setMaximumWidth(maxListWidth);
  bodyRow->addWidget(_list, 1);

  _breadcrumb = new AppBreadcrumb({BreadcrumbItem{kTitle, {}}});
  _breadcrumb->setObjectName(QStringLiteral("zelka_history_breadcrumb"));
  SessionChrome::follow(_breadcrumb, Locator::instance().find<AuthState>());

  AppScaffold::Config config;
  config.appBar = bar;
  config.body = body;
  config.bottomNavigationBar = _breadcrumb;
  auto* scaffold = new AppScaffold(config, this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scaffold);
  // Comes last because it touches both titles and the breadcrumb.
  _syncChrome();
}

void ZelkaHistoryScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The size seen in the constructor may differ from the one the page is shown at, so the choice
  // is made again.
  _syncChrome();
}

void ZelkaHistoryScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _syncChrome();
}

void ZelkaHistoryScreen::_syncChrome() {
  const bool desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(this));
  _desktopTitle->setVisible(desktop);
  _plainTitle->setVisible(!desktop);
  _breadcrumb->setVisible(desktop);
}

QCoro::Task<void> ZelkaHistoryScreen::_openChat(ZelkaChatItem chat) {
  // Taken before the first suspension: the screen can be destroyed while the chat page is open,
  // and a member may be touched after the wait only once this pointer has been tested.
  QPointer<ZelkaHistoryScreen> self(this);
  const QString location = chatLocation(chat);
  co_await pushPos(this, location);
  // The chat page closes without a value: whatever happened there, the list is read again.
  if (!self || !self->_list) co_return;
  // A failed read throws out of this task to whoever runs it; nothing is caught here.
  co_await self->_list->reload();
}

}  // namespace tavoro
