/*
 * Shows the outstanding lines of a purchase order with a quantity and a unit cost to fill in, and
 * submits what was typed. `ReceiveFormState` holds the texts of each row, and two faces edit it: a
 * table with desktop chrome, a list of cards without it. Edits go into the state, and its change
 * signals bring the card fields and the table up to date, so both faces agree after a switch. A
 * submit first takes in a table cell that is still open, then asks the state for the lines. Those
 * lines go to the receive callback when there is one, and the route closes once it reports
 * success; without a callback the route closes with the lines at once.
 */
#include "screens/admin/purchase_orders/purchase_order_details/receive_purchase_order_form.h"

#include "app/helpers/detached_task.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "app/config/colors_config.h"
#include "widgets/desktop/datatable/datatable_cell.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/desktop/editable_table/editable_table_parts.h"
#include "widgets/shared/fit_scroll_area.h"
#include "widgets/shared/fonts/app_fonts.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

// The step buttons derive their size and corners from these two: 44 - 2 = 42 px high, and a radius
// of 10 - 1 = 9 px.
constexpr int kReceiveShellHeight = 44;
constexpr int kReceiveShellRadius = 10;

// Gives a column's `onCommit` the task it has to return when the work was already done
// synchronously.
QCoro::Task<void> receiveDone() { co_return; }

// Fractional pixel sizes (13.5, 11.5) through the point size at 96 logical dots per inch.
QFont receiveFont(double pixels, QFont::Weight weight = QFont::Normal) {
  // A whole size such as 12 stays as `AppFonts::ui` made it. For 13.5 the font is first made at
  // 13, then set to 13.5 * 0.75 = 10.125 points, which is 13.5 px at 96 dots per inch.
  QFont font = AppFonts::ui(int(pixels), weight);
  if (pixels != std::floor(pixels)) font.setPointSizeF(pixels * 0.75);
  return font;
}

// Writes the colour as #AARRGGBB, so the light tints made with `withAlpha` keep their transparency
// in a style sheet.
QString receiveCss(const QColor& color) { return color.name(QColor::HexArgb); }

// The count beside the title: the primary colour on a light tint of it.
void receiveStyleCount(QLabel* label) {
  // The colours are written into the style sheet as fixed text, so the theme handler has to call
  // this again for the label to follow a new theme.
  const QColor primary = ColorsConfig::dynamicPrimary();
  label->setStyleSheet(QStringLiteral("QLabel#receive_item_count { color: %1; background: %2; border-radius: 8px;"
                                      " padding: 0 10px; margin-right: 8px; }")
                           .arg(receiveCss(primary), receiveCss(ColorsConfig::withAlpha(primary, 0.1))));
}

// Returns null when there is nothing to count, and `receiveFrame` then adds no action to the
// title.
QLabel* receiveCountLabel(int count) {
  if (count < 1) return nullptr;
  auto* label = new QLabel(purchaseOrderItemCountText(count));
  label->setObjectName(QStringLiteral("receive_item_count"));
  label->setFont(AppFonts::ui(12, QFont::DemiBold));
  label->setFixedHeight(24);
  label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  receiveStyleCount(label);
  return label;
}

// A free function, because its result feeds the base class constructor, before any member of the
// form exists.
ResponsiveFormModalScaffoldOptions receiveFrame(const PurchaseOrder& order) {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::inventoryBox;
  options.title = QStringLiteral("Receive Goods");
  options.subtitle = order.reference;
  options.submitLabel = QStringLiteral("Receive");
  options.cancelLabel = QStringLiteral("Cancel");
  // The form scrolls its own face: the dialog's table under a 16 px gap, the page's cards edge
  // to edge (the scaffold's phone card would box them in a second card).
  options.scrollable = false;
  // No padding from the frame: each face, and the message for an empty order, sets its own
  // margins.
  options.contentPadding = QMargins();
  if (QLabel* count = receiveCountLabel(int(order.outstandingItems().size()))) options.actions = {count};
  return options;
}

