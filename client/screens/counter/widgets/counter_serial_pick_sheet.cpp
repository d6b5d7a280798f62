#include "screens/counter/widgets/counter_serial_pick_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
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
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_colors.h"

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
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  }
};

QString serialNoteText(qint64 quantity, qsizetype chosen) {
  return QStringLiteral("Pick Available serials for this line. Need %1 · selected %2. Leave empty to skip.")
      .arg(quantity)
      .arg(chosen);
}

}  // namespace

CounterSerialPickSheet::CounterSerialPickSheet(const CartItem& line, QWidget* parent)
    : QWidget(parent), _controller(new CounterSerialPickController(this)), _line(line), _selection(line.serials) {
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
                                        _debounce->stop();
                                        _clearingByScan = true;
                                        _search->setText(QString());
                                        _clearingByScan = false;
                                        runDetached(search(QString()), QStringLiteral("searching serials"));
                                      });
  _search->setSuffix(clear);
  clear->hide();  // shown while the field holds text
  _search->setOnChanged([this, clear](const QString& text) {
    clear->setVisible(!text.isEmpty());
    onTextChanged(text);
  });
  _search->setOnFieldSubmitted([this](const QString& text) {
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
  frameLayout->setContentsMargins(1, 1, 1, 1);
  auto* scroll = new QScrollArea(frame);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _resultHost = new QWidget();
  _resultLayout = new QVBoxLayout(_resultHost);
  _resultLayout->setContentsMargins(0, 0, 0, 0);
  _resultLayout->setSpacing(0);
  kit::setSeeThroughContent(scroll, _resultHost);
  frameLayout->addWidget(scroll);
  frame->setMinimumHeight(120);
  column->addWidget(frame, 1);

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(10);
  auto* cancel = new OutlineButton(QStringLiteral("Cancel"), [this] { closeRouteOf(this); }, this);
  cancel->setObjectName(QStringLiteral("serial_pick_cancel"));
  cancel->setButtonHeight(42);
  _save = new PrimaryButton(QStringLiteral("Save"), [this] { save(); }, this);
  _save->setObjectName(QStringLiteral("serial_pick_save"));
  _save->setButtonHeight(42);
  buttons->addWidget(cancel, 1);
  buttons->addWidget(_save, 1);
  column->addLayout(buttons);

  _debounce = new QTimer(this);
  _debounce->setSingleShot(true);
  connect(_debounce, &QTimer::timeout, this, [this] {
    runDetached(search(_search->text().trimmed()), QStringLiteral("searching serials"));
  });
  redraw();
}

CounterSerialPickSheet::~CounterSerialPickSheet() = default;

QLineEdit* CounterSerialPickSheet::searchEdit() const { return _search->lineEdit(); }
QAbstractButton* CounterSerialPickSheet::saveButton() const { return _save; }

void CounterSerialPickSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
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
  if (_clearingByScan) return;
  _debounce->start(timings().serialSearchDebounce);
}

QCoro::Task<void> CounterSerialPickSheet::search(QString text) {
  QPointer self{this};
  const quint64 generation = ++_generation;
  _loading = true;
  _error.reset();
  redraw();
  const Id variantId = _line.variant ? _line.variant->id : Id();
  QList<StockSerialNumberEntry> items;
  bool failed = false;
  try {
    PaginationResponse<StockSerialNumberEntry> page = co_await _controller->searchSerials(variantId, text);
    items = page.data.value_or(QList<StockSerialNumberEntry>());
  } catch (const std::exception&) {
    logCaught(QStringLiteral("CounterSerialPickSheet::search"));
    failed = true;
  }
  if (!self) co_return;
  if (OverlayRoute* route = OverlayRoute::of(this); route && route->isClosing()) co_return;
  // A newer search overtook this one: its answer decides.
  if (generation != _generation) co_return;
  if (failed) {
    _loading = false;
    _error = kSerialLoadFailed;
    redraw();
    co_return;
  }
  if (const auto scanned = counter_pickers::scannedSerial(items, text)) {
    toggle(counter_pickers::serialIdOf(scanned->id), scanned->serialNumber.value_or(QString()), true);
  }
  _results = items;
  _loading = false;
  redraw();
}

void CounterSerialPickSheet::toggle(qint64 id, const QString& number, bool autoFromScan) {
  const auto outcome = counter_pickers::toggleSerial(_selection, id, number, _line.quantity, autoFromScan);
  if (outcome == counter_pickers::SerialToggle::appended && autoFromScan) {
    _debounce->stop();
    _clearingByScan = true;
    _search->setText(QString());
    _clearingByScan = false;
  }
  redraw();
}

void CounterSerialPickSheet::save() {
  if (!counter_pickers::canSaveSerials(_selection.size(), _line.quantity)) return;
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
    chip->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border-radius:12px;}")
                            .arg(chip->objectName(), overlay::css(tint)));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(10, 2, 2, 2);
    row->setSpacing(2);
    row->addWidget(makeLabel(chosen.serialNumber, LabelStyle(12).coloured(primary), chip));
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
  _chips->setVisible(!_selection.isEmpty());
}

void CounterSerialPickSheet::redrawResults() {
  while (QLayoutItem* item = _resultLayout->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  _rows.clear();
  auto centred = [this](QWidget* w) {
    _resultLayout->addStretch(1);
    _resultLayout->addWidget(w, 0, Qt::AlignHCenter);
    _resultLayout->addStretch(1);
  };
  if (_loading) {
    auto* spinner = makeLabel(QStringLiteral("Loading…"), LabelStyle(12).coloured(overlay::muted()), _resultHost,
                              QStringLiteral("serial_pick_loading"));
    centred(spinner);
    return;
  }
  if (_error) {
    centred(makeLabel(*_error, LabelStyle(13).coloured(QColor(0xEF5350)), _resultHost,
                      QStringLiteral("serial_pick_error")));
    return;
  }
  if (_results.isEmpty()) {
    centred(makeLabel(QStringLiteral("No available serials found."), LabelStyle(13).coloured(overlay::muted()),
                      _resultHost, QStringLiteral("serial_pick_empty")));
    return;
  }
  const QColor primary = ColorsConfig::dynamicPrimary();
  for (qsizetype i = 0; i < _results.size(); ++i) {
    const StockSerialNumberEntry& entry = _results.at(i);
    const qint64 id = counter_pickers::serialIdOf(entry.id);
    const QString number = entry.serialNumber.value_or(QString()).trimmed();
    bool chosen = false;
    for (const CartSerialSelection& s : _selection) chosen = chosen || s.id == id;
    if (i > 0) {
      auto* divider = new QFrame(_resultHost);
      divider->setFixedHeight(1);
      divider->setStyleSheet(QStringLiteral("background:%1;").arg(overlay::css(overlay::border())));
      _resultLayout->addWidget(divider);
    }
    auto* tile = new CounterPickerTile(_resultHost);
    tile->setFramed(false);
    tile->setHighlighted(chosen);
    tile->setObjectName(QStringLiteral("serial_row_%1").arg(i));
    tile->setAccessibleName(tile->objectName());
    tile->setEnabled(id > 0);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 6, 12, 6);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(1);
    texts->addWidget(makeLabel(number.isEmpty() ? QStringLiteral("—") : number,
                               LabelStyle(13, QFont::DemiBold).coloured(overlay::text()), tile,
                               QStringLiteral("serial_number")));
    if (entry.stock && entry.stock->code && !entry.stock->code->trimmed().isEmpty()) {
      texts->addWidget(makeLabel(*entry.stock->code, LabelStyle(11).coloured(overlay::muted()), tile,
                                 QStringLiteral("serial_stock_code")));
    }
    row->addLayout(texts, 1);
    auto* mark = new AppIconView(chosen ? AppIcon::checkCircle : AppIcon::none, 20, tile);
    mark->setObjectName(chosen ? QStringLiteral("serial_chosen_mark") : QStringLiteral("serial_open_mark"));
    mark->setFixedSize(20, 20);
    if (chosen) {
      mark->setColor(primary);
    } else {
      mark->setStyleSheet(QStringLiteral("border:2px solid %1;border-radius:9px;").arg(overlay::css(overlay::muted())));
    }
    row->addWidget(mark);
    connect(tile, &CounterPickerTile::clicked, this, [this, id, number] { toggle(id, number, false); });
    _rows.append(tile);
    _resultLayout->addWidget(tile);
  }
  _resultLayout->addStretch(1);
}

OverlayRoute* CounterSerialPickSheet::open(QWidget* context, const CartItem& line) {
  if (!context || line.isPlanLine() || !line.variant || line.variant->id.isNone()) return nullptr;
  OverlayRoute::Options options;
  options.barrierDismissible = false;
  OverlayRoute* route = nullptr;
  if (AppLayout::hasRoomForDialog(AppLayout::viewSize(context))) {
    auto* surface = new DialogSurface();
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CounterSerialPickSheet(line, surface));
    auto placement = [](QWidget* w, QSize area, qreal) {
      const int width = std::max(0, std::min(dialogMaxWidth, area.width() - 48));
      const int height = std::max(0, std::min(dialogMaxHeight, area.height() - 48));
      w->setGeometry((area.width() - width) / 2, (area.height() - height) / 2, width, height);
    };
    route = OverlayRoute::open(context, surface, placement, options);
  } else {
    auto* surface = new SerialSheetSurface();
    surface->setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CounterSerialPickSheet(line, surface));
    options.enterDuration = timings().sheetEnter;
    options.exitDuration = timings().sheetExit;
    auto placement = [](QWidget* w, QSize area, qreal progress) {
      const int height = int(area.height() * sheetHeightFactor);
      const int top = area.height() - int(progress * height);
      w->setGeometry(0, top, area.width(), height);
    };
    route = OverlayRoute::open(context, surface, placement, options);
  }
  route->setResultType(std::type_index(typeid(QList<CartSerialSelection>)));
  return route;
}

QCoro::Task<std::optional<QList<CartSerialSelection>>> CounterSerialPickSheet::show(QWidget* context, CartItem line) {
  QPointer<OverlayRoute> route = open(context, line);
  if (!route) co_return std::nullopt;
  co_return co_await awaitOverlayValue<QList<CartSerialSelection>>(route);
}

// ---- the line's serial field ----------------------------------------------------------------

std::pair<QString, bool> CounterCartSerialField::textFor(const CartItem& line) {
  if (line.serials.isEmpty()) return {QStringLiteral("Select serials"), true};
  QStringList numbers;
  for (const CartSerialSelection& s : line.serials) numbers.append(s.serialNumber);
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
  setLine(line);
}

void CounterCartSerialField::setLine(const CartItem& line) {
  _line = line;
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
  EditInPlaceTextStyle emptyStyle = value;
  emptyStyle.font.setWeight(QFont::Medium);
  emptyStyle.font.setItalic(true);
  emptyStyle.color = overlay::muted();
  params.valueStyle = value;
  params.emptyValueStyle = emptyStyle;
  _display->setParams(params);
}

QCoro::Task<void> CounterCartSerialField::pick() {
  QPointer self{this};
  std::optional<QList<CartSerialSelection>> chosen = co_await CounterSerialPickSheet::show(this, _line);
  if (!self || !chosen || !_onChanged) co_return;
  co_await _onChanged(*chosen);
}

}  // namespace tavoro
