/*
 * Shows one variant's prices as painted cards on phones and as a table on desktop, both fed by the
 * rows that `_rows` derives from the controller. Each `changed` signal and each newly built view
 * goes through `_scheduleRebuild`, which folds requests into one queued `_rebuild` that refreshes
 * the views that exist. The phone path compares a text signature before it resets the card model,
 * while the desktop path hands the table new props each time. The delegate reads its texts from
 * model roles and shares its geometry with `sizeHint`. A card tap and the table's row action meet
 * in `_edit`, which decides whether the form opens.
 */
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_prices_tab.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/inventory/product_variant_details/widgets/edit_variant_unit_price_form.h"
#include "shared/helpers/format_helper.h"
#include "shared/lists/paginated_list_model.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/lists/painted_list_view.h"

#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include <QtMath>

namespace tavoro {

namespace {

// Only the loading skeleton uses these real widgets; loaded cards are painted. The label width of
// 130 equals `PriceCardLayout::labelWidth`, so the label column is equally wide in both.
QWidget* pricesCardBody(const QList<std::pair<QString, QString>>& rows) {
  std::vector<QWidget*> widgets;
  for (const auto& [label, value] : rows)
    widgets.push_back(new LabeledDetailRow(label, value, ColorsConfig::dynamicTextPrimary(),
                                           ColorsConfig::dynamicTextSecondary(),
                                           LabeledDetailRowOptions{.labelWidth = 130, .alignValueEnd = true}));
  return new LabeledDetailRows(widgets);
}

// Where a price card's parts go in its row.
struct PriceCardLayout {
  // `sizeHint` adds these distances up and `paint` walks down the same sums. A part added to the
  // painted card has to be counted in `cardHeight` too, or the frame and the row end too early.
  static constexpr int insetX = 16;
  static constexpr int firstTop = 16;  // above the first card
  static constexpr int gap = 12;       // under every card but the last
  static constexpr int lastBottom = 88;
  static constexpr int headerTop = 16;
  static constexpr int headerBottom = 12;
  static constexpr int paddingX = 16;
  static constexpr int chevronSide = 20;
  static constexpr int trailingSpacing = 6;
  static constexpr int labelWidth = 130;
  static constexpr int fieldPaddingY = 10;

  // Changes only size and weight on a copy, so family and other traits still come from the view's
  // font. Measuring and painting must both start from `option.font` to agree.
  static QFont font(const QFont& base, int pixelSize, QFont::Weight weight) {
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
  }
  static QFont titleFont(const QFont& base) { return font(base, 14, QFont::DemiBold); }
  static QFont badgeFont(const QFont& base) { return font(base, 11, QFont::Bold); }
  static QFont labelFont(const QFont& base) { return font(base, 13, QFont::Medium); }
  static QFont valueFont(const QFont& base) { return font(base, 13, QFont::DemiBold); }