// The item cell: the name (13 px semi-bold, two lines where the row has room beside the sku) and
// the trimmed sku (11 px, secondary) under it.
void receivePaintItem(QPainter* painter, const QStyleOptionViewItem& option, const PurchaseOrderItem& item) {
  const QRect cell = option.rect.adjusted(8, 0, -8, 0);
  const QString sku = item.sku.trimmed();
  const QFont nameFont = AppFonts::ui(13, QFont::DemiBold);
  const QFont skuFont = AppFonts::ui(11);
  const int nameHeight = QFontMetrics(nameFont).height();
  const int skuHeight = sku.isEmpty() ? 0 : QFontMetrics(skuFont).height();
  // The sku's line and 4 px of air are taken off before counting name lines. With a 16 px name
  // line and a 14 px sku, a 52 px cell gives (52 - 4 - 14) / 16 = 2 lines and a 40 px cell gives
  // 1. The clamp keeps one line even in a cell too low for it.
  const int maxLines = std::clamp((cell.height() - 4 - skuHeight) / std::max(1, nameHeight), 1, 2);
  const QStringList name = datatableTextLines(item.displayName(), nameFont, cell.width(), maxLines);
  // Centres the name and sku as one block. In the 52 px cell with two name lines, (52 - 32 - 14) /
  // 2 leaves 3 px above the name.
  int y = cell.top() + (cell.height() - int(name.size()) * nameHeight - skuHeight) / 2;
  painter->setFont(nameFont);
  painter->setPen(ColorsConfig::dynamicTextPrimary());
  for (const QString& line : name) {
    painter->drawText(QRect(cell.left(), y, cell.width(), nameHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
    y += nameHeight;
  }
  if (!sku.isEmpty()) {
    painter->setFont(skuFont);
    painter->setPen(ColorsConfig::dynamicTextSecondary());
    painter->drawText(QRect(cell.left(), y, cell.width(), skuHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(skuFont).elidedText(sku, Qt::ElideRight, cell.width()));
  }
}

using ReceiveSetText = void (ReceiveFormState::*)(int, const QString&);
using ReceiveGetText = QString (ReceiveFormState::*)(int) const;

// A typed column over one of the state's texts: shown trimmed, checked, committed trimmed.
EditableTableColumn<int> receiveTextColumn(QPointer<ReceiveFormState> state, const QString& header,
                                           const QString& hint, double width, ReceiveGetText get,
                                           ReceiveSetText set, EditableTableValidator check) {
  EditableTableColumn<int> column;
  column.header = header;
  // The table's callbacks hold the state through a `QPointer` and give an empty text once it is
  // gone. `data()` is needed because `QPointer` has no `->*` operator for calling through a member
  // pointer.
  column.valueOf = [state, get](const int& row) { return state ? (state.data()->*get)(row).trimmed() : QString(); };
  column.hint = hint;
  column.validator = std::move(check);
  // Stores the trimmed text in the state. The signal the state sends for a change leads to
  // `_refreshTableSoon`, which puts off rebuilding the table until this callback has returned.
  column.onCommit = [state, set](int row, QString text) {
    if (state) (state.data()->*set)(row, text.trimmed());
    return receiveDone();
  };
  column.width = width;
  column.minWidth = width;
  return column;
}

// The bare text field of both controls: no frame, no fill.
QLineEdit* receiveBareField(const QString& text, bool bold, const QString& objectName) {
  auto* field = new QLineEdit(text);
  field->setObjectName(objectName);
  field->setFrame(false);
  field->setFont(AppFonts::ui(14, bold ? QFont::Bold : QFont::DemiBold));
  field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
                           .arg(receiveCss(ColorsConfig::dynamicTextPrimary())));
  return field;
}

// A 44 px box with a 1 px border in the input border colour; `objectName` styles only the box.
QFrame* receiveControlShell(const QString& objectName) {
  auto* shell = new QFrame();
  shell->setObjectName(objectName);
  shell->setFixedHeight(kReceiveShellHeight);
  shell->setAttribute(Qt::WA_StyledBackground);
  shell->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: %3px; background: transparent; }")
                           .arg(objectName, receiveCss(ColorsConfig::dynamicInputBorder()),
                                QString::number(kReceiveShellRadius)));
  return shell;
}

