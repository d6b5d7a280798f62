/*
 * Runs a select field: a focusable box and a floating menu on the window's overlay host, both
 * drawing from the state of their owner. A press, a key or the focus opens the menu; typed text
 * then either filters `_shown` into `_displayed` or, with a fetch function, starts a delayed
 * request whose answer replaces `_shown`. Changes of rows or marks go through `refreshMenu`, which
 * ends in `relayoutMenu`; motion ticks and geometry changes call the latter alone. `_open` stays
 * true until the closing motion has ended, so code that needs a usable menu tests `_closing` as
 * well.
 */
#include "widgets/desktop/form_search_select.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "shared/lists/paginated_list_model.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/focus_proxy_field_accessible.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QFocusEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <exception>

namespace tavoro {

namespace {

constexpr int kSelectMenuGap = 6;
// Width of the border around the clip in which the menu paints its shadow; the menu widget is this
// much larger on each side.
constexpr int kSelectShadowMargin = 12;
constexpr int kSelectSearchPart = 10 + 40 + 6;  // outer space above, the field, space below
constexpr int kSelectListPadding = 6;           // above and below the rows
// The block heights must match the geometry set in `layoutContent`: a 20 px spinner with 20 px
// above and below takes 60, and an 18 px line of text with 16 px on either side takes 50.
constexpr int kSelectSpinnerBlock = 20 + 2 * 20;
constexpr int kSelectEmptyBlock = 16 + 18 + 16;
constexpr qreal kSelectRadius = 14;

bool selectIsDark() { return kit::isDark(); }
QColor selectPrimaryText() { return QColor::fromRgba(selectIsDark() ? 0xFFE0E0E0 : 0xFF1F2933); }
QColor selectSecondaryText() { return QColor::fromRgba(selectIsDark() ? 0xFF9E9E9E : 0xFF6B7280); }
QColor selectMenuBorder() { return QColor::fromRgba(selectIsDark() ? 0xFF2D2D2D : 0xFFE5E7EB); }
QColor selectSurface() { return QColor::fromRgba(selectIsDark() ? 0xFF1E1E1E : 0xFFFFFFFF); }

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

QFont selectFont(int px, QFont::Weight weight = QFont::Normal) {
  QFont f = QApplication::font();
  f.setPixelSize(px);
  f.setWeight(weight);
  return f;
}

// The part of the window an on-screen keyboard covers (none on an ordinary desktop).
qreal selectKeyboardOcclusion(const QWidget* window) {
  QInputMethod* im = QGuiApplication::inputMethod();
  if (!im || !window || !im->isVisible()) return 0;
  const QRectF keyboard = im->keyboardRectangle();
  if (keyboard.isEmpty()) return 0;
  const QRectF frame(window->mapToGlobal(QPoint(0, 0)), window->size());
  // A window from 100 to 900 on the screen with a keyboard starting at 600 is covered by 900 - 600
  // = 300 px. A keyboard that lies below the window gives a negative figure, which the clamp turns
  // into 0.
  const qreal covered = frame.bottom() - std::max(frame.top(), keyboard.top());
  return std::clamp(covered, 0.0, frame.height());
}

}  // namespace

// The 40 px box: fill, outline, the value or hint, and at its end the spinner, or the clear
// button and the arrow.
class SearchSelectBox : public QWidget {
 public:
  explicit SearchSelectBox(FormSearchSelectBase* owner) : QWidget(owner), _owner(owner) {
    setObjectName(QStringLiteral("search_select_box"));
    setFixedHeight(FormSearchSelectBase::boxHeight);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 8, 0);
    row->setSpacing(0);
    row->addStretch(1);
    _spinner = new FieldSpinner(16, this);
    _spinner->setObjectName(QStringLiteral("search_select_spinner"));
    row->addWidget(_spinner, 0, Qt::AlignVCenter);
    _clear = new QToolButton(this);
    _clear->setObjectName(QStringLiteral("search_select_clear"));
    // A click on the button leaves the focus where it is, so clearing the value causes no focus
    // change that could open the menu.
    _clear->setFocusPolicy(Qt::NoFocus);
    _clear->setAutoRaise(true);
    _clear->setFixedSize(28, 28);
    _clear->setIconSize(QSize(16, 16));
    _clear->setToolTip(QStringLiteral("Clear"));
    _clear->setCursor(Qt::PointingHandCursor);
    _clear->setStyleSheet(QStringLiteral(
        "QToolButton { border: none; border-radius: 14px; background: transparent; }"
        "QToolButton:hover { background: rgba(127,127,127,0.14); }"));
    connect(_clear, &QToolButton::clicked, this, [this] { _owner->clearValue(); });
    row->addWidget(_clear, 0, Qt::AlignVCenter);
    // An empty widget that only reserves room in the row; `paintEvent` draws the arrow over its
    // rectangle. Being transparent for the mouse, it lets a press on the arrow reach the box and
    // toggle the menu.
    _arrowSlot = new QWidget(this);
    _arrowSlot->setFixedSize(22, 22);
    _arrowSlot->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(_arrowSlot, 0, Qt::AlignVCenter);

    _borderAnim = new QVariantAnimation(this);
    _fillAnim = new QVariantAnimation(this);
    // The animations only ask for repaints. The colour of the moment is read from them while
    // painting.
    connect(_borderAnim, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(_fillAnim, &QVariantAnimation::valueChanged, this, [this] { update(); });
    _border = targetBorder();
    _fill = targetFill();
    sync();
  }

  // The fill and outline the box is heading for.
  QColor targetFill() const {
    if (_owner->isLoading())
      return selectIsDark() ? QColor(255, 255, 255, 26) : QColor::fromRgba(0xFFF3F4F6);
    return selectSurface();
  }
  // With the menu open the focus sits in the search field or the panel, not in the box, so the
  // open menu has to count by itself to keep the outline in the primary colour.
  QColor targetBorder() const {
    return (_owner->isMenuOpen() || hasFocus()) ? ColorsConfig::dynamicPrimary()
                                                : ColorsConfig::dynamicInputBorder();
  }
  QColor currentBorder() const {
    return _borderAnim->state() == QAbstractAnimation::Running ? _borderAnim->currentValue().value<QColor>()
                                                                : _border;
  }

