/*
 * Lets the cashier choose serial numbers for one cart line, in a centred dialog or a bottom sheet,
 * and shows the choice on that line. A tap on the line's field runs `pick`, which awaits `show`;
 * `open` puts the sheet on an overlay route, and `save` closes that route with the list that
 * `pick` hands to the change callback. Inside the sheet, typing, Enter and the clear button lead
 * to `search`, and only the newest search, by `_generation`, may change anything. `toggle` edits
 * `_selection`, and `redraw` brings the note, the Save button, the chips and the list in step with
 * it.
 */
#include "screens/counter/widgets/counter_serial_pick_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/layout/app_layout.h"
#include "screens/counter/counter_serial_pick_controller.h"
#include "screens/counter/widgets/counter_picker_parts.h"
#include "screens/counter/counter_picker_rules.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/edit_in_place/edit_in_place_value_display.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/wrap_layout.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/lists/painted_list_view.h"

namespace tavoro {

namespace {

const QString kSerialLoadFailed = QStringLiteral("Failed to load serials");

// The sheet form's surface: rounded top corners only.
class SerialSheetSurface : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF r = rect();
    // The shape reaches 14 px below the widget, as much as the corner radius, so the lower rounded
    // corners are clipped away and the bottom edge is straight.
    path.addRoundedRect(r.adjusted(0, 0, 0, 14), 14, 14);
    p.fillPath(path, overlay::surface());
  }
};

// A bordered box that fills the remaining height.
class SerialResultFrame : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(overlay::border(), 1));
    // Inset by half a pixel so the 1 px line falls on whole pixels. The frame's layout keeps a 1
    // px margin so the list does not cover it.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  }
};

// For a line of 3 with one serial picked, the note says "Need 3 · selected 1".
QString serialNoteText(qint64 quantity, qsizetype chosen) {
  return QStringLiteral("Pick Available serials for this line. Need %1 · selected %2. Leave empty to skip.")
      .arg(quantity)
      .arg(chosen);
}

// The painted row's measures, those of the tile rows it replaced.
constexpr int kSerialRowPadH = 12;
constexpr int kSerialRowPadV = 6;
constexpr int kSerialRowLineGap = 1;
constexpr int kSerialMark = 20;

QFont serialRowFont(const QFont& base, int pixelSize, QFont::Weight weight) {
  QFont font = base;
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

QFont serialNumberFont(const QFont& base) { return serialRowFont(base, 13, QFont::DemiBold); }
QFont serialCodeFont(const QFont& base) { return serialRowFont(base, 11, QFont::Normal); }

// Shared by `sizeHint` and `paint`, so the space reserved and the text drawn agree. With fonts 17
// and 14 px high, a row with a stock code needs 17 + 1 + 14 = 32 px.
int serialTextsHeight(const QFont& base, bool hasCode) {
  int height = QFontMetrics(serialNumberFont(base)).height();
  if (hasCode) height += kSerialRowLineGap + QFontMetrics(serialCodeFont(base)).height();
  return height;
}

}  // namespace

// ---- the painted serial rows ----

void CounterSerialResultModel::setResults(const QList<StockSerialNumberEntry>& results,
                                          const QList<CartSerialSelection>& chosen) {
  // A full reset, because the rows themselves change; the view drops its current row with it.
  beginResetModel();
  _results = results;
  _chosen.clear();
  for (const CartSerialSelection& s : chosen) _chosen.insert(s.id);
  endResetModel();
}

void CounterSerialResultModel::setChosen(const QList<CartSerialSelection>& chosen) {
  _chosen.clear();
  for (const CartSerialSelection& s : chosen) _chosen.insert(s.id);
  // Announces only the check marks, so the view repaints and keeps its rows, scroll position and
  // current row. An empty list has no first or last index to announce.
  if (!_results.isEmpty()) emit dataChanged(index(0), index(int(_results.size()) - 1), {Qt::CheckStateRole});
}

int CounterSerialResultModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(_results.size());
}

