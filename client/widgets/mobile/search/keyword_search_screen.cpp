/*
 * Shows a search page on an overlay route and hands the chosen keyword back as the route's result.
 * Typing restarts a debounce timer whose timeout runs `loadSuggestions`; suggestions, history and
 * the loading flag are members, and `rebuildBody` makes the whole list anew from them. So a change
 * sets the members first and then calls `scheduleRebuild`. Row taps, the submitted field and the
 * Search button meet in `submit`, which closes the route. Two guards keep late work out:
 * `_closed`, set once the route has finished, and `_requestSeq`, which a running request compares
 * with its own number.
 */
#include "widgets/mobile/search/keyword_search_screen.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/storage/keyword_search_history_storage.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/press_area.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/scaffolds/app_scaffold.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// These ask for the colour on each call instead of storing it, so widgets built after a theme
// change get the new one.
QColor keywordPrimaryText() { return ColorsConfig::dynamicTextPrimary(); }
QColor keywordSecondaryText() { return ColorsConfig::dynamicTextSecondary(); }
QColor keywordAccent() { return ColorsConfig::dynamicPrimary(); }

// Ease-in-out: the cubic from (0.42, 0) to (0.58, 1), as page transitions use.
QEasingCurve keywordPageCurve() {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  // The first two points are the control points and the third is the end; QEasingCurve needs the
  // last segment to end at (1, 1).
  curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
  return curve;
}

QFont keywordFont(int pixelSize, QFont::Weight weight) {
  // A default QFont is the application's font, so only size and weight differ from the rest of the
  // app.
  QFont font;
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

// The 22 px ring shown while suggestions load (stroke 2).
class KeywordSearchSpinner : public QWidget {
 public:
  explicit KeywordSearchSpinner(QWidget* parent) : QWidget(parent) {
    setFixedSize(22, 22);
    auto* spin = new QVariantAnimation(this);
    spin->setStartValue(0.0);
    spin->setEndValue(360.0);
    spin->setDuration(900);
    // Endless, one turn in 900 ms. The animation is a child of the ring and ends when a rebuild
    // deletes it.
    spin->setLoopCount(-1);
    connect(spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      _angle = v.toReal();
      update();
    });
    spin->start();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintSpinner(p, QRectF(rect()), keywordAccent(), _angle, 2);
  }

 private:
  qreal _angle = 0;
};

// A section's header: icon and title in the given colour, an optional action at the far end.
QWidget* keywordSectionHeader(AppIcon icon, const QString& title, const QColor& color, QWidget* parent,
                              const QString& actionLabel = {}, std::function<void()> action = {},
                              const QString& actionName = {}) {
  auto* header = new QWidget(parent);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  auto* iconView = new AppIconView(icon, 14, header);
  iconView->setColor(color);
  row->addWidget(iconView);
  row->addWidget(makeLabel(title, LabelStyle(12, QFont::DemiBold).coloured(color), header));
  row->addStretch(1);
  // A label without a callback, or a callback without a label, gives a header with no button.
  if (!actionLabel.isEmpty() && action) {
    auto* button = new QPushButton(actionLabel, header);
    button->setObjectName(actionName);
    button->setFlat(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(keywordFont(12, QFont::DemiBold));
    // The tap area is 4 px wider and 2 px taller than the text.
    const QFontMetrics metrics(button->font());
    button->setFixedSize(metrics.horizontalAdvance(actionLabel) + 4, metrics.height() + 2);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; background: transparent; color: %1; }")
                              .arg(keywordAccent().name()));
    // The callback is copied into the connection, since the parameter is gone when the click
    // comes.
    QObject::connect(button, &QPushButton::clicked, header, [action] { action(); });
    row->addWidget(button);
  }
  return header;
}

