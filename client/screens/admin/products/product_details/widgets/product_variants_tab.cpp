/*
 * Shows a product's variants either as a desktop table or as a stack of phone pages: skeleton,
 * empty text, error and painted cards. Controller signals are gathered into one queued rebuild,
 * which reads the controller's list again and refreshes whichever presentations exist by then.
 * Typing, sorting, paging and pulling go the other way, as detached controller tasks whose results
 * show up at a later rebuild. The search text lives in the table's input, and one single-shot
 * timer delays the search while the user types. Phone cards flow from model to delegate to view,
 * with an extra spinner row while more pages remain and a padding row at the end.
 */
#include "screens/admin/products/product_details/widgets/product_variants_tab.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/router/app_router.h"
#include "locator.h"
#include "screens/admin/products/product_details/product_details_controller.h"
#include "screens/admin/products/product_details/widgets/create_variant_dialog.h"
#include "shared/helpers/catalog_detail_facts.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/text_helper.h"
#include "shared/helpers/product_display_rules.h"
#include "screens/admin/products/product_variants_tab_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/catalog_list_item_delegate.h"
#include "widgets/shared/catalog/variant_details_sheet.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/toaster.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <memory>

namespace tavoro {

namespace {

constexpr int kVariantsTabIndex = ProductDetailsController::variantsTab;
// The model answers this role for spinner and padding rows too, which carry no card data; that is
// how the delegate tells the three kinds apart.
constexpr int kVariantRowKindRole = ListRoles::firstListRole + 1;

// Paints the card rows as the kit's list cards; the spinner and padding rows keep their height
// and leave the painting to the view.
class ProductVariantsCardDelegate : public CatalogListItemDelegate {
 public:
  using CatalogListItemDelegate::CatalogListItemDelegate;

  // Width is held at 1 or more, so a row does not report an empty size while the option's rect
  // still has no width.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    switch (ProductVariantsCardModel::RowKind(index.data(kVariantRowKindRole).toInt())) {
      case ProductVariantsCardModel::RowKind::spinner:
        return {std::max(1, option.rect.width()), ProductVariantsCardModel::spinnerRowHeight};
      case ProductVariantsCardModel::RowKind::padding:
        return {std::max(1, option.rect.width()), ProductVariantsCardModel::bottomPadding};
      case ProductVariantsCardModel::RowKind::card:
        break;
    }
    return CatalogListItemDelegate::sizeHint(option, index);
  }

  // Non-card rows stop here because the model returns nothing for their card role. The spinner's
  // arc is drawn by the view's own paintEvent.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (ProductVariantsCardModel::RowKind(index.data(kVariantRowKindRole).toInt()) !=
        ProductVariantsCardModel::RowKind::card)
      return;
    CatalogListItemDelegate::paint(painter, option, index);
  }
};

// A drag down from the top of a list by more than the threshold asks for a refresh on release.
class ProductVariantsPullFilter : public QObject {
 public:
  // An empty `atTop` means every left press may start a pull, which suits a page that has no
  // scroll position to ask about. `parent` owns the filter.
  ProductVariantsPullFilter(std::function<bool()> atTop, std::function<void()> onPull, QObject* parent)
      : QObject(parent), _atTop(std::move(atTop)), _onPull(std::move(onPull)) {}

  // Covers the root and the descendants it has at this moment; a child added afterwards is not
  // watched unless this is called again.
  void watch(QWidget* root) {
    root->installEventFilter(this);
    for (QWidget* child : root->findChildren<QWidget*>()) child->installEventFilter(this);
  }

 protected:
  // Watches without consuming: the base result is returned, so clicks and scrolling still reach
  // the widgets. Whether the list is at its top is sampled at the press, so a drag that starts
  // further down and scrolls up to the top does not count as a pull. Global y is compared because
  // the press and the release may arrive at different widgets.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        _pressed = mouse->button() == Qt::LeftButton && (!_atTop || _atTop());
        _pressY = mouse->globalPosition().y();
        break;
      }
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool pulled = _pressed && mouse->globalPosition().y() - _pressY > ProductVariantsCardView::pullThreshold;
        // Cleared before the callback, so one drag asks once even when the same release then
        // travels on to a watched parent.
        _pressed = false;
        if (pulled && _onPull) _onPull();
        break;
      }
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<bool()> _atTop;
  std::function<void()> _onPull;
  bool _pressed = false;
  qreal _pressY = 0;
};