  // Follows the owner's state: the end widgets, the cursor and the colours.
  void sync() {
    const bool loading = _owner->isLoading();
    _spinner->setVisible(loading);
    _clear->setVisible(!loading && _owner->isClearable() && _owner->hasValue());
    _arrowSlot->setVisible(!loading);
    // Made anew on each sync because the secondary text colour depends on the theme.
    _clear->setIcon(AppIcons::icon(AppIcon::close, selectSecondaryText()));
    const QString label = _owner->label();
    _clear->setAccessibleName(label.isEmpty() ? QStringLiteral("Clear") : QStringLiteral("Clear ") + label);
    syncAccessibleText();
    setCursor(loading ? Qt::ArrowCursor : Qt::PointingHandCursor);
    animateTo(_borderAnim, _border, targetBorder());
    animateTo(_fillAnim, _fill, targetFill());
    update();
  }

  QToolButton* clearButton() const { return _clear; }

  // The box takes the focus, so a screen reader names it by the field (its label, else the
  // name the field was given) and reads what it shows (the value or the hint) as its description.
  void syncAccessibleText() {
    const QString label = _owner->label();
    const QString name = label.isEmpty() ? _owner->accessibleName() : label;
    if (accessibleName() != name) setAccessibleName(name);
    const QString shown = _owner->hasValue() ? _owner->valueText() : _owner->hint();
    if (accessibleDescription() != shown) setAccessibleDescription(shown);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    // Setting an accessible name on the owner does not notify the box, so the name is read again
    // when the box appears.
    syncAccessibleText();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = _fillAnim->state() == QAbstractAnimation::Running
                            ? _fillAnim->currentValue().value<QColor>()
                            : _fill;
    p.setPen(QPen(currentBorder(), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kSelectRadius, kSelectRadius);

    // The text ends 4 px before the leftmost visible end widget. In a box 300 px wide with just
    // the arrow, the slot starts at 300 - 8 - 22 = 270, so the text gets 270 - 12 - 4 = 254 px
    // from x = 12.
    int right = width() - 8;
    for (QWidget* w : {static_cast<QWidget*>(_spinner), static_cast<QWidget*>(_clear), _arrowSlot}) {
      if (w->isVisible()) right = std::min(right, w->geometry().left());
    }
    const QRect textRect(4 + 8, 0, std::max(0, right - 12 - 4), height());
    const bool hasValue = _owner->hasValue();
    const QString text = hasValue ? _owner->valueText() : _owner->hint();
    p.setFont(selectFont(14));
    p.setPen(hasValue ? selectPrimaryText() : selectSecondaryText());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));

    if (_arrowSlot->isVisible()) {
      const QRect slot = _arrowSlot->geometry();
      const QPixmap arrow =
          AppIcons::pixmap(AppIcon::arrowDropDown, 22, selectSecondaryText(), devicePixelRatioF());
      // With the origin moved to the middle of the slot, the vertical flip mirrors the arrow in
      // place; flipped around the box's own origin it would land outside the box.
      p.save();
      p.translate(slot.center() + QPointF(0.5, 0.5));
      if (_owner->isMenuOpen()) p.scale(1, -1);  // the drop-up arrow while open
      p.drawPixmap(QPointF(-11, -11), arrow);
      p.restore();
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    // Accepted for every button and while loading too, so the press does not travel on to the
    // parent widgets.
    event->accept();
    if (event->button() != Qt::LeftButton || _owner->isLoading()) return;
    // On the press: a press that an outside click has just started to close waits for the close.
    _owner->toggleMenu();
  }
  void keyPressEvent(QKeyEvent* event) override {
    // A key the owner does not take goes to QWidget, which leaves it unaccepted, and so it can
    // still reach the parents.
    if (_owner->handleBoxKey(event)) {
      event->accept();
      return;
    }
    QWidget::keyPressEvent(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    sync();
    _owner->handleBoxFocusIn();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QWidget::focusOutEvent(event);
    sync();
  }
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) sync();
  }

 private:
  void animateTo(QVariantAnimation* anim, QColor& settled, const QColor& target) {
    // The colour on screen has to be read before `stop()`, since afterwards the state no longer
    // tells that a fade was running. Starting from it lets a fade that is turned around halfway
    // continue without a jump.
    const QColor from = anim->state() == QAbstractAnimation::Running ? anim->currentValue().value<QColor>()
                                                                      : settled;
    if (target == settled && anim->state() != QAbstractAnimation::Running) return;
    // The target is stored at once, before the fade has reached it, because painting falls back on
    // this value as soon as no animation runs.
    settled = target;
    anim->stop();
    const int ms = int(timings().searchSelectBoxFade.count());
    // With no duration, or while hidden, the colour simply switches; `sync()` asks for the repaint
    // after this call.
    if (ms <= 0 || !isVisible()) return;
    anim->setDuration(ms);
    anim->setStartValue(from);
    anim->setEndValue(target);
    anim->start();
  }

  FormSearchSelectBase* _owner;
  FieldSpinner* _spinner;
  QToolButton* _clear;
  QWidget* _arrowSlot;
  QVariantAnimation* _borderAnim;
  QVariantAnimation* _fillAnim;
  // The outline and fill at rest, or the ones a running fade is heading for.
  QColor _border;
  QColor _fill;
};

namespace {

enum SearchSelectRole { selectSubLabelRole = Qt::UserRole + 16, selectSelectedRole, selectHighlightRole };

// The rows the menu shows: labels and marks, copied when the shown list changes.
class SearchSelectListModel : public QAbstractListModel {
 public:
  struct Row {
    QString label;
    QString subLabel;
    bool selected = false;
  };
  using QAbstractListModel::QAbstractListModel;

  void setRows(QList<Row> rows) {
    // The reset leaves `_highlight` as it was. The caller sets it afterwards; if the number is
    // unchanged that call returns early, which is enough because the reset already makes the view
    // read all roles again.
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
  }
  void setHighlight(int row) {
    if (row == _highlight) return;
    const int old = _highlight;
    _highlight = row;
    // Reports just the two rows whose look changes. A value of -1 (no highlight) or an old row
    // past the end of a list that has since become shorter is skipped: going from 4 to 1 in a list
    // of three rows reports row 1 alone.
    for (int r : {old, row}) {
      if (r >= 0 && r < _rows.size()) emit dataChanged(index(r), index(r), {selectHighlightRole});
    }
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : int(_rows.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= _rows.size()) return {};
    const Row& row = _rows[index.row()];
    switch (role) {
      case Qt::DisplayRole: return row.label;
      case ListRoles::automationId: return QStringLiteral("search_select_row_%1").arg(index.row());
      case Qt::AccessibleTextRole:
        return row.subLabel.isEmpty() ? row.label : row.label + QStringLiteral(", ") + row.subLabel;
      case selectSubLabelRole: return row.subLabel;
      case selectSelectedRole: return row.selected;
      case selectHighlightRole: return index.row() == _highlight;
      default: return {};
    }
  }

