/*
 * Builds the desktop checkout, draws its order lines and discount toggle, and runs a sale from the
 * button press to the receipt. Edits go from the fields to the controller, whose change signals
 * run the refresh methods that write its state back into the widgets. Order lines come live from
 * the counter through a list model, and a delegate measures and paints them. A sale passes
 * `_requestPlaceOrder`, in the sidebar a confirmation, then `_onPlaceOrder`, which closes the
 * checkout and starts the post-sale task. `_placing` spans that path and blocks a second press.
 */
#include "screens/counter/checkout/checkout_screen_desktop.h"

#include "screens/counter/checkout/checkout_field_names.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextLayout>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <limits>

#include <qcoro/qcorotimer.h>

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "screens/counter/checkout/checkout_controller.h"
#include "screens/counter/checkout/create_customer/create_customer_screen.h"
#include "screens/counter/checkout/widgets/checkout_section_card.h"
#include "screens/counter/checkout/widgets/order_receipt_dialog.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/order_warranty/order_warranty_screen.h"
#include "screens/counter/widgets/counter_serial_pick_sheet.h"
#include "screens/counter/checkout/checkout_desktop_rules.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/receipt/receipt_print_service.h"
#include "shared/states/busy_flag.h"
#include "widgets/desktop/form_search_select.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/bootstrap_alert.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/selection/selection_area_root.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/sidebar/app_right_sidebar_header.h"
#include "widgets/shared/toaster.h"
#include "widgets/shared/lists/painted_list_view.h"

namespace tavoro {

namespace {


// The same in every theme: the totals bar's `green` callback returns this constant each time a
// theme change asks for the colour.
const QColor kCheckoutDiscountGreen(0xFF16A34A);

// Family and the other traits come from the application font; size (in pixels, not points) and
// weight are replaced here.
QFont checkoutFont(int pixelSize, QFont::Weight weight = QFont::Normal) {
  QFont font = QApplication::font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

// `setStyleSheet` replaces the label's whole earlier sheet, so the transparent background has to
// be repeated with every new colour.
void setCheckoutLabelColor(QLabel* label, const QColor& color) {
  label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(cssColor(color)));
}

// A label that follows the theme: `color` is read again after every theme change.
QLabel* checkoutLabel(const QString& text, int pixelSize, QFont::Weight weight, std::function<QColor()> color,
                      QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(checkoutFont(pixelSize, weight));
  setCheckoutLabelColor(label, color());
  kit::onThemeChange(label, [label, color] { setCheckoutLabelColor(label, color()); });
  return label;
}

// One row of the totals bar: the caption at the left, the value at the right.
QWidget* checkoutTotalsRow(const QString& caption, QLabel** value, int pixelSize, QFont::Weight weight,
                           std::function<QColor()> captionColor, std::function<QColor()> valueColor,
                           QWidget* parent) {
  // `value` is an out parameter and must not be null. The caller keeps the label to set its text
  // later, while the row, as its parent, owns it.
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(checkoutLabel(caption, pixelSize, weight, std::move(captionColor), row));
  layout->addStretch(1);
  *value = checkoutLabel(QString(), pixelSize, weight, std::move(valueColor), row);
  (*value)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(*value);
  return row;
}

// The text cut to at most `maxLines` lines of `width`, the last one ending in an ellipsis when the
// text did not fit.
QStringList checkoutElidedLines(const QString& text, const QFont& font, int width, int maxLines) {
  QStringList lines;
  // No room gives no lines, so `paint` draws no name at all in a rectangle without width.
  if (width <= 0) return lines;
  QTextLayout layout(text, font);
  layout.beginLayout();
  while (true) {
    // `createLine` returns an invalid line once the text is used up, which ends the loop for a
    // text shorter than `maxLines`.
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // The last allowed line takes all the text from its start on, not just the part the layout put
    // on it. Given only that part, `elidedText` would see a line that fits and add no ellipsis.
    // With `maxLines` 2, a name of three lines gives its first line whole and lines two and three
    // joined and cut.
    if (lines.size() == maxLines - 1) {
      const QString rest = text.mid(line.textStart());
      lines << QFontMetrics(font).elidedText(rest.simplified(), Qt::ElideRight, width);
      break;
    }
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

// The serials chosen for a line go to the counter (which may change its quantity).
QCoro::Task<void> checkoutPickLineSerials(QPointer<QWidget> context, QPointer<CounterController> counter,
                                          CartItem line) {
  // `line` is a copy, as the cart may change while the sheet is open. Afterwards the line is found
  // again by its key, not by its row number, which may have moved.
  if (!context) co_return;
  const std::optional<QList<CartSerialSelection>> chosen = co_await CounterSerialPickSheet::show(context, line);
  // No value means the sheet gave no choice and the line's serials stay as they are. An empty list
  // is a choice and is passed on. The counter is tested again because it may have gone during the
  // wait.
  if (!counter || !chosen) co_return;
  counter->setCartItemSerials(line.lineKey(), *chosen);
}

// After a sale, one frame after the checkout closed: the automatic print and, beside it, the
// warranty registration or the receipt dialog, both watching one printing flag. The flag lives
// until both have finished.
QCoro::Task<void> runCheckoutPostSale(QPointer<QWidget> root, Order order) {
  // Works on the window, not on the checkout, because the checkout is closing by the time this
  // runs.
  co_await QCoro::sleepFor(timings().frame);
  if (!root) co_return;
  auto flag = std::make_unique<BusyFlag>();
  // A QCoro task starts running when it is called, so the print is already under way when the
  // warranty screen or the receipt dialog opens. Awaiting the print right here instead would hold
  // that screen back until printing had ended.
  QCoro::Task<void> printing =
      ReceiptPrintService::maybeAutoPrintOnSale(QPointer<QObject>(root.data()), order, flag->setter());
  QCoro::Task<void> postSale = PackageModuleHelper::hasWarrantiesModule()
                                   ? OrderWarrantyScreen::show(root.data(), order, flag.get())
                                   : OrderReceiptDialog::show(root, order, flag.get());
  // Neither failure may free the flag while the other still reads it.
  try {
    co_await std::move(printing);
  } catch (const std::exception& error) {
    // A failed print is only logged. The sale is already recorded, and the post-sale screen still
    // has to be awaited below.
    qWarning("checkout: automatic print failed: %s", error.what());
  }
  try {
    co_await std::move(postSale);
  } catch (const std::exception& error) {
    qWarning("checkout: post-sale screen failed: %s", error.what());
  }
}

}  // namespace

// ---- discount type toggle ----

CheckoutDiscountTypeToggle::CheckoutDiscountTypeToggle(const QString& value,
                                                       std::function<void(const QString&)> onChanged,
                                                       QWidget* parent)
    : QWidget(parent), _value(value), _onChanged(std::move(onChanged)) {
  setObjectName(QStringLiteral("discount_type_toggle"));
  setAccessibleName(QStringLiteral("Discount type"));
  setAccessibleDescription(value == checkout_rules::kPercentage ? QStringLiteral("Percent") : QStringLiteral("Fixed"));
  // The toggle takes no keyboard focus, so a click on it does not move the focus there, and
  // `keyboardOrder` leaves it out.
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Where the fill stands: 0 is the left segment (Fixed), 1 the right one (Percent), and values
  // between are moments of the slide. `setValue` also uses -1, which paints no fill.
  _position = value == checkout_rules::kPercentage ? 1 : 0;
  _fill = new QVariantAnimation(this);
  _fill->setEasingCurve(QEasingCurve::OutCubic);
  connect(_fill, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    _position = v.toDouble();
    update();
  });
  kit::onThemeChange(this, [this] { update(); });
}

void CheckoutDiscountTypeToggle::setValue(const QString& value) {
  // `_refreshDiscount` calls this on every change of the figures, so an equal value must return
  // before it restarts the slide.
  if (value == _value) return;
  _value = value;
  setAccessibleDescription(value == checkout_rules::kPercentage ? QStringLiteral("Percent") : QStringLiteral("Fixed"));
  const double target = value == checkout_rules::kPercentage ? 1 : (value == checkout_rules::kFixed ? 0 : -1);
  // Stopped before the new position is worked out, so that a slide still running does not write
  // its old course over it.
  _fill->stop();
  if (target < 0) {
    _position = -1;  // neither segment is chosen
    update();
    return;
  }
  _fill->setDuration(int(timings().discountToggleFill.count()));
  // The slide starts from where the fill stands now: turned back at 0.6 on the way to Percent, it
  // runs from 0.6 to 0 without a jump. From -1 there is no place to start, so start and end are
  // equal and the fill appears in its segment.
  _fill->setStartValue(_position < 0 ? target : _position);
  _fill->setEndValue(target);
  _fill->start();
}

QSize CheckoutDiscountTypeToggle::sizeHint() const { return {168, 40}; }

// The right segment takes the spare pixel of an odd width: at 169 the left one covers x 0 to 83
// and the right one 84 to 168. Both the labels and the click test use these rectangles, so
// together they have to cover the whole toggle.
QRect CheckoutDiscountTypeToggle::segmentRect(int segment) const {
  const int half = width() / 2;
  return segment == 0 ? QRect(0, 0, half, height()) : QRect(half, 0, width() - half, height());
}

void CheckoutDiscountTypeToggle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor primary = ColorsConfig::dynamicPrimary();
  // Moved in by half a pixel, so the one-pixel outline falls on whole pixels and stays inside the
  // widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = 10;
  QPainterPath outline;
  outline.addRoundedRect(box, radius, radius);
  if (_position >= 0) {
    painter.save();
    // The fill is a plain rectangle; the clip is what gives it the outline's rounded corners at
    // either end.
    painter.setClipPath(outline);
    const qreal half = box.width() / 2;
    // At the size hint's width of 168 the box is 167 wide and a half is 83.5. Position 0 fills
    // from the left edge, 1 from 83.5, and 0.5, midway in the slide, from 41.75.
    painter.fillRect(QRectF(box.left() + _position * half, box.top(), half, box.height()), primary);
    // Drops the clip before the outline is drawn, which would otherwise lose the outer half of its
    // line.
    painter.restore();
  }
  painter.setPen(QPen(primary, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(outline);
  painter.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
  painter.setFont(checkoutFont(13, QFont::DemiBold));
  const QStringList labels{QStringLiteral("Fixed"), QStringLiteral("Percent")};
  const QStringList values{checkout_rules::kFixed, checkout_rules::kPercentage};
  for (int i = 0; i < 2; ++i) {
    // The text colour follows the chosen value and not the moving fill, so it changes at once
    // while the fill is still sliding.
    painter.setPen(values[i] == _value ? QColor(Qt::white) : ColorsConfig::dynamicTextSecondary());
    painter.drawText(segmentRect(i), Qt::AlignCenter, labels[i]);
  }
}

void CheckoutDiscountTypeToggle::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the toggle and released outside picks nothing.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  const QString picked = segmentRect(0).contains(event->position().toPoint()) ? checkout_rules::kFixed
                                                                              : checkout_rules::kPercentage;
  // Only reports the pick, even of the segment already chosen. `_value` and the fill change when
  // the controller's kind comes back through `setValue`.
  if (_onChanged) _onChanged(picked);
}

// ---- order lines ----

CheckoutOrderLineModel::CheckoutOrderLineModel(CounterController* counter, QObject* parent)
    : QAbstractListModel(parent), _counter(counter) {
  // `_rows` is the count the views were last told, which can differ from the cart's live size
  // until `reload` runs.
  _rows = counter ? int(counter->cartItems().size()) : 0;
}

int CheckoutOrderLineModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : _rows; }

std::optional<CartItem> CheckoutOrderLineModel::lineAt(int row) const {
  // The row is checked against both the live cart and `_rows`. A cart that has shrunk must not be
  // read past its end, and one that has grown must not show rows the views do not know yet. The
  // line is returned as a copy, so a caller may keep it while the cart changes.
  if (!_counter || row < 0 || row >= _counter->cartItems().size() || row >= _rows) return std::nullopt;
  return _counter->cartItems().at(row);
}

QVariant CheckoutOrderLineModel::data(const QModelIndex& index, int role) const {
  const std::optional<CartItem> line = lineAt(index.row());
  if (!line) return {};
  switch (role) {
    case Qt::DisplayRole:
      return line->fullDisplayName();
    // The id follows the position, not the item: after the first line is removed, the second one
    // becomes `checkout_line_0`.
    case identityRole:
      return QStringLiteral("checkout_line_%1").arg(index.row());
    case Qt::AccessibleTextRole: {
      // Read out as the whole line's amount, the same figure the row paints: the unit price under
      // the current pricing mode times the quantity, so 3 at 120.50 gives 361.50.
      const bool wholesale = _counter && _counter->isWholesalePricing();
      return QStringLiteral("%1, quantity %2, %3")
          .arg(line->fullDisplayName())
          .arg(line->quantity)
          .arg(checkout_desktop::money(line->unitPriceFor(wholesale) * double(line->quantity)));
    }
    case zonesRole:
      // Where a zone lies depends on the delegate's layout and the view, so the list supplies a
      // reader for it. Until one is set, a row has no zones.
      return _zoneReader ? _zoneReader(index.row()) : QVariantMap();
    case ListRoles::accessibleControls: {
      // The serial field is a control of its own for a screen reader, as in the cart.
      if (!_zoneReader || !_zoneReader(index.row()).contains(QStringLiteral("serial"))) return QVariantList();
      // Reached only when the list's reader gave the row a "serial" rectangle, which takes a line
      // that is not a plan line and a counter with serialized inventory on.
      const QString name = QStringLiteral("Serial numbers of %1: %2")
                               .arg(line->fullDisplayName(), CounterCartSerialField::textFor(*line).first);
      return QVariantList{QVariantMap{{QStringLiteral("zone"), QStringLiteral("serial")}, {QStringLiteral("name"), name}}};
    }
    default:
      return {};
  }
}

QHash<int, QByteArray> CheckoutOrderLineModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(identityRole, QByteArrayLiteral("automationId"));
  names.insert(zonesRole, QByteArrayLiteral("zones"));
  return names;
}