  // The chevron's side is the least height of the middle part, whether or not a chevron is drawn.
  // With a title font up to 20 px high this gives 16 + 20 + 12 = 48.
  static int headerHeight(const QFont& base) {
    return headerTop + qMax(QFontMetrics(titleFont(base)).height(), chevronSide) + headerBottom;
  }
  // The line height is scaled by 1.3 and rounded up so the text box is never a fraction short. A
  // font height of 16.5 gives 21.45, so 22, and with the padding 42.
  static int fieldHeight(const QFont& base) {
    return fieldPaddingY * 2 + qCeil(QFontMetricsF(valueFont(base)).height() * 1.3);
  }
  // The card: the header, three fields with a 1 px divider between two, and the bottom border.
  static int cardHeight(const QFont& base) { return headerHeight(base) + 3 * fieldHeight(base) + 2 + 1; }
  // With a header of 48 and fields of 42, a card is 48 + 126 + 2 + 1 = 177 high. Three rows then
  // take 16 + 177 + 12 = 205, 177 + 12 = 189 and 177 + 88 = 265. A single row is first and last at
  // once and takes 16 + 177 + 88 = 281.
  static int top(int row) { return row == 0 ? firstTop : 0; }
  static int bottom(int row, int rows) { return row == rows - 1 ? lastBottom : gap; }
};

// `actions` is copied into the last column's cell builder and runs when that cell is built, so it
// must not hold references to locals of the caller.
QList<AppDataTableColumn<VariantPriceRow>> pricesTableColumns(
    bool canManage, std::function<QList<DatatableRowAction>(const VariantPriceRow&)> actions) {
  QList<AppDataTableColumn<VariantPriceRow>> columns;
  {
    AppDataTableColumn<VariantPriceRow> c;
    c.label = QStringLiteral("Unit");
    c.cellBuilder = [](const VariantPriceRow& row) { return DatatableCell::twoLine(row.label, row.badge, 1, 1, false, 600); };
    c.width = 240;
    columns << c;
  }
  // Appends one amount column and picks the price through a pointer to member, so the three
  // columns differ only in label, field and weight.
  const auto money = [&](const QString& label, std::optional<double> VariantPriceRow::*member, int weight) {
    AppDataTableColumn<VariantPriceRow> c;
    c.label = label;
    // `member` and `weight` are captured by value because the cell builder outlives this function,
    // unlike the outer lambda, which may refer to `columns`.
    c.cellBuilder = [member, weight](const VariantPriceRow& row) {
      return DatatableCell::text(ProductVariantPricesTab::_money(row.*member), weight, true);
    };
    c.numeric = true;
    c.width = 140;
    columns << c;
  };
  money(QStringLiteral("Retail"), &VariantPriceRow::retail, 600);
  money(QStringLiteral("Installment"), &VariantPriceRow::installment, 400);
  money(QStringLiteral("Wholesale"), &VariantPriceRow::wholesale, 400);
  // Without the right to manage, the column is left out altogether, so no empty 56 px strip stays
  // at the right.
  if (canManage) {
    AppDataTableColumn<VariantPriceRow> c;
    c.cellBuilder = [actions](const VariantPriceRow& row) { return DatatableCell::rowActions(actions(row)); };
    c.alignRight = true;
    c.width = 56;
    columns << c;
  }
  return columns;
}

}  // namespace

// ---- Phone cards ----------------------------------------------------------------------------------

void VariantPriceCardModel::setRows(QList<VariantPriceRow> rows, bool chevron, bool tappable) {
  // Rows and flags change inside one reset, so the view never reads new rows with old flags. A
  // reset also drops the view's current item and scroll position, which is why `_rebuildPhone`
  // calls this only for a real change.
  beginResetModel();
  _rows = std::move(rows);
  _chevron = chevron;
  _tappable = tappable;
  endResetModel();
}

// A valid parent means a card, and cards have no children, so the model stays a flat list.
int VariantPriceCardModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_rows.size()); }

QVariant VariantPriceCardModel::data(const QModelIndex& index, int role) const {
  // An index kept from before a reset may point past a shorter list; it gets an empty value
  // instead of reading out of range.
  if (!index.isValid() || index.row() >= _rows.size()) return {};
  const VariantPriceRow& row = _rows.at(index.row());
  switch (role) {
    case ListRoles::automationId:
      return QStringLiteral("price_row_card_") + QString::number(index.row());
    case Qt::AccessibleTextRole: {
      QStringList parts{row.label};
      // A badge with the same text as the label is skipped so that it isn't read out twice.
      if (row.badge && *row.badge != row.label) parts << *row.badge;
      // The amounts come from this method's own roles, so the spoken text can't drift from the
      // painted one.
      parts << QStringLiteral("Retail %1").arg(data(index, retailRole).toString())
            << QStringLiteral("Installment %1").arg(data(index, installmentRole).toString())
            << QStringLiteral("Wholesale %1").arg(data(index, wholesaleRole).toString());
      return parts.join(QStringLiteral(", "));
    }
    case Qt::DisplayRole:
    case titleRole:
      return row.label;
    case badgeRole:
      // Without a badge the value is invalid, which turns into an empty string in `paint`, and no
      // pill is drawn.
      return row.badge ? QVariant(*row.badge) : QVariant();
    case retailRole:
      return ProductVariantPricesTab::_money(row.retail);
    case installmentRole:
      return ProductVariantPricesTab::_money(row.installment);
    case wholesaleRole:
      return ProductVariantPricesTab::_money(row.wholesale);
    case chevronRole:
      return _chevron;
    case tappableRole:
      return _tappable;
    default:
      return {};
  }
}