// Four sample cards go through the real card widget, so the loading state has the proportions of
// the list. The texts belong to no variant. The box has no parent yet; the stack takes it when it
// is added.
QWidget* productVariantsSkeleton(const QColor& accent) {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("variants_skeleton"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 8, 0, 8);
  column->setSpacing(0);
  for (int i = 0; i < 4; ++i) {
    CatalogListItemCardData data;
    data.title = QStringLiteral("Variant name");
    data.subtitle = QStringLiteral("SKU-001");
    data.amount = FormatHelper::currency(99);
    data.meta = QStringLiteral("0 pcs");
    data.leadingIcon = AppIcon::inventory2;
    data.accentColor = accent;
    column->addWidget(new SkeletonPlaceholder(new CatalogListItemCard(data)));
  }
  column->addStretch(1);
  return box;
}

}  // namespace

// ---- The card model --------------------------------------------------------------------------

ProductVariantsCardModel::ProductVariantsCardModel(QObject* parent) : QAbstractListModel(parent) {}

// Keeps each row-count change inside its own begin/end pair, cards first and the spinner second.
// Example: 20 cards with a spinner become 40 cards without one. Rows 20 to 39 are inserted, which
// moves the spinner to row 40; rows 0 to 19 are reported as changed; then row 40 is removed,
// leaving 40 cards and the padding. A shorter list takes the reset path instead.
void ProductVariantsCardModel::setVariants(const QList<Variant>& variants, bool hasMore) {
  const int oldCards = int(_variants.size());
  const int newCards = int(variants.size());
  if (newCards < oldCards) {
    beginResetModel();
    _variants = variants;
    _hasMore = hasMore;
    endResetModel();
    return;
  }
  // Same or more cards: the earlier rows change in place and the new ones are inserted after
  // them (before the spinner row), so the scroll position holds while a page is appended.
  if (newCards > oldCards) beginInsertRows({}, oldCards, newCards - 1);
  // Must sit between the begin and end calls, since rowCount() reads this list. `_hasMore` keeps
  // its old value until the cards are settled, otherwise the announced rows and the real count
  // would disagree.
  _variants = variants;
  if (newCards > oldCards) endInsertRows();
  // The earlier cards are not compared with the new ones, so all of them are reported. With no
  // earlier card there is no valid last index, hence the test.
  if (oldCards > 0) emit dataChanged(index(0), index(oldCards - 1));
  // The spinner sits right after the cards, so its row number is `newCards` now that the card rows
  // are final. When the flag is unchanged, neither branch runs and the row stays.
  if (_hasMore && !hasMore) {
    beginRemoveRows({}, newCards, newCards);
    _hasMore = false;
    endRemoveRows();
  } else if (!_hasMore && hasMore) {
    beginInsertRows({}, newCards, newCards);
    _hasMore = true;
    endInsertRows();
  }
}

// Row order is cards, then the spinner while more pages remain, then padding. With 3 cards and
// more to load, rows 0 to 2 are cards, 3 is the spinner and 4 the padding; without more, row 3 is
// the padding. A negative row would count as a card, so pass the row of a valid index.
ProductVariantsCardModel::RowKind ProductVariantsCardModel::kindOf(int row) const {
  if (row < _variants.size()) return RowKind::card;
  if (_hasMore && row == _variants.size()) return RowKind::spinner;
  return RowKind::padding;
}

// Builds the whole card from the variant and the accent alone. A missing or blank SKU leaves the
// subtitle unset, and a missing price is shown as an amount of 0.
CatalogListItemCardData ProductVariantsCardModel::cardFor(const Variant& variant, const QColor& accent) {
  CatalogListItemCardData data;
  data.title = productVariantDisplayName(variant);
  data.hasTitleTap = true;
  const QString sku = variant.sku.value_or(QString()).trimmed();
  if (!sku.isEmpty()) data.subtitle = sku;
  // An active variant gets no chip; any other status is spelled out, and the chip's colour is
  // looked up from that same word.
  if (!(productVariantStatus(variant) == ProductStatus::active)) {
    const QString word = productVariantStatusWord(variant);
    data.titleChip = CatalogListItemCardChip{word, StatusPalette::fromLabel(word), false};
  }
  data.amount = FormatHelper::currency(variant.price.value_or(0));
  data.meta = stockQtyText(variant);
  if (const std::optional<ProductVariantRibbon> ribbon = productVariantRibbon(variant))
    data.ribbon = CatalogListItemCardRibbon{ribbon->label, ribbon->tone, ribbon->color, StatusRibbonSide::left};
  data.imageUrl = variant.completeThumbnailUrl();
  // The seed is the display name, so variants with equal names share it.
  data.imageSeed = data.title;
  data.leadingIcon = AppIcon::inventory2;
  data.accentColor = accent;
  return data;
}

