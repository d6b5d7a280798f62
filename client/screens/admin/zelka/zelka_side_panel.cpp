/*
 * Draws the assistant panel and switches it between a conversation and a chat list. The
 * conversation view is built once on a controller shared through the locator, while the list is
 * built on entering history and discarded on leaving it. _showHistory is the single source of the
 * mode: setShowHistory changes it and _sync applies it to the header and the stack. Closing is
 * left to the surrounding shell scope, whose offer is looked up when needed.
 */
#include "screens/admin/zelka/zelka_side_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "locator.h"
#include "screens/admin/zelka/widgets/zelka_avatar.h"
#include "screens/admin/zelka/widgets/zelka_conversation_view.h"
#include "screens/admin/zelka/widgets/zelka_history_list.h"
#include "screens/admin/zelka/zelka_chat_controller.h"
#include "screens/admin/zelka/zelka_chat_screen.h"
#include "shared/states/auth_state.h"
#include "shared/states/shell_scopes.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"

namespace tavoro {

namespace {

constexpr int kAvatarSide = 32;

QString scopeLine() {
  AuthState* auth = Locator::instance().find<AuthState>();
  if (auth && auth->selectedStore()) {
    // A store with no name, or one of spaces only, gets the same general line as no store at all.
    const QString name = auth->selectedStore()->name.value_or(QString()).trimmed();
    if (!name.isEmpty()) return QStringLiteral("Scoped to ") + name;
  }
  return QStringLiteral("TAVORO Intelligent Assistant");
}

}  // namespace

// Looks the controller up by tag before making one, so a later panel joins the same conversation.
// The locator owns it, and destroying a panel leaves it in place.
ZelkaChatController& ZelkaSidePanel::_sharedController() {
  Locator& locator = Locator::instance();
  if (ZelkaChatController* shared = locator.find<ZelkaChatController>(ZelkaChatController::shellPanelTag())) {
    return *shared;
  }
  return locator.put(std::make_unique<ZelkaChatController>(), ZelkaChatController::shellPanelTag());
}

ZelkaSidePanel::ZelkaSidePanel(QWidget* parent) : QFrame(parent), _controller(&_sharedController()) {
  setObjectName(QStringLiteral("zelka_side_panel"));
  setFixedWidth(panelWidth);

  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("zelka_panel_header"));
  header->setFixedHeight(headerHeight);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(kit::space16, 0, kit::space8, 0);
  row->setSpacing(kit::space8);

  _avatar = new ZelkaAvatar(kAvatarSide, ColorsConfig::dynamicPrimary(), header);
  _avatar->setObjectName(QStringLiteral("zelka_panel_avatar"));
  row->addWidget(_avatar);
  // Shares the left end of the header with the avatar; _sync shows one of the two.
  _back = makePanelIconButton(AppIcon::arrowBack, QStringLiteral("zelka_panel_back"), QStringLiteral("Back to chat"), header);
  row->addWidget(_back);

  _chatTitles = new QWidget(header);
  auto* titles = new QVBoxLayout(_chatTitles);
  titles->setContentsMargins(0, 0, 0, 0);
  titles->setSpacing(0);
  _title = makeLabel(QStringLiteral("ZELKA"), LabelStyle(15, QFont::Bold), _chatTitles,
                     QStringLiteral("zelka_panel_title"));
  _subtitle = new ElidedLabel(scopeLine(), _chatTitles);
  _subtitle->setObjectName(QStringLiteral("zelka_panel_subtitle"));
  QFont small = _subtitle->font();
  small.setPixelSize(12);
  _subtitle->setFont(small);
  // This stretch and the one after the subtitle centre the two lines vertically in the header.
  titles->addStretch(1);
  titles->addWidget(_title);
  titles->addWidget(_subtitle);
  titles->addStretch(1);
  row->addWidget(_chatTitles, 1);
  _historyTitle = makeLabel(QStringLiteral("Chat History"), LabelStyle(15, QFont::Bold), header,
                            QStringLiteral("zelka_panel_history_title"));
  row->addWidget(_historyTitle, 1);

  _historyButton = makePanelIconButton(AppIcon::history, QStringLiteral("zelka_panel_history"), QStringLiteral("Chat History"),
                               header);
  row->addWidget(_historyButton);
  _newChat = makePanelIconButton(AppIcon::edit, QStringLiteral("zelka_panel_new_chat"), QStringLiteral("New chat"), header);
  row->addWidget(_newChat);
  _close = makePanelIconButton(AppIcon::close, QStringLiteral("zelka_panel_close"), QStringLiteral("Close"), header);
  row->addWidget(_close);

  _rule = new QWidget(this);
  _rule->setObjectName(QStringLiteral("zelka_panel_rule"));
  _rule->setFixedHeight(1);
  _rule->setAutoFillBackground(true);

  // Holds the conversation for good; a history list joins it only while that mode is on.
  _stack = new QStackedWidget(this);
  _conversation = new ZelkaConversationView(*_controller, ZelkaConversationView::Layout::panel,
                                            [this](const ZelkaAttachment& attachment) {
                                              ZelkaChatScreen::openAttachment(this, attachment);
                                            });
  _stack->addWidget(_conversation);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(1, 0, 0, 0);  // the border line on the left
  column->setSpacing(0);
  column->addWidget(header);
  column->addWidget(_rule);
  column->addWidget(_stack, 1);

