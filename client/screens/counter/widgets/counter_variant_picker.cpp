/*
 * Builds two pickers for adding a product's variant to the counter cart: a dialog with search,
 * keyboard highlight and an optional picture, and a sheet with a picture banner above a plain
 * list. Both get their rows from `makeTile` and finish in `addVariant`, which closes the picker,
 * puts the variant in the cart through the controller and then may fly a picture to the cart
 * button. In the dialog each change of the search text runs `rebuildList`, which recreates the
 * tiles and then reapplies highlight and size, so tile positions keep matching the filtered
 * variants. The `show` coroutines only wait for the overlay to end; the choice is not returned, as
 * it has already gone to the controller.
 */
#include "screens/counter/widgets/counter_variant_picker.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "locator.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/widgets/counter_picker_parts.h"
#include "screens/counter/counter_picker_rules.h"
#include "shared/helpers/role_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/catalog/variant_details_sheet.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/fly_to_cart.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/zoomable_image_viewer.h"

namespace tavoro {

using namespace counter_pickers;

namespace {

// A missing name and one made only of spaces count as the same: both give "Select variant", while
// "  Tea " gives "Tea".
QString variantPickerTitle(const Product& product) {
  const QString name = product.name.value_or(QString()).trimmed();
  return name.isEmpty() ? QStringLiteral("Select variant") : name;
}

// The variant's trimmed name wins; when it is blank the product's name is used untrimmed, so the
// result is still empty if neither has a name.
QString variantThumbName(const Variant& variant, const Product& product) {
  const QString name = variant.name.value_or(QString()).trimmed();
  return name.isEmpty() ? product.name.value_or(QString()) : name;
}

// The raised panel of the embedded dialog: surface colour, radius 14, a soft shadow edge.
class VariantPanelSurface : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // The shadow is six black layers at alpha 6 of 255, each 1 px further in than the last and all
  // moved 2 px down. For i = 6 the inset is 0, for i = 1 it is 5. Where all six overlap they add
  // up to about 13 % black, and at the outer edge only one layer remains, which gives the soft
  // falloff.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 6; i > 0; --i) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 0, 0, 6));
      p.drawRoundedRect(QRectF(rect()).adjusted(6 - i, 6 - i + 2, i - 6, i - 6 + 2), 14, 14);
    }
    // The surface is inset by 6 px, the same as the margins the dialog sets on this panel's
    // layout. Change both together, or the content runs into the shadow.
    p.setBrush(overlay::surface());
    p.drawRoundedRect(QRectF(rect()).adjusted(6, 6, -6, -6), 14, 14);
  }
};

// The sheet's header: the picture under a gradient to black at 54 %, a drag handle, the title
// and a close mark.
class VariantSheetBanner : public QWidget {
 public:
  explicit VariantSheetBanner(QWidget* parent = nullptr) : QWidget(parent) {}

 protected:
  // The banner lies over the picture, so it paints only the darkening and the handle and leaves
  // the rest see-through. The close mark and the title are its child widgets and are therefore
  // drawn on top of the gradient, whose dark lower end keeps white text readable.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, Qt::transparent);
    g.setColorAt(1, QColor(0, 0, 0, int(0.54 * 255)));
    p.fillRect(rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, int(0.7 * 255)));
    p.drawRoundedRect(QRectF((width() - 40) / 2.0, 8, 40, 4), 2, 2);
  }
};

}  // namespace

// ---- shared ---------------------------------------------------------------------------------

CounterVariantPickerBase::CounterVariantPickerBase(Product product, CounterController* controller,
                                                   CounterVariantPickerHooks hooks, QWidget* parent)
    : QWidget(parent), _product(std::move(product)), _controller(controller), _hooks(std::move(hooks)) {}

// A hook that is set replaces the product's own variants altogether. Nothing is cached: the dialog
// asks again for every count, filter and size, so tiles and highlight agree only while the hook
// gives the same answer between two rebuilds.
std::vector<Variant> CounterVariantPickerBase::selectableVariants() const {
  return _hooks.selectableVariants ? _hooks.selectableVariants(_product) : _product.variants;
}