// The final 1 is the padding row, which is there even without variants: an empty model has one
// row, not zero. Use the variants' size to test for emptiness.
int ProductVariantsCardModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return int(_variants.size()) + (_hasMore ? 1 : 0) + 1;
}

// The row kind is answered before non-card rows are turned away, because the delegate needs it for
// them as well. Card data is built anew on each request with the primary colour of that moment, so
// nothing cached has to be dropped when a variant or the colour changes.
QVariant ProductVariantsCardModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const RowKind kind = kindOf(index.row());
  if (role == kVariantRowKindRole) return int(kind);
  if (kind != RowKind::card) return {};
  const Variant& variant = _variants.at(index.row());
  if (role == ListRoles::automationId) return QStringLiteral("variant_card_%1").arg(index.row());
  if (role == Qt::AccessibleTextRole)
    return catalogCardAccessibleText(cardFor(variant, ColorsConfig::dynamicPrimary()));
  if (role == CatalogListItemDelegate::cardRole) return QVariant::fromValue(cardFor(variant, ColorsConfig::dynamicPrimary()));
  if (role == Qt::DisplayRole) return productVariantDisplayName(variant);
  return {};
}

// ---- The card view ---------------------------------------------------------------------------

ProductVariantsCardView::ProductVariantsCardView(QWidget* parent)
    : QListView(parent), _model(new ProductVariantsCardModel(this)), _delegate(new ProductVariantsCardDelegate(this)) {
  setObjectName(QStringLiteral("variants_card_list"));
  setFrameShape(QFrame::NoFrame);
  // Pixel scrolling also makes the scroll bar's values pixels, the unit in which the near-end
  // distance is compared.
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::NoSelection);
  setMouseTracking(true);
  setItemDelegate(_delegate);
  setModel(_model);
  // Enter and Space open the current card as a click on its body does.
  kit::setUpPaintedListKeys(this, {.activate = [this](const QModelIndex& index) {
                                     if (_model->kindOf(index.row()) == ProductVariantsCardModel::RowKind::card)
                                       emit cardTapped(index.row());
                                   },
                                   .radius = CatalogListItemCardLayout::radius,
                                   .inset = QMargins(CatalogListItemCardLayout::marginX, CatalogListItemCardLayout::marginY,
                                                     CatalogListItemCardLayout::marginX, CatalogListItemCardLayout::marginY)});
  // One turn takes 900 ms and repeats without end. The angle is not stored elsewhere; painting
  // reads the animation's current value.
  _spin = new QVariantAnimation(this);
  _spin->setStartValue(0.0);
  _spin->setEndValue(360.0);
  _spin->setDuration(900);
  _spin->setLoopCount(-1);
  // Repaints just the spinner's row. With nothing more to load the rect is empty and a tick causes
  // no repaint.
  connect(_spin, &QVariantAnimation::valueChanged, this, [this] {
    const QRect rect = spinnerRect();
    if (!rect.isEmpty()) viewport()->update(rect);
  });
  _spin->start();
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { _checkNearEnd(); });
}

// Returns the icon's tap area in viewport coordinates, or an empty rect for a row that is not a
// card or whose layout has no icon. The layout comes from the painter the delegate owns, computed
// on the row's current rect, so the area follows the icon through scrolling and resizing. 8 px on
// each side turn 18 px into about 34.
QRect ProductVariantsCardView::infoRect(int row) const {
  if (_model->kindOf(row) != ProductVariantsCardModel::RowKind::card) return {};
  const QModelIndex index = _model->index(row);
  const auto data = index.data(CatalogListItemDelegate::cardRole).value<CatalogListItemCardData>();
  const CatalogListItemCardLayout layout = _delegate->painter().layout(data, QRectF(visualRect(index)));
  if (!layout.info) return {};
  // A finger-sized target around the 18 px icon.
  return layout.info->toAlignedRect().adjusted(-8, -8, 8, 8);
}

// The number of cards is also the spinner's row number, as in kindOf(). Empty when there is no
// spinner row.
QRect ProductVariantsCardView::spinnerRect() const {
  if (!_model->hasMore()) return {};
  return visualRect(_model->index(int(_model->variants().size())));
}

