/*
 * Builds a searchable pick list and presents it in a draggable bottom sheet or a right sidebar.
 * The body turns the config's items into entries, feeds them to a list model and closes its
 * overlay route with the chosen value. Local styles filter labels gathered once at construction,
 * while the async style hands each query to a loader whose signals refill or extend the model. The
 * choice lives in _current, or in _picked for the multi style, and a change to either must be
 * followed by a refresh of the marks and the footer.
 */
#include "widgets/shared/forms/search_picker_body.h"

#include "widgets/shared/accessible_parts.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "widgets/mobile/sheets/draggable_sheet_base.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/press_area.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/sidebar/app_right_sidebar_header.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/lists/painted_list_view.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>
#include <exception>

namespace tavoro {

namespace {

// One turn of a loading spinner (the buttons' spinner turns at the same pace).
constexpr int kPickerSpinTurnMs = 900;

// White at 10 % over the dark surface, made opaque so the field picks its light text colour.
QColor pickerSearchFill() {
  if (!overlay::isDark()) return QColor(0xF5, 0xF5, 0xF5);
  const QColor under = overlay::surface();
  // Each channel moves a tenth of the way to 255: 35 becomes 35 + 22 = 57, and 255 stays as it is.
  const auto mix = [](int c) { return c + int(std::lround((255 - c) * 0.1)); };
  return QColor(mix(under.red()), mix(under.green()), mix(under.blue()));
}

QWidget* pickerGap(int height, QWidget* parent) {
  auto* gap = new QWidget(parent);
  gap->setFixedHeight(height);
  return gap;
}

QFont pickerBodyFont(int px, int weight) {
  QFont f;
  f.setPixelSize(px);
  f.setWeight(QFont::Weight(weight));
  return f;
}

// The sheet's drag handle: 36 × 4, radius 2, with 10 above and 4 below.
class SearchPickerHandle : public QWidget {
 public:
  explicit SearchPickerHandle(QWidget* parent) : QWidget(parent) { setFixedHeight(10 + 4 + 4); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xBD, 0xBD, 0xBD));
    p.drawRoundedRect(QRectF(width() / 2.0 - 18, 10, 36, 4), 2, 2);
  }
};

// The bottom sheet around a picker body: drags on its header move it between its minimum and
// maximum; let go more than half its minimum height below the minimum, it closes with none.
class SearchPickerSheetFrame : public DraggableSheetBase {
 public:
  SearchPickerSheetFrame(SearchPickerBody* body, PickerSheetSizes sizes)
      : DraggableSheetBase(sizes.initial, sizes.minimum, sizes.maximum, nullptr), _body(body) {
    setObjectName(QStringLiteral("search_picker_sheet"));
    // The frame takes ownership of the body. It has no layout, so resizeEvent() is what keeps the
    // body filling it.
    body->setParent(this);
  }

 protected:
  void resizeEvent(QResizeEvent*) override { _body->setGeometry(rect()); }

  bool isHeaderPoint(QPoint pos) const override {
    // The header sits inside the body, so its rectangle is mapped to the frame's coordinates
    // before the test. A body without a sheet header has no point to drag by.
    QWidget* header = _body->sheetHeader();
    return header && QRect(header->mapTo(this, QPoint(0, 0)), header->size()).contains(pos);
  }

  // Tracks the drag as a fraction of the available height, first shrinking the sheet to its
  // minimum and then pushing it down whole. With a height of 800 and a sheet at its minimum of
  // 0.5, a drag of 80 down makes _dragSize 0.4: the size stays at 0.5 and the offset becomes 0.1 *
  // 800 = 80.
  void onBodyDrag(qreal dy) override {
    if (_closing) return;
    const double h = availableHeight();
    if (h <= 0) return;
    // Once the sheet is pushed below its minimum, sheetSize() no longer tells how far the drag has
    // gone, so _dragSize carries on by itself. It is read afresh only while there is no offset.
    if (dragOffset() <= 0) _dragSize = sheetSize();
    _dragSize -= dy / h;
    if (_dragSize >= minSize()) {
      setDragOffset(0);
      jumpTo(_dragSize);
    } else {
      jumpTo(minSize());
      setDragOffset((minSize() - _dragSize) * h);
    }
  }