// A new count resets the model; an equal count reports all rows as changed. That also covers one
// item taking another's place, since `data` reads each line live from the counter. An empty cart
// that stays empty emits nothing, as there would be no valid last index to name.
void CheckoutOrderLineModel::reload() {
  const int rows = _counter ? int(_counter->cartItems().size()) : 0;
  if (rows != _rows) {
    beginResetModel();
    _rows = rows;
    endResetModel();
  } else if (rows > 0) {
    emit dataChanged(index(0), index(rows - 1));
  }
}

// The metrics are built from the font members, and C++ initialises members in the order the class
// declares them, so the fonts must stay declared before the metrics. They are kept as members
// because `geometry` needs them for every row it measures or paints.
CheckoutOrderLineDelegate::CheckoutOrderLineDelegate(CounterController* counter, QObject* parent)
    : QStyledItemDelegate(parent),
      _counter(counter),
      _nameFont(checkoutFont(14, QFont::DemiBold)),
      _smallFont(checkoutFont(12)),
      _quantityFont(checkoutFont(13)),
      _amountFont(checkoutFont(14, QFont::Bold)),
      _nameMetrics(_nameFont),
      _smallMetrics(_smallFont),
      _quantityMetrics(_quantityFont),
      _amountMetrics(_amountFont) {}

// The one rule for whether a line has a serial field. `geometry` reserves the box by it and
// `_pickSerials` tests it again, so what is drawn and what can be opened agree.
bool CheckoutOrderLineDelegate::showsSerialField(const CartItem& line) const {
  return _counter && _counter->serializedInventory() && !line.isPlanLine();
}

// Used for measuring and for painting alike, so the amount's rectangle is exactly as wide as the
// text drawn into it.
QString CheckoutOrderLineDelegate::amountText(const CartItem& line) const {
  const bool wholesale = _counter && _counter->isWholesalePricing();
  return checkout_desktop::money(line.unitPriceFor(wholesale) * double(line.quantity));
}

namespace {
// All three are pixels: space above and below a row's content, the height of the serial box, and
// the space between name, quantity and amount.
constexpr int kOrderLinePadding = 10;
constexpr int kOrderLineSerialHeight = 28;
constexpr int kOrderLineGap = 12;
}  // namespace