// The base class paints the rows first and the arc goes on top; in the other order the row
// painting could cover it.
void ProductVariantsCardView::paintEvent(QPaintEvent* event) {
  QListView::paintEvent(event);
  const QRect rect = spinnerRect();
  if (rect.isEmpty()) return;
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(ColorsConfig::dynamicPrimary(), 2.5);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  const QRectF ring(rect.center().x() - 11.0, rect.center().y() - 11.0, 22.0, 22.0);
  // drawArc() counts in sixteenths of a degree and runs counter-clockwise for positive values, so
  // the minus sign makes the ring turn clockwise. At 90 degrees the start is -1440; the span of
  // 270 * 16 = 4320 leaves a quarter of the ring open.
  const int start = int(-_spin->currentValue().toDouble() * 16);
  painter.drawArc(ring, start, 270 * 16);
}

// Emits on every scroll movement inside the distance, not once per page, so the receiver has to
// cope with repeats. If the whole scroll range is shorter than the distance, any movement
// qualifies.
void ProductVariantsCardView::_checkNearEnd() {
  QScrollBar* bar = verticalScrollBar();
  if (bar->value() >= bar->maximum() - loadMoreDistance) emit nearEnd();
}

void ProductVariantsCardView::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton;
  _pulled = false;
  _pressAt = event->position().toPoint();
  QListView::mousePressEvent(event);
}

// Movement is the sum of the horizontal and vertical distance: 6 px across and 5 px down make 11
// and turn the press into a drag, while exactly 10 is still a tap. The mark holds until the next
// press, even if the pointer returns to where it started.
void ProductVariantsCardView::mouseMoveEvent(QMouseEvent* event) {
  if (_pressed && (event->position().toPoint() - _pressAt).manhattanLength() > 10) _pulled = true;
  QListView::mouseMoveEvent(event);
}

// The tap is decided from the press state before that state is cleared, and the signals go out
// after the base class has finished with the release. Spinner and padding rows ignore taps.
void ProductVariantsCardView::mouseReleaseEvent(QMouseEvent* event) {
  const bool tap = _pressed && !_pulled && event->button() == Qt::LeftButton;
  _pressed = false;
  QListView::mouseReleaseEvent(event);
  if (!tap) return;
  const QPoint pos = event->position().toPoint();
  const QModelIndex index = indexAt(pos);
  if (!index.isValid() || _model->kindOf(index.row()) != ProductVariantsCardModel::RowKind::card) return;
  // The icon's area lies on the card, so it is tested first; one tap emits one of the two signals,
  // not both.
  if (infoRect(index.row()).contains(pos)) emit infoTapped(index.row());
  else emit cardTapped(index.row());
}

// ---- The tab ---------------------------------------------------------------------------------

ProductVariantsTab::ProductVariantsTab(ProductDetailsController* controller, QWidget* parent)
    : QWidget(parent),
      _ctrl(controller),
      _accent(ColorsConfig::dynamicPrimary()),
      _text(ColorsConfig::dynamicTextPrimary()),
      _secondary(ColorsConfig::dynamicTextSecondary()) {
  setObjectName(QStringLiteral("product_variants_tab"));
  // The role is read once, at construction. Later changes have to come through setCanManage();
  // without an auth state the rule is asked with no role.
  const AuthState* auth = Locator::instance().find<AuthState>();
  _canManage = productsCanManage(auth ? auth->roleName() : std::nullopt);

  _searchTimer = new QTimer(this);
  _searchTimer->setSingleShot(true);
  // Reads the input when the timer fires, not the text that started it, so the search uses what
  // the box holds by then.
  connect(_searchTimer, &QTimer::timeout, this, [this] {
    if (_table) _search(_table->searchInput()->text());
  });

  _host = new ResponsiveHost([this] { return _buildPhone(); }, [this] { return _buildDesktop(); }, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_host);

  if (_ctrl) {
    // All three signals lead to the same queued rebuild, so several of them in a row cost one
    // refresh.
    connect(_ctrl, &ProductDetailsController::variantsChanged, this, &ProductVariantsTab::_scheduleRebuild);
    connect(_ctrl, &ProductDetailsController::stateChanged, this, &ProductVariantsTab::_scheduleRebuild);
    connect(_ctrl, &ProductDetailsController::productChanged, this, &ProductVariantsTab::_scheduleRebuild);
  }
  connect(_host, &ResponsiveHost::modeChanged, this, [this](bool) { _rebuild(); });
  _rebuild();
}