QVariant CounterSerialResultModel::data(const QModelIndex& index, int role) const {
  if (index.parent().isValid() || index.row() < 0 || index.row() >= _results.size()) return {};
  const StockSerialNumberEntry& entry = _results.at(index.row());
  const qint64 id = counter_pickers::serialIdOf(entry.id);
  switch (role) {
    case Qt::DisplayRole: {
      const QString number = entry.serialNumber.value_or(QString()).trimmed();
      // The dash is for display only. `numberRole` returns the empty text instead, so a toggled
      // serial without a number never carries "—" as its number.
      return number.isEmpty() ? QStringLiteral("—") : number;
    }
    case numberRole:
      return entry.serialNumber.value_or(QString()).trimmed();
    case ListRoles::automationId:
      return QStringLiteral("serial_row_%1").arg(index.row());
    // The spoken text joins what the row paints: number "SN7" with stock code "A1" reads "SN7,
    // stock A1".
    case Qt::AccessibleTextRole: {
      const QString number = entry.serialNumber.value_or(QString()).trimmed();
      const QString code = entry.stock && entry.stock->code ? entry.stock->code->trimmed() : QString();
      const QString text = number.isEmpty() ? QStringLiteral("Serial without a number") : number;
      return code.isEmpty() ? text : text + QStringLiteral(", stock ") + code;
    }
    case stockCodeRole:
      return entry.stock && entry.stock->code && !entry.stock->code->trimmed().isEmpty() ? *entry.stock->code
                                                                                          : QString();
    case serialIdRole:
      return id;
    case Qt::CheckStateRole:
      return _chosen.contains(id) ? Qt::Checked : Qt::Unchecked;
    default:
      return {};
  }
}

Qt::ItemFlags CounterSerialResultModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // A serial whose id is not above 0 cannot be told apart in a selection, so its row is disabled;
  // `_activate` checks this flag before it reports a toggle.
  return index.data(serialIdRole).toLongLong() > 0 ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::NoItemFlags;
}

QHash<int, QByteArray> CounterSerialResultModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ListRoles::automationId, "automationId");
  names.insert(numberRole, "number");
  names.insert(stockCodeRole, "stockCode");
  names.insert(serialIdRole, "serialId");
  return names;
}

QSize CounterSerialRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool hasCode = !index.data(CounterSerialResultModel::stockCodeRole).toString().isEmpty();
  const int divider = index.row() > 0 ? 1 : 0;
  // The height is the divider (absent on the first row), the padding and the taller of mark and
  // texts. With 32 px of text, the second row is 1 + 12 + 32 = 45 px; with 17 px of text the 20 px
  // mark decides and it is 33.
  return {option.rect.width(), divider + 2 * kSerialRowPadV + std::max(kSerialMark, serialTextsHeight(option.font, hasCode))};
}

void CounterSerialRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QRect row = option.rect;
  if (index.row() > 0) {
    painter->fillRect(QRect(row.left(), row.top(), row.width(), 1), overlay::border());
    // Takes the divider off the row, so the tint starts below it and the mark and texts are
    // centred in what is left.
    row.setTop(row.top() + 1);
  }
  const bool chosen = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
  const QColor primary = ColorsConfig::dynamicPrimary();
  if (chosen) {
    QColor tint = primary;
    tint.setAlphaF(0.08);
    painter->fillRect(row, tint);
  }
  // `right()` is the last pixel inside the rectangle, hence the + 1. In a row from 0 to 299 the
  // mark starts at 300 - 12 - 20 = 268.
  const QRect mark(row.right() + 1 - kSerialRowPadH - kSerialMark, row.center().y() - kSerialMark / 2 + 1, kSerialMark,
                   kSerialMark);
  if (chosen) {
    painter->setPen(primary);
    // The check mark is a glyph of the icon font, drawn as text; the unchosen mark is an outlined
    // shape of the same size.
    painter->setFont(AppIcons::font(kSerialMark));
    painter->drawText(mark, Qt::AlignCenter, AppIcons::glyph(AppIcon::checkCircle));
  } else {
    painter->setPen(QPen(overlay::muted(), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(mark).adjusted(1, 1, -1, -1), 8, 8);
  }
  const QString code = index.data(CounterSerialResultModel::stockCodeRole).toString();
  const int left = row.left() + kSerialRowPadH;
  // The text ends 6 px before the mark: with the mark at 268 the width is 268 - 6 - 12 = 250. A
  // very narrow row gives 0, not a negative width.
  const int width = std::max(0, mark.left() - kSerialRowPadH / 2 - left);
  // Centres the text block. In a 45 px row with the divider taken off, the centre is 22 and 32 px
  // of text start at 22 + 1 - 16 = 7, which is the 6 px padding below the divider.
  int y = row.center().y() + 1 - serialTextsHeight(option.font, !code.isEmpty()) / 2;
  // Draws one line, cut with an ellipsis if too long, and moves `y` down, so the calls must come
  // in reading order.
  auto line = [&](const QString& text, const QFont& font, const QColor& colour) {
    const QFontMetrics metrics(font);
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(QRect(left, y, width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(text, Qt::ElideRight, width));
    y += metrics.height() + kSerialRowLineGap;
  };
  line(index.data(Qt::DisplayRole).toString(), serialNumberFont(option.font), overlay::text());
  if (!code.isEmpty()) line(code, serialCodeFont(option.font), overlay::muted());
  painter->restore();
}

CounterSerialResultList::CounterSerialResultList(QWidget* parent) : QListView(parent) {
  setObjectName(QStringLiteral("serial_pick_results"));
  // The view owns neither its model nor its delegate; making it their parent is what frees them
  // with the list.
  _model = new CounterSerialResultModel(this);
  setModel(_model);
  setItemDelegate(new CounterSerialRowDelegate(this));
  // Enter, Return or Space toggle the current serial, as a click does.
  kit::setUpPaintedList(this, {.keys = kit::PaintedListKeys{.radius = 8}});
  viewport()->setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractItemView::clicked, this, &CounterSerialResultList::_activate);
}

void CounterSerialResultList::_activate(const QModelIndex& index) {
  // Disabled rows have no usable id, so activating one must not reach the selection.
  if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled)) return;
  emit toggled(index.data(CounterSerialResultModel::serialIdRole).toLongLong(),
               index.data(CounterSerialResultModel::numberRole).toString());
}

// ---- the sheet ----