// The colour is fixed when the line is made; a theme change replaces it along with its card.
QFrame* receiveShellDivider() {
  auto* line = new QFrame();
  line->setFixedWidth(1);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, ColorsConfig::dynamicInputBorder());
  line->setPalette(palette);
  return line;
}

}  // namespace

// The base is built without a parent, and `parent` is attached as the last step, when the state,
// the body and the connections are in place.
ReceivePurchaseOrderForm::ReceivePurchaseOrderForm(PurchaseOrder order, ReceiveLines receive, QWidget* parent)
    : ResponsiveFormModalScaffold(receiveFrame(order)), _receive(std::move(receive)) {
  setObjectName(QStringLiteral("receive_purchase_order_form"));
  _state = new ReceiveFormState(order, this);
  // Looks up the label `receiveFrame` placed among the title's actions. It stays null for an order
  // with nothing outstanding, so the theme handler tests it.
  _count = findChild<QLabel*>(QStringLiteral("receive_item_count"));
  _body = new QWidget();
  _body->setObjectName(QStringLiteral("receive_purchase_order_body"));
  _bodyLayout = new QVBoxLayout(_body);
  _bodyLayout->setContentsMargins(0, 0, 0, 0);
  _bodyLayout->setSpacing(0);

  // Brings the card's field in line after a change made elsewhere, such as a step button or the
  // table. While the user types in that field the texts are already equal, and skipping `setText`
  // keeps the cursor where it is. `value(row)` gives null when no cards have been built.
  connect(_state, &ReceiveFormState::quantityTextChanged, this, [this](int row) {
    QLineEdit* field = _quantityFields.value(row);
    if (field && field->text() != _state->quantityText(row)) field->setText(_state->quantityText(row));
    _refreshTableSoon();
  });
  connect(_state, &ReceiveFormState::costTextChanged, this, [this](int row) {
    QLineEdit* field = _costFields.value(row);
    if (field && field->text() != _state->costText(row)) field->setText(_state->costText(row));
    _refreshTableSoon();
  });

  setChild(_body);
  // Without a line to receive "Receive" has no action, so the frame shows it disabled.
  if (!_state->isEmpty()) setOnSubmit([this] { _submit(); });
  // `_placeContent` returns early while the form is in no shown window, so the call at the end of
  // this constructor may place nothing. The watch is what runs it again later.
  new kit::WindowWatch(this, [this] { _placeContent(); });
  // Cards carry their colours in style sheets and palettes, so they are built anew. Nothing typed
  // is lost, because each new field starts from the state's text.
  kit::onThemeChange(this, [this] {
    _rebuildCards();
    if (_empty) setLabelColor(_empty, ColorsConfig::dynamicTextSecondary());
    if (_count) receiveStyleCount(_count);
  });
  _placeContent();
  if (parent) setParent(parent);
}

// Null unless the table is the face in use, even if one was built earlier. `isVisibleTo(_body)`
// asks whether the face would show with the body, so the answer doesn't depend on the window being
// on screen.
EditableTable* ReceivePurchaseOrderForm::table() const {
  return _tableFace && _tableFace->isVisibleTo(_body) ? _table : nullptr;
}

QScrollArea* ReceivePurchaseOrderForm::cards() const {
  return _cardsFace && _cardsFace->isVisibleTo(_body) ? _cardsFace.data() : nullptr;
}