ProductVariantsTab::~ProductVariantsTab() { _searchTimer->stop(); }

// The error page gets its text colour when it is created, so it is thrown away here, and the
// remembered message with it. The next rebuild makes a new one if the error still stands.
void ProductVariantsTab::setColors(const QColor& accent, const QColor& text, const QColor& secondaryText) {
  _accent = accent;
  _text = text;
  _secondary = secondaryText;
  _shownError.clear();
  if (_errorPage) {
    delete _errorPage;
    _errorPage = nullptr;
  }
  _scheduleRebuild();
}

// The role affects the table's create button and row actions; the phone cards do not depend on it.
void ProductVariantsTab::setCanManage(bool canManage) {
  if (_canManage == canManage) return;
  _canManage = canManage;
  _scheduleRebuild();
}

QWidget* ProductVariantsTab::phoneShownPage() const { return _phonePages ? _phonePages->currentWidget() : nullptr; }

// Collapses a burst of changes into one rebuild on the next pass of the event loop. The tab is the
// call's context object, so a queued call is dropped if the tab is destroyed first.
void ProductVariantsTab::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { _rebuild(); }, Qt::QueuedConnection);
}

void ProductVariantsTab::_rebuild() {
  // Cleared before the work, so a change signalled during the rebuild queues another one instead
  // of being lost.
  _rebuildQueued = false;
  if (_table) _rebuildTable();
  if (_phonePages) _rebuildCards();
}

// ---- Desktop ---------------------------------------------------------------------------------

QWidget* ProductVariantsTab::_buildDesktop() {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("variants_desktop_view"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 16, 16, 16);
  _table = new AppDataTable(box);
  _table->setObjectName(QStringLiteral("variants_table"));
  _table->setTitle(QStringLiteral("Variants"));
  column->addWidget(_table);
  // Fills the new table at once, since the list may already be loaded and no further signal need
  // follow. `_table` has to be set by then, or the call returns without doing anything.
  _rebuildTable();
  return box;
}