  void onDragEnd() override {
    if (_closing || dragOffset() <= 0) return;
    const double h = availableHeight();
    // With a minimum of 0.5 and a height of 800 the limit is 200 pixels: an offset of 201 asks to
    // close, one of 200 slides back.
    if (h > 0 && dragOffset() > 0.5 * minSize() * h) {
      // The route may refuse to close. The sheet then falls through to the reset below and stays
      // open, and _closing is left false so it can be dragged again.
      if (OverlayRoute* route = OverlayRoute::of(this); route && route->maybeClose({})) {
        _closing = true;
        return;
      }
    }
    setDragOffset(0);
  }

 private:
  SearchPickerBody* _body;
  double _dragSize = 0;
  bool _closing = false;
};

}  // namespace

// A turning arc in the accent colour (stroke 2).
class SearchPickerSpinner : public QWidget {
 public:
  SearchPickerSpinner(int size, QWidget* parent) : QWidget(parent), _size(size) {
    setObjectName(QStringLiteral("picker_spinner"));
    _spin = new QVariantAnimation(this);
    _spin->setStartValue(0);
    _spin->setEndValue(360);
    _spin->setDuration(kPickerSpinTurnMs);
    _spin->setLoopCount(-1);
    connect(_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      _angle = v.toInt();
      update();
    });
  }
  QSize sizeHint() const override { return {_size, _size}; }

 protected:
  // The turn runs only while the spinner is visible, so the hidden loading page of the stack
  // causes no repaints.
  void showEvent(QShowEvent*) override { _spin->start(); }
  void hideEvent(QHideEvent*) override { _spin->stop(); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ColorsConfig::dynamicPrimary(), 2, Qt::SolidLine, Qt::RoundCap));
    // The square is inset by 1, half the pen width, so the round stroke is not cut off: a size of
    // 28 gives an arc box of 26.
    const QRectF r(width() / 2.0 - _size / 2.0 + 1, height() / 2.0 - _size / 2.0 + 1, _size - 2, _size - 2);
    // drawArc() counts in sixteenths of a degree and takes positive angles as counter-clockwise,
    // so the minus sign makes the three-quarter arc turn clockwise.
    p.drawArc(r, -_angle * 16, 270 * 16);
  }

 private:
  int _size;
  int _angle = 0;
  QVariantAnimation* _spin = nullptr;
};

