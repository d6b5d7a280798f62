/*
 * Shows an order's lines with their warranty coverage, as table rows on desktop and as cards on
 * phones, and lets the user open a line's coverage. The model keeps the lines and the coverage
 * texts per row; the delegate measures and paints them through shared geometry helpers, so
 * heights, drawing and hit tests agree. The list fixes its own height to the sum of its rows. On
 * desktop one live field moves to the row under the pointer, while on phones a tap calls back to
 * the owner. New coverage enters through setCoverage(), whose change signal makes the list fit its
 * height again.
 */
#include "screens/counter/order_warranty/order_warranty_items.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>

#include "app/config/colors_config.h"
#include "widgets/desktop/edit_in_place/edit_in_place_multi_select_field.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/lists/painted_list_view.h"

namespace tavoro {

namespace {

// The measures of the table rows and cards the painted items replaced.
constexpr int kWarrantyRowGap = 8;       // the table's spacing around each divider
// Applied above and below the content; sizeHint(), coverageRect() and paint() all have to count
// it, or the field drifts from its row.
constexpr int kWarrantyRowPadV = 4;
constexpr int kWarrantyCardGap = 12;     // between cards
constexpr int kWarrantyCardPadH = 14;
constexpr int kWarrantyCardPadV = 12;
constexpr int kWarrantyCardSpacing = 8;
constexpr int kWarrantyCoveragePadV = 6;
constexpr int kWarrantyPencil = 16;
constexpr int kWarrantyFieldIcon = 14;
constexpr int kWarrantyFieldSpacing = 6;
// Limits the desktop field only; a phone card lists every chosen name.
constexpr int kWarrantyFieldLines = 2;
constexpr int kWarrantyLineGap = 2;

QFont warrantyItemFont(int pixelSize, QFont::Weight weight, bool italic = false) {
  QFont font = QApplication::font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  font.setItalic(italic);
  return font;
}

int warrantyLayoutSpacing(const QWidget* widget) {
  // A style may answer with a negative value when it has no single spacing to give, hence the
  // fallback of 6.
  const int spacing = widget->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, widget);
  return spacing >= 0 ? spacing : 6;
}

// The coverage field's lines as it shows them: the first two, or the empty text.
QStringList warrantyFieldLines(const QStringList& coverage) {
  // Names after the second are dropped here without a mark, but the accessible text still lists
  // them.
  return coverage.isEmpty() ? QStringList{QStringLiteral("None")} : coverage.mid(0, kWarrantyFieldLines);
}

QFont warrantyFieldFont(bool empty, bool editable) {
  QFont font = empty ? warrantyItemFont(13, QFont::Medium, true) : warrantyItemFont(13, QFont::DemiBold);
  font.setUnderline(editable);
  return font;
}

int warrantyFieldHeight(const QStringList& coverage) {
  const QStringList lines = warrantyFieldLines(coverage);
  // Measured with the editable font in both states, so setEditable() only has to repaint and need
  // not fit the heights again.
  const int lineHeight = QFontMetrics(warrantyFieldFont(coverage.isEmpty(), true)).height();
  // There is one gap fewer than there are lines: two lines of 16 px take 2 * 16 + 2 = 34 px. The
  // icon's 14 px is the lower limit, so the pencil always fits.
  return std::max(kWarrantyFieldIcon, int(lines.size()) * lineHeight + int(lines.size() - 1) * kWarrantyLineGap);
}

// The name and captions of a line, `nameFont` for the name (wrapped to `width` when `wrap`).
int warrantyTextsHeight(const QModelIndex& index, const QFont& nameFont, int width, bool wrap) {
  const QString name = index.data(Qt::DisplayRole).toString();
  // The height of 100000 stands for no limit, so a long name can wrap freely. The width is kept at
  // 1 or more because a very narrow list could otherwise give zero or less.
  int height = wrap ? QFontMetrics(nameFont).boundingRect(QRect(0, 0, std::max(1, width), 100000),
                                                          Qt::TextWordWrap, name).height()
                    : QFontMetrics(nameFont).height();
  const QStringList captions = index.data(OrderWarrantyItemModel::captionsRole).toStringList();
  // Each caption takes a gap and one line, the same steps warrantyDrawTexts() makes. A 17 px name
  // with two 15 px captions needs 17 + 2 * (2 + 15) = 51 px.
  height += int(captions.size()) * (kWarrantyLineGap + QFontMetrics(warrantyItemFont(12, QFont::Normal)).height());
  return height;
}

struct WarrantyRowColumns {
  QRect item, quantity, coverage;
};

// The desktop row's columns (5 : 1 : 4, as the header's) with the content's top and height.
WarrantyRowColumns warrantyRowColumns(const QRect& rect, int spacing, int top, int height) {
  // The two gaps come off before the split. A width of 412 with a spacing of 6 leaves 400: 200 for
  // the item, 40 for the quantity and 160 for the coverage, which starts at 252.
  const int free = std::max(0, rect.width() - 2 * spacing);
  const int item = free * 5 / 10;
  const int quantity = free / 10;
  WarrantyRowColumns columns;
  columns.item = QRect(rect.left(), top, item, height);
  columns.quantity = QRect(columns.item.right() + 1 + spacing, top, quantity, height);
  const int coverageLeft = columns.quantity.right() + 1 + spacing;
  // Coverage takes whatever remains up to the right edge, so pixels lost to the integer divisions
  // end up here. The + 1 is needed because QRect::right() is the last pixel inside the rectangle.
  columns.coverage = QRect(coverageLeft, top, rect.right() + 1 - coverageLeft, height);
  return columns;
}

// Draws what warrantyTextsHeight() measures; a change to fonts, gaps or wrapping in one must be
// made in the other, or texts overlap or leave a hole.
void warrantyDrawTexts(QPainter* painter, const QModelIndex& index, const QRect& area, const QFont& nameFont,
                       const QColor& text, bool wrap) {
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  const QString name = index.data(Qt::DisplayRole).toString();
  const QFontMetrics nameMetrics(nameFont);
  painter->setFont(nameFont);
  painter->setPen(text);
  int y = area.top();
  if (wrap) {
    // Uses the same width limit and wrap flag as the measuring code, so the captions start right
    // under the last wrapped line.
    const QRect bounds = nameMetrics.boundingRect(QRect(area.left(), y, std::max(1, area.width()), 100000),
                                                  Qt::TextWordWrap, name);
    painter->drawText(QRect(area.left(), y, area.width(), bounds.height()), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                      name);
    y += bounds.height();
  } else {
    // Desktop names stay on one line and end in an ellipsis, which keeps row heights independent
    // of the column width.
    painter->drawText(QRect(area.left(), y, area.width(), nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(name, Qt::ElideRight, area.width()));
    y += nameMetrics.height();
  }
  const QFont captionFont = warrantyItemFont(12, QFont::Normal);
  const QFontMetrics captionMetrics(captionFont);
  painter->setFont(captionFont);
  painter->setPen(secondary);
  for (const QString& caption : index.data(OrderWarrantyItemModel::captionsRole).toStringList()) {
    y += kWarrantyLineGap;
    painter->drawText(QRect(area.left(), y, area.width(), captionMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      captionMetrics.elidedText(caption, Qt::ElideRight, area.width()));
    y += captionMetrics.height();
  }
}

// The coverage field's look: its lines in the accent (underlined while editable) and the pencil.
void warrantyDrawField(QPainter* painter, const QRect& area, const QStringList& coverage, bool editable) {
  const QColor primary = ColorsConfig::dynamicPrimary();
  const bool empty = coverage.isEmpty();
  const QFont font = warrantyFieldFont(empty, editable);
  const QFontMetrics metrics(font);
  // The accent marks text that can be changed, slightly faded for "None"; read-only text uses the
  // ordinary text colours.
  QColor colour = empty ? (editable ? ColorsConfig::withAlpha(primary, 0.85) : ColorsConfig::dynamicTextSecondary())
                        : (editable ? primary : ColorsConfig::dynamicTextPrimary());
  painter->setFont(font);
  painter->setPen(colour);
  int y = area.top();
  int widest = 0;
  // While editable, 6 + 14 = 20 px are held back for the pencil, so a 100 px field elides its
  // names at 80 px.
  const int room = std::max(0, area.width() - (editable ? kWarrantyFieldSpacing + kWarrantyFieldIcon : 0));
  for (const QString& line : warrantyFieldLines(coverage)) {
    const QString shown = metrics.elidedText(line, Qt::ElideRight, room);
    // Tracks the widest line as drawn, after eliding, because the pencil is placed just behind it.
    widest = std::max(widest, metrics.horizontalAdvance(shown));
    painter->drawText(QRect(area.left(), y, room, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
    y += metrics.height() + kWarrantyLineGap;
  }
  if (!editable) return;
  painter->setFont(AppIcons::font(kWarrantyFieldIcon));
  painter->setPen(ColorsConfig::withAlpha(primary, 0.9));
  painter->drawText(QRect(area.left() + widest + kWarrantyFieldSpacing, area.top(), kWarrantyFieldIcon, kWarrantyFieldIcon),
                    Qt::AlignCenter, AppIcons::glyph(AppIcon::edit));
}

// The phone card's coverage row text: every chosen name on its own line, or "None".
QString warrantyCardCoverageText(const QStringList& coverage) {
  return coverage.isEmpty() ? QStringLiteral("None") : coverage.join(QLatin1Char('\n'));
}

struct WarrantyCardGeometry {
  QRect card, texts, quantity, coverage, coverageLabel, coverageText, pencil;
};

// Computes the parts of a card from the top down. Apart from the card's own bottom edge, they
// depend only on the rectangle's top, left and width, which is why sizeHint() can call it with a
// height of 0.
WarrantyCardGeometry warrantyCardGeometry(const QRect& rect, const QModelIndex& index, int spacing) {
  WarrantyCardGeometry g;
  g.card = rect;
  // The gap to the next card belongs to the item's rectangle but not to the card. The last card
  // has none, and sizeHint() applies the same test.
  if (index.row() + 1 < index.model()->rowCount()) g.card.setBottom(g.card.bottom() - kWarrantyCardGap);
  const QRect inner = g.card.adjusted(kWarrantyCardPadH, kWarrantyCardPadV, -kWarrantyCardPadH, -kWarrantyCardPadV);
  const QFont quantityFont = warrantyItemFont(13, QFont::DemiBold);
  const QString quantity = QStringLiteral("x%1").arg(index.data(OrderWarrantyItemModel::quantityRole).toLongLong());
  const int quantityWidth = QFontMetrics(quantityFont).horizontalAdvance(quantity) + 1;
  // The quantity keeps its full width and the name wraps in what remains.
  const int textsWidth = std::max(1, inner.width() - spacing - quantityWidth);
  const int textsHeight = warrantyTextsHeight(index, warrantyItemFont(14, QFont::DemiBold), textsWidth, true);
  // The quantity can be taller than a short text block, so the taller one decides where the
  // coverage row starts.
  const int topHeight = std::max(textsHeight, QFontMetrics(quantityFont).height());
  g.texts = QRect(inner.left(), inner.top(), textsWidth, topHeight);
  g.quantity = QRect(inner.right() + 1 - quantityWidth, inner.top(), quantityWidth, QFontMetrics(quantityFont).height());

  const QFont labelFont = warrantyItemFont(12, QFont::Bold);
  const QFont chosenFont = warrantyItemFont(13, QFont::Normal);
  const QString chosen = warrantyCardCoverageText(index.data(OrderWarrantyItemModel::coverageRole).toStringList());
  const int labelWidth = QFontMetrics(labelFont).horizontalAdvance(QStringLiteral("Coverage")) + 1;
  // Measured without word wrap, so only the line breaks between names add height.
  const int chosenHeight = QFontMetrics(chosenFont).boundingRect(QRect(0, 0, 100000, 100000), 0, chosen).height();
  // The tallest of the label, the names and the pencil sets the row. Names 32 px high give a
  // coverage area of 6 + 32 + 6 = 44 px.
  const int rowHeight = std::max({QFontMetrics(labelFont).height(), chosenHeight, kWarrantyPencil});
  const int top = g.texts.bottom() + 1 + kWarrantyCardSpacing;
  g.coverage = QRect(inner.left(), top, inner.width(), kWarrantyCoveragePadV * 2 + rowHeight);
  const int contentTop = top + kWarrantyCoveragePadV;
  g.coverageLabel = QRect(inner.left(), contentTop, labelWidth, QFontMetrics(labelFont).height());
  g.pencil = QRect(inner.right() + 1 - kWarrantyPencil, contentTop, kWarrantyPencil, kWarrantyPencil);
  const int chosenLeft = g.coverageLabel.right() + 1 + spacing;
  // The names get the space between the label and the pencil, cut to 0 when the card is too narrow
  // for both gaps.
  g.coverageText = QRect(chosenLeft, contentTop, std::max(0, g.pencil.left() - spacing - chosenLeft), chosenHeight);
  return g;
}

}  // namespace

QStringList orderWarrantyCaptions(const OrderItem& line) {
  QStringList captions;
  if (const auto variant = line.displayVariant()) captions << *variant;
  // Trimmed first, so a serial number made only of spaces adds no caption.
  const QString serial = line.serialNumber.value_or(QString()).trimmed();
  if (!serial.isEmpty()) captions << QStringLiteral("SN: ") + serial;
  return captions;
}

// A missing quantity counts as 1, while a stored 0 stays 0.
qint64 orderWarrantyQuantity(const OrderItem& line) { return line.quantity.value_or(1); }

// ---- model ----

OrderWarrantyItemModel::OrderWarrantyItemModel(std::vector<OrderItem> items, bool mobile, QObject* parent)
    : QAbstractListModel(parent), _items(std::move(items)), _coverage(qsizetype(_items.size())), _mobile(mobile) {}

void OrderWarrantyItemModel::setCoverage(int row, const QStringList& lines) {
  // Unchanged lines send no signal, which spares the list a new height and layout. Rows out of
  // range are ignored.
  if (row < 0 || row >= _coverage.size() || _coverage.at(row) == lines) return;
  _coverage[row] = lines;
  // The signal matters beyond repainting: another number of names can change the row's height, and
  // the list refits when it arrives.
  emit dataChanged(index(row), index(row), {coverageRole});
}

int OrderWarrantyItemModel::rowCount(const QModelIndex& parent) const {
  // A flat list: rows have no children, so a valid parent has none.
  return parent.isValid() ? 0 : int(_items.size());
}

QVariant OrderWarrantyItemModel::data(const QModelIndex& index, int role) const {
  // This check also covers the coverage list, which is created with one entry per line.
  if (index.parent().isValid() || index.row() < 0 || index.row() >= int(_items.size())) return {};
  const OrderItem& line = _items.at(std::size_t(index.row()));
  switch (role) {
    case Qt::DisplayRole:
      return line.displayName();
    // Joins everything the row shows into one phrase, such as "Phone, Black, SN: 123, quantity 1,
    // no warranty".
    case Qt::AccessibleTextRole: {
      QStringList parts{line.displayName()};
      parts << orderWarrantyCaptions(line);
      parts << QStringLiteral("quantity %1").arg(orderWarrantyQuantity(line));
      const QStringList& coverage = _coverage.at(index.row());
      parts << (coverage.isEmpty() ? QStringLiteral("no warranty") : QStringLiteral("warranty: ") + coverage.join(QStringLiteral(", ")));
      return parts.join(QStringLiteral(", "));
    }
    case ListRoles::automationId:
      return (_mobile ? QStringLiteral("warranty_item_card_%1") : QStringLiteral("warranty_item_row_%1")).arg(index.row());
    case captionsRole:
      return orderWarrantyCaptions(line);
    case quantityRole:
      return orderWarrantyQuantity(line);
    case coverageRole:
      return _coverage.at(index.row());
    case zonesRole:
      // The model knows no geometry, so the list supplies the zones through a reader; until one is
      // set the map is empty.
      return _zones ? _zones(index.row()) : QVariantMap();
    default:
      return {};
  }
}

QHash<int, QByteArray> OrderWarrantyItemModel::roleNames() const {
  // Starts from the base names so that the standard roles keep theirs.
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ListRoles::automationId, "automationId");
  names.insert(captionsRole, "captions");
  names.insert(quantityRole, "quantity");
  names.insert(coverageRole, "coverage");
  names.insert(zonesRole, "zones");
  return names;
}

// ---- delegate ----

OrderWarrantyItemDelegate::OrderWarrantyItemDelegate(OrderWarrantyItemList* list, bool mobile)
    : QStyledItemDelegate(list), _list(list), _mobile(mobile) {}

QSize OrderWarrantyItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int spacing = warrantyLayoutSpacing(_list);
  if (_mobile) {
    const WarrantyCardGeometry g = warrantyCardGeometry(QRect(0, 0, option.rect.width(), 0), index, spacing);
    // Builds the height from the bottom of the coverage area, the last part of a card, plus the
    // lower padding.
    int height = g.coverage.bottom() + 1 + kWarrantyCardPadV;
    if (index.row() + 1 < index.model()->rowCount()) height += kWarrantyCardGap;
    return {option.rect.width(), height};
  }
  const WarrantyRowColumns columns = warrantyRowColumns(QRect(0, 0, option.rect.width(), 0), spacing, 0, 0);
  const int texts = warrantyTextsHeight(index, warrantyItemFont(13, QFont::DemiBold), columns.item.width(), false);
  const int content = std::max({texts, QFontMetrics(warrantyItemFont(13, QFont::Normal)).height(),
                                warrantyFieldHeight(index.data(OrderWarrantyItemModel::coverageRole).toStringList())});
  // Divider, gap, both paddings and content: content of 34 px gives 1 + 8 + 8 + 34 = 51 px, and 59
  // px with the gap that follows any row but the last.
  int height = 1 + kWarrantyRowGap + 2 * kWarrantyRowPadV + content;
  if (index.row() + 1 < index.model()->rowCount()) height += kWarrantyRowGap;
  return {option.rect.width(), height};
}

// The one source for where coverage lies: painting on desktop, hit tests, zones and the live
// field's placement use it.
QRect OrderWarrantyItemDelegate::coverageRect(const QRect& rect, const QModelIndex& index) const {
  const int spacing = warrantyLayoutSpacing(_list);
  if (_mobile) return warrantyCardGeometry(rect, index, spacing).coverage;
  // The content starts 1 + 8 + 4 = 13 px below the row's top. paint() repeats this sum for the
  // other columns, so the two must change together.
  const int top = rect.top() + 1 + kWarrantyRowGap + kWarrantyRowPadV;
  const QStringList coverage = index.data(OrderWarrantyItemModel::coverageRole).toStringList();
  return warrantyRowColumns(rect, spacing, top, warrantyFieldHeight(coverage)).coverage;
}

void OrderWarrantyItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QColor text = option.palette.color(QPalette::WindowText);
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  const int spacing = warrantyLayoutSpacing(_list);
  const QStringList coverage = index.data(OrderWarrantyItemModel::coverageRole).toStringList();
  if (_mobile) {
    const WarrantyCardGeometry g = warrantyCardGeometry(option.rect, index, spacing);
    QPainterPath card;
    // The half-pixel inset centres the 1 px border on whole pixels, which keeps it sharp under
    // antialiasing.
    card.addRoundedRect(QRectF(g.card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter->fillPath(card, ColorsConfig::dynamicSurface());
    painter->setPen(QPen(ColorsConfig::dynamicBorder(), 1));
    painter->drawPath(card);
    warrantyDrawTexts(painter, index, g.texts, warrantyItemFont(14, QFont::DemiBold), text, true);
    painter->setFont(warrantyItemFont(13, QFont::DemiBold));
    painter->setPen(text);
    painter->drawText(g.quantity, Qt::AlignLeft | Qt::AlignTop,
                      QStringLiteral("x%1").arg(index.data(OrderWarrantyItemModel::quantityRole).toLongLong()));
    painter->setFont(warrantyItemFont(12, QFont::Bold));
    painter->setPen(secondary);
    painter->drawText(g.coverageLabel, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Coverage"));
    painter->setFont(warrantyItemFont(13, QFont::Normal));
    painter->setPen(_list->isEditable() ? text : secondary);
    painter->drawText(g.coverageText, Qt::AlignRight | Qt::AlignTop, warrantyCardCoverageText(coverage));
    painter->setFont(AppIcons::font(kWarrantyPencil));
    painter->setPen(secondary);
    painter->drawText(g.pencil, Qt::AlignCenter, AppIcons::glyph(AppIcon::edit));
    painter->restore();
    return;
  }
  const QRect& rect = option.rect;
  painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), ColorsConfig::dynamicBorder());
  const int top = rect.top() + 1 + kWarrantyRowGap + kWarrantyRowPadV;
  // A height of 0 is enough here, since the name and quantity use only the columns' left edge and
  // width.
  const WarrantyRowColumns columns = warrantyRowColumns(rect, spacing, top, 0);
  warrantyDrawTexts(painter, index, columns.item, warrantyItemFont(13, QFont::DemiBold), text, false);
  const QFont quantityFont = warrantyItemFont(13, QFont::Normal);
  painter->setFont(quantityFont);
  painter->setPen(text);
  painter->drawText(QRect(columns.quantity.left(), top, columns.quantity.width(), QFontMetrics(quantityFont).height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    QString::number(index.data(OrderWarrantyItemModel::quantityRole).toLongLong()));
  // The live field shows the row under the pointer itself.
  if (index.row() != _list->liveRow() || !_list->liveField()) {
    // Drawn at the rectangle the live field would take, so the text stays in place when the field
    // moves in or out.
    warrantyDrawField(painter, coverageRect(rect, index), coverage, _list->isEditable());
  }
  painter->restore();
}

// ---- list ----

OrderWarrantyItemList::OrderWarrantyItemList(OrderWarrantyItemModel* model, bool mobile, FieldSetup configureField,
                                             std::function<void(int)> onCoverageTapped, QWidget* parent)
    : QListView(parent), _model(model), _mobile(mobile), _configureField(std::move(configureField)),
      _onCoverageTapped(std::move(onCoverageTapped)) {
  setObjectName(mobile ? QStringLiteral("warranty_item_cards") : QStringLiteral("warranty_item_rows"));
  setAccessibleName(QStringLiteral("Warranty items"));
  // The list becomes the model's parent and deletes it, so a caller must not use the model after
  // the list is gone.
  _model->setParent(this);
  setModel(_model);
  _delegate = new OrderWarrantyItemDelegate(this, mobile);
  setItemDelegate(_delegate);
  _model->setZoneReader([this](int row) {
    QVariantMap zones;
    const QRect coverage = coverageRect(row);
    if (!coverage.isEmpty()) {
      // Moved into the row's own coordinates: with a row at y 59 and its field at y 72, the zone's
      // top is 13.
      zones.insert(QStringLiteral("coverage"), coverage.translated(-visualRect(_model->index(row)).topLeft()));
    }
    return zones;
  });
  // Enter, Return or Space on a row open its coverage, as a press on the coverage field does.
  kit::setUpPaintedList(this, {.verticalScrollBar = false,
                               .tracksMouse = true,
                               .keys = kit::PaintedListKeys{.activate = [this](const QModelIndex& index) {
                                                              _openCoverage(index.row());
                                                            },
                                                            .radius = 8}});
  // The fixed vertical policy goes with _fitHeight(), which alone decides the height.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // A coverage change can alter a row's height, so the total is fitted first and the view is then
  // told to lay its items out anew.
  connect(_model, &QAbstractItemModel::dataChanged, this, [this] {
    _fitHeight();
    scheduleDelayedItemsLayout();
  });
  connect(_model, &QAbstractItemModel::modelReset, this, &OrderWarrantyItemList::_fitHeight);
  _fitHeight();
}

// Reports the height already set by _fitHeight(), so a surrounding layout reserves room for the
// whole list.
QSize OrderWarrantyItemList::sizeHint() const { return {320, height()}; }

void OrderWarrantyItemList::_fitHeight() {
  QStyleOptionViewItem option;
  option.initFrom(this);
  // Measured at the current width, because names on cards wrap and a narrower list needs more
  // height.
  option.rect = QRect(0, 0, contentsRect().width(), 0);
  int height = 0;
  for (int row = 0; row < _model->rowCount(); ++row) height += _delegate->sizeHint(option, _model->index(row)).height();
  // setFixedHeight() can lead back here through resizeEvent(); stopping when the height already
  // fits ends that loop.
  if (height != this->height()) {
    setFixedHeight(height);
    updateGeometry();
  }
}

QRect OrderWarrantyItemList::coverageRect(int row) const {
  const QModelIndex index = _model->index(row);
  if (!index.isValid()) return {};
  // visualRect() is in viewport coordinates, so the result can be compared with mouse positions
  // and used for the live field, a child of the viewport.
  return _delegate->coverageRect(visualRect(index), index);
}

void OrderWarrantyItemList::setEditable(bool editable) {
  _editable = editable;
  // Passed on because the live field keeps its own editable state; the painted rows read the
  // list's state when they are redrawn.
  if (_live) _live->setEditable(editable);
  viewport()->update();
}

void OrderWarrantyItemList::moveLiveField(int row) {
  if (_mobile || row < 0 || row >= _model->rowCount()) return;
  // A popover that is open or still closing holds the field on its row; moving it then would carry
  // the choice over to another line.
  if (_live && (_live->isPopoverOpen() || _live->isPopoverClosing())) return;
  // Created on the first move and reused for later rows, so a long order still needs just one
  // field widget.
  if (!_live) _live = new EditInPlaceMultiSelectField(viewport());
  // Set before the steps below, as _placeLiveField() and the delegate's paint() both read it.
  _liveRow = row;
  _live->setObjectName(QStringLiteral("warranty_coverage_%1").arg(row));
  if (_configureField) _configureField(_live, row);
  // Comes after the owner's setup, so the list's own state has the last word.
  _live->setEditable(_editable);
  _placeLiveField();
  _live->show();
  // Both rows need it: the one left behind paints its coverage again and the new one stops.
  viewport()->update();
}

void OrderWarrantyItemList::_placeLiveField() {
  if (!_live || _liveRow < 0) return;
  const QRect rect = coverageRect(_liveRow);
  // An empty rectangle, as for a row that no longer exists, leaves the field where it was.
  if (!rect.isEmpty()) _live->setGeometry(rect);
}

void OrderWarrantyItemList::updateGeometries() {
  QListView::updateGeometries();
  // The view updates its geometries after a layout, when rows may have shifted, so the field is
  // put back over its row.
  _placeLiveField();
}

void OrderWarrantyItemList::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // The height comes first, since a new width can change it; the field is then placed against the
  // result.
  _fitHeight();
  _placeLiveField();
}

void OrderWarrantyItemList::mouseMoveEvent(QMouseEvent* event) {
  QListView::mouseMoveEvent(event);
  const QPoint pos = event->position().toPoint();
  const QModelIndex index = indexAt(pos);
  if (_mobile) {
    // The hand cursor appears only where a tap would act, over the coverage area of an editable
    // list.
    const bool onCoverage = index.isValid() && _editable && coverageRect(index.row()).contains(pos);
    viewport()->setCursor(onCoverage ? Qt::PointingHandCursor : Qt::ArrowCursor);
    return;
  }
  // Moves within the same row are ignored, so the field is not set up again for each mouse event.
  if (index.isValid() && index.row() != _liveRow) moveLiveField(index.row());
}

void OrderWarrantyItemList::mousePressEvent(QMouseEvent* event) {
  QListView::mousePressEvent(event);
  // A press that came without a move first (a touch screen, a tool) still reaches the coverage
  // field of the row it lands on.
  if (_mobile || event->button() != Qt::LeftButton || !_editable) return;
  const QPoint pos = event->position().toPoint();
  const QModelIndex index = indexAt(pos);
  if (!index.isValid() || !coverageRect(index.row()).contains(pos)) return;
  _openCoverage(index.row());
}

void OrderWarrantyItemList::_openCoverage(int row) {
  if (!_editable || row < 0 || row >= _model->rowCount()) return;
  if (_mobile) {
    // Phones have no live field; the owner shows the choice in its own way.
    if (_onCoverageTapped) _onCoverageTapped(row);
    return;
  }
  if (row != _liveRow) moveLiveField(row);
  // The row is compared again because moveLiveField() may have refused to move. In that case
  // nothing opens, rather than the popover of another line.
  if (_live && _liveRow == row && !_live->isPopoverOpen()) _live->openPopover();
}

void OrderWarrantyItemList::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  // Phones act on release and desktop on press, so one tap cannot open the coverage twice.
  if (event->button() != Qt::LeftButton || !_mobile || !_editable || !_onCoverageTapped) return;
  const QPoint pos = event->position().toPoint();
  const QModelIndex index = indexAt(pos);
  if (index.isValid() && coverageRect(index.row()).contains(pos)) _onCoverageTapped(index.row());
}

}  // namespace tavoro