// Without a hook stock is shown; only a hook that returns false hides it.
bool CounterVariantPickerBase::showsStock() const { return !_hooks.showStock || _hooks.showStock(); }

// Builds one row and wires it to `addVariant`. `thumbnailOut` must not be null; it receives the
// row's picture, whose place on screen is where the flight to the cart starts. `index` is only
// used in object names such as "variant_tile_0". The handlers capture the variant by value because
// the callers pass elements of local lists that are gone by the time of a click.
CounterPickerTile* CounterVariantPickerBase::makeTile(const Variant& variant, int index, bool dialogStyle,
                                                      QWidget* parent, ProductThumbnail** thumbnailOut) {
  const QColor primary = ColorsConfig::dynamicPrimary();
  const bool wholesale = _controller && _controller->isWholesalePricing();
  auto* tile = new CounterPickerTile(parent);
  tile->setObjectName(QStringLiteral("variant_tile_%1").arg(index));
  tile->setAccessibleName(variant.name.value_or(QString()) + QStringLiteral(", ") +
                          variantPriceText(variant, _controller && _controller->isWholesalePricing()));
  // The dialog computes its body height from the number of variants, not from measured tiles, so
  // each row keeps this height whether or not it has an SKU or stock line.
  if (dialogStyle) tile->setFixedHeight(variantTileHeight);
  auto* row = new QHBoxLayout(tile);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(12);
  auto* thumb = new ProductThumbnail(variant.completeThumbnailUrl(), variantThumbName(variant, _product),
                                     QVariant(variant.id.toText()), 52, 14);
  thumb->setParent(tile);
  // Lets clicks on the picture fall through to the tile, so that the whole row adds the variant.
  thumb->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(thumb);
  *thumbnailOut = thumb;
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  texts->addWidget(makeLabel(variant.name.value_or(QString()), LabelStyle(14, QFont::DemiBold).coloured(overlay::text()),
                             tile, QStringLiteral("variant_name")));
  const QString sku = variant.sku.value_or(QString()).trimmed();
  if (!sku.isEmpty()) {
    texts->addWidget(makeLabel(dialogStyle ? QStringLiteral("SKU: ") + sku : sku,
                               LabelStyle(12).coloured(overlay::muted()), tile, QStringLiteral("variant_sku")));
  }
  // The stock line needs both a text from `variantStockText` and permission from the hook. Only a
  // quantity above 0 is green; zero, a negative number and a missing quantity are red.
  if (const auto stock = variantStockText(variant); stock && showsStock()) {
    const bool positive = variant.totalQuantity.value_or(0) > 0;
    texts->addWidget(makeLabel(*stock, LabelStyle(12, QFont::Medium).coloured(positive ? QColor(0x2E7D32) : QColor(0xD32F2F)),
                               tile, QStringLiteral("variant_stock")));
  }
  texts->addStretch(1);
  row->addLayout(texts, 1);
  const QString price = variantPriceText(variant, wholesale);
  if (dialogStyle) {
    auto* right = new QVBoxLayout();
    right->setSpacing(4);
    right->addWidget(makeLabel(price, LabelStyle(13, QFont::Bold).coloured(primary).aligned(Qt::AlignRight), tile,
                               QStringLiteral("variant_price")),
                     0, Qt::AlignRight);
    auto* add = new PrimaryButton(QStringLiteral("Add"), {}, tile);
    add->setObjectName(QStringLiteral("variant_add_%1").arg(index));
    add->setButtonWidth(64);
    add->setButtonHeight(32);
    add->setFontSize(12);
    add->setColor(primary);
    add->setOnPressed([this, variant, thumb] { addVariant(variant, thumb); });
    right->addWidget(add, 0, Qt::AlignRight);
    row->addLayout(right);
  } else {
    auto* info = makeCounterIconButton(AppIcon::info, [primary] { QColor c = primary; c.setAlphaF(0.85); return c; }(),
                                       QStringLiteral("Details"), QStringLiteral("variant_info_%1").arg(index), {},
                                       tile);
    // Settings and role are read at the click, not when the row is built, so the details follow
    // their current state. Cost price is shown to admins and managers only; when no `AuthState` is
    // found, the check runs on an empty role.
    connect(info, &QToolButton::clicked, this, [this, variant] {
      VariantFactOptions show;
      show.showWholesalePrice = _controller && _controller->settings().showWholesalePrice;
      QString role;
      if (AuthState* auth = Locator::instance().find<AuthState>()) role = auth->roleName().value_or(QString());
      show.showCostPrice = RoleHelper::isAdmin(role) || RoleHelper::isManager(role);
      // A click handler cannot wait for the details sheet, so its task runs detached under a name
      // of its own.
      runDetached(VariantDetailsSheet::show(this, variantThumbName(variant, _product), variant, show),
                  QStringLiteral("showing variant details"));
    });
    row->addWidget(info);
    row->addWidget(makeLabel(price, LabelStyle(14, QFont::Bold).coloured(primary), tile, QStringLiteral("variant_price")));
  }
  connect(tile, &CounterPickerTile::clicked, this, [this, variant, thumb] { addVariant(variant, thumb); });
  return tile;
}