QHash<int, QByteArray> VariantPriceCardModel::roleNames() const {
  return {{ListRoles::automationId, "automationId"}, {titleRole, "title"},         {badgeRole, "badge"},
          {retailRole, "retail"},                    {installmentRole, "installment"}, {wholesaleRole, "wholesale"},
          {chevronRole, "chevron"},                  {tappableRole, "tappable"}};
}

// The height depends on the row's position as well as on the font: the first row adds space above
// and the last one adds more below. A change in the number of rows can therefore change the height
// of a row whose own texts stayed the same.
QSize VariantPriceCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int rows = index.model() ? index.model()->rowCount() : 1;
  return {option.rect.width(), PriceCardLayout::top(index.row()) + PriceCardLayout::cardHeight(option.font) +
                                   PriceCardLayout::bottom(index.row(), rows)};
}

void VariantPriceCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  using L = PriceCardLayout;
  const QFont& base = option.font;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // The row's rect includes the outer spacing, so the card is cut out of it with the same `top`
  // that `sizeHint` added. A row 360 wide at x = 0 gives a card from x = 16 that is 328 wide.
  const QRect card(option.rect.left() + L::insetX, option.rect.top() + L::top(index.row()),
                   option.rect.width() - 2 * L::insetX, L::cardHeight(base));
  const bool dark = kit::isDark();
  painter->setPen(QPen(dark ? QColor(0xFF2D2D2D) : QColor(0xFFE2E8F0), 1.0));
  painter->setBrush(dark ? QColor(0xFF1E1E1E) : QColor(Qt::white));
  // The half-pixel inset puts the centre of the 1 px pen on pixel centres, which keeps the
  // straight edges sharp and the border inside the card.
  painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), kit::radius, kit::radius);

  // The header: the title, then the badge and the chevron at the right.
  const QRect header(card.left() + L::paddingX, card.top() + L::headerTop, card.width() - 2 * L::paddingX,
                     L::headerHeight(base) - L::headerTop - L::headerBottom);
  // `right` is the first x that is taken, and the header fills from right to left.
  // `QRect::right()` is the last pixel inside, hence the + 1. In a card from 16 that is 328 wide
  // it starts at 328, the chevron begins at 308, and the next part must end at 302.
  int right = header.right() + 1;
  if (index.data(VariantPriceCardModel::chevronRole).toBool()) {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QRect chevron(right - L::chevronSide, header.center().y() - L::chevronSide / 2, L::chevronSide, L::chevronSide);
    painter->drawPixmap(chevron, AppIcons::pixmap(AppIcon::chevronRight, L::chevronSide,
                                                  ColorsConfig::dynamicTextSecondary(), ratio));
    right = chevron.left() - L::trailingSpacing;
  }
  const QString badge = index.data(VariantPriceCardModel::badgeRole).toString();
  if (!badge.isEmpty()) {
    const QFont font = L::badgeFont(base);
    const QFontMetrics metrics(font);
    const QColor accent = ColorsConfig::dynamicPrimary();
    // The pill is the text plus 8 px on both sides and 2 px above and below. A badge 40 px wide
    // that must end at 302 gives a pill from 246, and the title then ends at 240.
    const QRect pill(right - (metrics.horizontalAdvance(badge) + 16), header.center().y() - (metrics.height() + 4) / 2,
                     metrics.horizontalAdvance(badge) + 16, metrics.height() + 4);
    painter->fillRect(pill, ColorsConfig::withAlpha(accent, 0.12));
    painter->setFont(font);
    painter->setPen(accent);
    painter->drawText(pill, Qt::AlignCenter, badge);
    right = pill.left() - L::trailingSpacing;
  }
  const QFont titleFont = L::titleFont(base);
  painter->setFont(titleFont);
  painter->setPen(ColorsConfig::dynamicTextSecondary());
  // The title gets what the badge and chevron leave over. On a narrow row that can fall below
  // zero, so the width is held at 0 before it is used for eliding.
  const QRect title(header.left(), header.top(), qMax(0, right - header.left()), header.height());
  painter->drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(titleFont).elidedText(index.data(VariantPriceCardModel::titleRole).toString(),
                                                       Qt::ElideRight, title.width()));

  // The fields, a divider between two.
  const QFont labelFont = L::labelFont(base);
  const QFont valueFont = L::valueFont(base);
  const int fieldHeight = L::fieldHeight(base);
  int top = card.top() + L::headerHeight(base);
  const std::pair<QString, int> fields[] = {{QStringLiteral("Retail"), VariantPriceCardModel::retailRole},
                                            {QStringLiteral("Installment"), VariantPriceCardModel::installmentRole},
                                            {QStringLiteral("Wholesale"), VariantPriceCardModel::wholesaleRole}};
  // The divider goes before the second and third field and moves `top` by its own pixel. These are
  // the 2 px that `cardHeight` counts between the fields.
  bool first = true;
  for (const auto& [label, role] : fields) {
    if (!first) {
      painter->fillRect(QRect(card.left() + 1 + 16, top, card.width() - 2 - 32, 1), ColorsConfig::dynamicBorder());
      top += 1;
    }
    first = false;
    // The text box leaves out the 1 px border and 16 px padding at both sides: a card 328 wide
    // leaves 294, of which the value gets 294 - 130 = 164.
    const QRect text(card.left() + 1 + 16, top + L::fieldPaddingY, card.width() - 2 - 32, fieldHeight - 2 * L::fieldPaddingY);
    painter->setFont(labelFont);
    painter->setPen(ColorsConfig::dynamicTextSecondary());
    painter->drawText(QRect(text.left(), text.top(), L::labelWidth, text.height()), Qt::AlignLeft | Qt::AlignTop, label);
    painter->setFont(valueFont);
    painter->setPen(ColorsConfig::dynamicTextPrimary());
    const QRect value(text.left() + L::labelWidth, text.top(), text.width() - L::labelWidth, text.height());
    painter->drawText(value, Qt::AlignRight | Qt::AlignTop,
                      QFontMetrics(valueFont).elidedText(index.data(role).toString(), Qt::ElideLeft, value.width()));
    top += fieldHeight;
  }
  painter->restore();
}