CounterSerialPickSheet::CounterSerialPickSheet(const CartItem& line, QWidget* parent)
    : QWidget(parent), _controller(new CounterSerialPickController(this)), _line(line), _selection(line.serials) {
  // `_selection` starts as a copy of the line's serials. All picking works on that copy, and the
  // cart line sees none of it until Save hands the list back.
  setObjectName(QStringLiteral("serial_pick_sheet"));
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 14, 20, 16);
  column->setSpacing(10);

  auto* titleRow = new QHBoxLayout();
  titleRow->addWidget(makeLabel(QStringLiteral("Serials"), LabelStyle(16, QFont::Bold).coloured(overlay::text()),
                                this, QStringLiteral("serial_pick_title")),
                      1);
  titleRow->addWidget(makeCounterIconButton(AppIcon::close, overlay::headerForeground(), QStringLiteral("Close"),
                                            QStringLiteral("serial_pick_close"), [this] { closeRouteOf(this); },
                                            this));
  column->addLayout(titleRow);
  column->addWidget(makeLabel(line.fullDisplayName(), LabelStyle(12).coloured(overlay::muted()), this,
                              QStringLiteral("serial_pick_name")));

  QColor tint = primary;
  tint.setAlphaF(0.08);
  _note = makeLabel(QString(), LabelStyle(12).coloured(primary).wrapped(), this, QStringLiteral("serial_pick_note"));
  _note->setStyleSheet(QStringLiteral("background:%1;border-radius:10px;padding:8px 10px;").arg(overlay::css(tint)));
  column->addWidget(_note);

  _search = new FormInput(QStringLiteral("Search / scan"), this);
  _search->setObjectName(QStringLiteral("serial_pick_search"));
  _search->setHint(QStringLiteral("Serial number…"));
  _search->setPrefixIcon(AppIcon::qrCodeScanner);
  _search->setUnfocusOnTapOutside(true);
  _search->setSemanticsIdentifier(QStringLiteral("serial_pick_search"));
  auto* clear = makeCounterIconButton(AppIcon::close, overlay::muted(), QStringLiteral("Clear"),
                                      QStringLiteral("serial_pick_clear"), [this] {
                                        // Stops a pending delayed search and empties the field
                                        // under the flag, so that `onTextChanged` does not start
                                        // another one. The search for the empty text then runs at
                                        // once, and only once.
                                        _debounce->stop();
                                        _clearingByScan = true;
                                        _search->setText(QString());
                                        _clearingByScan = false;
                                        runDetached(search(QString()), QStringLiteral("searching serials"));
                                      });
  _search->setSuffix(clear);
  clear->hide();  // shown while the field holds text
  // The clear button is updated before `onTextChanged`, which may return early. It therefore
  // follows the text even when the sheet itself empties the field.
  _search->setOnChanged([this, clear](const QString& text) {
    clear->setVisible(!text.isEmpty());
    onTextChanged(text);
  });
  _search->setOnFieldSubmitted([this](const QString& text) {
    // Enter searches without the delay. The pending timer must stop, or the same text would be
    // searched a second time.
    _debounce->stop();
    runDetached(search(text.trimmed()), QStringLiteral("searching serials"));
  });
  column->addWidget(_search);

  _chips = new QWidget(this);
  _chipLayout = new WrapLayout(_chips, 6, 6);
  _chipLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_chips);

  auto* frame = new SerialResultFrame(this);
  auto* frameLayout = new QVBoxLayout(frame);
  // Room for the border that the frame paints itself.
  frameLayout->setContentsMargins(1, 1, 1, 1);
  // List and state label share the frame; `redrawResults` shows one and hides the other.
  _list = new CounterSerialResultList(frame);
  // A tap on a row is not a scan, so the search text stays as it is.
  connect(_list, &CounterSerialResultList::toggled, this,
          [this](qint64 id, const QString& number) { toggle(id, number, false); });
  frameLayout->addWidget(_list);
  _state = new QLabel(frame);
  _state->setAlignment(Qt::AlignCenter);
  frameLayout->addWidget(_state, 1);
  frame->setMinimumHeight(120);
  column->addWidget(frame, 1);

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(10);
  auto* cancel = new OutlineButton(QStringLiteral("Cancel"), [this] { closeRouteOf(this); }, this);
  cancel->setObjectName(QStringLiteral("serial_pick_cancel"));
  cancel->setButtonHeight(42);
  _save = new PrimaryButton(QStringLiteral("Save"), [this] { save(); }, this);
  kit::setDefaultAction(_save);
  _save->setObjectName(QStringLiteral("serial_pick_save"));
  _save->setButtonHeight(42);
  buttons->addWidget(cancel, 1);
  buttons->addWidget(_save, 1);
  column->addLayout(buttons);

  _debounce = new QTimer(this);
  // Single shot, so one pause in typing gives one search.
  _debounce->setSingleShot(true);
  connect(_debounce, &QTimer::timeout, this, [this] {
    // Reads the field when the timer fires, so it searches the text as it stands then, not as it
    // was at the first keystroke.
    runDetached(search(_search->text().trimmed()), QStringLiteral("searching serials"));
  });
  // Comes last because it writes to the note, the Save button, the chips and the list, which all
  // have to exist by now.
  redraw();
}

CounterSerialPickSheet::~CounterSerialPickSheet() = default;

QLineEdit* CounterSerialPickSheet::searchEdit() const { return _search->lineEdit(); }
QAbstractButton* CounterSerialPickSheet::saveButton() const { return _save; }

void CounterSerialPickSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown more than once; the first focus and the first search belong to the first
  // time only.
  if (_started) return;
  _started = true;
  _search->lineEdit()->setFocus(Qt::OtherFocusReason);
  // After the first frame (the route has taken the focus by then): the field takes it, and the
  // first search runs with an empty text.
  QTimer::singleShot(0, this, [this] {
    _search->lineEdit()->setFocus(Qt::OtherFocusReason);
    runDetached(search(QString()), QStringLiteral("searching serials"));
  });
}

void CounterSerialPickSheet::onTextChanged(const QString&) {
  // The sheet is emptying the field itself. A search started here would replace the results with
  // those of an empty text.
  if (_clearingByScan) return;
  // Starting a running timer restarts it, so each keystroke postpones the search until typing
  // pauses.
  _debounce->start(timings().serialSearchDebounce);
}