// Can run any number of times. Each face is built the first time its layout is needed and from
// then on only shown or hidden, so switching between desktop and phone chrome doesn't build the
// faces again.
void ReceivePurchaseOrderForm::_placeContent() {
  // The face follows the window the form is shown in: wait until it is in one.
  if (!OverlayRoute::of(this) && !window()->isVisible()) return;
  const bool desktop = kit::hasDesktopChrome(this);
  // An order with no outstanding line gets a message in place of both faces. The label is created
  // once; later runs only set the margins again.
  if (_state->isEmpty()) {
    if (!_empty) {
      _empty = makeLabel(QStringLiteral("Every line on this order has already been received."), LabelStyle(13).wrapped(),
                         _body, QStringLiteral("receive_nothing_outstanding"));
      setLabelColor(_empty, ColorsConfig::dynamicTextSecondary());
      _bodyLayout->addWidget(_empty);
      _bodyLayout->addStretch(1);
    }
    _bodyLayout->setContentsMargins(20, 24, 20, 24);
    return;
  }
  if (desktop && !_tableFace) {
    auto* holder = new QWidget();
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(20, 16, 20, 20);
    column->addWidget(_itemsTable());
    auto* scroll = new FitScrollArea(holder, _body);
    scroll->setObjectName(QStringLiteral("receive_items_scroll"));
    _tableFace = scroll;
    _bodyLayout->addWidget(scroll);
  }
  if (!desktop && !_cardsFace) {
    _cardsFace = new QScrollArea(_body);
    _cardsFace->setObjectName(QStringLiteral("receive_items_list"));
    _cardsFace->setFrameShape(QFrame::NoFrame);
    _cardsFace->setWidgetResizable(true);
    _cardsFace->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _bodyLayout->addWidget(_cardsFace, 1);
    // Has to follow the assignment of `_cardsFace`, since `_rebuildCards` does nothing without it.
    _rebuildCards();
  }
  if (_tableFace) _tableFace->setVisible(desktop);
  if (_cardsFace) _cardsFace->setVisible(!desktop);
  // Sets the rows and columns again on every desktop pass, so the table starts from the state's
  // current texts.
  if (desktop) _refreshTable();
}

void ReceivePurchaseOrderForm::_rebuildCards() {
  if (!_cardsFace) return;
  // Emptied before the old cards are deleted, so the change handlers can't pick up a field that is
  // going away. The cards below are built in row order and each appends one field to both lists,
  // which keeps the index in a list equal to the row.
  _quantityFields.clear();
  _costFields.clear();
  auto* list = new QWidget();
  list->setObjectName(QStringLiteral("receive_items_cards"));
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(16, 16, 16, 4);
  column->setSpacing(10);
  for (int row = 0; row < _state->count(); ++row) column->addWidget(_itemCard(row));
  column->addStretch(1);
  // `takeWidget` hands the old list back to the caller, who must delete it. On the first build it
  // returns null, and deleting null does nothing.
  delete _cardsFace->takeWidget();
  kit::setSeeThroughContent(_cardsFace, list);
}

QWidget* ReceivePurchaseOrderForm::_itemCard(int row) {
  const PurchaseOrderItem& item = _state->_items().at(row);
  const QString key = _state->keyOf(row);
  auto* card = new QFrame();
  card->setObjectName(QStringLiteral("receive_item_card_") + key);
  card->setAttribute(Qt::WA_StyledBackground);
  // The selector names this one card, so its border and fill don't spread to the frames nested
  // inside it, such as the shells of the two controls.
  card->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
                          .arg(card->objectName(), receiveCss(ColorsConfig::dynamicSurface()),
                               receiveCss(ColorsConfig::dynamicBorder())));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(12, 10, 12, 12);
  column->setSpacing(2);

  auto* name = new LineElidedLabel(item.displayName(), card);
  name->setObjectName(QStringLiteral("receive_item_name"));
  name->setFont(receiveFont(13.5, QFont::Bold));
  name->setMaxLines(2);
  name->setColor(ColorsConfig::dynamicTextPrimary());
  column->addWidget(name);
  auto* info = new LineElidedLabel(receiveInfoLine(item), card);
  info->setObjectName(QStringLiteral("receive_item_info"));
  info->setFont(receiveFont(11.5));
  info->setColor(ColorsConfig::dynamicTextSecondary());
  column->addWidget(info);
  column->addSpacing(8);

  auto* controls = new QHBoxLayout();
  controls->setContentsMargins(0, 0, 0, 0);
  controls->setSpacing(12);
  controls->addWidget(_fieldGroup(QStringLiteral("Received"), _qtyStepper(row), Qt::AlignLeft));
  controls->addStretch(1);
  controls->addWidget(_fieldGroup(QStringLiteral("Unit Cost"), _costField(row), Qt::AlignRight));
  column->addLayout(controls);
  return card;
}

