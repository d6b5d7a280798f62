/*
 * Provides the part of the dropdown that does not depend on the item type: the placement and
 * filter functions, and a popover with a header, an optional search box and a list area. A derived
 * class feeds it through setRows, setLoading, setError and setBusy, and hears of typing and clicks
 * through the virtuals searchChanged and rowClicked, where a row is known by its position. The
 * first three setters store their part of the state and then call refreshList, which picks what
 * the list area shows: spinner, message or rows. setBusy locks the controls while a save runs.
 */
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dropdown_field.h"

#include "app/config/colors_config.h"
#include "widgets/shared/overlay_colors.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace tavoro {

namespace {

constexpr int kDropdownRowHeight = 44;

// A row's text: as narrow as the row needs (a long name never pushes the trailing price out of
// the popover), cut with an ellipsis where it does not fit; text() stays the whole text.
class EditInPlaceDropdownRowLabel : public QLabel {
 public:
  using QLabel::QLabel;
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

 protected:
  // Eliding is redone at each paint from the current width, so a resized row shows more or less of
  // its text while text() stays unchanged.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&p, area, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
  }
};

// One item of the list: hover tint, click to pick unless disabled or busy.
class EditInPlaceDropdownRowWidget : public QWidget {
 public:
  // Takes over row.leading and row.trailing by making them children, so they are deleted with the
  // row. The text column has the only stretch, which keeps the trailing element and the check
  // column at the right edge.
  EditInPlaceDropdownRowWidget(const EditInPlaceDropdownRow& row, bool hasCheckColumn, std::function<void()> onClick,
                               QWidget* parent)
      : QWidget(parent), _disabled(row.disabled), _onClick(std::move(onClick)) {
    setObjectName(QStringLiteral("edit_in_place_dropdown_row"));
    setAccessibleName(row.label);
    setProperty("marked", row.marked);
    setProperty("itemDisabled", row.disabled);
    // WA_Hover makes Qt repaint the row as the pointer enters and leaves. paintEvent relies on
    // that, as it reads underMouse() and keeps no hover state.
    setAttribute(Qt::WA_Hover);
    setMinimumHeight(kDropdownRowHeight);
    setCursor(row.disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(0);
    if (row.leading) {
      row.leading->setParent(this);
      layout->addWidget(row.leading);
      layout->addSpacing(10);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* label = new EditInPlaceDropdownRowLabel(row.label, this);
    label->setObjectName(QStringLiteral("edit_in_place_dropdown_label"));
    QFont f = label->font();
    f.setPixelSize(14);
    f.setWeight(row.marked ? QFont::DemiBold : QFont::Medium);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(overlay::css(overlay::text())));
    texts->addWidget(label);
    // A sub-label of blanks counts as none, so it leaves no empty second line.
    if (row.subLabel && !row.subLabel->trimmed().isEmpty()) {
      auto* sub = new EditInPlaceDropdownRowLabel(*row.subLabel, this);
      sub->setObjectName(QStringLiteral("edit_in_place_dropdown_sublabel"));
      QFont sf = sub->font();
      sf.setPixelSize(12);
      sub->setFont(sf);
      sub->setStyleSheet(QStringLiteral("color: %1;").arg(overlay::css(overlay::muted())));
      texts->addWidget(sub);
    }
    layout->addLayout(texts, 1);
    if (row.trailing) {
      layout->addSpacing(10);
      row.trailing->setParent(this);
      layout->addWidget(row.trailing);
    }
    // Once the list has a check column, unmarked rows reserve its width too, with an empty label,
    // so trailing elements line up from row to row. showItems in the popover template marks
    // disabled rows as well, so those also carry the sign.
    if (hasCheckColumn) {
      layout->addSpacing(6);
      auto* check = new QLabel(row.marked ? QStringLiteral("\u2713") : QString(), this);
      check->setObjectName(QStringLiteral("edit_in_place_dropdown_check"));
      check->setFixedWidth(18);
      QFont cf = check->font();
      cf.setPixelSize(16);
      cf.setWeight(QFont::Bold);
      check->setFont(cf);
      check->setStyleSheet(QStringLiteral("color: %1;").arg(overlay::css(ColorsConfig::dynamicPrimary())));
      layout->addWidget(check);
    }
    // The effect fades the whole row, its leading and trailing elements included. The widget
    // itself stays enabled here; _disabled is what stops the pick.
    if (row.disabled) {
      auto* effect = new QGraphicsOpacityEffect(this);
      effect->setOpacity(0.55);
      setGraphicsEffect(effect);
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // isEnabled() covers the busy state, in which setBusy disables the rows; _disabled covers an
    // item that cannot be picked at all.
    if (_disabled || !isEnabled() || !underMouse()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), overlay::isDark() ? 0.16 : 0.08));
    p.drawRoundedRect(QRectF(rect()).adjusted(4, 1, -4, -1), 8, 8);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The pick happens on release and inside the row, so a press can be called off by dragging
    // away before letting go.
    if (event->button() != Qt::LeftButton || _disabled || !rect().contains(event->position().toPoint())) return;
    if (_onClick) _onClick();
  }