// Lays a row out from the right: the amount takes its text's width, the quantity stands before it,
// and the name gets the rest, at least 40 pixels. In a row 400 wide from x 0, an amount of 60
// starts at 340, a quantity of 20 at 308, and the name has 296. Rectangles for a missing SKU or
// serial field stay empty, which callers read as "not there".
CheckoutOrderLineDelegate::Geometry CheckoutOrderLineDelegate::geometry(const QRect& rect,
                                                                        const CartItem& line) const {
  Geometry g;
  const QFontMetrics& nameMetrics = _nameMetrics;
  const QFontMetrics& smallMetrics = _smallMetrics;
  const QString quantity = QStringLiteral("x%1").arg(line.quantity);
  const int amountWidth = _amountMetrics.horizontalAdvance(amountText(line));
  const int quantityWidth = _quantityMetrics.horizontalAdvance(quantity);
  const int right = rect.right();
  g.amount = QRect(right - amountWidth + 1, rect.top() + kOrderLinePadding, amountWidth, nameMetrics.height());
  g.quantity = QRect(g.amount.left() - kOrderLineGap - quantityWidth, g.amount.top(), quantityWidth,
                     nameMetrics.height());
  const int nameWidth = std::max(40, g.quantity.left() - kOrderLineGap - rect.left());
  // A name wider than its room wraps to the second line (and is cut there).
  const int nameLines = nameMetrics.horizontalAdvance(line.fullDisplayName()) <= nameWidth ? 1 : 2;
  int y = rect.top() + kOrderLinePadding;
  g.name = QRect(rect.left(), y, nameWidth, nameLines * nameMetrics.lineSpacing());
  // `QRect::bottom()` is the last pixel inside the rectangle, so one more is the first free one.
  // The SKU and serial steps below move `y` in the same way.
  y = g.name.bottom() + 1;
  if (line.sku() && !line.sku()->isEmpty() && !line.isPlanLine()) {
    g.sku = QRect(rect.left(), y + 2, nameWidth, smallMetrics.height());
    y = g.sku.bottom() + 1;
  }
  // The field stands under whatever came last, the SKU or the name, and is as wide as the name
  // column up to 260 pixels.
  if (showsSerialField(line)) {
    g.serial = QRect(rect.left(), y + 6, std::min(nameWidth, 260), kOrderLineSerialHeight);
    y = g.serial.bottom() + 1;
  }
  return g;
}

QSize CheckoutOrderLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const CheckoutOrderLineModel*>(index.model());
  const std::optional<CartItem> line = model ? model->lineAt(index.row()) : std::nullopt;
  // 44 is the least height of a row, used here also for an index whose line has already left the
  // cart.
  if (!line) return {option.rect.width(), 44};
  // Before the view has a width, 400 is assumed. The true width then clears these heights below.
  const int width = option.rect.width() > 0 ? option.rect.width() : 400;
  // Heights are kept for one width at a time, because the width decides whether a name wraps. The
  // cache does not notice a changed line by itself: whoever changes lines must call
  // `invalidateHeights`, as the list does on the model's signals.
  if (width != _heightsWidth) {
    _heights.clear();
    _heightsWidth = width;
  }
  const int row = index.row();
  // 0 marks a row not measured yet. No real height can be mistaken for it, as each is at least 44.
  if (row < int(_heights.size()) && _heights[row] > 0) return {width, _heights[row]};
  // The height of 1000 has no effect: `geometry` reads only the left, right and top edges.
  const Geometry g = geometry(QRect(0, 0, width, 1000), *line);
  // An unset `QRect` has its bottom at -1, so a missing SKU or serial field never decides the
  // maximum.
  const int bottom = std::max({g.name.bottom(), g.sku.bottom(), g.serial.bottom(), g.amount.bottom()});
  // Padding and one pixel for the separator follow the lowest content. A bottom of 60 gives 60 + 1
  // + 10 + 1 = 72; a bottom of 26 gives 38, which is raised to 44.
  const int height = std::max(44, bottom + 1 + kOrderLinePadding + 1);
  if (row >= int(_heights.size())) _heights.resize(row + 1, 0);
  _heights[row] = height;
  return {width, height};
}

void CheckoutOrderLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  const auto* model = qobject_cast<const CheckoutOrderLineModel*>(index.model());
  const std::optional<CartItem> line = model ? model->lineAt(index.row()) : std::nullopt;
  if (!line) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QColor text = ColorsConfig::dynamicTextPrimary();
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  // The same layout `sizeHint` measured with, now at the row's real place, so the content fits the
  // height the view gave it.
  const Geometry g = geometry(option.rect, *line);

  const QFont& nameFont = _nameFont;
  painter->setFont(nameFont);
  painter->setPen(text);
  const QFontMetrics& nameMetrics = _nameMetrics;
  int y = g.name.top();
  // The limit of 2 matches the two lines `geometry` reserves for a long name; a higher one here
  // would draw over the SKU and the serial field.
  for (const QString& part : checkoutElidedLines(line->fullDisplayName(), nameFont, g.name.width(), 2)) {
    painter->drawText(QRect(g.name.left(), y, g.name.width(), nameMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, part);
    y += nameMetrics.lineSpacing();
  }
  const QFont& small = _smallFont;
  // A rectangle here also means that `sku()` holds a value, since `geometry` sets it only for a
  // SKU that is present and not empty. That is why it can be dereferenced below.
  if (!g.sku.isEmpty()) {
    painter->setFont(small);
    painter->setPen(secondary);
    painter->drawText(g.sku, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(small).elidedText(*line->sku(), Qt::ElideRight, g.sku.width()));
  }
  if (!g.serial.isEmpty()) {
    // The second value tells whether the text should look empty; it then takes the secondary
    // colour instead of the normal one.
    const auto [serialText, emptyLook] = CounterCartSerialField::textFor(*line);
    painter->setPen(QPen(ColorsConfig::dynamicInputBorder(), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(g.serial).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter->setFont(small);
    painter->setPen(emptyLook ? secondary : text);
    // The text is inset by 8 pixels at each side, hence the 16 taken off the width it is cut to.
    painter->drawText(g.serial.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(small).elidedText(serialText, Qt::ElideRight, g.serial.width() - 16));
  }
  painter->setFont(_quantityFont);
  painter->setPen(secondary);
  painter->drawText(g.quantity, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("x%1").arg(line->quantity));
  painter->setFont(_amountFont);
  painter->setPen(text);
  painter->drawText(g.amount, Qt::AlignRight | Qt::AlignVCenter, amountText(*line));
  // The separator uses the extra last pixel that `sizeHint` added. The last row draws none.
  if (index.row() + 1 < index.model()->rowCount()) {
    painter->fillRect(QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1),
                      ColorsConfig::dynamicBorder());
  }
  painter->restore();
}

CheckoutOrderLineList::CheckoutOrderLineList(CounterController* counter, QWidget* parent)
    : QListView(parent), _counter(counter) {
  setObjectName(QStringLiteral("checkout_order_lines"));
  setAccessibleName(QStringLiteral("Order items"));
  _model = new CheckoutOrderLineModel(counter, this);
  _delegate = new CheckoutOrderLineDelegate(counter, this);
  setModel(_model);
  setItemDelegate(_delegate);
  // Joins the model to the layout: the model asks for a row's zones, and the list works them out
  // from the delegate's geometry.
  _model->setZoneReader([this](int row) {
    QVariantMap zones;
    const QRect serial = serialRect(row);
    // Zones are measured from the row's own top left corner, while `serialRect` is in the
    // viewport's coordinates, so the row's origin is taken off. A field at y 130 in a row that
    // starts at 88 is reported at 42.
    if (!serial.isEmpty()) zones.insert(QStringLiteral("serial"), serial.translated(-visualRect(_model->index(row)).topLeft()));
    return zones;
  });
  // Enter, Return or Space on a line with a serial field open the serial picker, as a press on
  // the field does.
  kit::setUpPaintedList(this, {.verticalScrollBar = false,
                               .tracksMouse = true,
                               .keys = kit::PaintedListKeys{.activate = [this](const QModelIndex& index) { _pickSerials(index.row()); },
                                                            .activateZone = [this](const QModelIndex& index, const QString&) {
                                                              _pickSerials(index.row());
                                                            },
                                                            .radius = 8}});
  // The vertical size is fixed because `_fitHeight` makes the list exactly as tall as its rows;
  // the page's scroll area does the scrolling.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // After a reset, heights cached by row number may belong to other lines, so they are dropped
  // before the list is measured again.
  connect(_model, &QAbstractItemModel::modelReset, this, [this] {
    _delegate->invalidateHeights();
    _fitHeight();
  });
  connect(_model, &QAbstractItemModel::dataChanged, this, [this] {
    // A changed line may change its height (serials, a longer amount): lay the rows out again
    // only when one did.
    _delegate->invalidateHeights();
    if (_fitHeight()) scheduleDelayedItemsLayout();
  });
  // The first fit. The signals connected above report only later changes, not the lines already in
  // the cart.
  _fitHeight();
}

// In viewport coordinates, as mouse positions are. Empty for a row without a line and for a line
// without a serial field.
QRect CheckoutOrderLineList::serialRect(int row) const {
  const std::optional<CartItem> line = _model->lineAt(row);
  if (!line) return {};
  return _delegate->geometry(visualRect(_model->index(row)), *line).serial;
}

QSize CheckoutOrderLineList::sizeHint() const { return {320, _contentHeight}; }

// Makes the list as tall as its rows together and returns whether any row's height changed. The
// total alone would not tell: rows of 44 and 72 that become 72 and 44 still add up to 116, yet the
// view has to lay them out again.
bool CheckoutOrderLineList::_fitHeight() {
  QStyleOptionViewItem option;
  option.initFrom(this);
  // No frame and no scroll bars: the rows are as wide as the list (its viewport may not have
  // followed a resize yet).
  option.rect = QRect(0, 0, contentsRect().width(), 0);
  std::vector<int> heights;
  heights.reserve(_model->rowCount());
  int height = 0;
  for (int row = 0; row < _model->rowCount(); ++row) {
    heights.push_back(_delegate->sizeHint(option, _model->index(row)).height());
    height += heights.back();
  }
  // Compared before the move on the next line, which hands the new heights over and leaves
  // `heights` without them.
  const bool changed = heights != _rowHeights;
  _rowHeights = std::move(heights);
  if (height != _contentHeight || this->height() != height) {
    _contentHeight = height;
    // The resize this causes does not lead back here, because `resizeEvent` acts only on a new
    // width.
    setFixedHeight(height);
    updateGeometry();
  }
  return changed;
}

void CheckoutOrderLineList::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // Only a new width can change the rows' heights.
  if (event->size().width() != event->oldSize().width() && _fitHeight()) scheduleDelayedItemsLayout();
}