// The same alignment places the caption's text and the control. Giving the control an alignment
// also keeps it at its own width instead of stretching it across the group.
QWidget* ReceivePurchaseOrderForm::_fieldGroup(const QString& caption, QWidget* control, Qt::Alignment alignment) {
  auto* group = new QWidget();
  auto* column = new QVBoxLayout(group);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(5);
  QLabel* label = makeLabel(caption, LabelStyle(11, QFont::DemiBold).aligned(alignment), group);
  setLabelColor(label, ColorsConfig::dynamicTextSecondary());
  column->addWidget(label);
  column->addWidget(control, 0, alignment);
  return group;
}

// The sign of `step` picks the look, name and rounded side of the button, while its value is
// passed on to the state: -1 for the left end, +1 for the right.
QAbstractButton* ReceivePurchaseOrderForm::_stepEnd(int row, int step) {
  const QString key = _state->keyOf(row);
  const QString name = _state->_items().at(row).displayName();
  const QColor primary = ColorsConfig::dynamicPrimary();
  const bool minus = step < 0;
  auto* end = new QToolButton();
  end->setObjectName((minus ? QStringLiteral("receive_quantity_minus_") : QStringLiteral("receive_quantity_plus_")) +
                     key);
  end->setAccessibleName((minus ? QStringLiteral("Decrease quantity of ") : QStringLiteral("Increase quantity of ")) +
                         name);
  end->setIcon(AppIcons::icon(minus ? AppIcon::remove : AppIcon::add, primary));
  end->setIconSize(QSize(18, 18));
  end->setFixedSize(40, kReceiveShellHeight - 2);
  end->setCursor(Qt::PointingHandCursor);
  // Only the outer corners are rounded, with a radius 1 px less than the shell's so that the fill
  // follows the inside of its border. One `arg` call fills both places marked %1.
  const QString corners = minus ? QStringLiteral("border-top-left-radius: %1px; border-bottom-left-radius: %1px;")
                                : QStringLiteral("border-top-right-radius: %1px; border-bottom-right-radius: %1px;");
  end->setStyleSheet(QStringLiteral("QToolButton { border: none; background: %1; %2 }"
                                    "QToolButton:pressed { background: %3; }")
                         .arg(receiveCss(ColorsConfig::withAlpha(primary, 0.07)),
                              corners.arg(kReceiveShellRadius - 1),
                              receiveCss(ColorsConfig::withAlpha(primary, 0.16))));
  // The button changes the state alone; the new number reaches the field through
  // `quantityTextChanged`.
  connect(end, &QToolButton::clicked, this, [this, row, step] { _state->_stepQuantity(row, step); });
  return end;
}

QWidget* ReceivePurchaseOrderForm::_qtyStepper(int row) {
  const QString key = _state->keyOf(row);
  QFrame* shell = receiveControlShell(QStringLiteral("receive_quantity_shell"));
  auto* line = new QHBoxLayout(shell);
  // The 1 px margin leaves the shell's border uncovered by the tinted ends. Inside it the row
  // takes 40 + 1 + 50 + 1 + 40 = 132 px.
  line->setContentsMargins(1, 1, 1, 1);
  line->setSpacing(0);
  QLineEdit* field = receiveBareField(_state->quantityText(row), true, QStringLiteral("receive_quantity_") + key);
  field->setAccessibleName(QStringLiteral("Quantity received of ") + _state->_items().at(row).displayName());
  field->setAlignment(Qt::AlignCenter);
  field->setFixedWidth(50);
  field->setInputMethodHints(Qt::ImhDigitsOnly);
  // `textEdited` fires for the user's input but not for `setText`, so a value written back from
  // the state doesn't return here as a new edit.
  connect(field, &QLineEdit::textEdited, this, [this, row](const QString& text) { _state->setQuantityText(row, text); });
  _quantityFields << field;
  line->addWidget(_stepEnd(row, -1));
  line->addWidget(receiveShellDivider());
  line->addWidget(field);
  line->addWidget(receiveShellDivider());
  line->addWidget(_stepEnd(row, +1));
  return shell;
}