// Assembles the full set of table props from the controller and the tab's state on every call, and
// hands it over in one build() at the end. A new setting therefore belongs before that last line.
void ProductVariantsTab::_rebuildTable() {
  if (!_ctrl || !_table) return;
  // The table calls the row action builders later, so they go through this guarded pointer and
  // give an empty list once the tab is gone.
  QPointer<ProductVariantsTab> self(this);
  AppDataTableProps<Variant> props;
  {
    AppDataTableColumn<Variant> c;
    c.label = QStringLiteral("Variant");
    c.cellBuilder = [](const Variant& v) {
      const QString name = v.name.value_or(QString()).trimmed();
      const QString sku = v.sku.value_or(QString()).trimmed();
      DatatableCell cell = DatatableCell::name(name.isEmpty() ? QStringLiteral("Unnamed variant") : name,
                                               sku.isEmpty() ? std::nullopt : std::optional<QString>(sku),
                                               productVariantDisplayName(v), v.completeThumbnailUrl());
      cell.fontWeight = 600;
      return cell;
    };
    c.sortKey = QStringLiteral("name");
    c.width = 280;
    props.columns << c;
  }
  {
    AppDataTableColumn<Variant> c;
    c.label = QStringLiteral("Price");
    c.cellBuilder = [](const Variant& v) {
      return DatatableCell::twoLine(FormatHelper::currency(v.price.value_or(0)), std::nullopt, 1, 1, true);
    };
    c.sortKey = QStringLiteral("price");
    c.numeric = true;
    c.alignRight = true;
    c.width = 140;
    props.columns << c;
  }
  {
    AppDataTableColumn<Variant> c;
    c.label = QStringLiteral("Stock");
    c.cellBuilder = [](const Variant& v) { return DatatableCell::twoLine(productVariantStockLabel(v)); };
    c.width = 140;
    props.columns << c;
  }
  {
    AppDataTableColumn<Variant> c;
    c.label = QStringLiteral("Status");
    c.cellBuilder = [](const Variant& v) { return DatatableCell::statusPill(productVariantStatusWord(v)); };
    c.sortKey = QStringLiteral("status");
    c.width = 130;
    props.columns << c;
  }
  {
    AppDataTableColumn<Variant> c;
    c.cellBuilder = [self](const Variant& v) {
      return DatatableCell::rowActions(self ? self->_rowActions(v) : QList<DatatableRowAction>{});
    };
    c.alignRight = true;
    c.width = 56;
    props.columns << c;
  }
  props.rows = _ctrl->variants();
  props.listIdentity = _ctrl->variantsIdentity();
  // Beyond the row, the cells show the currency and the actions the role may take.
  props.cellContext = TextHelper::currencySymbol() + QLatin1Char('|') + QString::number(_canManage);
  props.isLoading = _ctrl->isVariantsLoading();
  props.isLoadingMore = _ctrl->isVariantsLoadingMore();
  // The same test decides the phone list's spinner row: page 2 of 3 has more, page 3 of 3 has not.
  // Keep the two in step.
  props.hasMore = _ctrl->variantsList().page < _ctrl->variantsList().lastPage;
  props.pagination = _ctrl->variantsPagination();
  props.paginationPayload = _ctrl->variantsPaginationPayload();
  props.searchHint = QStringLiteral("Search variants...");
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  props.searchDebounce = Milliseconds(400);
  props.onSearchChanged = [this](const QString& text) { _onSearchChanged(text); };
  props.onSearchSubmitted = [this](const QString& text) { _onSearchSubmit(text); };
  // The box is emptied first; the rebuild then sees an empty input and passes `hasSearchText` as
  // false.
  props.onSearchCleared = [this] {
    _clearSearch();
    _scheduleRebuild();
  };
  props.onLoadMore = [this] {
    if (_ctrl) runDetached(_ctrl->loadMoreVariants(), QStringLiteral("loading more variants"));
  };
  props.onLimitChanged = [this](qint64 limit) {
    if (_ctrl) runDetached(_ctrl->changeVariantsLimit(limit), QStringLiteral("changing the variants page size"));
  };
  props.onSort = [this](const QString& key, bool ascending) {
    if (_ctrl) runDetached(_ctrl->applyVariantsSort(key, ascending), QStringLiteral("sorting the variants"));
  };
  props.sortBy = _ctrl->variantsList().sortBy;
  props.sortAscending = _ctrl->variantsList().sortAscending;
  if (_canManage) {
    // The button is created once and reused by later rebuilds, so a refresh does not replace the
    // widget under the user's pointer.
    if (!_createButton) {
      _createButton = new PrimaryButton(QStringLiteral("Create Variant"), [this] { createVariant(); });
      _createButton->setObjectName(QStringLiteral("variants_create_button"));
      _createButton->setLeadingIcon(AppIcon::add);
      _createButton->setButtonWidth(170);
      _createButton->setButtonHeight(40);
    }
    props.toolbarActions = {_createButton.data()};
  } else if (_createButton) {
    // Deleted later rather than at once, because the table still has it from the previous build
    // until build() runs below. The pointer is cleared now, so regaining the role creates a new
    // button.
    _createButton->deleteLater();
    _createButton = nullptr;
  }
  // A failed load is reported in the place of the empty text, in the table itself.
  props.emptyText = _ctrl->variantsError().value_or(QStringLiteral("No variants found."));
  props.onRowTap = [this](const Variant& v) { _openVariantScreen(v); };
  props.rowContextMenuItems = [self](const Variant& v) {
    return self ? self->_rowActions(v) : QList<DatatableRowAction>{};
  };
  _table->build(props);
}

// The text argument is not needed, as the timer reads the box. Each keystroke restarts the timer,
// so typing "red" without a pause gives one search, not three. The rebuild does not wait for it
// and updates `hasSearchText` straight away.
void ProductVariantsTab::_onSearchChanged(const QString&) {
  _scheduleRebuild();
  _searchTimer->start(timings().productsDesktopSearchDebounce);
}

// Stopping the timer keeps the delayed search from repeating the one started here.
void ProductVariantsTab::_onSearchSubmit(const QString& text) {
  _searchTimer->stop();
  _search(text);
}

void ProductVariantsTab::_clearSearch() {
  _searchTimer->stop();
  if (_table) _table->searchInput()->clear();
  _search(QString());
}

// Trimmed here for all the search box paths: "  mug " searches for "mug", and a box of blanks
// gives the empty keyword.
void ProductVariantsTab::_search(const QString& keyword) {
  if (_ctrl) runDetached(_ctrl->searchVariants(keyword.trimmed()), QStringLiteral("searching the variants"));
}