// ---- The tab --------------------------------------------------------------------------------------

ProductVariantPricesTab::ProductVariantPricesTab(ProductVariantDetailsController* controller, bool canManage,
                                                 QWidget* parent)
    : QWidget(parent), _controller(controller), _canManage(canManage) {
  setObjectName(QStringLiteral("product_variant_prices_tab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The host gets callbacks instead of finished views, so the phone and table members may be null
  // or refer to a view that is gone. Every use of them checks first.
  _host = new ResponsiveHost([this] { return _buildPhone(); }, [this] { return _buildDesktop(); }, this);
  column->addWidget(_host);
  if (_controller) connect(_controller, &ProductVariantDetailsController::changed, this, &ProductVariantPricesTab::_scheduleRebuild);
  _scheduleRebuild();
}

// The card model, the phone signature and the table cells all format amounts here, so an absent
// price and a stored 0 look the same everywhere.
QString ProductVariantPricesTab::_money(const std::optional<double>& amount) { return FormatHelper::currency(amount.value_or(0)); }

// The rows are derived anew from the controller on each call, and nothing is cached in the tab.
QList<VariantPriceRow> ProductVariantPricesTab::_rows() const {
  if (!_controller) return {};
  return variantPriceRows(_controller->variant(), _controller->variantUnits());
}

// A unit price save and a save of the variant itself both block editing.
bool ProductVariantPricesTab::_saving() const {
  return _controller && (_controller->isSavingUnitPrice() || _controller->isSavingVariant());
}

// The state is checked at the moment of the tap, not when the card or menu was built, because a
// save may have begun in between. Callers must expect null.
OverlayRoute* ProductVariantPricesTab::_edit(const VariantPriceRow& row) {
  if (!_controller || !_canManage || _saving()) return nullptr;
  return EditVariantUnitPriceForm::open(this, _controller,
                                        EditVariantUnitPriceStart{row.unitId, row.label, row.retail, row.installment,
                                                                  row.wholesale});
}

QWidget* ProductVariantPricesTab::_buildPhone() {
  auto* stack = new QStackedWidget();
  stack->setObjectName(QStringLiteral("variant_prices_phone_stack"));
  auto* list = new QListView();
  list->setObjectName(QStringLiteral("variant_prices_phone"));
  kit::setUpPaintedList(list, {.tracksMouse = true, .keys = kit::PaintedListKeys{}});
  // The list owns the model and the delegate. When the list is destroyed, `_phone` and
  // `_phoneModel` become null together and `_rebuildPhone` skips its work.
  _phoneModel = new VariantPriceCardModel(list);
  list->setModel(_phoneModel);
  list->setItemDelegate(new VariantPriceCardDelegate(list));
  connect(list, &QListView::clicked, this, &ProductVariantPricesTab::_phoneClicked);
  // `entered` is sent only while the view tracks the mouse, which is why `tracksMouse` is set
  // above. The flag is read on entry, so the cursor follows the latest `setRows`.
  connect(list, &QListView::entered, list, [list, model = _phoneModel] {
    list->viewport()->setCursor(model && model->isTappable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  });
  new PullToRefresh(list, PullToRefresh::calling(_controller.data(), [](ProductVariantDetailsController* c) {
                      return c->loadUnitConversions();
                    }),
                    QStringLiteral("reloading the variant's units"));
  stack->addWidget(list);

  // The loading skeleton: two sample cards, a fixed pair of widgets.
  auto* skeleton = new QWidget();
  skeleton->setObjectName(QStringLiteral("variant_prices_cards"));
  auto* cards = new QVBoxLayout(skeleton);
  // These margins and the spacing repeat `insetX`, `firstTop`, `lastBottom` and `gap`, so the
  // sample cards sit where the painted ones will appear. Change them together.
  cards->setContentsMargins(16, 16, 16, 88);
  cards->setSpacing(12);
  const QList<std::pair<QString, QString>> placeholder{{QStringLiteral("Retail"), QStringLiteral("₱ 0.00")},
                                                       {QStringLiteral("Installment"), QStringLiteral("₱ 0.00")},
                                                       {QStringLiteral("Wholesale"), QStringLiteral("₱ 0.00")}};
  for (int i = 0; i < 2; ++i) {
    auto* sample = new SectionCard(pricesCardBody(placeholder), SectionCardOptions{.title = QStringLiteral("Unit name")});
    cards->addWidget(new SkeletonPlaceholder(sample, skeleton));
  }
  cards->addStretch(1);
  stack->addWidget(skeleton);
  _phoneSkeleton = skeleton;

  _phoneStack = stack;
  _phone = list;
  // The new list is empty. An old signature equal to the current data would make `_rebuildPhone`
  // return early and leave it so.
  _phoneSignature.clear();
  _scheduleRebuild();
  return stack;
}

void ProductVariantPricesTab::_phoneClicked(const QModelIndex& index) {
  // The model's flag can lag behind the controller, since rebuilds are queued; `_edit` therefore
  // checks the live state again.
  if (!_phoneModel || !_phoneModel->isTappable() || !index.isValid()) return;
  const QList<VariantPriceRow>& rows = _phoneModel->rows();
  if (index.row() < rows.size()) _edit(rows.at(index.row()));
}

QWidget* ProductVariantPricesTab::_buildDesktop() {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("variant_prices_desktop"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 16, 16, 16);
  _table = new AppDataTable(box);
  _table->setObjectName(QStringLiteral("variant_prices_table"));
  _table->setTitle(QStringLiteral("Prices"));
  column->addWidget(_table);
  // The table has neither columns nor rows yet; the queued rebuild fills it after `_table` is set
  // and this builder has returned.
  _scheduleRebuild();
  return box;
}

// The flag folds bursts together: three `changed` signals before the event loop turns cause one
// rebuild. With `this` as the context, the queued call is dropped if the tab is destroyed first.
void ProductVariantPricesTab::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { _rebuild(); }, Qt::QueuedConnection);
}

void ProductVariantPricesTab::_rebuild() {
  // Cleared before the work, so a change reported during the rebuild queues another pass instead
  // of being lost.
  _rebuildQueued = false;
  if (!_controller) return;
  _rebuildPhone();
  _rebuildDesktop();
}

void ProductVariantPricesTab::_rebuildPhone() {
  // `_rebuild` has already checked the controller, and this method and `_rebuildDesktop` use it
  // without a check of their own.
  if (!_phone || !_phoneModel) return;
  // The skeleton needs both conditions, so a reload with units already present keeps the cards on
  // screen.
  const bool skeleton = _controller->isLoadingUnits() && _controller->variantUnits().isEmpty();
  QList<VariantPriceRow> rows = skeleton ? QList<VariantPriceRow>() : _rows();
  const bool tappable = _canManage && !_saving();
  // The signature holds what the cards show and whether they react to a tap. The chevron is left
  // out because `_canManage` is set only in the constructor.
  QStringList signature{skeleton ? QStringLiteral("skeleton") : QStringLiteral("rows"), tappable ? "t" : "-"};
  for (const VariantPriceRow& row : rows)
    signature << row.label << row.badge.value_or(QString()) << _money(row.retail) << _money(row.installment)
              << _money(row.wholesale);
  // The separator keeps field borders apart: without it, "ab" then "c" would give the same key as
  // "a" then "bc".
  const QString key = signature.join(QChar(0x1f));
  if (key == _phoneSignature) return;
  _phoneSignature = key;
  // Read before `setRows`, because the reset sends the list back to the top.
  const int scroll = _phone->verticalScrollBar()->value();
  _phoneModel->setRows(std::move(rows), _canManage, tappable);
  _phoneStack->setCurrentWidget(skeleton ? _phoneSkeleton.data() : static_cast<QWidget*>(_phone));
  // Restoring waits for the next turn of the event loop so the list can lay out its new rows
  // first. If the content has become shorter, the scroll bar limits the value to its new maximum.
  QTimer::singleShot(0, _phone, [list = _phone, scroll] {
    if (list) list->verticalScrollBar()->setValue(scroll);
  });
}

void ProductVariantPricesTab::_rebuildDesktop() {
  if (!_table) return;
  // The row actions are stored in the table's props and may run later, so they hold a guarded
  // pointer that turns null with the tab.
  QPointer<ProductVariantPricesTab> self(this);
  AppDataTableProps<VariantPriceRow> props;
  props.columns = pricesTableColumns(_canManage, [self](const VariantPriceRow& row) {
    DatatableRowAction edit;
    edit.label = QStringLiteral("Edit prices");
    // `row` is only a reference for the length of this call, while the tap comes later. The action
    // keeps its own copy, shared between copies of the closure.
    auto held = std::make_shared<const VariantPriceRow>(row);
    edit.onTap = [self, held] {
      if (self) self->_edit(*held);
    };
    return QList<DatatableRowAction>{edit};
  });
  props.rows = _rows();
  // The same condition as for the phone skeleton, so both views enter and leave the loading state
  // together.
  props.isLoading = _controller->isLoadingUnits() && _controller->variantUnits().isEmpty();
  props.showSearch = false;
  props.showFooter = false;
  props.emptyText = QStringLiteral("No prices found.");
  _table->build(props);
}

}  // namespace tavoro