// The text is taken by value because the coroutine still needs it after the wait, when the
// caller's string may be gone.
QCoro::Task<void> CounterSerialPickSheet::search(QString text) {
  QPointer self{this};
  // Marks this search as the newest. If search 1 is still waiting when search 2 starts,
  // `_generation` becomes 2, and the answer to search 1 sees 1 != 2 and is dropped.
  const quint64 generation = ++_generation;
  _loading = true;
  _error.reset();
  redraw();
  const Id variantId = _line.variant ? _line.variant->id : Id();
  QList<StockSerialNumberEntry> items;
  bool failed = false;
  try {
    PaginationResponse<StockSerialNumberEntry> page = co_await _controller->searchSerials(variantId, text);
    // An answer without data counts as an empty list, so it shows the "no serials" text and not
    // the error.
    items = page.data.value_or(QList<StockSerialNumberEntry>());
  } catch (const std::exception&) {
    logCaught(QStringLiteral("CounterSerialPickSheet::search"));
    // The failure is only noted here, so that a failed search passes the same checks below as a
    // successful one before it touches the sheet.
    failed = true;
  }
  // The sheet may have been destroyed during the wait; this test has to come before any member is
  // used.
  if (!self) co_return;
  // While the closing animation runs the sheet still exists, but a late scan must no longer change
  // its selection.
  if (OverlayRoute* route = OverlayRoute::of(this); route && route->isClosing()) co_return;
  // A newer search overtook this one: its answer decides.
  if (generation != _generation) co_return;
  if (failed) {
    _loading = false;
    _error = kSerialLoadFailed;
    redraw();
    co_return;
  }
  // Runs while `_loading` is still set, so the redraw inside `toggle` keeps the loading text. The
  // redraw at the end then shows the new rows with the new check in one step.
  if (const auto scanned = counter_pickers::scannedSerial(items, text)) {
    toggle(counter_pickers::serialIdOf(scanned->id), scanned->serialNumber.value_or(QString()), true);
  }
  _results = items;
  _loading = false;
  redraw();
}

void CounterSerialPickSheet::toggle(qint64 id, const QString& number, bool autoFromScan) {
  // The rules helper changes `_selection` and reports what it did. It is given the line's quantity
  // and whether the serial came from a scan.
  const auto outcome = counter_pickers::toggleSerial(_selection, id, number, _line.quantity, autoFromScan);
  // After a scan has added its serial the field is emptied, ready for the next code. No search
  // follows, so the list keeps the results of the scanned text. A tap on a row or chip leaves the
  // field alone.
  if (outcome == counter_pickers::SerialToggle::appended && autoFromScan) {
    _debounce->stop();
    _clearingByScan = true;
    _search->setText(QString());
    _clearingByScan = false;
  }
  // Redraws whatever the outcome was, so note, chips and checks match `_selection`.
  redraw();
}

void CounterSerialPickSheet::save() {
  // The same test that enables the Save button, repeated so that no other way of calling `save`
  // can close the sheet with a count the rules refuse.
  if (!counter_pickers::canSaveSerials(_selection.size(), _line.quantity)) return;
  // The list is wrapped as exactly the type that `open` registers on the route and `show` waits
  // for. Cancel and the close button close the route without a value.
  closeRouteOf(this, std::any(QList<CartSerialSelection>(_selection)));
}

void CounterSerialPickSheet::redraw() {
  _note->setText(serialNoteText(_line.quantity, _selection.size()));
  const bool canSave = counter_pickers::canSaveSerials(_selection.size(), _line.quantity);
  _save->setEnabled(canSave);
  redrawChips();
  redrawResults();
}