// Serves both the actions cell and the context menu, so the two offer the same entries. A spec
// with a status changes the variant to it; one without opens the variant's screen.
QList<DatatableRowAction> ProductVariantsTab::_rowActions(const Variant& variant) {
  QList<DatatableRowAction> actions;
  QPointer<ProductVariantsTab> self(this);
  // One copy shared by the row's actions. They may be tapped after the controller's list has been
  // replaced, when a reference into it would no longer hold.
  const auto row = std::make_shared<const Variant>(variant);
  for (const ProductVariantRowActionSpec& spec : productVariantRowActionSpecs(variant, _canManage)) {
    DatatableRowAction action;
    action.label = spec.label;
    action.enabled = spec.enabled;
    if (spec.status) {
      const ProductStatus status = *spec.status;
      action.onTap = [self, row, status] {
        if (self) runDetached(self->_setVariantStatus(*row, status), QStringLiteral("changing a variant's status"));
      };
    } else {
      action.onTap = [self, row] {
        if (self) self->_openVariantScreen(*row);
      };
    }
    actions << action;
  }
  return actions;
}

// Takes the variant by value, so it lives in the coroutine's frame across the wait. Without an id,
// with the status the row already shows, or without a controller, it ends before any request. An
// exception and an empty answer lead to the same error toast.
QCoro::Task<void> ProductVariantsTab::_setVariantStatus(Variant variant, ProductStatus status) {
  QPointer<ProductVariantsTab> self{this};
  if (variant.id.isNone() || status == productVariantStatus(variant) || !_ctrl) co_return;
  const QString label = status.label();
  std::optional<Variant> updated;
  try {
    updated = co_await ProductDetailsController::setVariantStatus(QPointer<QObject>(this), _ctrl->productId(), variant.id,
                                                             label);
  } catch (...) {
    logCaught(QStringLiteral("ProductVariantsTab::_setVariantStatus"));
    updated.reset();
  }
  // The tab may have been destroyed during the wait, so this comes before any member is touched;
  // in that case no toast appears either.
  if (!self) co_return;
  if (!updated) {
    Toaster::error(QStringLiteral("Failed to update variant status"));
    co_return;
  }
  // Puts the returned variant into the controller's list rather than patching the status locally,
  // so the row shows what came back.
  if (_ctrl) _ctrl->upsertVariant(*updated);
  Toaster::normal(QStringLiteral("Variant set as ") + label);
}

// ---- Creating and opening --------------------------------------------------------------------

void ProductVariantsTab::createVariant() { runDetached(_createVariant(), QStringLiteral("creating a variant")); }

QCoro::Task<void> ProductVariantsTab::_createVariant() {
  QPointer<ProductVariantsTab> self{this};
  if (!_ctrl) co_return;
  // Read before the dialog opens; the name is absent while no product is loaded.
  const std::optional<QString> name = _ctrl->product() ? _ctrl->product()->name : std::nullopt;
  const bool created = co_await CreateVariantDialog::show(this, _ctrl->productId(), name);
  if (!self || !created) co_return;
  variantCreated();
}

// Drops the keyword before reloading, because a new variant that does not match it would stay out
// of the list. The timer is stopped first, so a delayed search does not follow the reload.
void ProductVariantsTab::variantCreated() {
  _searchTimer->stop();
  if (_table) _table->searchInput()->clear();
  if (_ctrl) {
    _ctrl->resetVariantsSearchBinding(QString());
    runDetached(_ctrl->searchVariants(QString()), QStringLiteral("reloading the variants"));
  }
  _scheduleRebuild();
}

// The product id is joined into the path by hand and so is percent-encoded here: 12 gives
// "/pos/products/12/variants", while an id such as "a/b" becomes "a%2Fb" and stays one segment.
// Name and SKU travel along as parameters.
QString ProductVariantsTab::_variantPath(const QString& productId, const Variant& variant) {
  const QString base = QStringLiteral("/pos/products/") + QString::fromLatin1(QUrl::toPercentEncoding(productId)) +
                       QStringLiteral("/variants");
  return posSubPath(base, variant.id.toText(),
                    {{QStringLiteral("name"), variant.name}, {QStringLiteral("sku"), variant.sku}});
}

void ProductVariantsTab::_openVariantScreen(const Variant& variant) {
  if (!_ctrl) return;
  const QString path = _variantPath(_ctrl->productId().toText(), variant);
  // The lambda captures nothing and takes its values as parameters, which are copied into the
  // coroutine's frame. Captures would live in the temporary lambda object, which is gone once this
  // statement ends, while the coroutine may still be waiting.
  runDetached([](QPointer<ProductVariantsTab> tab, QString location) -> QCoro::Task<void> {
    co_await pushPos(tab.data(), location);
  }(QPointer<ProductVariantsTab>(this), path), QStringLiteral("opening a variant"));
}