QWidget* ReceivePurchaseOrderForm::_costField(int row) {
  const QString key = _state->keyOf(row);
  QFrame* shell = receiveControlShell(QStringLiteral("receive_cost_shell"));
  shell->setFixedWidth(116);
  auto* line = new QHBoxLayout(shell);
  line->setContentsMargins(10, 1, 10, 1);
  line->setSpacing(4);
  // The fixed peso sign, whatever the company's currency.
  QLabel* sign = makeLabel(QStringLiteral("₱"), LabelStyle(13), shell, QStringLiteral("receive_cost_sign"));
  setLabelColor(sign, ColorsConfig::dynamicTextSecondary());
  QLineEdit* field = receiveBareField(_state->costText(row), false, QStringLiteral("receive_cost_") + key);
  field->setAccessibleName(QStringLiteral("Unit cost of ") + _state->_items().at(row).displayName());
  field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // The text goes into the state as typed, without the trimming and the check that a table cell
  // gets on commit.
  connect(field, &QLineEdit::textEdited, this, [this, row](const QString& text) { _state->setCostText(row, text); });
  _costFields << field;
  line->addWidget(sign);
  line->addWidget(field, 1);
  return shell;
}

QWidget* ReceivePurchaseOrderForm::_itemsTable() {
  _table = new EditableTable();
  _table->setObjectName(QStringLiteral("receive_items_table"));
  // `_table` must be set by now, because `_refreshTable` returns at once without it.
  _refreshTable();
  return _table;
}

void ReceivePurchaseOrderForm::_refreshTableSoon() {
  // A commit runs under the table's own callback: set the table again on the next turn.
  if (!_table || _tableQueued) return;
  // Further changes in the same turn find the flag set and share the one refresh. With `this` as
  // the timer's context, the call is dropped if the form is deleted first.
  _tableQueued = true;
  QTimer::singleShot(0, this, [this] { _refreshTable(); });
}

void ReceivePurchaseOrderForm::_refreshTable() {
  // Cleared before the table is tested, so that a later change can always queue a refresh again.
  _tableQueued = false;
  if (!_table) return;
  QPointer<ReceiveFormState> state = _state;
  EditableTableConfig<int> config;
  // A row is just its index in the state. The callbacks read names and texts through it when they
  // are called, so no copy of an item is kept in the table's configuration.
  for (int row = 0; row < _state->count(); ++row) config.rows << row;
  // `_takeOpenCell` builds its cell keys from the same `keyOf`, so the two must stay alike or an
  // open cell would not be found.
  config.rowKey = [state](const int& row) { return state ? state->keyOf(row) : QString::number(row); };
  config.editable = true;
  config.emptyText = QStringLiteral("No items yet.");
  // A little over the sum of the columns' minimum widths, 200 + 110 + 110 + 120 = 540.
  config.minTableWidth = 560;

  EditableTableColumn<int> item;
  item.header = QStringLiteral("Item");
  item.valueOf = [state](const int& row) {
    if (!state) return QString();
    const PurchaseOrderItem& line = state->_items().at(row);
    return line.displayName() + u'\n' + line.sku.trimmed();
  };
  item.paint = [state](QPainter* painter, const QStyleOptionViewItem& option, const int& row) {
    if (state) receivePaintItem(painter, option, state->_items().at(row));
  };
  item.toolTipOf = [state](const int& row) { return state ? state->_items().at(row).displayName() : QString(); };
  item.editable = false;
  item.flex = 3;
  item.minWidth = 200;

  EditableTableColumn<int> outstanding;
  outstanding.header = QStringLiteral("Outstanding");
  outstanding.valueOf = [state](const int& row) {
    return state ? receiveOutstandingText(state->_items().at(row)) : QString();
  };
  outstanding.editable = false;
  outstanding.width = 110;
  outstanding.minWidth = 110;

  // The order counts: `_takeOpenCell` finds the open editor by `quantityColumn` and `costColumn`,
  // so those constants have to match the places of Quantity and Cost Price in this list.
  config.columns = {item, outstanding,
                    receiveTextColumn(state, QStringLiteral("Quantity"), QStringLiteral("0"), 110,
                                      &ReceiveFormState::quantityText, &ReceiveFormState::setQuantityText,
                                      &receiveQuantityCheck),
                    receiveTextColumn(state, QStringLiteral("Cost Price"), QStringLiteral("0.00"), 120,
                                      &ReceiveFormState::costText, &ReceiveFormState::setCostText, &receiveCostCheck)};
  _table->setTable(std::move(config));
}