// One dense row: leading icon, title (one line) with an optional second line, and at the end a
// remove mark when the row has a remove action, else an up-left arrow. A press runs the action.
class KeywordSearchRow : public PressArea {
 public:
  KeywordSearchRow(AppIcon icon, const QString& title, const QString& subtitle, const QColor& subtitleColor,
                   std::function<void()> onTap, std::function<void()> onRemove, const QString& name,
                   QWidget* parent)
      : PressArea(parent), _onTap(std::move(onTap)) {
    // The name also serves as the stem for the remove mark: `keyword_history_0` gives
    // `keyword_history_0_remove`.
    setObjectName(name);
    setAccessibleName(title);
    // Makes Qt repaint the row when the pointer enters or leaves; `paintEvent` reads
    // `underMouse()` and would otherwise show an old state.
    setAttribute(Qt::WA_Hover);
    // As wide as the list, however long the title: the title elides.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(16);
    auto* lead = new AppIconView(icon, 18, this);
    lead->setColor(keywordSecondaryText());
    row->addWidget(lead);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* titleLabel = new ElidedLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("keyword_row_title"));
    titleLabel->setFont(keywordFont(15, QFont::Medium));
    titleLabel->setColor(keywordPrimaryText());
    texts->addWidget(titleLabel);
    // Without a subtitle no second label is made, so the row is only as tall as its title needs.
    if (!subtitle.isEmpty()) {
      auto* second = new ElidedLabel(subtitle, this);
      second->setObjectName(QStringLiteral("keyword_row_subtitle"));
      second->setFont(keywordFont(12, QFont::Bold));
      // An invalid colour stands for "none given" and falls back to the secondary colour.
      second->setColor(subtitleColor.isValid() ? subtitleColor : keywordSecondaryText());
      texts->addWidget(second);
    }
    row->addLayout(texts, 1);
    if (onRemove) {
      auto* remove = new CompactIconButton(AppIcon::close, 14, 36, this);
      remove->setObjectName(name + QStringLiteral("_remove"));
      remove->setToolTip(QStringLiteral("Remove"));
      remove->setAccessibleName(QStringLiteral("Remove ") + title);
      remove->setIconColor(keywordSecondaryText());
      // A separate connection from the row's own `clicked`, so removing an entry does not go
      // through `_onTap`.
      connect(remove, &QToolButton::clicked, this, [onRemove] { onRemove(); });
      row->addWidget(remove);
    } else {
      auto* arrow = new AppIconView(AppIcon::northWest, 16, this);
      arrow->setColor(keywordSecondaryText());
      row->addWidget(arrow);
    }
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
      if (_onTap) _onTap();
    });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // At rest nothing is painted and the page shows through. A press counts before hovering: 10 %
    // shade while down, 4 % under the pointer.
    if (!underMouse() && !isDown()) return;
    QPainter p(this);
    QColor shade = kit::isDark() ? QColor(255, 255, 255) : QColor(0, 0, 0);
    shade.setAlphaF(isDown() ? 0.10 : 0.04);
    p.fillRect(rect(), shade);
  }

 private:
  std::function<void()> _onTap;
};

// The body's column has a spacing of 0, so distances between its parts are made with these empty
// widgets.
QWidget* keywordGap(int height, QWidget* parent) {
  auto* gap = new QWidget(parent);
  gap->setFixedHeight(height);
  return gap;
}

}  // namespace

// ---- opening