// The create row: a divider, then a plus (or, while creating, a spinner) and the label in the
// accent colour.
class SearchPickerCreateBar : public PressArea {
 public:
  explicit SearchPickerCreateBar(QWidget* parent) : PressArea(parent) {
    setObjectName(QStringLiteral("picker_create"));
    setCursor(Qt::PointingHandCursor);
    // 49 in all: 1 for the divider, then the 20 pixel icon between two margins of 14.
    setFixedHeight(1 + 14 + 20 + 14);
    _spin = new QVariantAnimation(this);
    _spin->setStartValue(0);
    _spin->setEndValue(360);
    _spin->setDuration(kPickerSpinTurnMs);
    _spin->setLoopCount(-1);
    connect(_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      _angle = v.toInt();
      update();
    });
  }

  void setLabel(const QString& label) {
    // refreshFooter() passes the label on every filter change, and an unchanged one needs no
    // repaint.
    if (label == text()) return;
    setText(label);
    setAccessibleName(label);
    update();
  }
  void setBusy(bool busy) {
    _busy = busy;
    if (busy) {
      // refreshFooter() may repeat the same state; starting an animation that already runs does
      // nothing, so the turn does not jump.
      _spin->start();
    } else {
      _spin->stop();
    }
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, width(), 1), overlay::border());
    if (underMouse() && !_busy) {
      QColor hover = overlay::text();
      hover.setAlphaF(0.05);
      p.fillRect(rect().adjusted(0, 1, 0, 0), hover);
    }
    const QColor accent = ColorsConfig::dynamicPrimary();
    // The middle of the area below the divider: at a height of 49 this is 1 + 24 = 25, so the plus
    // spans 15 to 35.
    const int midY = 1 + (height() - 1) / 2;
    int x = 16;
    if (_busy) {
      p.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(QRectF(x + 2, midY - 8, 16, 16), -_angle * 16, 270 * 16);
      // With the spinner the label starts at 16 + 18 + 10 = 44, with the plus at 16 + 20 + 10 =
      // 46.
      x += 18;
    } else {
      p.drawPixmap(QPointF(x, midY - 10), AppIcons::pixmap(AppIcon::add, 20, accent, devicePixelRatioF()));
      x += 20;
    }
    x += 10;
    const QFont font = pickerBodyFont(14, 600);
    p.setFont(font);
    p.setPen(accent);
    const QFontMetrics fm(font);
    // A bar narrower than its margins gives a width of 0 instead of a negative one.
    const int w = std::max(0, width() - x - 16);
    p.drawText(QRect(x, 1, w, height() - 1), Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(text(), Qt::ElideRight, w));
  }
  // paintEvent() reads underMouse() for the hover tint, so the bar must repaint when the pointer
  // enters or leaves.
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }

 private:
  QVariantAnimation* _spin = nullptr;
  int _angle = 0;
  bool _busy = false;
};

// ---- body ----------------------------------------------------------------------------------------