// The cart change does not depend on the animation: with a null or hidden thumbnail, no visible
// cart button or no overlay host, the variant is still added and only the flight is left out. With
// the controller gone, the picker closes and nothing is added.
void CounterVariantPickerBase::addVariant(const Variant& variant, QWidget* tileThumbnail) {
  QPointer<CounterController> controller = _controller;
  std::optional<QRect> source;
  if (tileThumbnail && tileThumbnail->isVisible()) {
    // Global coordinates are used because the tile and the cart button sit in different parts of
    // the window, and because the rectangle must stay meaningful once the picker has closed.
    source = QRect(tileThumbnail->mapToGlobal(QPoint(0, 0)), tileThumbnail->size());
  }
  std::optional<QPoint> target;
  QWidget* cart = _hooks.cartButton ? _hooks.cartButton() : nullptr;
  if (cart && cart->isVisible()) target = cart->mapToGlobal(cart->rect().center());
  // The overlay host and a copy of the product are taken before `closePicker`, because this widget
  // may not outlive its own closing. After that call, neither `_product` nor `window()` should be
  // used here.
  QPointer<OverlayHost> overlay = OverlayHost::of(window());
  const Product product = _product;
  closePicker();
  if (!controller) return;
  controller->addToCart(variant, product);
  // The flight gets a thumbnail of its own, since the one in the tile belongs to the closing
  // picker. The cart bump is left to the callback, which checks the controller again because it
  // may have gone during the flight.
  if (source && target && overlay) {
    auto* picture = new ProductThumbnail(variant.completeThumbnailUrl(), variantThumbName(variant, product),
                                         QVariant(variant.id.toText()), std::nullopt, 14);
    flyToCart(*source, picture, overlay, *target, [controller] {
      if (controller) controller->triggerCartBump();
    });
  }
}

// ---- dialog ---------------------------------------------------------------------------------