OverlayRoute* KeywordSearchScreen::openRoute(QWidget* context, const QString& label, const QString& hint,
                                             const QString& initialQuery, KeywordSearchOptions options) {
  auto* screen = new KeywordSearchScreen(label, hint, initialQuery, std::move(options));
  OverlayRoute::Options o;
  o.barrier = Qt::transparent;
  o.barrierDismissible = false;
  o.fadeBarrier = false;
  o.enterDuration = timings().pageSlide;
  o.exitDuration = timings().pageSlide;
  o.enterCurve = keywordPageCurve();
  o.exitCurve = keywordPageCurve();
  // From one screen width to 0.
  auto placement = [](QWidget* content, QSize area, qreal progress) {
    // At progress 0 the page lies one width to the right, at 1 it covers the area: with a width of
    // 400, progress 0.25 gives x = 300. The height and width stay fixed, so the content is not
    // laid out again while it slides.
    content->setGeometry(int((1 - progress) * area.width()), 0, area.width(), area.height());
  };
  OverlayRoute* route = OverlayRoute::open(context, screen, placement, o);
  // `submit` closes with a QString and `open` awaits one; the three types have to agree.
  route->setResultType(std::type_index(typeid(QString)));
  // Both callbacks below may run after the page has been deleted, so they hold a guarded pointer
  // and test it first.
  QPointer<KeywordSearchScreen> page(screen);
  QObject::connect(route, &OverlayRoute::finished, screen, [page] {
    if (page) page->pageClosed();
  });
  // After the first frame the field takes the keyboard focus, if the page is still shown.
  QTimer::singleShot(0, screen, [page] {
    if (page && !page->_closed) page->_field->editor()->setFocus(Qt::OtherFocusReason);
  });
  return route;
}

QCoro::Task<std::optional<QString>> KeywordSearchScreen::open(QWidget* context, QString label, QString hint,
                                                              QString initialQuery, KeywordSearchOptions options) {
  // Guarded because the route is owned elsewhere and can be gone before the wait is over.
  QPointer<OverlayRoute> route = openRoute(context, label, hint, initialQuery, std::move(options));
  // Stays empty when the page is closed without a keyword, as the back button does.
  std::optional<QString> keyword = co_await awaitOverlayValue<QString>(route);
  if (keyword) {
    *keyword = keyword->trimmed();
    // A blank result is turned into "no keyword", so a caller that receives a value can count on
    // visible text.
    if (keyword->isEmpty()) keyword.reset();
  }
  co_return keyword;
}

// ---- the page

KeywordSearchScreen::KeywordSearchScreen(const QString& label, const QString& hint, const QString& initialQuery,
                                         KeywordSearchOptions options, QWidget* parent)
    : QWidget(parent), _label(label), _options(std::move(options)) {
  setObjectName(QStringLiteral("keyword_search_screen"));
  _debounce = new QTimer(this);
  _debounce->setSingleShot(true);
  // A timer slot cannot await, so the coroutine is started detached, with a label that names the
  // task.
  connect(_debounce, &QTimer::timeout, this,
          [this] { runDetached(loadSuggestions(), QStringLiteral("keyword search suggestions")); });

  _appBar = buildAppBar(hint);
  _scroll = new QScrollArea();
  _scroll->setObjectName(QStringLiteral("keyword_search_body"));
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  AppScaffold::Config config;
  config.appBar = _appBar;
  config.body = _scroll;
  auto* scaffold = new AppScaffold(config, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold);

  const QString initial = initialQuery.trimmed();
  if (!initial.isEmpty()) {
    // The text is set before the signals below are connected, so the starting query does not by
    // itself start the debounce.
    _field->setText(initial);
    _field->lineEdit()->setCursorPosition(int(initial.size()));
  }
  connect(_field->lineEdit(), &QLineEdit::textChanged, this, [this] { onQueryChanged(); });
  // One keystroke usually raises both signals. That does no harm: the second call only restarts
  // the timer, and `scheduleRebuild` queues a single rebuild.
  connect(_field->lineEdit(), &QLineEdit::cursorPositionChanged, this, [this] { onQueryChanged(); });
  if (hasHistory()) loadHistory();
  // This also sets the Search button's state and builds the first body, so the field, the scroll
  // area and the history have to be ready by now.
  applyTheme();
  kit::onThemeChange(this, [this] { applyTheme(); });
}

KeywordSearchScreen::~KeywordSearchScreen() = default;