SearchPickerBody::SearchPickerBody(SearchPickerConfig config, QWidget* parent)
    : QWidget(parent), _config(std::move(config)) {
  setObjectName(QStringLiteral("search_picker"));
  const bool async = _config.style == SearchPickerRowStyle::async;
  const bool multi = _config.style == SearchPickerRowStyle::multi;
  // These two styles have a search box whatever the config asked for.
  if (async || multi) _config.showSearch = true;
  // An empty confirmText means that a tap acts at once, which is how onTapRow() reads it. It is
  // dropped for multi, which has Apply instead, for async with onPicked, which handles each tap
  // itself, and outside a sheet. This must come before buildFooter(), which makes the confirm
  // button from it.
  if (multi || (async && _config.onPicked)) _config.confirmText.reset();
  if (!_config.inSheet) _config.confirmText.reset();
  // _config.selected keeps the value the picker opened with, and canConfirm() compares _current
  // against it.
  _current = _config.selected;
  _picked = _config.selectedList;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  buildHeader(column);
  buildSearch(column);

  _model = new SearchPickerListModel(this);
  _delegate = new SearchPickerRowDelegate(_config.style, this);
  _stack = new QStackedWidget(this);
  _stack->setObjectName(QStringLiteral("picker_content"));
  _view = new QListView(_stack);
  _view->setObjectName(QStringLiteral("picker_list"));
  _view->setFrameShape(QFrame::NoFrame);
  _view->setModel(_model);
  _view->setItemDelegate(_delegate);
  _view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  _view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Qt's own selection is switched off because the marks come from the model's mark test set
  // below.
  _view->setSelectionMode(QAbstractItemView::NoSelection);
  _view->setMouseTracking(true);
  _view->viewport()->setCursor(Qt::PointingHandCursor);
  _view->viewport()->setAutoFillBackground(false);
  _view->setAutoFillBackground(false);
  // Enter and Space pick the current row as a click does.
  kit::setUpPaintedListKeys(_view, {.radius = 10});
  connect(_view, &QListView::clicked, this, [this](const QModelIndex& index) { onTapRow(index.row()); });
  _empty = new QLabel(QStringLiteral("No results found"), _stack);
  _empty->setObjectName(QStringLiteral("picker_empty"));
  _empty->setAlignment(Qt::AlignCenter);
  _empty->setFont(pickerBodyFont(14, 400));
  _empty->setStyleSheet(QStringLiteral("color: %1;").arg(overlay::css(overlay::muted())));
  auto* loading = new QWidget(_stack);
  auto* loadingLayout = new QVBoxLayout(loading);
  _loadingSpinner = new SearchPickerSpinner(28, loading);
  loadingLayout->addWidget(_loadingSpinner, 0, Qt::AlignCenter);
  _stack->addWidget(_view);
  _stack->addWidget(_empty);
  _stack->addWidget(loading);
  column->addWidget(_stack, 1);
  buildFooter(column);

  if (multi) {
    // Both mark tests read the live selection, so code that changes _picked or _current has to
    // call refreshMarks() afterwards. Without sameItem no row is marked.
    _model->setMarkTest([this](const std::any& item) { return isPicked(item); });
  } else {
    _model->setMarkTest([this](const std::any& item) {
      return _config.sameItem && _current.has_value() && _config.sameItem(_current, item);
    });
  }

  if (async) {
    _model->setCheckSlot(_current.has_value());
    _loader = new SearchPickerLoader(_config.fetch, _config.paged, _config.excludeItem, this);
    connect(_loader, &SearchPickerLoader::itemsReset, this, &SearchPickerBody::onLoaderReset);
    connect(_loader, &SearchPickerLoader::itemsAppended, this, &SearchPickerBody::onLoaderAppended);
    connect(_loader, &SearchPickerLoader::stateChanged, this, &SearchPickerBody::onLoaderState);
    // Hands the loader the scroll position and its maximum, from which it can tell how near the
    // end of the list is.
    auto onScroll = [this] {
      QScrollBar* bar = _view->verticalScrollBar();
      _loader->onScrolled(bar->value(), bar->maximum());
    };
    connect(_view->verticalScrollBar(), &QScrollBar::valueChanged, this, onScroll);
    // A short list cannot be scrolled: its end is in view as soon as it is laid out.
    connect(_view->verticalScrollBar(), &QScrollBar::rangeChanged, this, onScroll);
    _rowSpin = new QVariantAnimation(this);
    _rowSpin->setStartValue(0);
    _rowSpin->setEndValue(360);
    _rowSpin->setDuration(kPickerSpinTurnMs);
    _rowSpin->setLoopCount(-1);
    connect(_rowSpin, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      _delegate->setSpinnerAngle(v.toInt());
      // The spinner row comes right after the entries, so with 40 entries it is row 40. Only that
      // row is repainted at each step of the turn.
      if (_model->hasSpinnerRow()) _view->viewport()->update(_view->visualRect(_model->index(_model->entryCount())));
    });
    // The first load starts after the loader's signals are connected and the stack is built, so
    // its changes reach a body that can show them.
    _loader->load(QString());
  } else {
    _labels.reserve(_config.items.size());
    // The entries are made once, so the config's callbacks are not asked again on each keystroke.
    // _labels is filled in the same order: index i in it is index i in _allEntries, which
    // applyLocalFilter() depends on.
    _allEntries = entriesOf(_config.items);
    for (const SearchPickerEntry& entry : _allEntries) _labels.append(entry.label);
    applyLocalFilter(QString());
  }
  refreshSubtitle();
  refreshFooter();
}

SearchPickerBody::~SearchPickerBody() = default;