CounterVariantDialog::CounterVariantDialog(Product product, CounterController* controller, bool embedded,
                                           std::function<void()> onClose, CounterVariantPickerHooks hooks,
                                           QWidget* parent)
    : CounterVariantPickerBase(std::move(product), controller, std::move(hooks), parent),
      _embedded(embedded),
      _onClose(std::move(onClose)) {
  setObjectName(QStringLiteral("counter_variant_dialog"));
  // Without a search field the dialog itself has to hold the focus, otherwise the arrow keys,
  // Enter and Escape would not reach `keyPressEvent`.
  setFocusPolicy(Qt::StrongFocus);
  const int selectable = int(selectableVariants().size());
  const std::optional<QString> headerImage = variantHeaderImageUrl(_product);
  // No search text exists yet, so the selectable count also serves as the filtered count. This
  // layout decides once whether the picture, the search field and the key hint are there; later
  // calls to `variantDialogLayout` only change sizes and scrolling.
  const VariantDialogLayout layout = variantDialogLayout(selectable, selectable, headerImage.has_value());

  QWidget* surface = this;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // An embedded dialog brings its own raised panel. Otherwise the column goes straight into the
  // dialog, which `open` places in a `DialogSurface`.
  if (_embedded) {
    auto* panel = new VariantPanelSurface(this);
    outer->addWidget(panel);
    surface = panel;
  }
  auto* column = new QVBoxLayout();
  if (surface != this) {
    auto* panelLayout = new QVBoxLayout(surface);
    panelLayout->setContentsMargins(6, 6, 6, 6);
    panelLayout->addLayout(column);
  } else {
    outer->addLayout(column);
  }
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(0);
  const QString title = variantPickerTitle(_product);
  column->addWidget(new DialogHeader(AppIcon::list, title, std::nullopt, std::nullopt, [this] { closePicker(); }, {},
                                     surface));
  auto* subtitle = makeLabel(QStringLiteral("Select a variant to add to cart"), LabelStyle(12).coloured(overlay::muted()),
                             surface, QStringLiteral("variant_dialog_subtitle"));
  subtitle->setTextInteractionFlags(Qt::TextSelectableByMouse);
  subtitle->setContentsMargins(20, 0, 20, 12);
  column->addWidget(subtitle);

  _body = new QWidget(surface);
  auto* bodyRow = new QHBoxLayout(_body);
  bodyRow->setContentsMargins(20, 0, 20, 0);
  bodyRow->setSpacing(20);
  // `showImagePanel` has to imply a header image, since `*headerImage` is read below without a
  // check. An unframed picker tile serves as the panel because it already reports clicks, which
  // open the zoomable viewer.
  if (layout.showImagePanel) {
    auto* panel = new CounterPickerTile(_body);
    panel->setFramed(false);
    panel->setObjectName(QStringLiteral("variant_image_panel"));
    panel->setFixedSize(variantImagePanelSize, variantImagePanelSize);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto* image = new ProductThumbnail(*headerImage, _product.name.value_or(QString()), QVariant(_product.id.toText()),
                                       std::nullopt, 14, ImageFit::cover);
    image->setParent(panel);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    panelLayout->addWidget(image);
    connect(panel, &CounterPickerTile::clicked, this,
            [this, url = *headerImage, title] { showZoomableImageViewer(this, url, title); });
    bodyRow->addWidget(panel, 0, Qt::AlignTop);
    _imagePanel = panel;
  }
  auto* listColumn = new QVBoxLayout();
  listColumn->setSpacing(12);
  listColumn->setContentsMargins(0, 0, 0, 0);
  if (layout.showSearch) {
    _search = new QLineEdit(_body);
    _search->setObjectName(QStringLiteral("variant_search"));
    _search->setPlaceholderText(QStringLiteral("Search variants..."));
    _search->setFixedHeight(40);
    _search->addAction(AppIcons::icon(AppIcon::search, overlay::muted()), QLineEdit::LeadingPosition);
    _search->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid %1;border-radius:14px;padding:0 8px;background:%2;color:%3;}"
                                          "QLineEdit:focus{border:1.5px solid %4;}")
                               .arg(overlay::css(ColorsConfig::dynamicInputBorder()),
                                    overlay::css(overlay::isDark() ? QColor(255, 255, 255, 13) : QColor(128, 128, 128, 15)),
                                    overlay::css(overlay::text()), overlay::css(ColorsConfig::dynamicPrimary())));
    _clear = new QAction(AppIcons::icon(AppIcon::close, overlay::muted()), QStringLiteral("Clear"), _search);
    _clear->setObjectName(QStringLiteral("variant_search_clear"));
    _clear->setVisible(false);
    _search->addAction(_clear, QLineEdit::TrailingPosition);
    // Clearing the field emits `textChanged`, so the handler below hides this mark and rebuilds
    // the list. Only the focus has to be given back here.
    connect(_clear, &QAction::triggered, this, [this] {
      _search->clear();
      _search->setFocus(Qt::OtherFocusReason);
    });
    // The old highlight index would point at some other variant in the new result, so it returns
    // to the first match. It must be reset before `rebuildList`, which applies it.
    connect(_search, &QLineEdit::textChanged, this, [this](const QString& text) {
      _clear->setVisible(!text.trimmed().isEmpty());
      _highlight = 0;
      rebuildList();
    });
    // While the user types, the field has the focus and receives the keys first. The filter lets
    // the dialog take the arrows, Enter and Escape before the field does.
    _search->installEventFilter(this);
    listColumn->addWidget(_search);
  }
  _scroll = new QScrollArea(_body);
  _scroll->setObjectName(QStringLiteral("variant_list"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _listHost = new QWidget();
  _listLayout = new QVBoxLayout(_listHost);
  _listLayout->setContentsMargins(0, 0, 0, 0);
  _listLayout->setSpacing(variantTileGap);
  kit::setSeeThroughContent(_scroll, _listHost);
  listColumn->addWidget(_scroll, 1);
  bodyRow->addLayout(listColumn, 1);
  column->addWidget(_body);

  _hint = makeLabel(QStringLiteral("↑↓ to highlight · Enter to add · Esc to close"),
                    LabelStyle(11).coloured(overlay::muted()).centred(), surface, QStringLiteral("variant_key_hint"));
  _hint->setAlignment(Qt::AlignCenter);
  _hint->setContentsMargins(20, 12, 20, 0);
  _hint->setVisible(layout.showKeyHint);
  column->addWidget(_hint);
  // Has to come last: it fills `_listLayout`, sizes `_body` and scrolls `_scroll`, and reads
  // `_search` if there is one.
  rebuildList();
}

// Filters afresh on each call. Index i here matches `_tiles.at(i)` only because every text change
// rebuilds the tiles; a new way of changing the filter must call `rebuildList` as well.
std::vector<Variant> CounterVariantDialog::filteredVariants() const {
  return filterVariants(selectableVariants(), _search ? _search->text() : QString());
}

// `_highlight` can be left over from a list of another length, so readers go through
// `effectiveHighlight` with the present count instead of using it directly.
int CounterVariantDialog::highlightedIndex() const {
  return effectiveHighlight(_highlight, int(filteredVariants().size()));
}

// Follows the filtered count, so a search can change the width. The placement in `open` asks for
// it again at each layout of the route.
int CounterVariantDialog::maxWidth() const {
  const int selectable = int(selectableVariants().size());
  return variantDialogLayout(selectable, int(filteredVariants().size()), variantHeaderImageUrl(_product).has_value())
      .maxWidth;
}

int CounterVariantDialog::bodyHeight() const {
  const int selectable = int(selectableVariants().size());
  return variantDialogLayout(selectable, int(filteredVariants().size()), variantHeaderImageUrl(_product).has_value())
      .bodyHeight;
}

QSize CounterVariantDialog::sizeHint() const {
  return {maxWidth(), QWidget::sizeHint().height()};
}

// `takeAt` hands the layout item to the caller, so it is deleted here. The item does not own its
// widget, which is deleted separately once control is back in the event loop. The kept tile,
// thumbnail and label pointers are dropped in the same pass because they would soon dangle.
void CounterVariantDialog::rebuildList() {
  while (QLayoutItem* item = _listLayout->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  _tiles.clear();
  _thumbnails.clear();
  _empty = nullptr;
  const std::vector<Variant> filtered = filteredVariants();
  if (filtered.empty()) {
    // Text made only of spaces does not count as a search, so an empty list then reads "No
    // variants available" rather than blaming the search.
    const bool searching = _search && !_search->text().trimmed().isEmpty();
    _empty = makeLabel(searching ? QStringLiteral("No variants match your search") : QStringLiteral("No variants available"),
                       LabelStyle(13).coloured(overlay::muted()).centred(), _listHost, QStringLiteral("variant_empty"));
    _empty->setAlignment(Qt::AlignCenter);
    _listLayout->addWidget(_empty, 1);
  }
  for (int i = 0; i < int(filtered.size()); ++i) {
    ProductThumbnail* thumb = nullptr;
    CounterPickerTile* tile = makeTile(filtered.at(i), i, true, _listHost, &thumb);
    // Hovering moves the same highlight as the arrow keys, so Down continues from the tile last
    // pointed at. `applyHighlight` also scrolls, which brings a half-hidden tile fully into view.
    connect(tile, &CounterPickerTile::hovered, this, [this, i] {
      _highlight = i;
      applyHighlight();
    });
    _tiles.append(tile);
    _thumbnails.append(thumb);
    _listLayout->addWidget(tile);
  }
  // The stretch keeps a short list at the top. It is left out for an empty result, where the
  // message takes the full height and centres itself.
  if (!filtered.empty()) _listLayout->addStretch(1);
  applyHighlight();
  applySize();
}

void CounterVariantDialog::applyHighlight() {
  const int current = highlightedIndex();
  for (int i = 0; i < _tiles.size(); ++i) _tiles.at(i)->setHighlighted(i == current);
  if (current < _tiles.size()) _scroll->ensureWidgetVisible(_tiles.at(current), 0, 8);
}

// Sets the body to the computed height, allows a scroll bar only when the layout says the list
// scrolls, and then has the route place the dialog again. When `open` constructs the dialog there
// is no route yet, hence the check.
void CounterVariantDialog::applySize() {
  const int selectable = int(selectableVariants().size());
  const int filtered = int(filteredVariants().size());
  const VariantDialogLayout layout = variantDialogLayout(selectable, filtered, variantHeaderImageUrl(_product).has_value());
  _body->setFixedHeight(layout.bodyHeight);
  _scroll->setVerticalScrollBarPolicy(layout.listScrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  updateGeometry();
  if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
}

void CounterVariantDialog::moveHighlight(int step) {
  const int count = int(filteredVariants().size());
  if (count == 0) return;
  _highlight = movedHighlight(_highlight, step, count);
  applyHighlight();
}

// Uses one filtered list for both the index and the variant, so the two cannot disagree. If no
// thumbnail exists at that index, null is passed and the variant is added without a flight.
void CounterVariantDialog::confirmHighlighted() {
  const std::vector<Variant> filtered = filteredVariants();
  if (filtered.empty()) return;
  const int index = effectiveHighlight(_highlight, int(filtered.size()));
  addVariant(filtered.at(index), index < _thumbnails.size() ? _thumbnails.at(index) : nullptr);
}

// The flag makes any further call do nothing, so `_onClose` runs at most once even if Escape
// follows a pick. With a callback the owner has to remove the dialog; without one its overlay
// route is closed.
void CounterVariantDialog::closePicker() {
  if (_closed) return;
  _closed = true;
  if (_onClose) {
    _onClose();
  } else {
    closeRouteOf(this);
  }
}

// Serves both the search field's filter and the dialog's own key handler, so the keys act the same
// wherever the focus is. True means the key is used up; typing and the Left and Right keys return
// false and stay with the field.
bool CounterVariantDialog::handleKey(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Down:
      moveHighlight(1);
      return true;
    case Qt::Key_Up:
      moveHighlight(-1);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      confirmHighlighted();
      return true;
    case Qt::Key_Escape:
      closePicker();
      return true;
    default:
      return false;
  }
}

bool CounterVariantDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _search && event->type() == QEvent::KeyPress) {
    // Returning true keeps the key from the field and from travelling on to the dialog, so one
    // press of Down moves the highlight by one and not two.
    if (handleKey(static_cast<QKeyEvent*>(event))) return true;
  }
  return CounterVariantPickerBase::eventFilter(watched, event);
}