void CheckoutOrderLineList::mouseReleaseEvent(QMouseEvent* event) {
  // The view handles the release first, so its own press and selection state is finished before a
  // picker opens.
  QListView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  // Only the serial field reacts to the mouse; a click elsewhere on the row opens nothing.
  if (!index.isValid() || !serialRect(index.row()).contains(event->position().toPoint())) return;
  _pickSerials(index.row());
}

void CheckoutOrderLineList::_pickSerials(int row) {
  const std::optional<CartItem> line = _model->lineAt(row);
  // Mouse, keys and zone activation all end here. The test is needed because the keyboard can
  // activate any row, also one without a serial field.
  if (!line || !_delegate->showsSerialField(*line)) return;
  runDetached(checkoutPickLineSerials(QPointer<QWidget>(this), _counter, *line),
              QStringLiteral("picking a checkout line's serials"));
}

// ---- the screen ----

CheckoutScreenDesktop::CheckoutScreenDesktop(CheckoutPresentation presentation, bool ownsController,
                                             CheckoutController* controller, QWidget* parent)
    : QWidget(parent), _presentation(presentation), _ownsController(ownsController) {
  setObjectName(QStringLiteral("checkout_screen_desktop"));
  // An owning screen leases a new controller and ignores the `controller` argument. Any other uses
  // the one passed in or, failing that, the registered one. With none found `_cc` stays null: the
  // screen is still built, and its methods test for null before they use it.
  if (ownsController) {
    if (auto* counter = Locator::instance().find<CounterController>()) {
      _lease = Locator::instance().lease(std::make_unique<CheckoutController>(counter));
      _cc = _lease.get();
    }
  } else {
    _cc = controller ? controller : Locator::instance().find<CheckoutController>();
  }
  _counter = _cc ? _cc->counter() : nullptr;

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  if (_presentation == CheckoutPresentation::screen) {
    setAutoFillBackground(true);
    auto applyBackground = [this] {
      QPalette palette = this->palette();
      palette.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
      setPalette(palette);
    };
    applyBackground();
    kit::onThemeChange(this, applyBackground);
    auto* titleSlot = new QWidget(this);
    auto* titleRow = new QHBoxLayout(titleSlot);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(4);
    titleRow->addWidget(new AppBackButton({}, {}, titleSlot));
    titleRow->addWidget(new AppBarTitle(QStringLiteral("Checkout"), {}, titleSlot), 1);
    root->addWidget(new AppBar(titleSlot, {_buildCreditToggle(), new AppZelkaButton()}));
    _checkoutPanel = new QWidget(this);
    _buildContent(_checkoutPanel);
    root->addWidget(_checkoutPanel, 1);
  } else {
    // Only the sidebar has these panels, the checkout and the new customer form. Switching between
    // them hides the checkout without destroying it, so its entries stay. On a page `_panels`
    // stays null, which `_showPanel` and `focusNextPrevChild` test for.
    _panels = new QStackedWidget(this);
    _panels->setObjectName(QStringLiteral("checkout_sidebar_panels"));
    _checkoutPanel = new QWidget(_panels);
    auto* checkoutColumn = new QVBoxLayout(_checkoutPanel);
    checkoutColumn->setContentsMargins(0, 0, 0, 0);
    checkoutColumn->setSpacing(0);
    checkoutColumn->addWidget(new AppRightSidebarHeader(QStringLiteral("Checkout"), AppIcon::shoppingCart,
                                                        {_buildCreditToggle()}, true, _checkoutPanel));
    auto* body = new QWidget(_checkoutPanel);
    _buildContent(body);
    checkoutColumn->addWidget(body, 1);
    _panels->addWidget(_checkoutPanel);

    _createPanel = new QWidget(_panels);
    _createPanel->setObjectName(QStringLiteral("checkout_create_customer_panel"));
    auto* createColumn = new QVBoxLayout(_createPanel);
    createColumn->setContentsMargins(0, 0, 0, 0);
    createColumn->setSpacing(0);
    auto* back = new CompactIconButton(AppIcon::arrowBack, 22, 40);
    back->setObjectName(QStringLiteral("checkout_back_to_checkout"));
    back->setToolTip(QStringLiteral("Back to checkout"));
    back->setAccessibleName(QStringLiteral("Back to checkout"));
    connect(back, &QToolButton::clicked, this, [this] { _backToCheckout(); });
    createColumn->addWidget(
        new AppRightSidebarHeader(QStringLiteral("New Customer"), AppIcon::personAdd, {back}, false, _createPanel));
    _panels->addWidget(_createPanel);
    root->addWidget(_panels, 1);
  }

  // Must come after the content is built: `_wire` ends by running every refresh method, and those
  // write to the fields, rows and labels made above.
  _wire();
  // After the first frame: the methods (once), and the sidebar's first focus.
  QTimer::singleShot(0, this, [this] {
    if (_cc && _cc->storePaymentMethods().isEmpty()) {
      runDetached(_cc->loadPaymentMethods(QPointer<QObject>(this)), QStringLiteral("loading the payment methods"));
    }
    if (_presentation == CheckoutPresentation::sidebar) _scheduleInitialFocus();
  });
}

CheckoutScreenDesktop::~CheckoutScreenDesktop() {
  // The controller (and the counter) must not reach this half-destroyed screen while the owned
  // controller closes.
  if (_cc) _cc->disconnect(this);
  if (_counter) _counter->disconnect(this);
  _lease.release();
}

FormSearchPickerFieldBase* CheckoutScreenDesktop::customerPicker() const { return _customer; }
FormSearchPickerFieldBase* CheckoutScreenDesktop::paymentPicker() const { return _payment; }