void SearchPickerBody::buildHeader(QVBoxLayout* column) {
  // The sidebar shows the title itself, so the body leaves only a gap there and _sheetHeader is
  // not created.
  if (!_config.inSheet) {
    column->addWidget(pickerGap(_config.style == SearchPickerRowStyle::async ? 8 : 12, this));
  } else {
    _sheetHeader = new QWidget(this);
    _sheetHeader->setObjectName(QStringLiteral("picker_sheet_header"));
    auto* header = new QVBoxLayout(_sheetHeader);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    header->addWidget(new SearchPickerHandle(_sheetHeader));
    auto* row = new QHBoxLayout();
    row->setContentsMargins(16, 8, 16, 12);
    auto* title = new QLabel(_config.title, _sheetHeader);
    title->setObjectName(QStringLiteral("picker_title"));
    kit::markOverlayTitle(title);
    title->setFont(pickerBodyFont(16, 700));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(overlay::css(overlay::text())));
    row->addWidget(title, 1);
    QToolButton* close = makeOverlayCloseButton(overlay::muted(), _sheetHeader, QStringLiteral("picker_close"));
    close->setIconSize(QSize(20, 20));
    close->setFixedSize(28, 28);
    // An empty value closes the picker without a choice.
    connect(close, &QToolButton::clicked, this, [this] { pop({}); });
    row->addWidget(close);
    header->addLayout(row);
    column->addWidget(_sheetHeader);
  }
  if (_config.style == SearchPickerRowStyle::async && _config.subtitleBuilder) {
    _subtitle = new QLabel(this);
    _subtitle->setObjectName(QStringLiteral("picker_subtitle"));
    _subtitle->setWordWrap(true);
    _subtitle->setFont(pickerBodyFont(13, 400));
    _subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(overlay::css(overlay::muted())));
    _subtitle->setContentsMargins(16, 0, 16, 10);
    // At most two lines.
    _subtitle->setMaximumHeight(10 + int(std::ceil(2 * 1.3 * QFontMetrics(_subtitle->font()).height())));
    column->addWidget(_subtitle);
  }
}

void SearchPickerBody::buildSearch(QVBoxLayout* column) {
  if (_config.showSearch) {
    auto* wrap = new QWidget(this);
    auto* layout = new QVBoxLayout(wrap);
    layout->setContentsMargins(16, 0, 16, 8);
    _search = new FormInput(wrap);
    _search->setHint(_config.hint);
    _search->setFillColor(pickerSearchFill());
    _search->setTextCapitalization(FormTextCapitalization::none);
    _search->setUnfocusOnTapOutside(false);
    auto* magnifier = new AppIconView(AppIcon::search, 18);
    magnifier->setColor(overlay::muted());
    _search->setPrefixIcon(magnifier);
    _search->setSemanticsIdentifier(QStringLiteral("picker_search_field"));
    connect(_search, &FormInput::changed, this, &SearchPickerBody::onSearchChanged);
    layout->addWidget(_search);
    column->addWidget(wrap);
  }
  column->addWidget(makeDividerLine(this, QStringLiteral("picker_divider")));
}

void SearchPickerBody::buildFooter(QVBoxLayout* column) {
  // The async style gets no create row, even when onCreate is set.
  if (_config.style != SearchPickerRowStyle::async && _config.onCreate) {
    _createBar = new SearchPickerCreateBar(this);
    connect(_createBar, &QAbstractButton::clicked, this,
            [this] { runDetached(create(), QStringLiteral("creating an item in a picker")); });
    column->addWidget(_createBar);
  }
  if (_config.confirmText) {
    auto* wrap = new QWidget(this);
    auto* layout = new QVBoxLayout(wrap);
    layout->setContentsMargins(16, 8, 16, 12);
    _confirm = new PrimaryButton(*_config.confirmText, [this] {
      // The press checks canConfirm() itself and does not rely on the button's enabled state
      // alone.
      if (canConfirm()) pop(_current);
    });
    _confirm->setParent(wrap);
    _confirm->setObjectName(QStringLiteral("picker_confirm"));
    _confirm->setButtonWidth(AppButtonMetrics::fillWidth);
    layout->addWidget(_confirm);
    column->addWidget(wrap);
  }
  if (_config.style == SearchPickerRowStyle::multi) {
    column->addWidget(makeDividerLine(this, QStringLiteral("picker_divider")));
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 12);
    row->setSpacing(8);
    _clearPicked = new QToolButton(bar);
    _clearPicked->setObjectName(QStringLiteral("picker_clear"));
    _clearPicked->setText(QStringLiteral("Clear"));
    _clearPicked->setFont(pickerBodyFont(14, 600));
    _clearPicked->setAutoRaise(true);
    _clearPicked->setCursor(Qt::PointingHandCursor);
    // Clear empties the picks but leaves the picker open; the caller learns of it only through
    // Apply.
    connect(_clearPicked, &QToolButton::clicked, this, [this] {
      _picked.clear();
      _model->refreshMarks();
      refreshFooter();
    });
    row->addWidget(_clearPicked);
    // The result is an any that holds a QList<std::any>, and a reader must cast it to exactly that
    // type. Apply with nothing picked still sends a value, an empty list, which differs from the
    // empty any that the close button sends.
    _apply = new PrimaryButton(QStringLiteral("Apply"), [this] { pop(std::any(QList<std::any>(_picked))); });
    _apply->setParent(bar);
    _apply->setObjectName(QStringLiteral("picker_apply"));
    _apply->setButtonWidth(AppButtonMetrics::fillWidth);
    row->addWidget(_apply, 1);
    column->addWidget(bar);
  }
}