void CounterVariantDialog::keyPressEvent(QKeyEvent* event) {
  if (!handleKey(event)) CounterVariantPickerBase::keyPressEvent(event);
}

void CounterVariantDialog::showEvent(QShowEvent* event) {
  CounterVariantPickerBase::showEvent(event);
  // Focus is set on the first show only; showing the dialog again leaves it where it is.
  if (_focused) return;
  _focused = true;
  setFocus(Qt::OtherFocusReason);
  // After the first frame: the search field from 6 variants, else the dialog itself.
  QTimer::singleShot(0, this, [this] {
    // The picker may have been closed or hidden before the timer fires, and must not pull the
    // focus back then.
    if (!isVisible()) return;
    if (_search) {
      _search->setFocus(Qt::OtherFocusReason);
    } else {
      setFocus(Qt::OtherFocusReason);
    }
  });
}

// Passes an empty close callback, so `closePicker` closes the route opened here.
OverlayRoute* CounterVariantDialog::open(QWidget* context, CounterController* controller, const Product& product,
                                         CounterVariantPickerHooks hooks) {
  auto* surface = new DialogSurface();
  auto* layout = new QVBoxLayout(surface);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* dialog = new CounterVariantDialog(product, controller, false, {}, std::move(hooks), surface);
  layout->addWidget(dialog);
  // The placement function is kept by the route and may run while the dialog is going away. The
  // guarded pointer then turns null and a width of 520 is used.
  QPointer<CounterVariantDialog> inner = dialog;
  // Centred in the window less 40 px on the left, top and bottom and the right inset (560 above
  // 1100 px, clear of the cart panel).
  auto placement = [inner](QWidget* w, QSize area, qreal) {
    // Example: an area of 1400 by 900 with a right inset of 560 leaves a room of 800. A dialog 600
    // wide and 500 high then starts at x = 40 + (800 - 600) / 2 = 140 and y = 40 + (820 - 500) / 2
    // = 200.
    const int right = variantDialogRightInset(area.width());
    const int room = std::max(0, area.width() - 40 - right);
    const int width = std::min(inner ? inner->maxWidth() : 520, room);
    // The height for the chosen width is preferred, as wrapped text can need more lines in a
    // narrow dialog; the size hint stands in when the layout gives none. The result is capped at
    // the area's height less 80.
    const int wanted = w->layout()->totalHeightForWidth(width) > 0 ? w->layout()->totalHeightForWidth(width)
                                                                   : w->sizeHint().height();
    const int height = std::min(wanted, std::max(0, area.height() - 80));
    w->setGeometry(40 + (room - width) / 2, 40 + (area.height() - 80 - height) / 2, width, height);
  };
  OverlayRoute::Options options;
  return OverlayRoute::open(context, surface, placement, options);
}