 private:
  QList<Row> _rows;
  int _highlight = -1;
};

// One row: the label (bold while highlighted), the sub-label under it, the highlight and
// selection tints.
class SearchSelectRowDelegate : public QStyledItemDelegate {
 public:
  SearchSelectRowDelegate(int rowHeight, QObject* parent)
      : QStyledItemDelegate(parent), _rowHeight(rowHeight) {}
  void setRowHeight(int h) { _rowHeight = h; }

  // The height is the same for all rows. The view is told so through its uniform item sizes, and
  // `scrollHighlightIntoView` relies on it when it multiplies the row number by the row height.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), _rowHeight};
  }
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const bool highlighted = index.data(selectHighlightRole).toBool();
    const bool selected = index.data(selectSelectedRole).toBool();
    const QColor primary = ColorsConfig::dynamicPrimary();
    QColor tint;
    // One tint at most is used, the highlight first, then the selection, then the mouse. A
    // selected row under the highlight therefore shows 0.12 and not the sum of both.
    if (highlighted) tint = ColorsConfig::withAlpha(primary, 0.12);
    else if (selected) tint = ColorsConfig::withAlpha(primary, 0.08);
    else if (option.state & QStyle::State_MouseOver) tint = ColorsConfig::withAlpha(primary, 0.06);
    if (tint.isValid()) {
      p->setPen(Qt::NoPen);
      p->setBrush(tint);
      p->drawRoundedRect(QRectF(option.rect).adjusted(6, 1, -6, -1), 8, 8);
    }
    const QString label = index.data(Qt::DisplayRole).toString();
    // A sub-label of nothing but spaces counts as none, and the label is then centred alone.
    const QString sub = index.data(selectSubLabelRole).toString().trimmed();
    const QRect inner = option.rect.adjusted(16, 0, -16, 0);
    const QFont labelFont = selectFont(14, highlighted ? QFont::Medium : QFont::Normal);
    const QFontMetrics lm(labelFont);
    p->setFont(labelFont);
    p->setPen(selectPrimaryText());
    if (sub.isEmpty()) {
      p->drawText(inner, Qt::AlignVCenter | Qt::AlignLeft,
                  lm.elidedText(label, Qt::ElideRight, inner.width()));
    } else {
      const QFont subFont = selectFont(12);
      const QFontMetrics sm(subFont);
      const int labelH = qRound(14 * 1.2);
      const int total = labelH + 2 + sm.height();
      const int top = inner.top() + (inner.height() - total) / 2;
      p->drawText(QRect(inner.left(), top, inner.width(), labelH), Qt::AlignVCenter | Qt::AlignLeft,
                  lm.elidedText(label, Qt::ElideRight, inner.width()));
      p->setFont(subFont);
      p->setPen(selectSecondaryText());
      p->drawText(QRect(inner.left(), top + labelH + 2, inner.width(), sm.height()),
                  Qt::AlignVCenter | Qt::AlignLeft, sm.elidedText(sub, Qt::ElideRight, inner.width()));
    }
    p->restore();
  }

 private:
  int _rowHeight;
};

// The menu's surface: fill, 1 px outline, radius 14.
class SearchSelectPanel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(selectMenuBorder(), 1));
    p.setBrush(selectSurface());
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kSelectRadius, kSelectRadius);
  }
};

}  // namespace