 private:
  bool _disabled;
  std::function<void()> _onClick;
};

// A small turning ring for the list area while a search runs.
class EditInPlaceDropdownSpinner : public QWidget {
 public:
  explicit EditInPlaceDropdownSpinner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("edit_in_place_dropdown_spinner"));
    setFixedSize(22, 22);
    _timer.setInterval(int(timings().frame.count()));
    QObject::connect(&_timer, &QTimer::timeout, this, [this] {
      // 12 degrees a tick makes a full turn in 30 ticks.
      _angle = (_angle + 12) % 360;
      update();
    });
  }

 protected:
  // The timer follows visibility, so a spinner hidden by refreshList causes no repaints.
  void showEvent(QShowEvent*) override { _timer.start(); }
  void hideEvent(QHideEvent*) override { _timer.stop(); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ColorsConfig::dynamicPrimary(), 2.5, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, counter-clockwise for positive values. The negated
    // start angle therefore turns the ring clockwise, and the span of 270 degrees leaves a quarter
    // open.
    p.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), -_angle * 16, 270 * 16);
  }

 private:
  QTimer _timer;
  int _angle = 0;
};

}  // namespace

EditInPlacePlacement resolveEditInPlaceDropdownPlacement(const QRect& field, const QSize& overlay,
                                                         bool matchFieldWidth, std::optional<double> popoverWidth) {
  if (field.isEmpty() || overlay.isEmpty()) return {true, false, 320, 320};
  // Example: a field at top 200, 30 high, in an overlay 500 high has 188 px above and 500 - 200 -
  // 30 - 12 = 258 below. Neither side reaches 328 and the lower one is larger, so the list opens
  // below with a maximum height of 258.
  const int roomAbove = field.top() - 12;
  const int roomBelow = overlay.height() - field.top() - field.height() - 12;
  bool above;
  if (roomAbove >= 328) above = true;
  else if (roomBelow >= 328) above = false;
  else above = roomAbove >= roomBelow;
  const int maxHeight = std::clamp(above ? roomAbove : roomBelow, 160, 320);
  int desired = 320;
  // popoverWidth counts only together with matchFieldWidth. The field can widen the list but not
  // narrow it: without a popoverWidth, a field 200 wide still gives 320, and one 450 wide gives
  // 450.
  if (matchFieldWidth) desired = std::max({int(popoverWidth.value_or(320)), 160, field.width()});
  const int roomRight = overlay.width() - field.left() - 12;
  const int roomLeft = field.left() + field.width() - 12;
  // Right alignment needs both a cramped right side and more room on the left. A field at left
  // 700, 150 wide, in an overlay 900 wide has 188 to the right and 838 to the left, so it aligns
  // right and the width is cut from 838 to the desired 320.
  const bool alignRight = roomRight < 220 && roomLeft > roomRight;
  const int width = std::clamp(alignRight ? roomLeft : roomRight, 160, std::max(160, desired));
  return {above, alignRight, width, maxHeight};
}

bool effectiveEditInPlaceShowSearch(std::optional<bool> showSearch, bool hasSearch, int optionCount) {
  // An explicit false wins even over a server search; the list then stays at what the first, empty
  // query returned.
  if (showSearch) return *showSearch;
  return hasSearch || optionCount > 6;
}

// Returns positions instead of labels, so the caller can index its own full list with them and
// options with equal labels stay apart.
QList<int> filterEditInPlaceOptions(const QList<QString>& labels, const QList<std::optional<QString>>& subLabels,
                                    const QString& query) {
  const QString q = query.trimmed().toLower();
  QList<int> out;
  for (int i = 0; i < labels.size(); ++i) {
    // subLabels may be shorter than labels or hold empty entries; such options are matched by
    // label alone.
    const bool subMatch = i < subLabels.size() && subLabels[i] && subLabels[i]->toLower().contains(q);
    if (q.isEmpty() || labels[i].toLower().contains(q) || subMatch) out << i;
  }
  return out;
}