QCoro::Task<void> CounterVariantDialog::show(QWidget* context, CounterController* controller, Product product,
                                             CounterVariantPickerHooks hooks) {
  if (!context) co_return;
  QPointer<OverlayRoute> route = open(context, controller, product, std::move(hooks));
  co_await awaitOverlay(route);
}

// ---- sheet ----------------------------------------------------------------------------------

CounterVariantSheet::CounterVariantSheet(Product product, CounterController* controller,
                                         CounterVariantPickerHooks hooks, QWidget* parent)
    : CounterVariantPickerBase(std::move(product), controller, std::move(hooks), parent) {
  setObjectName(QStringLiteral("counter_variant_sheet"));
  // The variants are read once, so the sheet's list stays fixed for its lifetime; unlike the
  // dialog it has no search or highlight.
  const std::vector<Variant> variants = selectableVariants();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(8);
  // Leaves `_tiles` empty, which is how `open` learns that there is nothing to show.
  if (variants.empty()) return;

  const std::optional<QString> headerImage = variantHeaderImageUrl(_product);
  const QString name = _product.name.value_or(QString());
  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("variant_sheet_header"));
  header->setFixedHeight(180);
  header->setAutoFillBackground(true);
  QPalette pal = header->palette();
  pal.setColor(QPalette::Window, ColorsConfig::dynamicPrimary());
  header->setPalette(pal);
  // Picture and banner share cell (0, 0) and so overlap. The banner must be created after the
  // picture gets its parent, because later siblings are stacked on top; the other way round the
  // title and buttons would be covered.
  auto* grid = new QGridLayout(header);
  grid->setContentsMargins(0, 0, 0, 0);
  auto* picture = new ProductThumbnail(headerImage, name, QVariant(_product.id.toText()), std::nullopt, 0, ImageFit::cover);
  picture->setParent(header);
  grid->addWidget(picture, 0, 0);
  auto* banner = new VariantSheetBanner(header);
  auto* bannerLayout = new QVBoxLayout(banner);
  bannerLayout->setContentsMargins(16, 16, 8, 12);
  auto* top = new QHBoxLayout();
  top->addStretch(1);
  top->addWidget(makeCounterIconButton(AppIcon::close, Qt::white, QStringLiteral("Close"),
                                       QStringLiteral("variant_sheet_close"), [this] { closePicker(); }, banner));
  bannerLayout->addLayout(top);
  bannerLayout->addStretch(1);
  auto* bottom = new QHBoxLayout();
  bottom->addWidget(makeLabel(name, LabelStyle(15, QFont::DemiBold).coloured(Qt::white), banner,
                              QStringLiteral("variant_sheet_title")),
                    1);
  // The title stays in any case, but the zoom button appears only when there is an image to
  // enlarge.
  if (headerImage) {
    auto* zoom = makeCounterIconButton(AppIcon::zoomIn, Qt::white, QStringLiteral("Zoom"),
                                       QStringLiteral("variant_sheet_zoom"),
                                       [this, url = *headerImage, name] { showZoomableImageViewer(this, url, name); },
                                       banner);
    zoom->setStyleSheet(QStringLiteral("QToolButton{background:rgba(0,0,0,0.35);border-radius:14px;}"));
    bottom->addWidget(zoom);
  }
  bannerLayout->addLayout(bottom);
  grid->addWidget(banner, 0, 0);
  column->addWidget(header);

  auto* list = new QVBoxLayout();
  list->setContentsMargins(16, 8, 16, 0);
  list->setSpacing(8);
  for (int i = 0; i < int(variants.size()); ++i) {
    ProductThumbnail* thumb = nullptr;
    CounterPickerTile* tile = makeTile(variants.at(i), i, false, this, &thumb);
    _tiles.append(tile);
    list->addWidget(tile);
  }
  list->addStretch(1);
  column->addLayout(list);
}