// Creates `_field` and `_searchAction`; `query()`, `updateChrome` and `applyTheme` rely on them,
// so this has to run before any of those.
QWidget* KeywordSearchScreen::buildAppBar(const QString& hint) {
  auto* bar = new QWidget();
  bar->setObjectName(QStringLiteral("keyword_search_app_bar"));
  bar->setAutoFillBackground(true);
  // With margins of 8 above and below, 40 px remain, which is the fixed height given to the field.
  bar->setFixedHeight(56);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 8, 8, 8);
  row->setSpacing(0);
  // Closes the route without a value, which `open` passes on as an empty optional.
  auto* back = new AppBackButton([this] { closeRouteOf(this); }, keywordAccent(), bar);
  row->addWidget(back);

  _field = new FormInput(bar);
  _field->setHint(hint);
  _field->setRadius(10);
  _field->setAutofocus(true);
  _field->setUnfocusOnTapOutside(false);
  _field->setTextCapitalization(FormTextCapitalization::none);
  _field->setSemanticsIdentifier(QStringLiteral("keyword_search_field"));
  _field->setOnFieldSubmitted([this](const QString& text) { submit(text); });
  _field->setFixedHeight(40);
  row->addWidget(_field, 1);
  row->addSpacing(8);

  _searchAction = new QPushButton(QStringLiteral("Search"), bar);
  _searchAction->setObjectName(QStringLiteral("keyword_search_submit"));
  _searchAction->setFlat(true);
  _searchAction->setFont(keywordFont(14, QFont::Bold));
  _searchAction->setCursor(Qt::PointingHandCursor);
  // Without an argument `submit` takes the text that is in the field at that moment.
  connect(_searchAction, &QPushButton::clicked, this, [this] { submit(); });
  row->addWidget(_searchAction);
  return bar;
}

// Runs once from the constructor and again on each theme change. Colours are handed to widgets
// when they are made, so the icons are replaced and the body is built anew rather than repainted.
void KeywordSearchScreen::applyTheme() {
  const bool dark = kit::isDark();
  QPalette barPalette = _appBar->palette();
  barPalette.setColor(QPalette::Window, dark ? QColor(0xFF1E1E1E) : QColor(Qt::white));
  _appBar->setPalette(barPalette);
  _searchAction->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0 8px; background: transparent;"
                                              " color: %1; } QPushButton:disabled { color: %2; }")
                                   .arg(keywordAccent().name(), keywordSecondaryText().name()));
  if (auto* back = _appBar->findChild<AppBackButton*>()) back->setIconColor(keywordAccent());
  // White at 10 % over the dark bar, given as the colour it makes so the field picks light text.
  const QColor barColor(0xFF1E1E1E);
  // Each channel moves a tenth of the way to white: 30 + int(225 * 0.10) = 30 + 22 = 52.
  _field->setFillColor(dark ? QColor(barColor.red() + int((255 - barColor.red()) * 0.10),
                                     barColor.green() + int((255 - barColor.green()) * 0.10),
                                     barColor.blue() + int((255 - barColor.blue()) * 0.10))
                            : QColor(0xFFF5F5F5));
  auto* prefix = new AppIconView(AppIcon::search, 18);
  prefix->setColor(keywordSecondaryText());
  _field->setPrefixIcon(prefix);
  // The clear mark is made again in the new colours.
  _field->setSuffixIcon(nullptr);
  // `updateChrome` returns early when the flag already matches the text, so without this reset the
  // removed clear mark would not come back.
  _clearShown = false;
  updateChrome();
  rebuildBody();
}

QString KeywordSearchScreen::query() const { return _field->text(); }

// Matches anywhere in an entry, ignoring case, and keeps the history's order: "mil" finds "Oat
// Milk". A blank query returns the whole list.
QStringList KeywordSearchScreen::filteredHistory() const {
  const QString q = query().toLower().trimmed();
  if (q.isEmpty()) return _history;
  QStringList out;
  for (const QString& entry : _history) {
    if (entry.toLower().contains(q)) out << entry;
  }
  return out;
}