void CounterSerialPickSheet::redrawChips() {
  while (QLayoutItem* item = _chipLayout->takeAt(0)) {
    // Deferred, because this often runs inside the click of a remove button that sits in one of
    // these chips.
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  const QColor primary = ColorsConfig::dynamicPrimary();
  QColor tint = primary;
  tint.setAlphaF(0.12);
  for (qsizetype i = 0; i < _selection.size(); ++i) {
    const CartSerialSelection chosen = _selection.at(i);
    auto* chip = new QFrame(_chips);
    chip->setObjectName(QStringLiteral("serial_chip_%1").arg(i));
    // Selecting by object name limits the background to the chip. A label is a QFrame too, so a
    // plain `QFrame` rule would also paint the one inside.
    chip->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border-radius:12px;}")
                            .arg(chip->objectName(), overlay::css(tint)));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(10, 2, 2, 2);
    row->setSpacing(2);
    row->addWidget(makeLabel(chosen.serialNumber, LabelStyle(12).coloured(primary), chip));
    // The button keeps the serial's id and number, not its index, since indexes shift when another
    // serial is removed.
    auto* remove = makeCounterIconButton(AppIcon::cancel, primary, QStringLiteral("Remove"),
                                         QStringLiteral("serial_chip_remove_%1").arg(i),
                                         [this, id = chosen.id, number = chosen.serialNumber] {
                                           toggle(id, number, false);
                                         },
                                         chip);
    remove->setIconSize(QSize(16, 16));
    row->addWidget(remove);
    _chipLayout->addWidget(chip);
  }
  // A hidden widget takes no room in the column, so an empty selection leaves no gap above the
  // list.
  _chips->setVisible(!_selection.isEmpty());
}

void CounterSerialPickSheet::redrawResults() {
  // The loading, failure or empty text stands in the list's place.
  auto showState = [this](const QString& name, const QString& text, int pixelSize, const QColor& colour) {
    _list->hide();
    _state->setObjectName(name);
    _state->setText(text);
    QFont font = _state->font();
    font.setPixelSize(pixelSize);
    _state->setFont(font);
    setLabelColor(_state, colour);
    _state->show();
  };
  // The order matters: a running search hides older results, and a failure is shown before the row
  // count is looked at, so it is not mistaken for an empty answer.
  if (_loading) return showState(QStringLiteral("serial_pick_loading"), QStringLiteral("Loading…"), 12, overlay::muted());
  if (_error) return showState(QStringLiteral("serial_pick_error"), *_error, 13, QColor(0xEF5350));
  if (_results.isEmpty()) {
    return showState(QStringLiteral("serial_pick_empty"), QStringLiteral("No available serials found."), 13,
                     overlay::muted());
  }
  _state->hide();
  // The label's name tells which state is showing. Clearing it keeps the hidden label from being
  // found as an error or a loading text.
  _state->setObjectName(QString());
  // The same list again (a toggle) only changes the checks; new results replace the rows.
  if (_list->resultModel()->rowCount() == _results.size() && _shownResults == _generation) {
    _list->resultModel()->setChosen(_selection);
  } else {
    // An equal row count alone does not prove the rows are the same: two searches may both find 5
    // serials. `_shownResults` therefore records which search filled the model.
    _list->resultModel()->setResults(_results, _selection);
    _shownResults = _generation;
  }
  _list->show();
}

OverlayRoute* CounterSerialPickSheet::open(QWidget* context, const CartItem& line) {
  // Returns null, opening nothing, for a plan line or a line without a stored variant, as the
  // search needs a variant id.
  if (!context || line.isPlanLine() || !line.variant || line.variant->id.isNone()) return nullptr;
  OverlayRoute::Options options;
  // A tap beside the sheet does not close it, so a half-made selection is not lost that way.
  options.barrierDismissible = false;
  OverlayRoute* route = nullptr;
  if (AppLayout::hasRoomForDialog(AppLayout::viewSize(context))) {
    auto* surface = new DialogSurface();
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CounterSerialPickSheet(line, surface));
    auto placement = [](QWidget* w, QSize area, qreal) {
      // Leaves at least 24 px free on each side: in an area 600 px wide the dialog is at most 552.
      // A tiny area gives 0, never a negative size.
      const int width = std::max(0, std::min(dialogMaxWidth, area.width() - 48));
      const int height = std::max(0, std::min(dialogMaxHeight, area.height() - 48));
      w->setGeometry((area.width() - width) / 2, (area.height() - height) / 2, width, height);
    };
    route = OverlayRoute::open(context, surface, placement, options);
  } else {
    auto* surface = new SerialSheetSurface();
    // The surface paints only its rounded shape, so the area outside the top corners must stay
    // see-through.
    surface->setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CounterSerialPickSheet(line, surface));
    options.enterDuration = timings().sheetEnter;
    options.exitDuration = timings().sheetExit;
    auto placement = [](QWidget* w, QSize area, qreal progress) {
      const int height = int(area.height() * sheetHeightFactor);
      // Progress slides the sheet up. With a height of 600 in an area of 800 the top is at 800
      // when progress is 0, at 500 halfway and at 200 when fully open.
      const int top = area.height() - int(progress * height);
      w->setGeometry(0, top, area.width(), height);
    };
    route = OverlayRoute::open(context, surface, placement, options);
  }
  // Has to name the same type that `save` puts into its `std::any`.
  route->setResultType(std::type_index(typeid(QList<CartSerialSelection>)));
  return route;
}

