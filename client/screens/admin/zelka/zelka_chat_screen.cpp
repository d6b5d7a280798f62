/*
 * Builds the assistant's chat page around a conversation controller of its own. The registered
 * factory turns route arguments into a Query; the constructor leases the controller under a unique
 * tag, builds the bar, the conversation view and the breadcrumb, and then attaches the page as the
 * controller's context, which starts reading a stored chat. Showing the page attaches it again,
 * without a second read, and queues the route's question at most once. Show and resize events both
 * decide anew whether the breadcrumb is visible.
 */
#include "screens/admin/zelka/zelka_chat_screen.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/navigator/session_chrome.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "screens/admin/zelka/widgets/zelka_avatar.h"
#include "screens/admin/zelka/widgets/zelka_conversation_view.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/scaffolds/app_scaffold.h"

namespace tavoro {

namespace {

// Keeps an absent argument apart from an empty one: an invalid or null value gives nullopt, an
// empty string stays an empty string. Other types are turned into text, so the number 42 gives
// "42".
std::optional<QString> queryText(const PageRoute& route, const QString& name) {
  const QVariant value = route.argument(name);
  if (!value.isValid() || value.isNull()) return std::nullopt;
  return value.toString();
}

// Constructing this namespace-scope object registers the page, so no code needs to refer to it by
// name. The factory reads the arguments afresh for each page it builds, and `parent` becomes the
// page's Qt parent.
const PageRegistration kZelkaChatPage(QStringLiteral("ZelkaChatScreen"),
                                      [](const PageRoute& route, QWidget* parent) -> QWidget* {
                                        ZelkaChatScreen::Query query;
                                        query.chatId = queryText(route, QStringLiteral("chatId"));
                                        query.title = queryText(route, QStringLiteral("title"));
                                        query.notificationId = queryText(route, QStringLiteral("notificationId"));
                                        query.notificationTitle = queryText(route, QStringLiteral("notificationTitle"));
                                        query.notificationCategory =
                                            queryText(route, QStringLiteral("notificationCategory"));
                                        query.ask = queryText(route, QStringLiteral("ask"));
                                        return new ZelkaChatScreen(std::move(query), parent);
                                      });

}  // namespace

QString ZelkaChatScreen::_makeTag() {
  // Every page owns its own conversation, also two opened within one microsecond.
  static QAtomicInteger<quint64> pages;
  // The clock gives milliseconds, so two pages opened within the same one share that number; the
  // process-wide counter still tells them apart, as in endings "-1" and "-2".
  return QStringLiteral("zelka-chat-") + QString::number(QDateTime::currentMSecsSinceEpoch() * 1000) +
         QLatin1Char('-') + QString::number(++pages);
}

void ZelkaChatScreen::openAttachment(const QWidget* context, const ZelkaAttachment& attachment) {
  const std::optional<qint64> id = attachment.notificationId();
  // An attachment without a notification id opens nothing. With id 17 the route ends in
  // "details?id=17".
  if (!id) return;
  runDetached(pushPos(context, QStringLiteral("/pos/notifications/details?id=") + QString::number(*id)),
              QStringLiteral("opening an attached notification"));
}

// The members are initialised in the order the header declares them: `_tag` has to come before
// `_controller`, because the lease is taken under that tag. The question is trimmed here, so one
// made of blanks becomes empty and `_askOnce` ignores it.
ZelkaChatScreen::ZelkaChatScreen(Query query, QWidget* parent)
    : QWidget(parent),
      _tag(_makeTag()),
      _controller(Locator::instance().lease(
          std::make_unique<ZelkaChatController>(ZelkaChatController::Options{query.chatId, query.title,
                                                                             query.notificationId,
                                                                             query.notificationTitle,
                                                                             query.notificationCategory}),
          _tag)),
      _ask(query.ask.value_or(QString()).trimmed()) {
  setObjectName(QStringLiteral("zelka_chat_screen"));
  const QColor primary = ColorsConfig::dynamicPrimary();

  auto* back = new AppBackButton(
      [] {
        AppNavigation* navigation = AppNavigation::instance();
        // Without a navigation, or with nothing to go back to, the button does nothing.
        if (navigation && navigation->canPop()) navigation->pop();
      },
      primary);
  back->setObjectName(QStringLiteral("zelka_chat_back"));
  auto* titles = new QWidget();
  auto* titleRow = new QHBoxLayout(titles);
  titleRow->setContentsMargins(0, 0, 0, 0);
  titleRow->setSpacing(8);
  titleRow->addWidget(back);
  titleRow->addWidget(new ZelkaAvatar(34, primary));
  auto* names = new QWidget();
  auto* nameColumn = new QVBoxLayout(names);
  nameColumn->setContentsMargins(0, 0, 0, 0);
  nameColumn->setSpacing(0);
  // This stretch and the equal one after the subtitle share the spare height, which keeps the two
  // labels vertically centred.
  nameColumn->addStretch(1);
  nameColumn->addWidget(makeLabel(QStringLiteral("ZELKA"), LabelStyle(16, QFont::Bold).coloured(primary), names,
                                  QStringLiteral("zelka_chat_title")));
  nameColumn->addWidget(makeLabel(QStringLiteral("TAVORO Intelligent Assistant"),
                                  LabelStyle(12).coloured(ColorsConfig::dynamicTextSecondary()), names,
                                  QStringLiteral("zelka_chat_subtitle")));
  nameColumn->addStretch(1);
  titleRow->addWidget(names, 1);

  auto* history = new CompactIconButton(AppIcon::history);
  history->setObjectName(QStringLiteral("zelka_chat_history"));
  history->setIconColor(primary);
  history->setToolTip(QStringLiteral("Chat History"));
  history->setAccessibleName(QStringLiteral("Chat History"));
  // As the receiver of the connection below, the controller also bounds its life: once it is
  // destroyed, a click no longer calls it.
  ZelkaChatController* controller = _controller.get();
  connect(history, &QToolButton::clicked, controller, &ZelkaChatController::openHistory);
  auto* bar = new AppBar(titles, {history}, primary);
  bar->setObjectName(QStringLiteral("zelka_chat_app_bar"));

  auto* body = new QWidget();
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->setSpacing(0);
  _conversation = new ZelkaConversationView(*controller, ZelkaConversationView::Layout::page,
                                            [this](const ZelkaAttachment& attachment) { openAttachment(this, attachment); });
  // The stretch gives the conversation the spare height; the breadcrumb below it takes only what
  // it needs.
  bodyColumn->addWidget(_conversation, 1);
  // The breadcrumb's callback holds this guarded pointer, so a call after the page is gone does
  // nothing. The last breadcrumb item has an empty callback, being the page already shown.
  QPointer<ZelkaChatScreen> self{this};
  _breadcrumb = new AppBreadcrumb({BreadcrumbItem{QStringLiteral("Chat History"),
                                                  [self] {
                                                    if (self) popOrGoPos(self, ZelkaChatController::kHistoryRoute);
                                                  }},
                                   BreadcrumbItem{QStringLiteral("ZELKA"), {}}},
                                  body);
  _breadcrumb->setObjectName(QStringLiteral("zelka_chat_breadcrumb"));
  SessionChrome::follow(_breadcrumb, Locator::instance().find<AuthState>());
  bodyColumn->addWidget(_breadcrumb);

  AppScaffold::Config config;
  config.appBar = bar;
  config.body = body;
  auto* scaffold = new AppScaffold(config, this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scaffold);

  // Before the first build: a stored chat starts reading now.
  controller->attachContext(this);
  _syncChrome();
}

ZelkaChatScreen::~ZelkaChatScreen() = default;

// Runs on every showing, not only the first, so each step has to bear repeating: the stored chat
// is read once, and `_askQueued` holds back a second question.
void ZelkaChatScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _controller->attachContext(this);
  _syncChrome();
  _askOnce();
}

void ZelkaChatScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _syncChrome();
}

// Uses `_breadcrumb` without a null test, so the constructor may call this only after creating it.
void ZelkaChatScreen::_syncChrome() {
  _breadcrumb->setVisible(AppLayout::useDesktopChrome(AppLayout::viewSize(this)));
}

void ZelkaChatScreen::_askOnce() {
  if (_ask.isEmpty() || _askQueued) return;
  // Set when the question is queued, not when it is sent: showing the page twice before the timer
  // fires still asks once, and a page hidden by then does not ask on a later showing.
  _askQueued = true;
  // After the first frame, and only while the page is still shown.
  QTimer::singleShot(0, this, [this] {
    // The timer has the page as its context object, so this does not run after the page is
    // destroyed. The question goes straight to `sendText` and leaves the input field's text
    // untouched.
    if (!isVisible()) return;
    runDetached(_controller->sendText(_ask), QStringLiteral("asking Zelka"));
  });
}

}  // namespace tavoro