EditInPlaceDropdownPopoverBase::EditInPlaceDropdownPopoverBase(Setup setup, QWidget* parent)
    : QWidget(parent), _setup(std::move(setup)) {
  setObjectName(QStringLiteral("edit_in_place_dropdown_popover"));
  // The 2 px are left for the card's border, 1 px on each side; sizeHint takes the same amount off
  // the maximum height.
  setFixedWidth(std::max(1, _setup.width - 2));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 10, 0, 8);
  layout->setSpacing(8);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(16, 0, 10, 0);
  auto* title = new QLabel(_setup.title, this);
  title->setObjectName(QStringLiteral("edit_in_place_popover_title"));
  QFont tf = title->font();
  tf.setPixelSize(13);
  tf.setWeight(QFont::DemiBold);
  title->setFont(tf);
  title->setStyleSheet(QStringLiteral("color: %1;").arg(overlay::css(overlay::muted())));
  header->addWidget(title, 1);
  _close = new QToolButton(this);
  _close->setObjectName(QStringLiteral("edit_in_place_dropdown_close"));
  _close->setText(QStringLiteral("\u2715"));
  _close->setAutoRaise(true);
  _close->setFixedSize(30, 30);
  _close->setCursor(Qt::PointingHandCursor);
  _close->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 15px; font-size: 14px; color: %1; }"
                                       "QToolButton:hover { background: %2; }")
                            .arg(overlay::css(overlay::muted()), overlay::css(overlay::border())));
  connect(_close, &QToolButton::clicked, this, [this] {
    if (!_busy && _setup.onClose) _setup.onClose();
  });
  header->addWidget(_close);
  layout->addLayout(header);

  if (_setup.showSearch) {
    _search = new QLineEdit(this);
    _search->setObjectName(QStringLiteral("edit_in_place_dropdown_search"));
    _search->setPlaceholderText(_setup.searchHint);
    _search->setFixedHeight(40);
    _search->setClearButtonEnabled(false);
    _search->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px; padding: 0 10px 0 10px;"
                                          " font-size: 14px; background: transparent; color: %3; }"
                                          "QLineEdit:focus { border: 1.5px solid %2; }")
                               .arg(overlay::css(overlay::border()), overlay::css(ColorsConfig::dynamicPrimary()),
                                    overlay::css(overlay::text())));
    // textEdited fires for typing but not for setText, so text set from code starts no search.
    connect(_search, &QLineEdit::textEdited, this, [this](const QString& text) { searchChanged(text); });
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(12, 0, 12, 0);
    searchRow->addWidget(_search);
    layout->addLayout(searchRow);
    if (_setup.autofocusSearch) {
      QPointer<QLineEdit> box{_search};
      // Focus waits for the next turn of the event loop, because the popover is still being built
      // here. With _search as the context, the call is dropped if the box is deleted first.
      QTimer::singleShot(0, _search, [box] {
        if (box) box->setFocus(Qt::PopupFocusReason);
      });
    }
  }

  _listArea = new QWidget(this);
  _listArea->setObjectName(QStringLiteral("edit_in_place_dropdown_list"));
  _listLayout = new QVBoxLayout(_listArea);
  _listLayout->setContentsMargins(4, 0, 4, 0);
  _message = new QLabel(_listArea);
  _message->setObjectName(QStringLiteral("edit_in_place_dropdown_message"));
  QFont mf = _message->font();
  mf.setPixelSize(13);
  _message->setFont(mf);
  _message->setAlignment(Qt::AlignCenter);
  _message->setStyleSheet(QStringLiteral("color: %1; padding: 16px;").arg(overlay::css(overlay::muted())));
  _spinner = new EditInPlaceDropdownSpinner(_listArea);
  _scroll = new QScrollArea(_listArea);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  // Created without a parent because setWidget below passes it to the scroll area, which then owns
  // it.
  _rowsHost = new QWidget;
  _rowsHost->setObjectName(QStringLiteral("edit_in_place_dropdown_rows"));
  _rowsHost->setAttribute(Qt::WA_TranslucentBackground);
  auto* rowsLayout = new QVBoxLayout(_rowsHost);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  rowsLayout->setSpacing(0);
  _scroll->setWidget(_rowsHost);
  _scroll->viewport()->setAutoFillBackground(false);
  _scroll->viewport()->setAttribute(Qt::WA_TranslucentBackground);
  _scroll->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
  _listLayout->addWidget(_spinner, 0, Qt::AlignCenter);
  _listLayout->addWidget(_message);
  _listLayout->addWidget(_scroll);
  layout->addWidget(_listArea, 1);
  // With no rows yet this selects the "No results" message; the derived constructor replaces it by
  // setting rows or starting a load.
  refreshList();
}