void KeywordSearchScreen::submit(const std::optional<QString>& text) {
  if (_closed) return;
  // A row passes its own keyword, which wins over the field's text. A blank result leaves the page
  // open.
  const QString keyword = text.value_or(query()).trimmed();
  if (keyword.isEmpty()) return;
  // The value must be held as a QString, the result type set in `openRoute`.
  closeRouteOf(this, std::any(keyword));
}

// ---- typing and suggestions

void KeywordSearchScreen::onQueryChanged() {
  if (_closed) return;
  _debounce->stop();
  // Each edit or caret move starts the wait afresh, so the source is asked only after a pause.
  // Until then the earlier suggestions stay in the list.
  if (hasSuggestions()) _debounce->start(timings().keywordSuggestionDebounce);
  updateChrome();
  scheduleRebuild();
}

// The clear mark shows only while the trimmed text is non-empty; Search is enabled then too.
void KeywordSearchScreen::updateChrome() {
  const bool hasText = !query().trimmed().isEmpty();
  _searchAction->setEnabled(hasText);
  // Replaces the mark only when the text turns from blank to non-blank or back, not on each key.
  if (hasText == _clearShown) return;
  _clearShown = hasText;
  if (!hasText) {
    _field->setSuffixIcon(nullptr);
    return;
  }
  auto* clear = new CompactIconButton(AppIcon::cancel, 18, 32);
  clear->setObjectName(QStringLiteral("keyword_search_clear"));
  clear->setToolTip(QStringLiteral("Clear"));
  clear->setAccessibleName(QStringLiteral("Clear"));
  // Without this a click on the mark would take the keyboard focus from the field.
  clear->setFocusPolicy(Qt::NoFocus);
  clear->setIconColor(keywordSecondaryText());
  connect(clear, &QToolButton::clicked, this, [this] { clearQuery(); });
  _field->setSuffixIcon(clear);
}

// Empties the suggestions at once instead of waiting for the debounce to notice the short query.
void KeywordSearchScreen::clearQuery() {
  _field->setText(QString());
  dropPendingAnswers();
  _suggestions.clear();
  _loading = false;
  scheduleRebuild();
}

// Raises the number without starting a request, so an answer still on its way finds a different
// number and is thrown away.
void KeywordSearchScreen::dropPendingAnswers() { ++_requestSeq; }

// Runs from the debounce timer and may overlap with an earlier run that still waits for its
// answer. After a `co_await` the page may be gone, so members are touched only through `self` once
// it has been tested.
QCoro::Task<void> KeywordSearchScreen::loadSuggestions() {
  QPointer<KeywordSearchScreen> self{this};
  if (_closed || !hasSuggestions()) co_return;
  const QString q = query().trimmed();
  // Fewer than two characters ask nothing. An earlier request is made stale too, or its answer
  // would fill the list for a query that is no longer there.
  if (q.size() < 2) {
    dropPendingAnswers();
    _suggestions.clear();
    _loading = false;
    scheduleRebuild();
    co_return;
  }
  // If "mi" runs as number 5 and "milk" then starts as 6, the answer for "mi" compares 5 with 6
  // and is dropped, whichever comes first.
  const quint64 seq = ++_requestSeq;
  _loading = true;
  scheduleRebuild();

  std::vector<SearchSuggestion> answer;
  bool failed = false;
  try {
    if (_options.fetchSuggestionItems) {
      // The function is copied into the coroutine, so it stays alive during the wait even if the
      // page and its options are deleted.
      auto source = _options.fetchSuggestionItems;
      answer = co_await source(q);
    } else {
      auto source = _options.fetchSuggestions;
      const QStringList texts = co_await source(q);
      QSet<QString> seen;
      for (const QString& text : texts) {
        const QString t = text.trimmed();
        // Plain texts are compared after trimming and with case: "milk" and " milk" become one
        // entry, "Milk" stays a second. The first occurrence keeps its place.
        if (t.isEmpty() || seen.contains(t)) continue;
        seen.insert(t);
        answer.push_back(SearchSuggestion::plain(t));
      }
    }
  } catch (...) {
    logCaught(QStringLiteral("KeywordSearchScreen::loadSuggestions"));
    // A failing source only empties the list; the "Search for" row stays usable.
    failed = true;
  }
  // The null test must come first, as `_closed` can only be read from a page that still exists.
  if (!self || self->_closed) co_return;
  // A newer query was asked (or the query was cleared) while this one ran: its answer is stale.
  if (seq != self->_requestSeq) co_return;
  self->_suggestions.clear();
  if (!failed) {
    for (SearchSuggestion& s : answer) {
      // Applies to both kinds of source; a blank label would make a row with nothing to read. The
      // entries are moved, so `answer` is not to be used afterwards.
      if (!s.label.trimmed().isEmpty()) self->_suggestions.push_back(std::move(s));
    }
  }
  // Only the latest request gets this far. A stale one leaves the flag alone, since it then
  // belongs to the newer request or has been cleared already.
  self->_loading = false;
  self->scheduleRebuild();
}