// Wraps one item as a row. Callbacks that are not set leave the entry's defaults, a missing
// sub-label becomes an empty string, and the item itself travels along in value so that a tap can
// return it.
SearchPickerEntry SearchPickerBody::entryOf(const std::any& item) const {
  SearchPickerEntry entry;
  entry.value = item;
  if (_config.labelOf) entry.label = _config.labelOf(item);
  if (_config.subLabelOf) entry.subLabel = _config.subLabelOf(item).value_or(QString());
  if (_config.isDisabled) entry.disabled = _config.isDisabled(item);
  if (_config.trailingOf) entry.trailing = _config.trailingOf(item);
  return entry;
}

QList<SearchPickerEntry> SearchPickerBody::entriesOf(const QList<std::any>& items) const {
  QList<SearchPickerEntry> entries;
  entries.reserve(items.size());
  for (const std::any& item : items) entries.append(entryOf(item));
  return entries;
}

void SearchPickerBody::onSearchChanged(const QString& text) {
  if (_search) {
    const bool hasText = !text.isEmpty();
    // The current suffix is checked first so that the clear button is made once when text appears,
    // not again on every keystroke.
    if (hasText && !_search->suffixIcon()) {
      QToolButton* clear = FormInput::iconButton(AppIcon::close, QStringLiteral("picker_search_clear"),
                                                 QStringLiteral("Clear"));
      clear->setIconSize(QSize(18, 18));
      connect(clear, &QToolButton::clicked, this, [this] { _search->setText(QString()); });
      _search->setSuffixIcon(clear);
    } else if (!hasText && _search->suffixIcon()) {
      _search->setSuffixIcon(nullptr);
    }
  }
  if (_loader) {
    // The loader gets the query trimmed, while the local filter gets the text as typed.
    _loader->load(text.trimmed());
  } else {
    applyLocalFilter(text);
  }
}

// pickerFilter() returns positions in _labels, and these pick the rows from _allEntries. For the
// labels Anna, Ben and Hanna a result of 0 and 2 fills model row 0 with Anna and row 1 with Hanna.
// The footer is refreshed last because the create label depends on whether _filtered is empty.
void SearchPickerBody::applyLocalFilter(const QString& text) {
  _filtered = pickerFilter(_labels, text);
  QList<SearchPickerEntry> shown;
  shown.reserve(_filtered.size());
  for (int i : _filtered) shown.append(_allEntries.at(i));
  _model->setEntries(std::move(shown));
  showContent();
  refreshFooter();
}

void SearchPickerBody::onLoaderReset() {
  _model->setEntries(entriesOf(_loader->items()));
  // Set from hasMore() alone; onLoaderState() also takes isLoading() into account and drives the
  // row's animation.
  _model->setSpinnerRow(_loader->hasMore());
  showContent();
  refreshSubtitle();
}

void SearchPickerBody::onLoaderAppended(int first, int count) {
  // Only the new items become entries: first 40 with count 20 converts items 40 to 59 and leaves
  // the earlier rows alone.
  _model->appendEntries(entriesOf(_loader->items().mid(first, count)));
}

void SearchPickerBody::onLoaderState() {
  // While a whole load is under way the loading page covers the list, so the row shows only when
  // loading is over and more items remain. _rowSpin runs exactly as long as the row is there.
  _model->setSpinnerRow(!_loader->isLoading() && _loader->hasMore());
  if (_model->hasSpinnerRow()) {
    _rowSpin->start();
  } else {
    _rowSpin->stop();
  }
  showContent();
  refreshSubtitle();
}

void SearchPickerBody::showContent() {
  QWidget* shown = _view;
  // Loading is tested before emptiness, so an unfinished search does not show the "No results
  // found" text. The spinner's parent is the stack page that holds it.
  if (_loader && _loader->isLoading()) {
    shown = _loadingSpinner->parentWidget();
  } else if (_model->entryCount() == 0) {
    shown = _empty;
  }
  if (_stack->currentWidget() != shown) _stack->setCurrentWidget(shown);
}

void SearchPickerBody::refreshSubtitle() {
  // The label is made only when subtitleBuilder is set, so this test also covers the call below.
  if (!_subtitle) return;
  const std::optional<QString> text = _config.subtitleBuilder();
  const bool shown = text && !text->isEmpty();
  if (shown) _subtitle->setText(*text);
  // A missing or empty text hides the label, and the column layout then gives its space to the
  // list.
  _subtitle->setVisible(shown);
}

// Brings whichever footer parts were built in line with the current state. It can be called at any
// time after construction, and needs to be after a change to _filtered, _creating, _current or
// _picked.
void SearchPickerBody::refreshFooter() {
  if (_createBar) {
    _createBar->setLabel(pickerCreateLabel(_search ? _search->text() : QString(), _filtered.isEmpty(),
                                           _config.createLabel));
    _createBar->setBusy(_creating);
  }
  if (_confirm) _confirm->setEnabled(canConfirm());
  if (_clearPicked) {
    const bool any = !_picked.isEmpty();
    _clearPicked->setEnabled(any);
    const QColor colour = any ? ColorsConfig::dynamicPrimary() : overlay::muted();
    _clearPicked->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; border: none; background: transparent; padding: 8px 12px; }"
                       "QToolButton:hover { background: rgba(127,127,127,0.12); border-radius: 14px; }")
            .arg(overlay::css(colour)));
  }
}

// Allows confirming only a real change. A picker opened on A has the button off, a tap on B turns
// it on, and a tap back on A turns it off. Without sameItem, or with nothing selected at the
// start, any current item can be confirmed.
bool SearchPickerBody::canConfirm() const {
  if (!_current.has_value()) return false;
  return !(_config.sameItem && _config.selected.has_value() && _config.sameItem(_config.selected, _current));
}

bool SearchPickerBody::isPicked(const std::any& item) const {
  if (!_config.sameItem) return false;
  for (const std::any& p : _picked) {
    if (_config.sameItem(p, item)) return true;
  }
  return false;
}

void SearchPickerBody::toggle(const std::any& item) {
  if (isPicked(item)) {
    // isPicked() returns true only when sameItem is set, so it can be called here. Every pick
    // equal to the item goes, including duplicates that came in with selectedList.
    _picked.removeIf([this, &item](const std::any& p) { return _config.sameItem(p, item); });
  } else {
    _picked.append(item);
  }
  _model->refreshMarks();
  refreshFooter();
}

