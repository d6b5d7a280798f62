/*
 * Builds the parts of a conversation around one controller and keeps them in step with its
 * signals: the prompts left to suggest, the loading bar and the theme's colours. In the page
 * layout a column places everything, and the event filter watches the list's height. In the panel
 * layout the column holds just the progress bar and the list, while `_placePanel` sets the rest by
 * hand after a resize, a change of suggestions or a new footer height. Slots that read the
 * controller check the weak pointer first.
 */
#include "screens/admin/zelka/widgets/zelka_conversation_view.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "screens/admin/zelka/widgets/zelka_conversation_list.h"
#include "screens/admin/zelka/widgets/zelka_input_bar.h"
#include "screens/admin/zelka/widgets/zelka_suggestions.h"
#include "screens/admin/zelka/widgets/zelka_suggestions_bar.h"
#include "widgets/shared/ai_disclaimer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QProgressBar>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tavoro {

ZelkaConversationView::ZelkaConversationView(ZelkaChatController& controller, Layout layout, OnOpenAttachment onOpen,
                                             QWidget* parent)
    : QWidget(parent), _controller(&controller), _layout(layout) {
  setObjectName(QStringLiteral("zelka_conversation"));
  _progress = new QProgressBar(this);
  _progress->setObjectName(QStringLiteral("zelka_history_progress"));
  _progress->setAccessibleName(QStringLiteral("Loading the chat"));
  // An empty range makes the bar a busy indicator, since the length of the read is not known.
  _progress->setRange(0, 0);
  _progress->setTextVisible(false);
  _progress->setFixedHeight(3);

  _list = new ZelkaConversationList(controller, std::move(onOpen), this);
  _list->installEventFilter(this);

  _suggestions = new ZelkaSuggestionsBar(this);
  connect(_suggestions, &ZelkaSuggestionsBar::selected, this, [this](const QString& prompt) {
    if (_controller) runDetached(_controller->sendSuggestion(prompt), QStringLiteral("sending a Zelka suggestion"));
  });

  _footer = new QWidget(this);
  _footer->setObjectName(QStringLiteral("zelka_footer"));
  // The footer paints its own background, so in the panel the rows do not show through where it
  // floats over the list.
  _footer->setAutoFillBackground(true);
  _input = new ZelkaInputBar(controller, _footer);
  _disclaimer = new AiDisclaimer(11, Qt::AlignHCenter, QMargins(16, 0, 16, 6), _footer);
  auto* footerColumn = new QVBoxLayout(_footer);
  footerColumn->setContentsMargins(0, 0, 0, 0);
  footerColumn->setSpacing(2);
  footerColumn->addWidget(_input);
  footerColumn->addWidget(_disclaimer);

  if (layout == Layout::page) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_progress);
    column->addWidget(_list, 1);
    column->addWidget(_suggestions);
    column->addWidget(_footer);
  } else {
    // The list fills the body under the progress bar; the bar and the footer float over its
    // bottom, placed by `_placePanel`.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_progress);
    column->addWidget(_list, 1);
    // No layout manages the footer here, so its requests for a new size have to be caught by the
    // filter.
    _footer->installEventFilter(this);
    // The list and these two are siblings that overlap, so the stacking order decides that the bar
    // and the footer are painted above the rows and get the clicks.
    _suggestions->raise();
    _footer->raise();
  }

  connect(&controller, &ZelkaChatController::usedSuggestionsChanged, this, &ZelkaConversationView::_syncSuggestions);
  connect(&controller, &ZelkaChatController::messagesReset, this, &ZelkaConversationView::_syncSuggestions);
  connect(&controller, &ZelkaChatController::isLoadingHistoryChanged, this, &ZelkaConversationView::_syncProgress);
  if (ThemeService* theme = ThemeService::to()) {
    connect(theme, &ThemeService::themeChanged, this, &ZelkaConversationView::_applyTheme);
  }
  // The signals above report later changes only, so the first state is set here by hand.
  _applyTheme();
  _syncSuggestions();
  _syncProgress();
}

void ZelkaConversationView::_syncSuggestions() {
  if (!_controller) return;
  const QList<ZelkaSuggestionPrompt> unused = zelkaUnusedSuggestions(_controller->usedSuggestions());
  _suggestions->setPrompts(unused);
  _suggestions->setVisible(!unused.isEmpty());
  // Showing or hiding the bar changes the room the list must leave free, so the panel is measured
  // again.
  if (_layout == Layout::panel) _placePanel();
}

void ZelkaConversationView::_syncProgress() {
  _progress->setVisible(_controller && _controller->isLoadingHistory());
}

// Example: in a view 600 high a footer of 60 leaves the room at 77, so the footer starts at 540
// and the bar ends at 523. A footer grown to 90 makes the room 90: the footer starts at 510 and
// the bar ends right there.
void ZelkaConversationView::_placePanel() {
  // The footer grows with the field; the room and the bar's place grow with it.
  const int footerHeight = _footer->sizeHint().height();
  const int room = qMax(panelFooterRoom, footerHeight);
  _footer->setGeometry(0, height() - footerHeight, width(), footerHeight);
  _suggestions->setGeometry(0, height() - room - ZelkaSuggestionsBar::barHeight, width(),
                            ZelkaSuggestionsBar::barHeight);
  // `isVisibleTo` asks whether the bar would show once this view does, so the room is also right
  // when it is computed before the view is on screen.
  _list->setBottomRoom(room + (_suggestions->isVisibleTo(this) ? ZelkaSuggestionsBar::barHeight : 0));
}

void ZelkaConversationView::_applyTheme() {
  QPalette palette = _footer->palette();
  palette.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
  _footer->setPalette(palette);
  // The track's colour is written with its alpha (`HexArgb`); the plain `name()` would drop it and
  // give a solid track.
  _progress->setStyleSheet(QStringLiteral("QProgressBar{background:%1;border:none;}"
                                          "QProgressBar::chunk{background:%2;}")
                               .arg(ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.18).name(QColor::HexArgb),
                                    ColorsConfig::dynamicPrimary().name()));
}

bool ZelkaConversationView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _list && event->type() == QEvent::Resize && _layout == Layout::page) {
    // Going from 500 to 420 asks the controller to pin; going back to 500 only records the height.
    // The filter sees the resize before the list itself handles it.
    const int height = static_cast<QResizeEvent*>(event)->size().height();
    // Shorter than at the last layout: keep the end in view when the list was at it.
    if (_lastListHeight >= 0 && height < _lastListHeight && _controller) _controller->pinToBottomIfAtEnd();
    _lastListHeight = height;
  } else if (watched == _footer && event->type() == QEvent::LayoutRequest && _layout == Layout::panel) {
    // The filter runs before the footer has handled the request, so the placing is queued until
    // its layout has taken in the new size.
    QMetaObject::invokeMethod(this, &ZelkaConversationView::_placePanel, Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}

void ZelkaConversationView::mousePressEvent(QMouseEvent* event) {
  // Presses that no control took reach the body.
  QWidget* focused = QApplication::focusWidget();
  // Focus held outside this view, in another part of the window, is left alone.
  if (focused && isAncestorOf(focused)) focused->clearFocus();
  QWidget::mousePressEvent(event);
}

void ZelkaConversationView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_layout == Layout::panel) _placePanel();
}

}  // namespace tavoro