// The line is taken by value, so the coroutine keeps its own copy while the sheet is open, even if
// the cart changes.
QCoro::Task<std::optional<QList<CartSerialSelection>>> CounterSerialPickSheet::show(QWidget* context, CartItem line) {
  QPointer<OverlayRoute> route = open(context, line);
  // `open` refused the line, so there is nothing to wait for.
  if (!route) co_return std::nullopt;
  co_return co_await awaitOverlayValue<QList<CartSerialSelection>>(route);
}

// ---- the line's serial field ----------------------------------------------------------------

std::pair<QString, bool> CounterCartSerialField::textFor(const CartItem& line) {
  if (line.serials.isEmpty()) return {QStringLiteral("Select serials"), true};
  QStringList numbers;
  for (const CartSerialSelection& s : line.serials) numbers.append(s.serialNumber);
  // The flag asks for the muted "empty" style and is also set for an incomplete line: two serials
  // on a line of 3 show both numbers in that style, three show them in the normal one.
  return {numbers.join(QStringLiteral(", ")), line.serials.size() != line.quantity};
}

CounterCartSerialField::CounterCartSerialField(const CartItem& line, ChangeCallback onChanged, QWidget* parent)
    : QWidget(parent), _onChanged(std::move(onChanged)) {
  setObjectName(QStringLiteral("cart_serial_field"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _display = new EditInPlaceValueDisplay(this);
  layout->addWidget(_display);
  connect(_display, &EditInPlaceValueDisplay::tapped, this,
          [this] { runDetached(pick(), QStringLiteral("picking serials")); });
  // The same path as a later update, so the first display and every change are styled alike.
  setLine(line);
}

void CounterCartSerialField::setLine(const CartItem& line) {
  _line = line;
  // `empty` only chooses between the two styles below; the text is shown either way.
  const auto [text, empty] = textFor(line);
  EditInPlaceValueDisplayParams params;
  params.text = text;
  params.enabled = true;
  params.isEmpty = empty;
  params.multiLine = false;
  params.isError = false;
  params.fontSize = 12;
  EditInPlaceTextStyle value;
  value.font.setPixelSize(12);
  value.font.setWeight(QFont::DemiBold);
  value.color = ColorsConfig::dynamicPrimary();
  value.underline = true;
  value.lineHeight = 1.3;
  // Starts from the normal style, so size, underline and line height stay the same and only
  // weight, slant and colour differ.
  EditInPlaceTextStyle emptyStyle = value;
  emptyStyle.font.setWeight(QFont::Medium);
  emptyStyle.font.setItalic(true);
  emptyStyle.color = overlay::muted();
  params.valueStyle = value;
  params.emptyValueStyle = emptyStyle;
  _display->setParams(params);
}

QCoro::Task<void> CounterCartSerialField::pick() {
  // The field may be destroyed while the sheet is open, for instance when its cart line goes, so
  // it is checked again after the wait.
  QPointer self{this};
  std::optional<QList<CartSerialSelection>> chosen = co_await CounterSerialPickSheet::show(this, _line);
  // Without a saved list the line stays as it was. A saved empty list is a real answer and does
  // reach the callback, which clears the line's serials by passing none.
  if (!self || !chosen || !_onChanged) co_return;
  co_await _onChanged(*chosen);
}

}  // namespace tavoro