// A tap has one of four results: multi toggles the item, async with onPicked asks the callback, a
// picker without a confirm button closes with the item, and the rest only move the mark and wait
// for the button.
void SearchPickerBody::onTapRow(int row) {
  const SearchPickerEntry* entry = _model->entryAt(row);
  if (!entry || entry->disabled) return;
  // The value is copied because entry points to the model's data, which the callback or a reload
  // may replace.
  const std::any item = entry->value;
  if (_config.style == SearchPickerRowStyle::multi) {
    toggle(item);
    return;
  }
  if (_config.style == SearchPickerRowStyle::async && _config.onPicked) {
    // The callback is the caller's code and may destroy the body, so self is tested before any
    // member is used again.
    QPointer<SearchPickerBody> self(this);
    const bool keepOpen = _config.onPicked(item);
    if (!self) return;
    if (!keepOpen) {
      pop(item);
      return;
    }
    // The callback has dealt with the item and the picker stays open, so nothing remains current.
    // The list is then loaded again with the query still in the search box.
    _current.reset();
    _model->setCheckSlot(false);
    _model->refreshMarks();
    if (!_config.inSheet) _view->scrollToTop();
    _loader->load(_search ? _search->text().trimmed() : QString());
    refreshSubtitle();
    return;
  }
  if (!_config.confirmText) {
    pop(item);
    return;
  }
  // Nothing is sent to the caller yet: closing the sheet now drops this choice, and only the
  // confirm button passes it on.
  _current = item;
  if (_config.style == SearchPickerRowStyle::async) _model->setCheckSlot(true);
  _model->refreshMarks();
  refreshSubtitle();
  refreshFooter();
}

void SearchPickerBody::pop(std::any value) {
  closeRouteOf(this, std::move(value));
}

// Runs the caller's create callback with the trimmed search text and closes the picker with the
// item it returns. The row stays busy during the wait, and an empty result leaves the picker open.
QCoro::Task<> SearchPickerBody::create() {
  QPointer self{this};
  // A second click during the wait ends here, so one item is created at a time.
  if (_creating || !_config.onCreate) co_return;
  _creating = true;
  refreshFooter();
  // The callback is copied into the coroutine's own frame, since _config goes away with the body
  // if the picker is closed during the wait.
  const auto onCreate = _config.onCreate;
  const QString text = _search ? _search->text().trimmed() : QString();
  std::any created;
  std::exception_ptr failure;
  try {
    created = co_await onCreate(text);
  } catch (...) {
    // The error is held back so that the busy state is cleared first; otherwise the row would keep
    // spinning and refuse further clicks.
    failure = std::current_exception();
  }
  if (self) {
    _creating = false;
    refreshFooter();
    if (created.has_value()) pop(std::move(created));
  }
  // Passed on even when the body is gone, since it uses only local state.
  if (failure) std::rethrow_exception(failure);
}

// ---- presentations -----------------------------------------------------------------------------

OverlayRoute* openSearchPickerSheet(QWidget* context, SearchPickerConfig config, PickerSheetSizes sizes,
                                    std::type_index resultType) {
  // Must be set before the body is built, because its constructor chooses the header and decides
  // whether to keep confirmText by it.
  config.inSheet = true;
  // Read now because config is moved into the body on the next line.
  const bool autofocus = config.autofocus;
  auto* body = new SearchPickerBody(std::move(config));
  auto* frame = new SearchPickerSheetFrame(body, sizes);
  OverlayRoute* route = openSheetArea(context, frame, 0, resultType);
  // The route takes the focus as it opens; the search box takes it from there.
  if (autofocus && body->searchField()) body->searchField()->editor()->setFocus(Qt::OtherFocusReason);
  return route;
}

QCoro::Task<QPointer<OverlayRoute>> openSearchPickerSidebar(QPointer<QWidget> context, SearchPickerConfig config,
                                                            std::type_index resultType) {
  // Outside a sheet the body has no header of its own and drops confirmText, so a tap in a
  // single-choice list closes the sidebar at once.
  config.inSheet = false;
  config.autofocus = false;
  AppRightSidebarOptions options;
  // Copied before config is moved into the body below.
  options.title = config.title;
  options.icon = AppIcon::list;
  options.initialWidth = 480;
  options.minWidth = 360;
  // The body starts without a parent, and the QPointer only tracks it: it turns null if the body
  // is destroyed but does not own it.
  QPointer<QWidget> body = new SearchPickerBody(std::move(config));
  co_return co_await AppRightSidebar::openAfterTurn(context, body, std::move(options), resultType);
}

}  // namespace tavoro