// ---- history

void KeywordSearchScreen::loadHistory() {
  const auto& source = _options.historyStorage;
  // Without a storage source or a store id there is nothing to read, and the page starts with an
  // empty history.
  if (!source || !source->storeId) {
    _history.clear();
    return;
  }
  _history = KeywordSearchHistoryStorage::load(*source->storeId);
}

void KeywordSearchScreen::clearHistory() {
  const auto& source = _options.historyStorage;
  if (source && source->storeId) KeywordSearchHistoryStorage::clear(*source->storeId);
  _history.clear();
  scheduleRebuild();
}

void KeywordSearchScreen::removeHistoryEntry(const QString& entry) {
  const auto& source = _options.historyStorage;
  if (source && source->storeId) {
    // The storage returns the list as it stands after the removal, so the page and the stored
    // history stay the same.
    _history = KeywordSearchHistoryStorage::remove(*source->storeId, entry);
  } else {
    // Without a store only the page's own list changes.
    _history.removeAll(entry);
  }
  scheduleRebuild();
}

// ---- body

// Rebuilds on the next turn: the press that asked for it may come from a row being replaced.
void KeywordSearchScreen::scheduleRebuild() {
  // Several requests in one turn share a single rebuild, which reads the members as they are when
  // it runs.
  if (_rebuildQueued || _closed) return;
  _rebuildQueued = true;
  // With `this` as the context, Qt drops the queued call if the page is deleted first.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before building, so a change that arrives during the rebuild can queue another
        // one.
        _rebuildQueued = false;
        if (!_closed) rebuildBody();
      },
      Qt::QueuedConnection);
}