void CounterVariantSheet::closePicker() { closeRouteOf(this); }

OverlayRoute* CounterVariantSheet::open(QWidget* context, CounterController* controller, const Product& product,
                                        CounterVariantPickerHooks hooks) {
  if (!context) return nullptr;
  // The sheet is built before any route exists, so that its tiles can tell whether it is worth
  // opening. An empty one is deleted here and the caller gets null.
  auto* probe = new CounterVariantSheet(product, controller, hooks);
  if (probe->tiles().isEmpty()) {
    delete probe;
    return nullptr;
  }
  AppDraggableSheetOptions options;
  options.initialSize = initialSize;
  options.minSize = minSize;
  options.maxSize = maxSize;
  options.borderRadius = 14;
  options.backgroundColor = overlay::surface();
  // Hands over the sheet already built above instead of making a new one, so the builder is good
  // for a single build.
  options.builder = [probe](QWidget*, QScrollArea*) -> QWidget* { return probe; };
  return AppDraggableSheet::open(context, new AppDraggableSheet(options));
}

QCoro::Task<void> CounterVariantSheet::show(QWidget* context, CounterController* controller, Product product,
                                            CounterVariantPickerHooks hooks) {
  QPointer<OverlayRoute> route = open(context, controller, product, std::move(hooks));
  // A null route means no context or no variants; the task then ends at once, with nothing shown.
  if (!route) co_return;
  co_await awaitOverlay(route);
}

}  // namespace tavoro