// The open menu on the window's overlay layer: a shadow margin around a clip that grows from
// the anchored corner while the panel inside keeps its full size.
class SearchSelectMenu : public QWidget {
 public:
  explicit SearchSelectMenu(FormSearchSelectBase* owner) : _owner(owner) {
    setObjectName(QStringLiteral("search_select_menu"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The panel is a child of the clip, so Qt cuts it at the clip's edges. This lets `place`
    // reveal the menu by resizing the clip alone, without laying out the rows for every
    // intermediate size.
    _clip = new QWidget(this);
    _panel = new SearchSelectPanel(_clip);
    _panel->setObjectName(QStringLiteral("search_select_panel"));
    // Focus target when there is no search box.
    _panel->setFocusPolicy(Qt::StrongFocus);

    _search = new QLineEdit(_panel);
    _search->setObjectName(QStringLiteral("search_select_search_field"));
    _search->addAction(AppIcons::icon(AppIcon::search, selectSecondaryText()), QLineEdit::LeadingPosition);
    // The owner is the context object of this connection and of the two on the list, so they end
    // with it even if the menu should still exist.
    QObject::connect(_search, &QLineEdit::textChanged, owner,
                     [owner](const QString& text) { owner->onSearchChanged(text); });

    _spinner = new FieldSpinner(20, _panel);
    _spinner->setObjectName(QStringLiteral("search_select_menu_spinner"));
    _empty = new QLabel(_panel);
    _empty->setObjectName(QStringLiteral("search_select_empty"));
    _empty->setFont(selectFont(13));

    _model = new SearchSelectListModel(this);
    _delegate = new SearchSelectRowDelegate(owner->rowHeightInUse(), this);
    _list = new QListView(_panel);
    _list->setObjectName(QStringLiteral("search_select_list"));
    _list->setModel(_model);
    _list->setItemDelegate(_delegate);
    _list->setUniformItemSizes(true);
    _list->setFrameShape(QFrame::NoFrame);
    // The list never takes the focus; arrow keys and Enter reach it through the owner's event
    // filter while the search field keeps the cursor.
    _list->setFocusPolicy(Qt::NoFocus);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without mouse tracking `entered` would fire only while a button is held, and the highlight
    // would not follow the pointer.
    _list->setMouseTracking(true);
    _list->viewport()->setMouseTracking(true);
    _list->viewport()->setCursor(Qt::PointingHandCursor);
    // The view's own selection is off because the mark of the chosen item comes from the row data
    // and is painted by the delegate.
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    _list->setStyleSheet(QStringLiteral(
        "QListView { background: transparent; }"
        "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px 2px 2px 0px; }"
        "QScrollBar::handle:vertical { background: rgba(127,127,127,0.45); border-radius: 3px;"
        " min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    _list->viewport()->setAutoFillBackground(false);
    QObject::connect(_list, &QListView::entered, owner,
                     [owner](const QModelIndex& index) { owner->setHighlight(index.row()); });
    QObject::connect(_list, &QListView::clicked, owner,
                     [owner](const QModelIndex& index) { owner->select(index.row()); });

    // One effect on the whole menu fades the shadow, the panel and the rows together. It starts at
    // 0, so nothing shows before `place` has set the first size and opacity.
    _effect = new QGraphicsOpacityEffect(this);
    _effect->setOpacity(0);
    setGraphicsEffect(_effect);
    applyTheme();
  }

  QLineEdit* search() const { return _search; }
  QListView* list() const { return _list; }
  QWidget* panel() const { return _panel; }
  SearchSelectListModel* model() const { return _model; }
  // The label keeps its last text while the spinner or the list takes its place, so the text
  // counts only while it is visible.
  QString emptyText() const { return _empty->isVisible() ? _empty->text() : QString(); }

  void applyTheme() {
    const QColor primary = ColorsConfig::dynamicPrimary();
    _search->setFont(selectFont(14));
    _search->setStyleSheet(QStringLiteral(
                               "QLineEdit { background: transparent; color: %1; border: 1px solid %2;"
                               " border-radius: 14px; padding: 0px 12px 0px 4px; }"
                               "QLineEdit:focus { border-color: %3; }")
                               .arg(cssColor(selectPrimaryText()), cssColor(selectMenuBorder()),
                                    cssColor(primary)));
    QPalette pal = _search->palette();
    pal.setColor(QPalette::PlaceholderText, selectSecondaryText());
    _search->setPalette(pal);
    QPalette ep = _empty->palette();
    ep.setColor(QPalette::WindowText, selectSecondaryText());
    _empty->setPalette(ep);
    update();
  }

  // Lays the panel out for what the owner shows now; returns the panel's full height.
  int layoutContent(int width, int maxHeight) {
    const bool withSearch = _owner->searchBoxShown();
    const bool loading = _owner->isSearching();
    const int rowH = _owner->rowHeightInUse();
    _delegate->setRowHeight(rowH);
    _search->setVisible(withSearch);
    _search->setPlaceholderText(_owner->_searchHint.value_or(QStringLiteral("Search...")));
    int y = 0;
    if (withSearch) {
      _search->setGeometry(10, 10, std::max(0, width - 20), 40);
      y = kSelectSearchPart;
    }
    const QString emptyText = _owner->emptyRowTextFor(loading);
    _spinner->setVisible(loading);
    _empty->setVisible(!loading && !emptyText.isEmpty());
    _list->setVisible(!loading && emptyText.isEmpty() && _owner->shownCount() > 0);
    // At most one of the three blocks follows the search part. None does when a fetch for an empty
    // query brought no items: there is no text for that case, and the panel is just the 56 px of
    // the search part.
    if (loading) {
      _spinner->move((width - 20) / 2, y + 20);
      y += kSelectSpinnerBlock;
    } else if (!emptyText.isEmpty()) {
      _empty->setText(emptyText);
      _empty->setGeometry(16, y + 16, std::max(0, width - 32), 18);
      y += kSelectEmptyBlock;
    } else if (_owner->shownCount() > 0) {
      const int rowsHeight = rowH * _owner->shownCount();
      // The list gets what the search part and the paddings leave, but at least one row. With a
      // limit of 280 and rows of 40 px, ten rows need 400 and get 280 - 56 - 12 = 212, and the
      // list scrolls.
      const int room = std::max(rowH, maxHeight - y - 2 * kSelectListPadding);
      const int listH = std::min(rowsHeight, room);
      // Inset by 1 px on both sides so that the rows do not cover the panel's outline.
      _list->setGeometry(1, y + kSelectListPadding, width - 2, listH);
      y += listH + 2 * kSelectListPadding;
    }
    // The one-row minimum can exceed the limit: with 80 px and a search part, 56 + 40 + 12 = 108
    // is cut back to 80.
    const int height = std::min(y, maxHeight);
    _panel->resize(width, height);
    return height;
  }

  // Places the menu for the box (in host coordinates) and the motion's size and opacity.
  void place(const QRect& box, const FormSearchSelectPlacement& placement, qreal size, qreal opacity,
             bool boxShown) {
    const int width = int(placement.width);
    // The layout comes first because a menu above the box is placed from its bottom edge, which
    // needs the final height.
    const int height = layoutContent(width, int(placement.maxHeight));
    const QPoint anchor = placement.above ? QPoint(box.left(), box.top() - kSelectMenuGap - height)
                                          : QPoint(box.left(), box.bottom() + 1 + kSelectMenuGap);
    // At least one pixel, so the clip is never empty when the motion starts at size 0.
    const int shownW = std::max(1, qRound(width * size));
    const int shownH = std::max(1, qRound(height * size));
    const int m = kSelectShadowMargin;
    // The clip grows from the corner next to the box: top-left below, bottom-left above.
    const QPoint clipTopLeft = placement.above ? QPoint(anchor.x(), anchor.y() + height - shownH) : anchor;
    setGeometry(clipTopLeft.x() - m, clipTopLeft.y() - m, shownW + 2 * m, shownH + 2 * m);
    _clip->setGeometry(m, m, shownW, shownH);
    // Above the box the panel is shifted up inside the clip so that their bottom edges stay
    // together. At half size with a height of 200, the clip starts 100 px lower and the panel sits
    // at -100, showing its lower half next to the box.
    _panel->move(0, placement.above ? shownH - height : 0);
    _effect->setOpacity(opacity);
    // At full opacity the effect is switched off, so the menu paints directly instead of through
    // the offscreen pixmap a graphics effect uses.
    _effect->setEnabled(opacity < 1.0);
    setVisible(boxShown);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Elevation: a soft black shadow (alpha 0.18 at its core) around the clip.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF core = QRectF(_clip->geometry()).translated(0, 3);
    p.setPen(Qt::NoPen);
    // Twelve translucent shapes are stacked from the largest to the smallest. Their alpha rises
    // from int(0.88) = 0 at i = 12 to int(10.59) = 10 at i = 1, and the overlap makes the shadow
    // darker towards the clip.
    for (int i = kSelectShadowMargin; i >= 1; --i) {
      const qreal alpha = 0.18 * (1.0 - qreal(i) / (kSelectShadowMargin + 1)) / 4.0;
      p.setBrush(QColor(0, 0, 0, int(alpha * 255)));
      p.drawRoundedRect(core.adjusted(-i * 0.6, -i * 0.4, i * 0.6, i * 0.6), kSelectRadius + i * 0.5,
                        kSelectRadius + i * 0.5);
    }
  }

 private:
  FormSearchSelectBase* _owner;
  QWidget* _clip;
  SearchSelectPanel* _panel;
  QLineEdit* _search;
  FieldSpinner* _spinner;
  QLabel* _empty;
  QListView* _list;
  SearchSelectListModel* _model;
  SearchSelectRowDelegate* _delegate;
  QGraphicsOpacityEffect* _effect;
};

// ---------------------------------------------------------------------------------------------

FormSearchSelectPlacement FormSearchSelectBase::resolveMenuPlacement(const PlacementInput& in) {
  FormSearchSelectPlacement out;
  out.width = in.box && in.box->width() > 0 ? in.box->width() : 220;
  const qreal occlusion = std::max<qreal>(0, in.occlusion);
  // Without a usable box or host height there is nothing to measure, so fixed values are used;
  // only the keyboard still decides the side.
  if (!in.box || in.box->isEmpty() || !in.overlayHeight || *in.overlayHeight <= 0) {
    out.above = occlusion > 0;
    out.maxHeight = 280;
    return out;
  }
  const qreal H = *in.overlayHeight;
  const qreal y = in.box->top();
  const qreal b = in.box->height();
  // Both figures are clamped to the host, so a box scrolled out of view cannot give a negative or
  // oversized space. For a host of 800 and a 40 px box at 600, there are 588 px above and 800 -
  // 600 - 40 - 12 = 148 below.
  const qreal spaceAbove = std::clamp(y - 12, 0.0, H);
  const qreal spaceBelow = std::clamp(H - y - b - 12 - occlusion, 0.0, H);
  // A visible keyboard prefers the upper side if 80 px are free there. Otherwise below wins when
  // it has 286 px, then above, and if both are short the larger one: 588 against 148 goes above,
  // 88 against 148 goes below. Equal spaces go below.
  if (occlusion > 0 && spaceAbove >= 80) out.above = true;
  else if (spaceBelow >= 286) out.above = false;
  else out.above = spaceAbove >= 286 || spaceAbove > spaceBelow;
  const qreal space = out.above ? spaceAbove : spaceBelow;
  const qreal floor = (out.above && occlusion > 0) ? 80 : 120;
  // The space is capped at 280 and raised to the floor: 588 becomes 280, 148 stays, and 60 becomes
  // 120 without a keyboard, in which case the menu extends past the measured space.
  out.maxHeight = std::clamp(space, floor, 280.0);
  return out;
}

FormSearchSelectBase::FormSearchSelectBase(QWidget* parent) : QWidget(parent) {
  kit::useFocusProxyFieldAccessible<FormSearchSelectBase>();  // the box alone says it has the focus
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _fieldLabel = new FieldLabel(QString(), false, this);
  _fieldLabel->hide();
  column->addWidget(_fieldLabel);
  _box = new SearchSelectBox(this);
  column->addWidget(_box);
  // Giving the focus to the field gives it to the box, which handles the keys.
  setFocusProxy(_box);

  _debounce = new QTimer(this);
  _debounce->setSingleShot(true);
  connect(_debounce, &QTimer::timeout, this, [this] {
    if (_open && !_closing) startFetch(_query.trimmed());
  });

  _motion = new QVariantAnimation(this);
  // The value runs from 0 to 1 for opening, and the same animation is run backward for closing.
  // Each tick places the menu again through `relayoutMenu`.
  _motion->setStartValue(0.0);
  _motion->setEndValue(1.0);
  connect(_motion, &QVariantAnimation::valueChanged, this, [this] { relayoutMenu(); });

  kit::onThemeChange(this, [this] {
    _box->sync();
    if (_menu) {
      _menu->applyTheme();
      refreshMenu();
    }
  });
}

FormSearchSelectBase::~FormSearchSelectBase() {
  // The filter sits on the application object while the menu is open, so it is taken off before
  // anything else goes.
  attachKeyHandler(false);
  ++_generation;
  // The menu is a child of the overlay host and not of this field, so destroying the field would
  // not remove it by itself.
  if (_menu) {
    if (auto* host = qobject_cast<OverlayHost*>(_menu->parentWidget())) host->removeItem(_menu);
    else delete _menu.data();
  }
}

void FormSearchSelectBase::setLabel(const QString& label) {
  _label = label;
  _fieldLabel->setLabelText(label);
  _fieldLabel->setVisible(!label.isEmpty());
  // The box is named after the label for screen readers, so it has to be synced too.
  _box->sync();
}

void FormSearchSelectBase::setHint(const QString& hint) {
  _hint = hint;
  _box->update();
}

void FormSearchSelectBase::setRequired(bool required) {
  _required = required;
  _fieldLabel->setRequired(required);
}

void FormSearchSelectBase::setLoading(bool loading) {
  _loading = loading;
  _box->sync();
}

void FormSearchSelectBase::setClearable(bool clearable) {
  _clearable = clearable;
  _box->sync();
}

void FormSearchSelectBase::setShowSearch(std::optional<bool> show) {
  _showSearch = show;
  refreshMenu();
}

void FormSearchSelectBase::setSearchHint(const std::optional<QString>& hint) {
  _searchHint = hint;
  refreshMenu();
}

void FormSearchSelectBase::setOpenOnFocus(bool open) { _openOnFocus = open; }

void FormSearchSelectBase::setSemanticsIdentifier(const QString& identifier) { setObjectName(identifier); }

QWidget* FormSearchSelectBase::box() const { return _box; }

QString FormSearchSelectBase::valueText() const { return _value ? labelOf(*_value) : QString(); }

QString FormSearchSelectBase::shownLabel(int row) const {
  return row >= 0 && row < shownCount() ? labelOf(_displayed[size_t(row)]) : QString();
}

bool FormSearchSelectBase::searchBoxShown() const {
  if (_showSearch) return *_showSearch;
  // Counts `_shown`, the list before filtering. Counting `_displayed` would take the search box
  // away as soon as typing had narrowed the list to the threshold.
  return bool(_fetch) || int(_shown.size()) > searchThreshold;
}

QLineEdit* FormSearchSelectBase::searchField() const {
  return _menu && searchBoxShown() ? _menu->search() : nullptr;
}
QListView* FormSearchSelectBase::menuList() const { return _menu ? _menu->list() : nullptr; }
QWidget* FormSearchSelectBase::menuPanel() const { return _menu ? _menu->panel() : nullptr; }
QString FormSearchSelectBase::emptyRowText() const { return _menu ? _menu->emptyText() : QString(); }

QString FormSearchSelectBase::emptyRowTextFor(bool loading) const {
  if (loading || !_displayed.empty()) return {};
  if (!searchBoxShown()) return QStringLiteral("No options");
  // With a search box, an empty list is explained only once something other than spaces has been
  // typed.
  return _query.trimmed().isEmpty() ? QString() : QStringLiteral("No results");
}

void FormSearchSelectBase::setAnyItems(std::vector<std::any> items) {
  _items = std::move(items);
  // During a search, or with a fetch function, the rows on show belong to the answer. New items
  // are then only stored, and the next opening copies them into `_shown`.
  if (!_searching && !_fetch) {
    _shown = _items;
    refilter();
    refreshMenu();
  }
}

void FormSearchSelectBase::setAnyValue(std::optional<std::any> value) {
  _value = std::move(value);
  _box->sync();
  refreshMenu();
}

void FormSearchSelectBase::setLabelFunction(std::function<QString(const std::any&)> labelOf) {
  _labelOf = std::move(labelOf);
  // The local filter compares labels, so a new label function can change which rows match, not
  // just their text.
  refilter();
  refreshMenu();
  _box->update();
}

void FormSearchSelectBase::setSubLabelFunction(std::function<QString(const std::any&)> subLabelOf) {
  _subLabelOf = std::move(subLabelOf);
  refreshMenu();
}

void FormSearchSelectBase::setEqualFunction(std::function<bool(const std::any&, const std::any&)> equal) {
  _equal = std::move(equal);
}

void FormSearchSelectBase::setAnyFetch(AnyFetch fetch) { _fetch = std::move(fetch); }

QString FormSearchSelectBase::labelOf(const std::any& item) const {
  return _labelOf ? _labelOf(item) : QString();
}

QString FormSearchSelectBase::subLabelOf(const std::any& item) const {
  return _subLabelOf ? _subLabelOf(item) : QString();
}

bool FormSearchSelectBase::isSelectedItem(const std::any& item) const {
  if (!_value) return false;
  if (_equal && _equal(item, *_value)) return true;
  // Equal labels also count as a match, even if `_equal` told the items apart: with two items
  // labelled "Paris" and one of them the value, both rows are marked.
  return labelOf(item) == labelOf(*_value);
}

int FormSearchSelectBase::rowHeightInUse() const {
  return _subLabelOf ? rowHeightWithSubLabel : rowHeight;
}

// Opening, closing, picking ------------------------------------------------------------------

void FormSearchSelectBase::openMenu() {
  // During the closing motion both flags are set, so a new menu cannot be made before
  // `finishClose` has let go of the old one.
  if (_open || _closing) return;
  _debounce->stop();
  _query.clear();
  _highlight = -1;
  if (_menu) {
    if (auto* host = qobject_cast<OverlayHost*>(_menu->parentWidget())) host->removeItem(_menu);
  }
  _shown = _items;
  refilter();
  // The stored items stay on show until the answer to the empty query arrives. If there are none,
  // `runFetch` sets `_searching` and the spinner takes their place.
  if (_fetch) startFetch(QString());

  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  auto* menu = new SearchSelectMenu(this);
  _menu = menu;
  {
    const QSignalBlocker block(menu->search());
    menu->search()->clear();
  }
  // The host holds this callback, so it reaches the field through a QPointer and does nothing once
  // the field is gone.
  host->addItem(menu, OverlayHost::OutsideClick::passThrough, [self = QPointer(this)] {
    if (self) self->closeMenu();
  });
  followBoxAncestors();
  connect(host, &OverlayHost::resized, menu, [self = QPointer(this)] {
    // Measured one event-loop turn later, to let the window's layouts follow the resize and move
    // the box first.
    QTimer::singleShot(0, self, [self] {
      if (self && self->_open) self->relayoutMenu();
    });
  });
  attachKeyHandler(true);
  _open = true;
  refreshMenu();
  _box->sync();
  const int ms = int(timings().searchSelectMenuMotion.count());
  _motion->stop();
  _motion->setDirection(QAbstractAnimation::Forward);
  _motion->setDuration(std::max(1, ms));
  // With no motion the animation is not running, and `relayoutMenu` then takes 1.0, which shows
  // the menu whole at once.
  if (ms <= 0) {
    relayoutMenu();
  } else {
    _motion->setCurrentTime(0);
    _motion->start();
  }
  if (searchBoxShown()) {
    QTimer::singleShot(0, this, [this] {
      // The menu may have begun to close, or be gone, by the time this runs, so the state is
      // tested again.
      if (_open && !_closing && _menu) _menu->search()->setFocus(Qt::OtherFocusReason);
    });
  } else {
    // With no search field the panel takes the focus; the arrow keys sent to it are caught by the
    // filter on the application.
    menu->panel()->setFocus(Qt::OtherFocusReason);
  }
  emit menuOpened();
}

void FormSearchSelectBase::closeMenu() {
  if (!_open || _closing) return;
  // Set before the focus moves, because the box's focus handler tests it.
  _closing = true;
  _debounce->stop();
  attachKeyHandler(false);
  // Makes a fetch still under way outdated, so its answer is dropped instead of changing the rows
  // of a closing menu.
  ++_generation;
  // Focus held by the menu goes back to the box, without opening it again. (A press on another
  // field has already moved the focus there.)
  QWidget* focus = QApplication::focusWidget();
  if (_menu && (!focus || _menu->isAncestorOf(focus))) {
    _suppressNextFocusOpen = true;
    _box->setFocus(Qt::OtherFocusReason);
    // If the box did not get the focus, no focus-in has used the flag up. Left set, it would
    // swallow the next real one and the field would not open then.
    if (!_box->hasFocus()) _suppressNextFocusOpen = false;
  }
  const int ms = int(timings().searchSelectMenuMotion.count());
  if (ms <= 0 || !_menu) {
    finishClose();
    return;
  }
  // A close during the opening turns the motion back from where it is.
  const int from = _motion->state() == QAbstractAnimation::Running ? _motion->currentTime() : ms;
  _motion->stop();
  _motion->setDuration(ms);
  _motion->setDirection(QAbstractAnimation::Backward);
  _motion->setCurrentTime(from);
  // Connected for this run alone: the same animation also opens the menu, and the end of an
  // opening must not reach `finishClose`.
  connect(_motion, &QVariantAnimation::finished, this, &FormSearchSelectBase::finishClose,
          Qt::SingleShotConnection);
  _motion->start();
}

void FormSearchSelectBase::finishClose() {
  _closing = false;
  if (_menu) {
    if (auto* host = qobject_cast<OverlayHost*>(_menu->parentWidget())) host->removeItem(_menu);
  }
  _menu = nullptr;
  for (const auto& w : _watchedAncestors) {
    if (w) w->removeEventFilter(this);
  }
  _watchedAncestors.clear();
  // Cleared before the sync, so that the box takes its closed look, and before `menuClosed`, so
  // that a listener may open the menu again.
  _open = false;
  _searching = false;
  _box->sync();
  emit menuClosed();
}

void FormSearchSelectBase::toggleMenu() {
  if (_loading) return;
  // In the closing motion `_open` is still true, so a press ends up in `closeMenu`, which returns
  // at once; it neither closes twice nor reopens.
  if (_open) closeMenu();
  else openMenu();
}

void FormSearchSelectBase::select(int row) {
  if (row < 0 || row >= shownCount()) return;
  // A copy, because a listener told of the change may set new items and so replace `_displayed`
  // while the item is still in use.
  const std::any item = _displayed[size_t(row)];
  deliverChange(item);
  _suppressNextFocusOpen = true;
  closeMenu();
  if (!_box->hasFocus()) _suppressNextFocusOpen = false;
}

void FormSearchSelectBase::clearValue() {
  if (_loading) return;
  deliverChange(std::nullopt);
  if (_open) closeMenu();
}

void FormSearchSelectBase::handleBoxFocusIn() {
  if (_suppressNextFocusOpen) {
    _suppressNextFocusOpen = false;
    return;
  }
  if (!_openOnFocus || _loading || _open || _closing) return;
  // A click gives the box the focus before the press itself arrives. Opening right here would let
  // that press toggle the menu shut again; one turn later the press has already opened it, and
  // `_open` prevents a second opening.
  QTimer::singleShot(0, this, [this] {
    if (_box->hasFocus() && !_open && !_closing && !_loading) openMenu();
  });
}

// Keys ------------------------------------------------------------------------------------------

bool FormSearchSelectBase::handleBoxKey(QKeyEvent* event) {
  if (_loading || event->isAutoRepeat()) return false;
  const int key = event->key();
  if (isEnterKey(key)) {
    if (_open) return false;
    // Enter opens the menu only for a required, empty field that cannot be cleared. In the other
    // cases the key is taken without any effect, so it does not reach the parents.
    if (_value || _clearable || !_required) return true;
    openMenu();
    return true;
  }
  if (key == Qt::Key_Down || key == Qt::Key_Space) {
    if (_open) return false;
    openMenu();
    return true;
  }
  return false;
}

bool FormSearchSelectBase::handleMenuKey(QKeyEvent* event) {
  const int key = event->key();
  // Repeats from a held key are taken but not acted on, so holding Down moves the highlight by one
  // row.
  const bool act = !event->isAutoRepeat();
  if (key == Qt::Key_Escape) {
    if (act) closeMenu();
    return true;
  }
  if (key == Qt::Key_Down || key == Qt::Key_Up) {
    if (act) moveHighlight(key == Qt::Key_Down ? 1 : -1);
    return true;
  }
  if (isEnterKey(key)) {
    // With nothing to pick, Enter is left to the widget that has the focus.
    if (_displayed.empty() || _searching) return false;
    if (act) confirmHighlight();
    return true;
  }
  return false;
}

void FormSearchSelectBase::moveHighlight(int step) {
  const int n = shownCount();
  if (n == 0 || _searching) return;
  int next;
  // From no highlight, Down goes to the first row and Up to the last. After that the ends hold
  // without wrapping: Down on row 4 of five rows stays at 4.
  if (_highlight < 0) next = step > 0 ? 0 : n - 1;
  else next = std::clamp(_highlight + step, 0, n - 1);
  setHighlight(next);
  scrollHighlightIntoView();
}

void FormSearchSelectBase::setHighlight(int row) {
  // The field keeps the number itself, since each opening makes a new model and `refreshMenu` has
  // to pass it on.
  _highlight = row;
  if (_menu) _menu->model()->setHighlight(row);
}

void FormSearchSelectBase::scrollHighlightIntoView() {
  if (!_menu || _highlight < 0) return;
  QScrollBar* bar = _menu->list()->verticalScrollBar();
  const int h = rowHeightInUse();
  const int top = _highlight * h;
  const int viewport = _menu->list()->viewport()->height();
  const int offset = bar->value();
  // Scrolls by the least amount, counting on the list's per-pixel mode for the units. With rows of
  // 40 px, a viewport of 200 and offset 0, row 5 ends at 240, so the bar moves to 40 and the row
  // becomes the last one in view.
  if (top < offset) bar->setValue(top);
  else if (top + h > offset + viewport) bar->setValue(std::clamp(top + h - viewport, 0, bar->maximum()));
}

void FormSearchSelectBase::confirmHighlight() {
  if (_searching) return;
  if (_highlight >= 0 && _highlight < shownCount()) {
    select(_highlight);
    return;
  }
  // Enter without a highlight closes the menu unchanged if the field may stay as it is. A
  // required, empty field that cannot be cleared takes the first row instead.
  if (_value || _clearable || !_required) {
    closeMenu();
    return;
  }
  if (shownCount() > 0) select(0);
}

// Searching ---------------------------------------------------------------------------------------

void FormSearchSelectBase::onSearchChanged(const QString& text) {
  _query = text;
  // The rows are about to change, so the old number could point at a different item.
  _highlight = -1;
  if (!_fetch) {
    refilter();
    refreshMenu();
    return;
  }
  if (_menu) _menu->model()->setHighlight(-1);
  // Each change restarts the timer: typing "a", "ab" and "abc" within the delay leads to one
  // fetch, for "abc".
  _debounce->start(int(timings().searchSelectDebounce.count()));
}

void FormSearchSelectBase::startFetch(const QString& query) {
  runDetached(runFetch(query), QStringLiteral("searching the choices of \"%1\"").arg(_label));
}

// The query is taken by value because the coroutine goes on after its caller has returned.
QCoro::Task<void> FormSearchSelectBase::runFetch(QString query) {
  // The field can be destroyed while the fetch is awaited; this pointer is the one thing that may
  // be looked at first afterwards.
  QPointer self{this};
  const int generation = ++_generation;
  // An empty query over a list that already has rows keeps them on show instead of replacing them
  // with the spinner.
  if (_shown.empty() || !query.isEmpty()) {
    _searching = true;
    refreshMenu();
  }
  std::vector<std::any> answer;
  std::exception_ptr failure;
  try {
    answer = co_await _fetch(query);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    // An outdated failure leaves the spinner to the newer fetch, yet it is still thrown on to the
    // detached task.
    if (generation == _generation) {
      _searching = false;
      refreshMenu();
    }
    std::rethrow_exception(failure);
  }
  // If "ab" started as number 3 and "abc" as number 4, a late answer to "ab" finds 4 and is
  // dropped, whatever the order of arrival.
  if (generation != _generation) co_return;
  _shown = std::move(answer);
  refilter();
  const int n = shownCount();
  // Keeps the highlight inside the new list: 5 with three rows becomes 2, and with no rows it
  // becomes -1, the value for none.
  if (_highlight >= n) _highlight = n - 1;
  _searching = false;
  refreshMenu();
}

void FormSearchSelectBase::refilter() {
  const QString q = _query.trimmed().toLower();
  // Fetched rows are shown as they came, without comparing labels. Otherwise the match ignores
  // case and outer spaces and may lie anywhere in the label: " PAR " finds "Sparta".
  if (_fetch || !searchBoxShown() || q.isEmpty()) {
    _displayed = _shown;
    return;
  }
  _displayed.clear();
  for (const std::any& item : _shown) {
    if (labelOf(item).toLower().contains(q)) _displayed.push_back(item);
  }
}

// The menu's look ----------------------------------------------------------------------------------

void FormSearchSelectBase::refreshMenu() {
  // Without a menu there is nothing to refresh, so the setters may call this at any time.
  if (!_menu) return;
  QList<SearchSelectListModel::Row> rows;
  rows.reserve(qsizetype(_displayed.size()));
  for (const std::any& item : _displayed) rows.append({labelOf(item), subLabelOf(item), isSelectedItem(item)});
  _menu->model()->setRows(std::move(rows));
  _menu->model()->setHighlight(_highlight);
  relayoutMenu();
}

void FormSearchSelectBase::relayoutMenu() {
  if (!_menu) return;
  auto* host = qobject_cast<QWidget*>(_menu->parentWidget());
  if (!host) return;
  PlacementInput in;
  // A hidden or still unsized box has no place to hang the menu from; the placement then uses its
  // fallback and the menu is hidden until the box is back.
  const bool laidOut = _box->isVisible() && !_box->size().isEmpty();
  // The host covers the window; it is no ancestor of the box, so map through the window.
  const QPoint boxTopLeft = host->mapFrom(window(), _box->mapTo(window(), QPoint(0, 0)));
  if (laidOut) in.box = QRectF(QRect(boxTopLeft, _box->size()));
  if (!host->size().isEmpty()) in.overlayHeight = host->height();
  in.occlusion = selectKeyboardOcclusion(window());
  _placement = resolveMenuPlacement(in);
  // Opening: size and opacity follow the motion; closing: the menu stays whole for the first
  // third of the time, then shrinks and fades.
  const qreal t = _motion->state() == QAbstractAnimation::Running ? _motion->currentValue().toDouble()
                                                                  : (_closing ? 0.0 : 1.0);
  // While closing, the value falls from 1 to 0 but is divided by two thirds first: 0.9 gives 1.35,
  // clamped to 1, and 1/3 gives 0.5.
  const qreal f = _closing ? std::clamp(t / (2.0 / 3.0), 0.0, 1.0) : t;
  const QRect boxRect = laidOut ? QRect(boxTopLeft, _box->size()) : QRect();
  _menu->place(boxRect, _placement, f, f, laidOut);
}

void FormSearchSelectBase::followBoxAncestors() {
  for (const auto& w : _watchedAncestors) {
    if (w) w->removeEventFilter(this);
  }
  _watchedAncestors.clear();
  // Scrolling or a layout change may move a parent while the box keeps its place inside it, so the
  // whole chain is watched. It stops before the window, whose size changes arrive through the
  // host's `resized` signal.
  for (QWidget* w = _box; w && !w->isWindow(); w = w->parentWidget()) {
    w->installEventFilter(this);
    _watchedAncestors.append(w);
  }
}

void FormSearchSelectBase::attachKeyHandler(bool attach) {
  // Installed once per opening and removed once, however often either is asked for. On the
  // application object the filter sees keys before the widget with the focus does.
  if (attach == _keyHandlerAttached) return;
  _keyHandlerAttached = attach;
  if (attach) qApp->installEventFilter(this);
  else qApp->removeEventFilter(this);
}

bool FormSearchSelectBase::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (_keyHandlerAttached && (type == QEvent::KeyPress || type == QEvent::ShortcutOverride)) {
    // One look per key: at the widget that has the focus (the window when none has).
    QWidget* focus = QApplication::focusWidget();
    const bool atTarget = focus ? watched == focus : watched == window();
    if (atTarget) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (type == QEvent::ShortcutOverride) {
        // Keep the menu's keys from window shortcuts (a dialog's Escape).
        const int k = key->key();
        // These must stay the keys that `handleMenuKey` takes. Accepting the override makes Qt
        // deliver the key as an ordinary press instead of a shortcut, and that press is then
        // handled below.
        const bool ours = k == Qt::Key_Escape || k == Qt::Key_Up || k == Qt::Key_Down ||
                          (isEnterKey(k) && !_displayed.empty() && !_searching);
        if (ours) {
          event->accept();
          return true;
        }
      } else if (handleMenuKey(key)) {
        event->accept();
        return true;
      }
    }
    return false;
  }
  if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide) {
    // While the filter is on the application, moves and resizes of unrelated widgets pass through
    // here too; only those of the box and its watched parents may place the menu again.
    for (const auto& w : _watchedAncestors) {
      if (w == watched) {
        if (_open) relayoutMenu();
        break;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro
