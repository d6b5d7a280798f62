/*
 * Draws the counter's search drop-down as a list of row widgets built from the controller's state.
 * A `searchStateChanged` signal leads to `refresh`, which computes the row list anew, rebuilds the
 * widgets only if that list differs, and then applies the highlight. Input flows the other way:
 * hovering sets the highlight on the controller, a remove button asks the controller to drop a
 * term, and a click on a row or on Clear goes out as a signal. `_rows` and `_stops` must change
 * together, because a row's number is used as its index in `_stops`.
 */
#include "screens/counter/widgets/counter_search_suggestions_panel.h"

#include <QEnterEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "screens/counter/counter_controller.h"
#include "shared/helpers/product_naming_helper.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

using counter_search_box::PanelRow;

// One choosable row: icon, title (and subtitle), and a remove button or the up-left arrow.
class CounterSuggestionRow : public QWidget {
 public:
  CounterSuggestionRow(const PanelRow& row, AppIcon icon, QWidget* parent) : QWidget(parent), _row(row), _icon(icon) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setObjectName(QStringLiteral("counter_search_suggestion_%1").arg(row.number));
    setAccessibleName(row.text);
    if (row.subtitle && !row.subtitle->trimmed().isEmpty()) setAccessibleDescription(*row.subtitle);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 8, 6);
    layout->setSpacing(10);
    _iconLabel = new QLabel(this);
    _iconLabel->setFixedSize(18, 18);
    layout->addWidget(_iconLabel);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    _title = new QLabel(row.text, this);
    _title->setObjectName(QStringLiteral("counter_search_suggestion_text"));
    texts->addWidget(_title);
    if (row.subtitle && !row.subtitle->trimmed().isEmpty()) {
      auto* subtitle = new QLabel(*row.subtitle, this);
      subtitle->setStyleSheet(QStringLiteral("font-size: 11px; color: %1;").arg(brandAccentColor(row.subtitle).name()));
      texts->addWidget(subtitle);
    }
    layout->addLayout(texts, 1);
    // Only history rows get a remove button. For the other kinds `_remove` stays null, and
    // `rebuild` tests for that before connecting.
    if (row.kind == PanelRow::Kind::history) {
      _remove = new QToolButton(this);
      _remove->setObjectName(QStringLiteral("counter_search_history_remove"));
      _remove->setAccessibleName(QStringLiteral("Remove %1 from recent searches").arg(row.text));
      _remove->setAutoRaise(true);
      _remove->setFixedSize(28, 28);
      _remove->setIconSize(QSize(14, 14));
      _remove->setCursor(Qt::PointingHandCursor);
      // A tool button accepts Tab focus by default, so without this Tab could move the caret out
      // of the search field.
      _remove->setFocusPolicy(Qt::NoFocus);
      _remove->setIcon(AppIcons::icon(AppIcon::close, ColorsConfig::dynamicTextSecondary()));
      layout->addWidget(_remove);
    } else {
      auto* arrow = new QLabel(this);
      QColor muted = ColorsConfig::dynamicTextSecondary();
      muted.setAlphaF(0.7);
      arrow->setPixmap(AppIcons::icon(AppIcon::northWest, muted).pixmap(14, 14));
      layout->addWidget(arrow);
    }
    // Gives the title its first style and the icon label its first pixmap; nothing above sets
    // them.
    setHighlighted(false);
  }

  const PanelRow& row() const { return _row; }
  QToolButton* removeButton() const { return _remove; }
  // Plain callbacks, as the class has no Q_OBJECT and so no signals of its own. Either may be
  // empty; the event handlers check before calling.
  std::function<void()> onChosen;
  std::function<void()> onHovered;

  // Restyles the title and redraws the icon in the new colour. The tinted background comes from
  // `paintEvent`, hence the `update()`.
  void setHighlighted(bool on) {
    _highlighted = on;
    const QColor primary = ColorsConfig::dynamicPrimary();
    const QColor color = on ? primary : ColorsConfig::dynamicTextPrimary();
    _title->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: %1; color: %2;")
                              .arg(on ? 600 : 500)
                              .arg(color.name()));
    _iconLabel->setPixmap(AppIcons::icon(_icon, on ? primary : ColorsConfig::dynamicTextSecondary()).pixmap(18, 18));
    update();
  }
  bool isHighlighted() const { return _highlighted; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!_highlighted) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = ColorsConfig::dynamicPrimary();
    tint.setAlphaF(0.10);
    QPainterPath path;
    // The tint is inset by 6 px at each side, so a row 438 px wide gets a pill 426 px wide.
    path.addRoundedRect(QRectF(rect()).adjusted(6, 0, -6, 0), 10, 10);
    painter.fillPath(path, tint);
  }
  void enterEvent(QEnterEvent* event) override {
    QWidget::enterEvent(event);
    if (onHovered) onHovered();
  }
  // Moves over the row count too: the pointer may already be on it when the rows are rebuilt.
  void mouseMoveEvent(QMouseEvent* event) override {
    QWidget::mouseMoveEvent(event);
    if (onHovered) onHovered();
  }
  // Chooses on release, and only if the pointer is still over the row, so dragging off cancels. A
  // press on the remove button stays with that button and does not choose the row as well. Nothing
  // follows the callback, since choosing may lead to this row being replaced.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onChosen) onChosen();
  }

 private:
  PanelRow _row;
  AppIcon _icon;
  QLabel* _iconLabel = nullptr;
  QLabel* _title = nullptr;
  QToolButton* _remove = nullptr;
  bool _highlighted = false;
};

namespace {

QWidget* counterSuggestionSectionHeader(const QString& title, const QString& action, std::function<void()> onAction,
                                        QWidget* parent) {
  auto* header = new QWidget(parent);
  auto* layout = new QHBoxLayout(header);
  layout->setContentsMargins(16, 8, 16, 4);
  auto* label = new QLabel(title, header);
  label->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 600; letter-spacing: 0.2px; color: %1;")
                           .arg(ColorsConfig::dynamicTextSecondary().name()));
  layout->addWidget(label, 1);
  // The button needs both a label and a callback; the suggestions header passes neither and is a
  // plain title. The spoken name joins the two texts: "Clear" with a title "Recent" reads "Clear
  // recent".
  if (!action.isEmpty() && onAction) {
    auto* button = new QToolButton(header);
    button->setObjectName(QStringLiteral("counter_search_history_clear"));
    button->setAccessibleName(action + QStringLiteral(" ") + title.toLower());
    button->setText(action);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; font-size: 11px; font-weight: 600; color: %1; }")
                              .arg(ColorsConfig::dynamicPrimary().name()));
    // The button is also the context object, so the connection and the callback it holds go away
    // with it.
    QObject::connect(button, &QToolButton::clicked, button, std::move(onAction));
    layout->addWidget(button);
  }
  return header;
}

}  // namespace

CounterSearchSuggestionsPanel::CounterSearchSuggestionsPanel(CounterController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("counter_search_suggestions"));
  // `paintEvent` draws the one background, a rounded one, so the corners outside it have to stay
  // see-through.
  setAttribute(Qt::WA_TranslucentBackground);
  auto* outer = new QVBoxLayout(this);
  // Leaves 1 px on every side for the border line, which the scroll area would otherwise cover.
  // `rebuild` adds the same 2 px to the height.
  outer->setContentsMargins(1, 1, 1, 1);
  _scroll = new QScrollArea(this);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  _list = new QWidget;
  _listLayout = new QVBoxLayout(_list);
  _listLayout->setContentsMargins(0, 8, 0, 8);
  _listLayout->setSpacing(0);
  _scroll->setWidget(_list);
  // Nothing in the panel takes the focus: a press on it must leave the field focused.
  setFocusPolicy(Qt::NoFocus);
  _scroll->setFocusPolicy(Qt::NoFocus);
  _scroll->viewport()->setFocusPolicy(Qt::NoFocus);
  _list->setFocusPolicy(Qt::NoFocus);
  outer->addWidget(_scroll);
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(16);
  shadow->setOffset(0, 4);
  shadow->setColor(QColor(0, 0, 0, 50));
  setGraphicsEffect(shadow);
  if (_controller) connect(_controller, &CounterController::searchStateChanged, this, &CounterSearchSuggestionsPanel::refresh);
  // Fills the panel at once instead of waiting for the first signal. Without a controller this
  // returns early and the panel has no rows.
  refresh();
}

void CounterSearchSuggestionsPanel::setPanelWidth(int width) {
  // Kept because `rebuild` fixes width and height together. If the rows are unchanged, `refresh`
  // does not rebuild and the height stays; it does not depend on the width, as no label here
  // wraps.
  _width = width;
  setFixedWidth(width);
  refresh();
}

// Returns null for -1 and for any number past the last row. The lookup needs `panelRows` to number
// the choosable rows 0, 1, 2 and so on from the top, since `_stops` is filled in that order.
QWidget* CounterSearchSuggestionsPanel::rowWidget(int number) const {
  return number >= 0 && number < int(_stops.size()) ? _stops[number] : nullptr;
}

void CounterSearchSuggestionsPanel::refresh() {
  if (!_controller) return;
  auto rows = counter_search_box::panelRows(_controller->filteredSearchHistory(), _controller->searchText(),
                                            _controller->searchSuggestions(), _controller->isLoadingSuggestions());
  // A signal that only moves the highlight leaves the rows equal, so the widgets stay. Rebuilding
  // here every time would replace the row under the pointer while it is being hovered.
  if (rows != _rows) {
    _rows = std::move(rows);
    rebuild();
  }
  // Runs after a rebuild too, because new rows start without a highlight.
  applyHighlight();
}

void CounterSearchSuggestionsPanel::rebuild() {
  // Rows are replaced after this turn: the one under the pointer may be the sender.
  while (QLayoutItem* item = _listLayout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Until the deferred delete runs, the old widget is still a child of `_list`; hiding it
      // keeps it from being drawn together with the new rows.
      widget->hide();
      widget->deleteLater();
    }
    // `takeAt` hands the layout item to the caller. The item does not own its widget, so both are
    // released separately.
    delete item;
  }
  // These pointers refer to rows now waiting for deletion, so they must go before `rowWidget` or
  // `applyHighlight` can read them.
  _stops.clear();
  // The callbacks below hold this guarded pointer and do nothing once the panel is gone.
  QPointer<CounterSearchSuggestionsPanel> self(this);
  for (const PanelRow& row : _rows) {
    switch (row.kind) {
      case PanelRow::Kind::hint: {
        auto* hint = new QWidget(_list);
        auto* layout = new QHBoxLayout(hint);
        layout->setContentsMargins(16, 12, 16, 12);
        auto* icon = new QLabel(hint);
        icon->setPixmap(AppIcons::icon(AppIcon::search, ColorsConfig::dynamicTextSecondary()).pixmap(18, 18));
        layout->addWidget(icon);
        auto* text = new QLabel(row.text, hint);
        text->setObjectName(QStringLiteral("counter_search_suggestions_hint"));
        text->setStyleSheet(QStringLiteral("font-size: 13px; color: %1;").arg(ColorsConfig::dynamicTextSecondary().name()));
        layout->addWidget(text, 1);
        _listLayout->addWidget(hint);
        break;
      }
      case PanelRow::Kind::historyHeader:
        // Clear only emits a request; the history is not touched here. Removing a single term,
        // further down, goes to the controller directly.
        _listLayout->addWidget(counterSuggestionSectionHeader(row.text, QStringLiteral("Clear"), [self] {
          if (self) emit self->clearHistoryRequested();
        }, _list));
        break;
      case PanelRow::Kind::suggestionsHeader:
        _listLayout->addWidget(counterSuggestionSectionHeader(row.text, {}, {}, _list));
        break;
      case PanelRow::Kind::divider: {
        auto* line = new QWidget(_list);
        line->setObjectName(QStringLiteral("counter_search_suggestions_divider"));
        line->setFixedHeight(1);
        line->setAutoFillBackground(true);
        line->setStyleSheet(QStringLiteral("background: %1; margin: 0 12px;").arg(ColorsConfig::dynamicBorder().name()));
        auto* wrap = new QWidget(_list);
        auto* layout = new QVBoxLayout(wrap);
        layout->setContentsMargins(12, 6, 12, 6);
        layout->addWidget(line);
        _listLayout->addWidget(wrap);
        break;
      }
      case PanelRow::Kind::spinner: {
        auto* wrap = new QWidget(_list);
        wrap->setObjectName(QStringLiteral("counter_search_suggestions_loading"));
        auto* layout = new QHBoxLayout(wrap);
        layout->setContentsMargins(16, 10, 16, 10);
        layout->addWidget(new FieldSpinner(16, wrap), 0, Qt::AlignHCenter);
        _listLayout->addWidget(wrap);
        break;
      }
      case PanelRow::Kind::history:
      case PanelRow::Kind::searchFor:
      case PanelRow::Kind::suggestion: {
        const AppIcon icon = row.kind == PanelRow::Kind::history     ? AppIcon::history
                             : row.kind == PanelRow::Kind::searchFor ? AppIcon::search
                                                                     : AppIcon::cubeBox;
        auto* widget = new CounterSuggestionRow(row, icon, _list);
        // Copied out of `row` because the callbacks run long after the loop, when the next refresh
        // may already have replaced `_rows`.
        const QString value = row.value;
        const int number = row.number;
        widget->onChosen = [self, value] {
          if (self) emit self->selected(value);
        };
        widget->onHovered = [self, number] {
          // The hover goes through the controller, not straight to the row, so the pointer and the
          // arrow keys share one highlight.
          if (self && self->_controller) self->_controller->setSearchSuggestionHighlight(number);
        };
        if (QToolButton* remove = widget->removeButton()) {
          connect(remove, &QToolButton::clicked, this, [self, value] {
            // The row is not removed here; it disappears with the next refresh whose rows no
            // longer contain the term.
            if (self && self->_controller) self->_controller->removeHistoryTerm(value);
          });
        }
        // Headers, dividers, the hint and the spinner are left out, so they take no number and the
        // highlight passes over them.
        _stops.push_back(widget);
        _listLayout->addWidget(widget);
        break;
      }
    }
  }
  // New rows count in the size only once shown.
  for (int i = 0; i < _listLayout->count(); ++i) {
    if (QWidget* widget = _listLayout->itemAt(i)->widget()) widget->show();
  }
  // Drops any cached size so that the hint read next counts the rows just added.
  _listLayout->invalidate();
  // The extra 2 px are the outer layout's top and bottom margins. Rows needing 300 px give a panel
  // of 302; above the maximum the height is capped and the list scrolls.
  const int content = _listLayout->sizeHint().height() + 2;
  setFixedSize(_width, std::min(content, counter_search_box::kPanelMaxHeight));
}

void CounterSearchSuggestionsPanel::applyHighlight() {
  // With no controller the value is -1, which matches no row number, so every highlight is
  // switched off.
  const int highlighted = _controller ? _controller->highlightedSuggestionIndex() : -1;
  for (CounterSuggestionRow* row : _stops) {
    const bool on = row->row().number == highlighted;
    // Restyling sets a style sheet and renders an icon, so rows whose state is unchanged are
    // skipped.
    if (row->isHighlighted() != on) row->setHighlighted(on);
    // Arrow keys can move the highlight out of the visible part; this scrolls it back in, with 8
    // px to spare above and below.
    if (on) _scroll->ensureWidgetVisible(row, 0, 8);
  }
}

void CounterSearchSuggestionsPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // The half-pixel inset puts the 1 px border on whole pixels, inside the widget, so it is neither
  // blurred nor cut off.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  painter.fillPath(path, ColorsConfig::dynamicSurface());
  painter.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
  painter.drawPath(path);
}

}  // namespace tavoro