QWidget* CheckoutScreenDesktop::_buildCreditToggle() {
  auto* toggle = new QWidget(this);
  toggle->setObjectName(QStringLiteral("checkout_credit_toggle"));
  auto* row = new QHBoxLayout(toggle);
  row->setContentsMargins(0, 0, 8, 0);
  row->setSpacing(4);
  // The switch only passes the user's choice on. A credit change that comes from elsewhere reaches
  // it through `_refreshAmount`.
  _credit = new AppSwitch(_cc && _cc->isCredit(), [this](bool on) {
    if (_cc) _cc->setCredit(on);
  });
  _credit->setObjectName(QStringLiteral("checkout_credit_switch"));
  _credit->setAccessibleName(QStringLiteral("Credit"));
  row->addWidget(_credit);
  row->addWidget(checkoutLabel(QStringLiteral("Credit"), 13, QFont::DemiBold,
                               [] { return ColorsConfig::dynamicTextPrimary(); }, toggle));
  return toggle;
}

void CheckoutScreenDesktop::_buildContent(QWidget* host) {
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _scroll = new QScrollArea(host);
  _scroll->setObjectName(QStringLiteral("checkout_scroll"));
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setFocusPolicy(Qt::NoFocus);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget();
  auto* items = new QVBoxLayout(content);
  items->setContentsMargins(16, 16, 16, 16);
  items->setSpacing(12);

  _alert = new BootstrapAlert(checkout_desktop::kPosDisabled, BootstrapAlertType::danger, content);
  _alert->setObjectName(QStringLiteral("checkout_pos_disabled_alert"));
  items->addWidget(_alert);

  // Amount paid.
  auto* amountBody = new QWidget();
  auto* amountColumn = new QVBoxLayout(amountBody);
  amountColumn->setContentsMargins(0, 0, 0, 0);
  amountColumn->setSpacing(8);
  _unpaidNote = checkoutLabel(QStringLiteral("Order will be placed as unpaid."), 13, QFont::Medium,
                              [] { return ColorsConfig::dynamicTextSecondary(); }, amountBody);
  _unpaidNote->setObjectName(QStringLiteral("checkout_unpaid_note"));
  amountColumn->addWidget(_unpaidNote);
  auto* amountRow = new QHBoxLayout();
  amountRow->setSpacing(8);
  _amount = new FormInput(amountBody);
  _amount->setSemanticsIdentifier(QStringLiteral("amount_paid_field"));
  _amount->setKeyboardType(FormKeyboardType::decimal);
  _amount->setHint(QStringLiteral("0.00"));
  nameCheckoutField(_amount, QStringLiteral("Amount paid"));
  auto* prefix = checkoutLabel(QStringLiteral("PHP  "), 14, QFont::Medium,
                               [] { return ColorsConfig::dynamicTextSecondary(); }, nullptr);
  prefix->setObjectName(QStringLiteral("amount_paid_prefix"));
  _amount->setPrefix(prefix);
  // Filled in before the change callback is attached, so putting back the text of an earlier
  // layout cannot count as an edit.
  if (_cc) _amount->setText(_cc->amountPaidText());
  _amount->setOnChanged([this](const QString& text) {
    // The comparison breaks a loop: text the controller has just written into the field equals its
    // own and is not sent back to it.
    if (_cc && text != _cc->amountPaidText()) _cc->setAmountPaidText(text);
  });
  amountRow->addWidget(_amount, 1);
  _exact = new PrimaryButton(QString(), [this] {
    if (_cc) _cc->fillExactAmount();
  });
  _exact->setSemanticsIdentifier(QStringLiteral("exact_amount_button"));
  _exact->setFocusPolicy(Qt::NoFocus);
  amountRow->addWidget(_exact, 0, Qt::AlignTop);
  amountColumn->addLayout(amountRow);
  items->addWidget(new CheckoutSectionCard(QStringLiteral("Amount Paid"), AppIcon::payments, {}, amountBody));

  // Customer, payment and discount in one card.
  auto* middle = new QWidget();
  auto* middleColumn = new QVBoxLayout(middle);
  middleColumn->setContentsMargins(0, 0, 0, 0);
  middleColumn->setSpacing(16);
  _buildCustomerSection(middleColumn);
  _buildPaymentSection(middleColumn);
  _buildDiscountSection(middleColumn);
  items->addWidget(new CheckoutSectionCard(QString(), AppIcon::none, {}, middle));

  // Order items.
  _wholesaleTag = checkoutLabel(QStringLiteral("Wholesale"), 12, QFont::DemiBold,
                                [] { return ColorsConfig::dynamicPrimary(); }, nullptr);
  _wholesaleTag->setObjectName(QStringLiteral("checkout_wholesale_tag"));
  _lines = new CheckoutOrderLineList(_counter);
  items->addWidget(
      new CheckoutSectionCard(QStringLiteral("Order Items"), AppIcon::inventory2, {}, _lines, _wholesaleTag));
  items->addStretch(1);

  kit::setSeeThroughContent(_scroll, content);
  column->addWidget(_scroll, 1);
  // Added beside the scroll area and not inside it, so the totals and Place Order stay in view
  // however long the order is.
  column->addWidget(_buildTotalsBar());
}

void CheckoutScreenDesktop::_buildCustomerSection(QVBoxLayout* column) {
  auto* section = new QVBoxLayout();
  section->setSpacing(4);
  auto* row = new QHBoxLayout();
  row->setSpacing(8);
  _customer = new FormSearchPickerField<Customer>();
  _customer->setSemanticsIdentifier(QStringLiteral("checkout_customer_picker"));
  _customer->setLabel(QStringLiteral("Customer"));
  _customer->setAccessibleName(QStringLiteral("Customer"));
  _customer->setLabelOf([](const Customer& customer) { return checkout_desktop::customerLabel(customer); });
  _customer->setSubLabelOf([](const Customer& customer) { return checkout_rules::customerCodeLine(customer); });
  _customer->setSearchHint(QStringLiteral("Search by name, phone or email..."));
  _customer->setShowSearch(true);
  // Tab walks through the picker; Enter or Space opens it.
  _customer->setOpenOnFocus(false);
  _customer->setFetch([this](QString query) -> QCoro::Task<QList<Customer>> {
    // Not a coroutine: it hands back the controller's own search task.
    if (!_cc) return []() -> QCoro::Task<QList<Customer>> { co_return QList<Customer>{}; }();
    return _cc->searchCustomers(QPointer<QObject>(this), std::move(query));
  });
  _customer->setOnChanged([this](const std::optional<Customer>& picked) {
    if (!_cc) return;
    // A refused pick never reaches the controller. As the picker already shows it,
    // `_refreshCustomer` puts the controller's customer back.
    if (checkout_desktop::refusesCustomerPick(_cc->requiresCustomer(), picked)) {
      Toaster::error(checkout_desktop::kEmailRequiredForPlans);
      _refreshCustomer();
      return;
    }
    _cc->selectCustomer(picked);
  });
  row->addWidget(_customer, 1);
  _addCustomer = new CompactIconButton(AppIcon::personAdd, 22, 40);
  _addCustomer->setObjectName(QStringLiteral("checkout_add_customer_button"));
  _addCustomer->setToolTip(QStringLiteral("Add customer"));
  _addCustomer->setAccessibleName(QStringLiteral("Add customer"));
  _addCustomer->setFocusPolicy(Qt::NoFocus);
  connect(_addCustomer, &QToolButton::clicked, this, [this] {
    // When the cart requires a customer, the new customer's form requires an e-mail as well.
    _openCreateCustomer(_cc && _cc->requiresCustomer());
  });
  row->addWidget(_addCustomer, 0, Qt::AlignBottom);
  section->addLayout(row);
  _customerHint = checkoutLabel(QString(), 12, QFont::Normal, [] { return ColorsConfig::dynamicTextSecondary(); },
                                nullptr);
  _customerHint->setObjectName(QStringLiteral("checkout_customer_hint"));
  _customerHint->setWordWrap(true);
  section->addWidget(_customerHint);
  column->addLayout(section);
}

void CheckoutScreenDesktop::_buildPaymentSection(QVBoxLayout* column) {
  auto* section = new QVBoxLayout();
  section->setSpacing(8);
  _payment = new FormSearchPickerField<QString>();
  _payment->setSemanticsIdentifier(QStringLiteral("checkout_payment_picker"));
  _payment->setLabel(QStringLiteral("Payment"));
  _payment->setAccessibleName(QStringLiteral("Payment method"));
  _payment->setHint(QStringLiteral("Select payment method"));
  _payment->setPickerTitle(QStringLiteral("Payment Method"));
  _payment->setSearchHint(QStringLiteral("Search payment methods..."));
  _payment->setShowSearch(true);
  _payment->setClearable(false);
  _payment->setOpenOnFocus(false);
  _payment->setLabelOf([this](const QString& code) {
    return _cc ? checkout_desktop::paymentMethodLabel(_cc->paymentMethodList(), code) : code;
  });
  _payment->setOnChanged([this](const std::optional<QString>& code) {
    // An empty value is ignored, so the controller keeps its current method; the picker cannot be
    // cleared either.
    if (!_cc || !code) return;
    _cc->setPaymentMethod(*code);
    // A reference typed for one method does not carry over to the next: it is cleared in the
    // controller and then in the field.
    _cc->setPaymentRef(QString());
    // Marks the write as the screen's own, so the field's callback does not report it as typing.
    _syncingReference = true;
    _reference->setText(QString());
    _syncingReference = false;
  });
  section->addWidget(_payment);
  _reference = new FormInput(QStringLiteral("Reference Number"));
  _reference->setSemanticsIdentifier(QStringLiteral("payment_reference_field"));
  _reference->setHint(QStringLiteral("e.g. transaction ref, approval code..."));
  nameCheckoutField(_reference, QStringLiteral("Reference Number"));
  if (_cc) _reference->setText(_cc->paymentRef());
  _reference->setOnChanged([this](const QString& text) {
    // The controller gets the trimmed text while the field keeps its spaces. The two can therefore
    // differ, which is why a flag, and not a comparison as in the amount field, tells the screen's
    // own writes apart.
    if (!_syncingReference && _cc) _cc->setPaymentRef(text.trimmed());
  });
  section->addWidget(_reference);
  column->addLayout(section);
}

void CheckoutScreenDesktop::_buildDiscountSection(QVBoxLayout* column) {
  auto* section = new QVBoxLayout();
  section->setSpacing(6);
  section->addWidget(new FieldLabel(QStringLiteral("Discount"), false));
  auto* row = new QHBoxLayout();
  row->setSpacing(8);
  _discount = new FormInput();
  _discount->setSemanticsIdentifier(QStringLiteral("discount_value_field"));
  _discount->setKeyboardType(FormKeyboardType::decimal);
  nameCheckoutField(_discount, QStringLiteral("Discount"));
  _discount->setUnfocusOnTapOutside(true);
  if (_cc) _discount->setText(_cc->discountText());
  _discount->setOnChanged([this](const QString& text) {
    if (_cc && text != _cc->discountText()) _cc->setDiscountText(text);
  });
  // The discount is clamped on submit and not on each key, so a number is not altered while it is
  // still being typed.
  _discount->setOnFieldSubmitted([this](const QString&) {
    if (_cc) _cc->clampDiscount();
  });
  row->addWidget(_discount, 1);
  _toggle = new CheckoutDiscountTypeToggle(_cc ? _cc->discountKind() : checkout_rules::kFixed,
                                           [this](const QString& kind) {
                                             if (!_cc) return;
                                             // The kind is set first, so that the clamp works on
                                             // the newly chosen kind and not on the one before it.
                                             _cc->setDiscountKind(kind);
                                             _cc->clampDiscount();
                                           });
  row->addWidget(_toggle, 0, Qt::AlignTop);
  section->addLayout(row);
  column->addLayout(section);
}

QWidget* CheckoutScreenDesktop::_buildTotalsBar() {
  auto* bar = new QFrame();
  bar->setObjectName(QStringLiteral("checkout_totals_bar"));
  // The selector names this one frame, so the background and the top border do not spread to the
  // widgets inside it.
  auto applyBar = [bar] {
    bar->setStyleSheet(QStringLiteral("QFrame#checkout_totals_bar { background: %1; border-top: 1px solid %2; }")
                           .arg(cssColor(ColorsConfig::dynamicSurface()), cssColor(ColorsConfig::dynamicBorder())));
  };
  applyBar();
  kit::onThemeChange(bar, applyBar);
  auto* column = new QVBoxLayout(bar);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(6);
  const auto secondary = [] { return ColorsConfig::dynamicTextSecondary(); };
  const auto primaryText = [] { return ColorsConfig::dynamicTextPrimary(); };
  const auto accent = [] { return ColorsConfig::dynamicPrimary(); };
  const auto green = [] { return kCheckoutDiscountGreen; };

  // Kept only in a local, because its text never changes; the refresh methods show or hide the
  // whole row. The credit row below does the same.
  QLabel* pricingValue = nullptr;
  _pricingRow = checkoutTotalsRow(QStringLiteral("Pricing"), &pricingValue, 13, QFont::Normal, secondary, accent, bar);
  _pricingRow->setObjectName(QStringLiteral("checkout_pricing_row"));
  pricingValue->setText(QStringLiteral("Wholesale"));
  column->addWidget(_pricingRow);
  QWidget* subtotal =
      checkoutTotalsRow(QStringLiteral("Subtotal"), &_subtotalValue, 13, QFont::Normal, secondary, primaryText, bar);
  _subtotalValue->setObjectName(QStringLiteral("checkout_subtotal_value"));
  column->addWidget(subtotal);
  _discountRow = checkoutTotalsRow(QStringLiteral("Discount"), &_discountValue, 13, QFont::Normal, green, green, bar);
  _discountRow->setObjectName(QStringLiteral("checkout_discount_row"));
  _discountValue->setObjectName(QStringLiteral("checkout_discount_value"));
  column->addWidget(_discountRow);
  auto* divider = new QFrame(bar);
  divider->setFixedHeight(1);
  auto applyDivider = [divider] {
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(cssColor(ColorsConfig::dynamicBorder())));
  };
  applyDivider();
  kit::onThemeChange(divider, applyDivider);
  column->addWidget(divider);
  QWidget* total = checkoutTotalsRow(QStringLiteral("Total"), &_totalValue, 18, QFont::Bold, primaryText, primaryText, bar);
  _totalValue->setObjectName(QStringLiteral("checkout_total_value"));
  column->addWidget(total);
  QLabel* creditValue = nullptr;
  _creditRow = checkoutTotalsRow(QStringLiteral("Payment"), &creditValue, 13, QFont::DemiBold, secondary, accent, bar);
  _creditRow->setObjectName(QStringLiteral("checkout_credit_row"));
  creditValue->setText(QStringLiteral("Unpaid (Credit)"));
  column->addWidget(_creditRow);
  _changeRow = checkoutTotalsRow(QStringLiteral("Change"), &_changeValue, 14, QFont::Bold, accent, accent, bar);
  _changeRow->setObjectName(QStringLiteral("checkout_change_row"));
  _changeValue->setObjectName(QStringLiteral("checkout_change_value"));
  column->addWidget(_changeRow);
  column->addSpacing(6);
  _placeOrder = new PrimaryButton(QStringLiteral("Place Order"), [this] { _requestPlaceOrder(); });
  _placeOrder->setSemanticsIdentifier(QStringLiteral("place_order_button"));
  _placeOrder->setButtonHeight(48);
  _placeOrder->setButtonWidth(std::numeric_limits<double>::infinity());
  // Place Order is the last Tab stop in `keyboardOrder`, unlike the exact amount and add customer
  // buttons, which take no focus.
  _placeOrder->setFocusPolicy(Qt::StrongFocus);
  column->addWidget(_placeOrder);
  // The footer holds Place Order: toasts (a failed sale's error) keep clear of it.
  OverlayHost::registerActionBar(bar);
  return bar;
}

void CheckoutScreenDesktop::_wire() {
  if (_cc) {
    // Each connection names this screen as its receiver. The destructor relies on that when it
    // cuts them all with `disconnect(this)`.
    CheckoutController* cc = _cc;
    connect(cc, &CheckoutController::figuresChanged, this, [this] {
      _refreshAmount();
      _refreshDiscount();
      _refreshTotals();
    });
    connect(cc, &CheckoutController::creditChanged, this, [this] {
      _refreshAmount();
      _refreshTotals();
    });
    connect(cc, &CheckoutController::amountPaidTextChanged, this, [this](const QString& text) {
      // Written only when different, so the user's own typing does not come back and reset the
      // cursor.
      if (_amount->text() != text) _amount->setText(text);
    });
    connect(cc, &CheckoutController::discountTextChanged, this, [this](const QString& text) {
      if (_discount->text() != text) _discount->setText(text);
    });
    connect(cc, &CheckoutController::discountKindChanged, this, [this] { _refreshDiscount(); });
    connect(cc, &CheckoutController::paymentMethodChanged, this, [this] { _refreshPayment(); });
    connect(cc, &CheckoutController::storePaymentMethodsChanged, this, [this] { _refreshPayment(); });
    connect(cc, &CheckoutController::paymentRefChanged, this, [this] { _refreshPayment(); });
    connect(cc, &CheckoutController::selectedCustomerChanged, this, [this] { _refreshCustomer(); });
    connect(cc, &CheckoutController::customersChanged, this, [this] { _refreshCustomer(); });
    connect(cc, &CheckoutController::isPlacingOrderChanged, this, [this] { _refreshTotals(); });
  }
  if (_counter) {
    CounterController* counter = _counter;
    connect(counter, &CounterController::settingsChanged, this, [this] {
      _refreshAlert();
      _refreshWholesale();
      _lines->lineModel()->reload();  // serial fields and prices follow the settings
      _refreshTotals();
    });
    // A wholesale switch also reports the lines changed (they are priced again), so the list
    // reloads once, there.
    connect(counter, &CounterController::cartItemsChanged, this, [this] {
      _lines->lineModel()->reload();
      // `_customerShowsPlans` is what the picker was last set up for. The picker is refreshed only
      // when the cart starts or stops requiring a customer, not on every change of a quantity.
      if (_cc && _cc->requiresCustomer() != _customerShowsPlans) _refreshCustomer();
      _refreshTotals();
    });
    connect(counter, &CounterController::useWholesaleChanged, this, [this] { _refreshWholesale(); });
  }
  // The signals report changes only, so the state the controller and the counter already hold is
  // shown once here.
  _refreshAlert();
  _refreshAmount();
  _refreshCustomer();
  _refreshPayment();
  _refreshDiscount();
  _refreshWholesale();
  _refreshTotals();
}

void CheckoutScreenDesktop::_refreshAlert() { _alert->setVisible(_counter && _counter->isPosDisabled()); }

void CheckoutScreenDesktop::_refreshAmount() {
  const bool credit = _cc && _cc->isCredit();
  _unpaidNote->setVisible(credit);
  // A credit sale takes no payment now, so both ways of entering an amount are switched off.
  // `_focusInitial` and the Tab order take this into account.
  _amount->setEnabled(!credit);
  _exact->setEnabled(!credit);
  _exact->setLabel(checkout_desktop::money(_cc ? _cc->total() : 0));
  _exact->setAccessibleName(QStringLiteral("Pay the exact amount, ") + checkout_desktop::money(_cc ? _cc->total() : 0));
  // Written only when different, so a switch the user has just moved is not set a second time.
  if (_credit && _credit->value() != credit) _credit->setValue(credit);
}

void CheckoutScreenDesktop::_refreshCustomer() {
  const bool plans = _cc && _cc->requiresCustomer();
  _customerShowsPlans = plans;
  const std::optional<Customer> selected = _cc ? _cc->selectedCustomer() : std::nullopt;
  // Without plan lines an empty picker is a valid choice and reads "Walk-in". With them a customer
  // is required, so the picker asks for one and cannot be cleared.
  _customer->setHint(plans ? QStringLiteral("Select customer") : QStringLiteral("Walk-in"));
  _customer->setRequired(plans);
  _customer->setClearable(!plans);
  _customer->setItems(_cc ? _cc->customers() : QList<Customer>{});
  _customer->setValue(selected);
  const std::optional<QString> hint = checkout_desktop::customerHint(plans, selected);
  _customerHint->setText(hint.value_or(QString()));
  _customerHint->setVisible(hint.has_value());
}

void CheckoutScreenDesktop::_refreshPayment() {
  if (!_cc) return;
  QList<QString> codes;
  for (const StorePaymentMethod& method : _cc->paymentMethodList()) codes << method.code;
  _payment->setItems(codes);
  _payment->setValue(_cc->paymentMethod());
  const bool reference = _cc->requiresReference();
  // Equal values mean the field is in the wrong state: hidden though needed, or shown though not
  // needed. `isHidden` reads the field's own flag, so the test also holds while the whole checkout
  // panel is hidden behind the new customer form.
  if (_reference->isHidden() == reference) _reference->setVisible(reference);
  // Compared after trimming, or the field could not take a space: while "AB 12" is being typed,
  // "AB " has reached the controller as "AB", and writing that back would remove the space before
  // the 1.
  if (_reference->text().trimmed() != _cc->paymentRef()) {
    _syncingReference = true;
    _reference->setText(_cc->paymentRef());
    _syncingReference = false;
  }
}

void CheckoutScreenDesktop::_refreshDiscount() {
  if (!_cc) return;
  const bool percentage = _cc->discountKind() == checkout_rules::kPercentage;
  _discount->setHint(percentage ? QStringLiteral("e.g. 10") : QStringLiteral("e.g. 50.00"));
  nameCheckoutField(_discount, QStringLiteral("Discount"));
  _toggle->setValue(_cc->discountKind());
}

void CheckoutScreenDesktop::_refreshWholesale() {
  const bool wholesale = _counter && _counter->isWholesalePricing();
  _wholesaleTag->setVisible(wholesale);
  _pricingRow->setVisible(wholesale);
}

void CheckoutScreenDesktop::_refreshTotals() {
  const bool posDisabled = _counter && _counter->isPosDisabled();
  const double subtotal = _cc ? _cc->subtotal() : 0;
  const double discount = _cc ? _cc->discountAmount() : 0;
  const double total = _cc ? _cc->total() : 0;
  _subtotalValue->setText(checkout_desktop::money(subtotal));
  _discountRow->setVisible(discount > 0);
  _discountValue->setText(checkout_desktop::discountMoney(discount));
  _totalValue->setText(checkout_desktop::money(total));
  // One value decides both rows, so "Unpaid (Credit)" and "Change" are never shown together.
  const checkout_desktop::TotalsPaymentRow payment =
      checkout_desktop::totalsPaymentRow(_cc && _cc->isCredit(), _cc ? _cc->amountPaid() : 0, total);
  _creditRow->setVisible(payment == checkout_desktop::TotalsPaymentRow::unpaidCredit);
  _changeRow->setVisible(payment == checkout_desktop::TotalsPaymentRow::change);
  _changeValue->setText(checkout_desktop::money(_cc ? _cc->change() : 0));
  _placeOrder->setLabel(posDisabled ? QStringLiteral("POS Disabled") : QStringLiteral("Place Order"));
  _placeOrder->setLoading(_cc && _cc->isPlacingOrder());
  // `_placing` covers the time the controller does not know of, such as the open confirmation,
  // when it would still allow an order.
  _placeOrder->setEnabled(_cc && _cc->canPlaceOrder() && !_placing);
  // Set here as well as in `_refreshAmount`, because a change of the cart's lines runs only this
  // method and would otherwise leave the old total on the button.
  _exact->setLabel(checkout_desktop::money(total));
  _exact->setAccessibleName(QStringLiteral("Pay the exact amount, ") + checkout_desktop::money(total));
}

// The Tab stops from top to bottom. A picker without a desktop select is left out, and so is the
// reference field while the payment method needs none. Widgets not listed here are reached by
// mouse only while the focus is in the checkout.
QList<QWidget*> CheckoutScreenDesktop::keyboardOrder() const {
  QList<QWidget*> order{_amount->editor()};
  if (FormSearchSelectBase* select = _customer->desktopSelect()) order << select->box();
  if (FormSearchSelectBase* select = _payment->desktopSelect()) order << select->box();
  if (!_reference->isHidden()) order << _reference->editor();
  order << _discount->editor() << _placeOrder;
  return order;
}