  connect(_historyButton, &QToolButton::clicked, this, [this] { setShowHistory(true); });
  connect(_back, &QToolButton::clicked, this, [this] { setShowHistory(false); });
  connect(_newChat, &QToolButton::clicked, this, [this] {
    // The locator owns the controller and may drop it before the panel goes, hence the test. The
    // panel returns to the conversation either way.
    if (_controller) _controller->startNewChat();
    setShowHistory(false);
  });
  connect(_close, &QToolButton::clicked, this, [this] {
    // The action is fetched on every click, since the scope's offers can change; an empty one
    // makes the click do nothing.
    if (auto close = PosShellScope::closeZelkaPanelOf(this)) close();
  });
  if (AuthState* auth = Locator::instance().find<AuthState>()) {
    // A change of store arrives through the auth state, so the subtitle is written again on each
    // of its changes.
    connect(auth, &AuthState::changed, this, &ZelkaSidePanel::_syncScope);
  }
  if (ThemeService* theme = ThemeService::to()) {
    connect(theme, &ThemeService::themeChanged, this, &ZelkaSidePanel::_applyTheme);
  }
  _controller->attachContext(this);
  // Both calls below reach into widgets made above, so they must stay at the end.
  _applyTheme();
  _sync();
}

ZelkaSidePanel::~ZelkaSidePanel() = default;

ZelkaHistoryList* ZelkaSidePanel::historyList() const { return _history; }

void ZelkaSidePanel::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  // The controller is shared, so another panel may have attached itself since; each show makes
  // this one the context again.
  if (_controller) _controller->attachContext(this);
  // The scope is found once the host has placed the panel; follow its offers from then on.
  if (PosShellScope* scope = PosShellScope::maybeOf(this)) {
    // Shows repeat, and the unique connection keeps them from stacking up calls. Qt can only
    // recognise the duplicate because the slot is a member function; a lambda would not do here.
    connect(scope, &PosShellScope::changed, this, &ZelkaSidePanel::_syncClose, Qt::UniqueConnection);
  }
  _syncClose();
}

void ZelkaSidePanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ColorsConfig::dynamicSurface());
  // Fills the one pixel column that the layout's left margin keeps free; a wider line would run
  // under the children.
  painter.fillRect(QRect(0, 0, 1, height()), ColorsConfig::dynamicBorder());
}

void ZelkaSidePanel::setShowHistory(bool show) {
  // More than a shortcut: running _sync again in history mode would throw away the open list and
  // read the chats anew.
  if (show == _showHistory) return;
  _showHistory = show;
  _sync();
}

void ZelkaSidePanel::_sync() {
  _avatar->setVisible(!_showHistory);
  _chatTitles->setVisible(!_showHistory);
  _historyButton->setVisible(!_showHistory);
  _back->setVisible(_showHistory);
  _historyTitle->setVisible(_showHistory);
  _newChat->setVisible(_showHistory);
  if (!_showHistory) {
    _stack->setCurrentWidget(_conversation);
    // Deletion is deferred because the switch can follow from a choice made in the list itself.
    // Clearing the pointer at once makes historyList() null before the widget is really gone.
    if (_history) _history->deleteLater();
    _history = nullptr;
    return;
  }
  // Made afresh each time the history opens, so the chats are read again.
  if (_history) _history->deleteLater();
  _history = new ZelkaHistoryList(
      [this](const ZelkaChatItem& chat) { runDetached(_openHistoryChat(chat), QStringLiteral("opening a stored chat")); },
      true);
  _stack->addWidget(_history);
  // The conversation is already in the stack, so adding the list doesn't bring it to the front;
  // this does.
  _stack->setCurrentWidget(_history);
}

QCoro::Task<void> ZelkaSidePanel::_openHistoryChat(ZelkaChatItem chat) {
  // The panel and the controller can each go away during the wait, so both are held by guarded
  // pointers instead of being reached through this.
  QPointer<ZelkaSidePanel> self{this};
  QPointer<ZelkaChatController> controller = _controller;
  if (!controller) co_return;
  // A failed read has been toasted; the panel stays in its history.
  co_await controller->openExistingChat(chat.id);
  // Reached only when the chat was opened, as a failure throws past it. If the panel was hidden or
  // destroyed meanwhile, the mode is left as it is.
  if (self && self->isVisible()) self->setShowHistory(false);
}

void ZelkaSidePanel::_syncScope() { _subtitle->setText(scopeLine()); }

// Enabled exactly while a scope offers a close action; ZelkaPanelHost offers none when the panel
// can't be shown.
void ZelkaSidePanel::_syncClose() { _close->setEnabled(bool(PosShellScope::closeZelkaPanelOf(this))); }

void ZelkaSidePanel::_applyTheme() {
  const QColor primary = ColorsConfig::dynamicPrimary();
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  _avatar->setColour(primary);
  setLabelColor(_title, ColorsConfig::dynamicTextPrimary());
  setLabelColor(_historyTitle, ColorsConfig::dynamicTextPrimary());
  _subtitle->setColor(secondary);
  _historyButton->setIconColor(primary);
  _back->setIconColor(primary);
  _newChat->setIconColor(primary);
  _close->setIconColor(secondary);
  // The rule is a bare widget that fills itself from its palette's Window colour, so a new theme
  // has to be written there.
  QPalette palette = _rule->palette();
  palette.setColor(QPalette::Window, ColorsConfig::dynamicBorder());
  _rule->setPalette(palette);
  // The background and the border are read from the theme inside paintEvent, so they change only
  // with a repaint.
  update();
}

}  // namespace tavoro