QSize EditInPlaceDropdownPopoverBase::sizeHint() const {
  // Header, search box and the list as tall as its rows, within the maximum height.
  int h = 10 + 30 + 8 + 8;
  if (_search) h += 40 + 8;
  if (_loading) h += 22 + 24;
  else if (_error || _rows == 0) h += _message->sizeHint().height();
  else h += _rowsHost->sizeHint().height();
  return {_setup.width - 2, std::min(h, _setup.maxHeight - 2)};
}

QString EditInPlaceDropdownPopoverBase::listMessage() const {
  // isHidden() tells whether the label itself was hidden, so the answer is also right before the
  // popover is on screen, when isVisible() would still be false.
  return _message->isHidden() ? QString() : _message->text();
}

QList<QWidget*> EditInPlaceDropdownPopoverBase::rowWidgets() const {
  QList<QWidget*> rows;
  // The early return needs an empty list as well, so rows covered by the spinner are still
  // returned and setBusy reaches them.
  if (_scroll->isHidden() && _rows == 0) return rows;
  for (QObject* o : _rowsHost->children()) {
    if (auto* w = qobject_cast<QWidget*>(o); w && w->objectName().startsWith(QLatin1String("edit_in_place_dropdown_row_"))) rows << w;
  }
  return rows;
}

void EditInPlaceDropdownPopoverBase::setRows(QList<EditInPlaceDropdownRow> rows) {
  auto* rowsLayout = static_cast<QVBoxLayout*>(_rowsHost->layout());
  while (QLayoutItem* item = rowsLayout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // deleteLater leaves the old row a child of _rowsHost until the event loop runs. Clearing
      // its name keeps rowWidgets from listing it beside the new row of the same position.
      w->setObjectName(QString());
      w->hide();
      w->deleteLater();
    }
    // takeAt hands the layout item to the caller, and deleting it does not delete the widget. The
    // trailing stretch is an item without a widget.
    delete item;
  }
  _rows = int(rows.size());
  for (int i = 0; i < rows.size(); ++i) {
    // The position is captured by value and stays valid because the rows are replaced as a whole.
    // It must match the order of the derived class's item list.
    auto* w = new EditInPlaceDropdownRowWidget(rows[i], _setup.hasCheckColumn, [this, i] {
      if (!_busy) rowClicked(i);
    }, _rowsHost);
    // Rows that arrive during a save start disabled, like those setBusy found.
    w->setEnabled(!_busy);
    // The automation name tells the rows apart: "edit_in_place_dropdown_row_" + the position.
    w->setObjectName(QStringLiteral("edit_in_place_dropdown_row_%1").arg(i));
    rowsLayout->addWidget(w);
  }
  // Takes up spare height, so a short list stays at the top with its rows undistorted.
  rowsLayout->addStretch(1);
  refreshList();
}

void EditInPlaceDropdownPopoverBase::setLoading(bool loading) {
  _loading = loading;
  refreshList();
}

void EditInPlaceDropdownPopoverBase::setError(std::optional<QString> error) {
  _error = std::move(error);
  refreshList();
}

// Locks the close button, the search box and the rows together, so a running save can be neither
// repeated nor closed from here. The flag is also tested in the click callbacks.
void EditInPlaceDropdownPopoverBase::setBusy(bool busy) {
  _busy = busy;
  _close->setEnabled(!busy);
  if (_search) _search->setEnabled(!busy);
  for (QWidget* row : rowWidgets()) row->setEnabled(!busy);
}

// Leaves exactly one of spinner, message and rows showing. Loading wins over an error, and an
// error wins over rows, so a stored error stays out of sight while a new search runs.
// updateGeometry then tells the parent layout that sizeHint has changed.
void EditInPlaceDropdownPopoverBase::refreshList() {
  _spinner->setVisible(_loading);
  const bool message = !_loading && (_error || _rows == 0);
  _message->setVisible(message);
  if (message) _message->setText(_error ? *_error : QStringLiteral("No results"));
  _scroll->setVisible(!_loading && !_error && _rows > 0);
  updateGeometry();
}

}  // namespace tavoro