bool CheckoutScreenDesktop::focusNextPrevChild(bool next) {
  QWidget* focused = QApplication::focusWidget();
  // Qt's own order applies when the focus is outside the checkout panel or the new customer form
  // is shown.
  if (!focused || !_checkoutPanel || !_checkoutPanel->isAncestorOf(focused) ||
      (_panels && _panels->currentWidget() != _checkoutPanel)) {
    return QWidget::focusNextPrevChild(next);
  }
  QList<QWidget*> stops;
  for (QWidget* stop : keyboardOrder()) {
    // Skips stops that cannot take the focus now, such as the amount field during a credit sale,
    // whose editor is disabled along with it.
    if (stop && stop->isVisibleTo(this) && stop->isEnabled()) stops << stop;
  }
  if (stops.isEmpty()) return QWidget::focusNextPrevChild(next);
  int at = -1;
  for (int i = 0; i < stops.size(); ++i) {
    // The focus may sit on a widget inside a stop, so a stop that contains it counts as the
    // current one.
    if (stops[i] == focused || stops[i]->isAncestorOf(focused)) at = i;
  }
  const int count = int(stops.size());
  // The order wraps at both ends. With five stops, Tab on the last gives (4 + 1) % 5 = 0, and
  // Shift+Tab on the first gives (0 + 4) % 5 = 4. Adding `count - 1` steps back without a negative
  // remainder. From outside the stops, Tab goes to the first and Shift+Tab to the last.
  const int target = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
  stops[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

void CheckoutScreenDesktop::_scheduleInitialFocus() {
  // The timer belongs to the screen: it does not fire once the screen is gone.
  QTimer::singleShot(timings().checkoutInitialFocus, this, [this] { _focusInitial(); });
}

void CheckoutScreenDesktop::_focusInitial() {
  // The user may have opened the new customer form during the delay; the focus must not be pulled
  // out of it.
  if (_panel != SidebarPanel::checkout || !_cc) return;
  // On credit the amount field is disabled and cannot take the focus, so the customer picker gets
  // it.
  if (_cc->isCredit()) {
    if (FormSearchSelectBase* select = _customer->desktopSelect()) select->box()->setFocus(Qt::OtherFocusReason);
    return;
  }
  _amount->editor()->setFocus(Qt::OtherFocusReason);
  // An amount already there is selected, so the first key typed replaces it.
  if (QLineEdit* line = _amount->lineEdit(); line && !line->text().isEmpty()) line->selectAll();
}

void CheckoutScreenDesktop::_requestPlaceOrder() {
  if (_placing || !_cc || !_cc->canPlaceOrder()) return;
  // Set before anything waits, so a second press during the confirmation or the request returns at
  // the test above. Every path on which the screen lives on must clear it again, or Place Order
  // stays disabled.
  _placing = true;
  _refreshTotals();
  if (_presentation == CheckoutPresentation::sidebar) {
    runDetached(_confirmAndPlaceOrder(), QStringLiteral("confirming the sale"));
  } else {
    runDetached(_onPlaceOrder(), QStringLiteral("placing the sale"));
  }
}

QCoro::Task<void> CheckoutScreenDesktop::_confirmAndPlaceOrder() {
  QPointer<CheckoutScreenDesktop> self{this};
  const std::optional<bool> proceed = co_await showWarningDialog(this, kConfirmTitle, kConfirmMessage);
  // The screen may have been closed while the dialog was open, so no member is touched before this
  // test. The same holds after each wait below.
  if (!self) co_return;
  // A dialog closed without an answer gives no value and counts as a refusal, just like `false`.
  if (proceed != true) {
    _placing = false;
    _refreshTotals();
    co_return;
  }
  // `_placing` stays set over this call; `_onPlaceOrder` clears it once the controller has
  // answered.
  co_await _onPlaceOrder();
}

QCoro::Task<void> CheckoutScreenDesktop::_onPlaceOrder() {
  QPointer<CheckoutScreenDesktop> self{this};
  // Taking the focus away makes a field finish its pending edit before the order is read from the
  // controller.
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  SelectionAreaRoot::clearSelection();
  // One turn of the event loop, so an edit of the field that had focus reaches the controller.
  co_await QCoro::sleepFor(std::chrono::milliseconds(0));
  if (!self) co_return;
  // The controller can go during a wait even if the screen stays, so it is held by a guarded
  // pointer and tested again after the order.
  QPointer<CheckoutController> cc = _cc;
  if (!cc) {
    _placing = false;
    _refreshTotals();
    co_return;
  }
  const std::optional<Order> order = co_await cc->placeOrder(QPointer<QObject>(this));
  if (!self) co_return;
  _placing = false;
  _refreshTotals();
  // Without an order the checkout stays open with its entries, so the sale can be tried again. The
  // one exception is a sale that was recorded all the same.
  if (!order) {
    // Recorded without an order to show: checkout closes as after any sale, with no receipt.
    if (cc && cc->lastSaleOutcome() == CheckoutController::SaleOutcome::recordedWithoutReceipt) _closeCheckout();
    co_return;
  }
  // Taken before the checkout closes, since the post-sale task needs a widget that outlives this
  // screen.
  QPointer<QWidget> root = window();
  _closeCheckout();
  emit orderPlaced(*order);
  runDetached(runCheckoutPostSale(root, *order), QStringLiteral("the receipt after a sale"));
}

void CheckoutScreenDesktop::_closeCheckout() {
  if (_presentation == CheckoutPresentation::sidebar) AppRightSidebar::dismiss(this);
  else closeRouteOf(this);
}

void CheckoutScreenDesktop::_openCreateCustomer(bool requireEmail) {
  if (!_cc) return;
  // The page opens the form in a sheet, while the sidebar shows it in its second panel. Both ways
  // end in `_applyCreatedCustomer`.
  if (_presentation == CheckoutPresentation::screen) {
    runDetached(_openCreateCustomerSheet(requireEmail), QStringLiteral("creating a customer at checkout"));
    return;
  }
  _requireEmail = requireEmail;
  // A form still there is replaced, so each opening starts empty and with the current e-mail rule.
  if (_createForm) _createForm->deleteLater();
  CheckoutCreateCustomerFormOptions options;
  options.requireEmail = requireEmail;
  options.dialogFooter = true;
  // The form's callbacks hold a guarded pointer, so one that arrives after the screen is gone does
  // nothing.
  QPointer<CheckoutScreenDesktop> self{this};
  options.onCancel = [self] {
    if (self) self->_backToCheckout();
  };
  options.onCreated = [self](const Customer& customer) {
    if (self) self->_applyCreatedCustomer(customer);
  };
  _createForm = new CheckoutCreateCustomerForm(_cc, std::move(options), _createPanel);
  _createForm->setObjectName(QStringLiteral("checkout_create_customer_form"));
  _createPanel->layout()->addWidget(_createForm);
  _showPanel(SidebarPanel::createCustomer);
}

QCoro::Task<void> CheckoutScreenDesktop::_openCreateCustomerSheet(bool requireEmail) {
  QPointer<CheckoutScreenDesktop> self{this};
  const std::optional<Customer> created = co_await showCreateCustomerSheet(this, _cc, requireEmail);
  if (!self || !created) co_return;
  _applyCreatedCustomer(*created);
}

void CheckoutScreenDesktop::_applyCreatedCustomer(const Customer& customer) {
  if (!_cc) return;
  // Added to the list before it is selected, so the picker already has the new customer among its
  // items when the selection is shown.
  _cc->prependCustomer(customer);
  _cc->selectCustomer(customer);
  // True only in the sidebar: on a page `_showPanel` returns before it changes `_panel`.
  if (_panel == SidebarPanel::createCustomer) _showPanel(SidebarPanel::checkout);
}

void CheckoutScreenDesktop::_backToCheckout() { _showPanel(SidebarPanel::checkout); }

void CheckoutScreenDesktop::_showPanel(SidebarPanel panel) {
  if (!_panels) return;
  _panel = panel;
  _panels->setCurrentWidget(panel == SidebarPanel::checkout ? _checkoutPanel : _createPanel);
  if (panel == SidebarPanel::checkout && _createForm) {
    // Deleted later and not at once, because this often runs inside the form's own cancel or
    // created callback, which still has to return.
    _createForm->deleteLater();
    _createForm = nullptr;
  }
}

}  // namespace tavoro