// Chooses the sections from the history and the trimmed query: matching history first, then the
// search rows if there is a query. The empty note appears only when both are missing.
void KeywordSearchScreen::rebuildBody() {
  // Read while the old body is still in place, since taking it out would lose the position.
  const int scrollY = _body ? _scroll->verticalScrollBar()->value() : 0;
  auto* body = new QWidget();
  body->setObjectName(QStringLiteral("keyword_search_list"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 12, 16, 24);
  column->setSpacing(0);

  const QColor secondary = keywordSecondaryText();
  const QString trimmed = query().trimmed();
  const QStringList shownHistory = hasHistory() ? filteredHistory() : QStringList();

  if (!shownHistory.isEmpty()) {
    column->addWidget(keywordSectionHeader(AppIcon::history, QStringLiteral("Recent searches"), secondary, body,
                                           QStringLiteral("Clear"), [this] { clearHistory(); },
                                           QStringLiteral("keyword_history_clear")));
    column->addWidget(keywordGap(4, body));
    for (int i = 0; i < shownHistory.size(); ++i) {
      // Copied, because the row's callbacks keep it and `_history` may be replaced while the row
      // exists.
      const QString entry = shownHistory.at(i);
      column->addWidget(new KeywordSearchRow(
          AppIcon::history, entry, {}, {}, [this, entry] { submit(entry); },
          [this, entry] { removeHistoryEntry(entry); }, QStringLiteral("keyword_history_%1").arg(i), body));
    }
    column->addWidget(keywordGap(16, body));
  }

  if (!trimmed.isEmpty()) {
    column->addWidget(keywordSectionHeader(AppIcon::lightbulb,
                                           hasSuggestions() ? QStringLiteral("Suggestions") : QStringLiteral("Search"),
                                           secondary, body));
    column->addWidget(keywordGap(4, body));
    // Present for every non-blank query, also while suggestions load or after the source has
    // failed, so the typed text can be searched as it is.
    column->addWidget(new KeywordSearchRow(AppIcon::search, QStringLiteral("Search for \"%1\"").arg(trimmed), {}, {},
                                           [this, trimmed] { submit(trimmed); }, {},
                                           QStringLiteral("keyword_search_for"), body));
    if (hasSuggestions()) {
      // The ring stands in for the previous suggestions, which stay in `_suggestions` until the
      // new answer replaces them.
      if (_loading) {
        auto* holder = new QWidget(body);
        holder->setObjectName(QStringLiteral("keyword_suggestions_loading"));
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 16, 0, 16);
        row->addStretch(1);
        row->addWidget(new KeywordSearchSpinner(holder));
        row->addStretch(1);
        column->addWidget(holder);
      } else {
        for (int i = 0; i < int(_suggestions.size()); ++i) {
          const SearchSuggestion& s = _suggestions[size_t(i)];
          const QString brand = s.brand.value_or(QString()).trimmed();
          // A tap submits the suggestion's query, which may differ from the label shown. It is
          // copied because `s` refers into a vector that the next answer clears.
          const QString keyword = s.query;
          column->addWidget(new KeywordSearchRow(AppIcon::cubeBox, s.label, brand, brandAccentColor(s.brand),
                                                 [this, keyword] { submit(keyword); }, {},
                                                 QStringLiteral("keyword_suggestion_%1").arg(i), body));
        }
      }
    }
  } else if (shownHistory.isEmpty()) {
    auto* empty = new QWidget(body);
    empty->setObjectName(QStringLiteral("keyword_search_empty"));
    auto* stack = new QVBoxLayout(empty);
    stack->setContentsMargins(0, 48, 0, 0);
    stack->setSpacing(12);
    auto* icon = new AppIconView(AppIcon::search, 48, empty);
    QColor faded = secondary;
    // Halves the alpha the colour already has: 1.0 becomes 0.5, and 0.6 becomes 0.3.
    faded.setAlphaF(0.5 * faded.alphaF());
    icon->setColor(faded);
    stack->addWidget(icon, 0, Qt::AlignHCenter);
    stack->addWidget(makeLabel(_label, LabelStyle(14).centred().wrapped().coloured(secondary), empty,
                               QStringLiteral("keyword_search_empty_label")));
    column->addWidget(empty);
  }
  // Takes the spare height, so a short list stays at the top instead of spreading over the page.
  column->addStretch(1);

  // `takeWidget` hands the old body back to the caller, who must delete it. The deletion is
  // deferred because one of its rows may still be handling the event that led here.
  if (QWidget* old = _scroll->takeWidget()) {
    old->hide();
    old->deleteLater();
  }
  kit::setSeeThroughContent(_scroll, body);
  _body = body;
  // The scroll bar limits the value to its range, so a list that became shorter does not scroll
  // past its end.
  _scroll->verticalScrollBar()->setValue(scrollY);
}

// From here on `submit`, `onQueryChanged` and `scheduleRebuild` return at once, and a request that
// is still waiting discards its answer.
void KeywordSearchScreen::pageClosed() {
  _closed = true;
  _debounce->stop();
  dropPendingAnswers();
}

}  // namespace tavoro