void ProductVariantsTab::_refresh() {
  if (_ctrl) runDetached(_ctrl->refreshTab(kVariantsTabIndex), QStringLiteral("refreshing the variants"));
}

// ---- Phone -----------------------------------------------------------------------------------

QWidget* ProductVariantsTab::_buildPhone() {
  // Creates the skeleton, empty and card pages up front; the error page is added when the first
  // error needs one.
  _phonePages = new QStackedWidget();
  _phonePages->setObjectName(QStringLiteral("variants_phone_view"));
  _skeleton = productVariantsSkeleton(_accent);
  _phonePages->addWidget(_skeleton);
  _emptyPage = detailsCenteredEmptyList(QStringLiteral("No variants found."), _secondary);
  _emptyPage->setObjectName(QStringLiteral("variants_empty"));
  _phonePages->addWidget(_emptyPage);
  // No top test is passed, so a pull works from anywhere on the empty page.
  auto* emptyPull = new ProductVariantsPullFilter({}, [this] { _refresh(); }, _emptyPage);
  emptyPull->watch(_emptyPage);
  _cards = new ProductVariantsCardView();
  _phonePages->addWidget(_cards);
  QPointer<ProductVariantsCardView> cards = _cards;
  auto* cardPull = new ProductVariantsPullFilter(
      [cards] { return cards && cards->verticalScrollBar()->value() <= cards->verticalScrollBar()->minimum(); },
      [this] { _refresh(); }, _cards);
  // A scroll area's mouse events arrive at its viewport, so the filter is installed there and not
  // on the list view.
  cardPull->watch(_cards->viewport());
  // The row is checked against the model's current list before it is used as an index, here and
  // for the info icon.
  connect(_cards, &ProductVariantsCardView::cardTapped, this, [this](int row) {
    if (_cards && row < _cards->cardModel()->variants().size()) _openVariantScreen(_cards->cardModel()->variants().at(row));
  });
  connect(_cards, &ProductVariantsCardView::infoTapped, this, [this](int row) {
    if (!_cards || row >= _cards->cardModel()->variants().size()) return;
    const Variant variant = _cards->cardModel()->variants().at(row);
    runDetached(VariantDetailsSheet::show(this, productVariantDisplayName(variant), variant),
                QStringLiteral("showing a variant's details"));
  });
  connect(_cards, &ProductVariantsCardView::nearEnd, this, [this] {
    if (_ctrl) runDetached(_ctrl->loadMoreVariants(), QStringLiteral("loading more variants"));
  });
  // Comes last because it chooses among the pages made above; it picks the right one before the
  // stack is first shown.
  _rebuildCards();
  return _phonePages;
}

// The order of the tests matters: skeleton, error, empty, cards. The skeleton needs a load with no
// items, so reloading a filled list leaves its cards in place. The error is tested before
// emptiness, otherwise a failed first load would read as "No variants found."
void ProductVariantsTab::_rebuildCards() {
  if (!_ctrl || !_phonePages) return;
  const auto& list = _ctrl->variantsList();
  if (list.loading && list.items.isEmpty()) {
    _phonePages->setCurrentWidget(_skeleton);
    return;
  }
  if (list.error) {
    // A failed later page replaces the whole list too.
    if (!_errorPage || _shownError != *list.error) {
      // The page is kept while the message stays the same. Its text is fixed at creation, so a
      // different message needs a new page, and the old one leaves the stack when it is deleted.
      if (_errorPage) _errorPage->deleteLater();
      _errorPage = detailsErrorState(*list.error, _secondary, [this] { _refresh(); });
      _errorPage->setObjectName(QStringLiteral("variants_error"));
      _phonePages->addWidget(_errorPage);
      _shownError = *list.error;
    }
    _phonePages->setCurrentWidget(_errorPage);
    return;
  }
  if (list.items.isEmpty()) {
    _phonePages->setCurrentWidget(_emptyPage);
    return;
  }
  // The model is brought up to date before the page is raised, so outdated cards do not flash up
  // after an error or an empty result.
  _cards->cardModel()->setVariants(list.items, list.page < list.lastPage);
  _phonePages->setCurrentWidget(_cards);
}

}  // namespace tavoro