// Takes the text of a cell still being edited, which has not been committed and would be missing
// from the submission. Returns false only when that text fails its check. With the cards in use
// `table()` is null and there is nothing to take, as their fields write to the state on each edit.
bool ReceivePurchaseOrderForm::_takeOpenCell() {
  EditableTable* grid = table();
  EditableTableBox* editor = grid ? grid->editor() : nullptr;
  if (!editor) return true;
  for (int row = 0; row < _state->count(); ++row) {
    for (const int column : {int(quantityColumn), int(costColumn)}) {
      // The table names its open cell by key, so each row is tried with both editable columns
      // until one matches.
      if (grid->editingKey() != EditableTable::cellKey(_state->keyOf(row), column)) continue;
      const QString text = editor->text().trimmed();
      const bool quantity = column == quantityColumn;
      // The checks return a message for a bad text and nothing for a good one. On a message the
      // editor stays open with the error and gets the focus back, and the submit stops.
      if (const std::optional<QString> message = quantity ? receiveQuantityCheck(text) : receiveCostCheck(text)) {
        editor->setError(*message);
        editor->lineEdit()->setFocus(Qt::OtherFocusReason);
        return false;
      }
      if (quantity) {
        _state->setQuantityText(row, text);
      } else {
        _state->setCostText(row, text);
      }
      return true;
    }
  }
  return true;
}

void ReceivePurchaseOrderForm::_submit() {
  // `_takeOpenCell` comes last because it can change the state or show an error, which must not
  // happen while a receipt is running.
  if (_receiving || _state->isEmpty() || !_takeOpenCell()) return;
  const ReceiveSubmission submission = _state->_submit();
  // Without lines the result carries the reason instead; it is shown and the form stays open as it
  // was.
  if (!submission.lines) {
    Toaster::error(submission.error);
    return;
  }
  // With no callback to book the receipt, the lines become the route's result for whoever opened
  // the form.
  if (!_receive) {
    closeRouteOf(this, std::any(*submission.lines));
    return;
  }
  // The coroutine takes the lines by value, so they outlive `submission`, which ends with this
  // method.
  runDetached(_receiveLines(*submission.lines), QStringLiteral("receiving goods"));
}

// The form stays until the receipt is booked, so a failure keeps every quantity and cost typed.
QCoro::Task<void> ReceivePurchaseOrderForm::_receiveLines(Json lines) {
  // The form can be deleted while the receipt is awaited. After the await, `self` has to be tested
  // before any member is touched.
  QPointer<ReceivePurchaseOrderForm> self{this};
  // Set before the await, so a second submit is turned away by `_submit` and can't book the goods
  // twice.
  _receiving = true;
  setBusy(true);
  bool booked = false;
  try {
    // Passes `lines` without moving them, since they are still needed as the route's result after
    // a success.
    booked = co_await _receive(lines);
  } catch (...) {
    // A failure makes a surviving form usable again, and the exception then goes on to
    // `runDetached`, whether or not the form still exists.
    if (self) {
      _receiving = false;
      setBusy(false);
    }
    throw;
  }
  if (!self) co_return;
  _receiving = false;
  setBusy(false);
  // When the callback returns false the form simply stays open, ready for another try.
  if (booked) closeRouteOf(this, std::any(std::move(lines)));
}

}  // namespace tavoro
