/*
 * Shows the counter's catalogue as painted tiles and turns clicks on them into cart additions, a
 * variant picker or details. The model takes a snapshot of the controller's entries or plans on
 * its signals, the delegate paints each tile from the model's roles, and the view handles
 * geometry, hover and clicks. The tile layout lives in the model, and both delegate and view read
 * it from there, so the model has to change before the view is laid out again. Painting and hit
 * testing share the same rectangles, which keeps what is drawn and what reacts to a click
 * together.
 */
#include "screens/counter/widgets/counter_catalog_tiles.h"

#include <QApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <cmath>
#include <utility>

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/helpers/detached_task.h"
#include "app/services/network_image_loader.h"
#include "locator.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/widgets/counter_variant_picker.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/states/auth_state.h"
#include "screens/counter/widgets/product_details_dialog.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/catalog/variant_details_sheet.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/fly_to_cart.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/status_ribbon.h"

namespace tavoro {

// Opens one of two views: the product dialog when there is no variant, the variant sheet
// otherwise. On the product path `title` and `showOnHand` have no effect. The data parameters are
// taken by value, so they live in the coroutine while it waits for the view to close.
QCoro::Task<void> showCounterEntryDetails(QWidget* context, Product product, bool showCostPrice, bool showOnHand,
                                          bool showWholesalePrice, QString title, std::optional<Variant> variant) {
  if (!variant) {
    co_await ProductDetailsDialog::show(context, std::move(product), showCostPrice, showWholesalePrice);
    co_return;
  }
  // A variant that lacks its product gets one assembled from `product`, holding only the fields
  // copied here. A variant that already carries a product keeps it.
  if (!variant->product) {
    VariantProduct embedded;
    embedded.id = product.id;
    embedded.name = product.name;
    embedded.code = product.code;
    embedded.brand = product.brand;
    embedded.category = product.category;
    embedded.isMadeToOrder = product.isMadeToOrder;
    variant = variant->copyWith(VariantChanges{.product = embedded});
  }
  VariantFactOptions show;
  show.showWholesalePrice = showWholesalePrice;
  show.showCostPrice = showCostPrice;
  show.showOnHand = showOnHand;
  // Status and availability are switched off for every caller, unlike the three options above,
  // which follow the arguments.
  show.showStatus = false;
  show.showAvailability = false;
  co_await VariantDetailsSheet::show(context, title, std::move(*variant), show);
}

// ---- model ----------------------------------------------------------------------------------

CounterCatalogTileModel::CounterCatalogTileModel(CounterController* controller, QObject* parent)
    : QAbstractListModel(parent), _controller(controller) {
  // All four signals lead to the same full `reload`; `setTiles` then works out whether the view
  // sees a reset or just added rows.
  if (controller) {
    connect(controller, &CounterController::catalogChanged, this, &CounterCatalogTileModel::reload);
    connect(controller, &CounterController::catalogFiltersChanged, this, &CounterCatalogTileModel::reload);
    connect(controller, &CounterController::settingsChanged, this, &CounterCatalogTileModel::reload);
    connect(controller, &CounterController::useWholesaleChanged, this, &CounterCatalogTileModel::reload);
  }
  // Fills the model at once instead of waiting for the first signal. Without a controller it
  // returns early and the model stays empty.
  reload();
}

// The layout feeds both the texts and the row sizes, so a change is announced as a reset. Setting
// the current layout again does nothing, which spares the view that reset.
void CounterCatalogTileModel::setTileLayout(CounterTileLayout layout) {
  if (_layout == layout) return;
  beginResetModel();
  _layout = layout;
  endResetModel();
}

// Null while plans are shown and for a row out of range, including the -1 of an invalid index. The
// pointer leads into `_entries` and is good only until the next `setTiles`, so copy the entry
// before calling something that may reload the model.
const CounterCatalogEntry* CounterCatalogTileModel::entryAt(int row) const {
  return !_plans && row >= 0 && row < _entries.size() ? &_entries[row] : nullptr;
}

// The counterpart of `entryAt`, with the same limits on the pointer. For a given row at most one
// of the two returns something, which is how the view tells plans from products.
const MembershipPlan* CounterCatalogTileModel::planAt(int row) const {
  return _plans && row >= 0 && row < _planRows.size() ? &_planRows[row] : nullptr;
}

// The list is flat, so a row has no children of its own.
int CounterCatalogTileModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return int(_plans ? _planRows.size() : _entries.size());
}

// Plans are answered completely by the first switch. For products, the roles that need no tile
// texts come first, because those texts are built anew on each call that gets past them.
QVariant CounterCatalogTileModel::data(const QModelIndex& index, int role) const {
  const int row = index.row();
  if (const MembershipPlan* plan = planAt(row)) {
    switch (role) {
      case kindRole: return QStringLiteral("plan");
      case Qt::DisplayRole:
      case titleRole: return plan->displayName();
      case subtitleRole: return plan->billingLabel();
      case priceRole: return plan->priceLabel();
      case imageUrlRole: return plan->completeThumbnailUrl();
      case imageIdRole: return plan->id;
      // Plans carry no stock flag, so `paint` draws no ribbon on them.
      case outOfStockRole: return false;
      case tileKeyRole: return QStringLiteral("plan-") + plan->id;
      case Qt::AccessibleTextRole: {
        QStringList parts{plan->displayName(), plan->priceLabel()};
        // The billing label goes between name and price; an empty one is left out, so no stray
        // comma is read aloud.
        if (!plan->billingLabel().isEmpty()) parts.insert(1, plan->billingLabel());
        return parts.join(QStringLiteral(", "));
      }
      default: return {};
    }
  }
  const CounterCatalogEntry* entry = entryAt(row);
  if (!entry) return {};
  const Variant* variant = entry->variant();
  if (role == ListRoles::automationId) {
    // Only the list card carries an automation id.
    if (_layout != CounterTileLayout::card) return {};
    // The two prefixes keep a variant and a product with the same id text apart.
    return variant ? QStringLiteral("counter_variant_") + variant->id.toText()
                   : QStringLiteral("counter_product_") + entry->product().id.toText();
  }
  if (role == kindRole) return variant ? QStringLiteral("variant") : QStringLiteral("product");
  // `value` gives false for a row the list does not hold.
  if (role == outOfStockRole) return _outOfStock.value(row);
  if (role == tileKeyRole) return entry->tileKey();
  const CounterTileTexts t = counterProductTileTexts(*entry, _layout, _showStock, _wholesale);
  switch (role) {
    case Qt::DisplayRole:
    case titleRole: return t.title;
    case subtitleRole: return t.brandLine ? QVariant(*t.brandLine) : QVariant();
    case priceRole: return t.price;
    // A missing stock text becomes an invalid variant rather than an empty string; `paint` asks
    // `isValid` before it sets up the stock row.
    case stockRole: return t.stock ? QVariant(*t.stock) : QVariant();
    case variantCountRole: return t.variantCount ? QVariant(*t.variantCount) : QVariant();
    case imageUrlRole: return t.imageUrl;
    case imageIdRole: return t.imageId;
    case Qt::AccessibleTextRole: {
      // What the tile shows, as a screen reader says it: name, brand, price, stock, variants.
      QStringList parts{t.title};
      if (t.brandLine && !t.brandLine->isEmpty()) parts << *t.brandLine;
      if (!t.price.isEmpty()) parts << t.price;
      // A leading "x" is dropped for speech: "x12" is read as "12 in stock", while a text without
      // it is used whole.
      if (t.stock) parts << (t.stock->startsWith(QLatin1Char('x')) ? t.stock->mid(1) : *t.stock) + QStringLiteral(" in stock");
      if (t.variantCount) parts << QString::number(*t.variantCount) + QStringLiteral(" variants");
      if (_outOfStock.value(row)) parts << QStringLiteral("out of stock");
      return parts.join(QStringLiteral(", "));
    }
    default: return {};
  }
}

// Adds to the base names instead of replacing them, so the standard roles keep theirs.
QHash<int, QByteArray> CounterCatalogTileModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ListRoles::automationId, "automationId");
  names.insert(kindRole, "kind");
  names.insert(titleRole, "title");
  names.insert(subtitleRole, "subtitle");
  names.insert(priceRole, "price");
  names.insert(stockRole, "stock");
  names.insert(variantCountRole, "variantCount");
  names.insert(imageUrlRole, "imageUrl");
  names.insert(imageIdRole, "imageId");
  names.insert(outOfStockRole, "outOfStock");
  names.insert(tileKeyRole, "tileKey");
  return names;
}

// Collects the new state in a local `Tiles` first, so the model changes in one step inside
// `setTiles`. If the controller is gone, the rows already present are left alone.
void CounterCatalogTileModel::reload() {
  if (!_controller) return;
  const CounterCatalogView view = _controller->catalogView();
  Tiles tiles;
  tiles.plans = view.isPlansSource();
  tiles.showStock = view.showProductQuantityInfo();
  tiles.wholesale = _controller->isWholesalePricing();
  // Only the list in use is filled. The other stays empty, and moving it in clears what the
  // previous source left behind.
  if (tiles.plans) {
    tiles.planRows = _controller->membershipPlans();
  } else {
    tiles.entries = _controller->catalogEntries();
    tiles.outOfStock.reserve(tiles.entries.size());
    // Worked out once per entry here, so painting need not ask the controller. The positions must
    // match those of `entries`.
    for (const CounterCatalogEntry& e : tiles.entries) tiles.outOfStock.append(view.entryIsOutOfStock(e));
  }
  setTiles(std::move(tiles));
}

// Swaps in a new snapshot, as added rows when the old ones are an unchanged start of the new list,
// otherwise as a reset. Missing stock flags are first padded with false, so the comparison by
// index stays within the list.
void CounterCatalogTileModel::setTiles(Tiles tiles) {
  while (tiles.outOfStock.size() < tiles.entries.size()) tiles.outOfStock.append(false);
  // The same tiles with more after them (a further page): insert, so the view keeps its place.
  const auto sameStart = [&] {
    // A change in one of these affects all tiles, so matching keys would not be enough to keep the
    // rows.
    if (tiles.plans != _plans || tiles.showStock != _showStock || tiles.wholesale != _wholesale) return false;
    if (tiles.plans) {
      // A shorter list cannot be an extension of the old one; removed rows go through the reset.
      if (tiles.planRows.size() < _planRows.size()) return false;
      for (qsizetype i = 0; i < _planRows.size(); ++i)
        if (tiles.planRows[i].id != _planRows[i].id) return false;
      return true;
    }
    if (tiles.entries.size() < _entries.size()) return false;
    for (qsizetype i = 0; i < _entries.size(); ++i)
      if (tiles.entries[i].tileKey() != _entries[i].tileKey() || tiles.outOfStock[i] != _outOfStock[i]) return false;
    return true;
  };
  if (!sameStart()) {
    // The fields change only between the begin and end calls, as the view may still ask for the
    // old rows until then.
    beginResetModel();
    _plans = tiles.plans;
    _showStock = tiles.showStock;
    _wholesale = tiles.wholesale;
    _entries = std::move(tiles.entries);
    _planRows = std::move(tiles.planRows);
    _outOfStock = std::move(tiles.outOfStock);
    endResetModel();
    return;
  }
  // Taken before the lists are moved, because `rowCount` reads the members. `_plans` needs no
  // update on this path, as `sameStart` found it equal.
  const int oldCount = rowCount();
  const int newCount = int(tiles.plans ? tiles.planRows.size() : tiles.entries.size());
  // Going from 40 to 60 tiles announces rows 40 to 59. An empty model also counts as a matching
  // start, so a first page under unchanged settings arrives as an insertion; with equal counts
  // nothing is announced here.
  if (newCount > oldCount) beginInsertRows({}, oldCount, newCount - 1);
  _entries = std::move(tiles.entries);
  _planRows = std::move(tiles.planRows);
  _outOfStock = std::move(tiles.outOfStock);
  if (newCount > oldCount) endInsertRows();
  // Equal keys do not mean equal contents: a name or price may have changed, so the old rows are
  // marked for repainting. With no old rows there is no index 0 to name.
  if (oldCount > 0) emit dataChanged(index(0), index(oldCount - 1));
}

// ---- delegate -------------------------------------------------------------------------------

namespace {

QFont counterTileFont(int pixelSize, QFont::Weight weight) {
  QFont f;
  f.setPixelSize(pixelSize);
  f.setWeight(weight);
  return f;
}

// Up to `maxLines` lines of `text` in `width`, broken at spaces, the last one elided.
QStringList counterTileLines(const QString& text, const QFontMetricsF& fm, qreal width, int maxLines) {
  QStringList lines;
  QString rest = text.simplified();
  // Fills every line but the last, which takes the whole rest and is elided after the loop. With
  // two lines allowed and room for only "Blue cotton", the text "Blue cotton shirt large" gives
  // "Blue cotton" and "shirt large". With `maxLines` 1 the loop is skipped.
  while (!rest.isEmpty() && lines.size() < maxLines - 1) {
    if (fm.horizontalAdvance(rest) <= width) break;
    const QStringList words = rest.split(QLatin1Char(' '));
    QString line;
    int used = 0;
    for (const QString& w : words) {
      const QString next = line.isEmpty() ? w : line + QLatin1Char(' ') + w;
      // The first word is accepted even when it is wider than the line, so each pass uses up at
      // least one word and the loop ends.
      if (fm.horizontalAdvance(next) > width && !line.isEmpty()) break;
      line = next;
      ++used;
    }
    // If all words were used, as with a single overlong word, nothing is added here; `rest` still
    // holds the text and is elided below.
    if (used == 0 || used == words.size()) break;
    lines << line;
    rest = words.mid(used).join(QLatin1Char(' '));
  }
  if (!rest.isEmpty()) lines << fm.elidedText(rest, Qt::ElideRight, width);
  return lines;
}

}  // namespace

CounterCatalogTileDelegate::CounterCatalogTileDelegate(QListView* view) : QStyledItemDelegate(view), _view(view) {
  setColours(ColorsConfig::dynamicPrimary(), ColorsConfig::dynamicTextPrimary(), ColorsConfig::dynamicTextSecondary());
}

// Colours do not affect sizes, so a repaint is enough and no new layout is needed.
void CounterCatalogTileDelegate::setColours(const QColor& price, const QColor& title, const QColor& muted) {
  _price = price;
  _title = title;
  _muted = muted;
  if (_view) _view->viewport()->update();
}

// A grid tile has the cell size handed over by `_applyLayout`, without the gap. A card spans the
// viewport and has a fixed height plus the margin above and below; the width is kept at 1 or more
// for a viewport that has no size yet.
QSize CounterCatalogTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const CounterCatalogTileModel*>(index.model());
  if (model && model->tileLayout() == CounterTileLayout::grid) return _cell;
  const bool plan = index.data(CounterCatalogTileModel::kindRole).toString() == QLatin1String("plan");
  const int width = _view ? _view->viewport()->width() : option.rect.width();
  return {std::max(1, width), (plan ? planCardHeight : cardHeight) + 2 * marginY};
}

// The half-pixel inset centres the 1 px border on the pixels, so it stays sharp with antialiasing.
// Painting, the focus mark and the start of the cart flight all use this rectangle.
QRectF CounterCatalogTileDelegate::surfaceRect(const QRectF& rect, CounterTileLayout layout) const {
  if (layout == CounterTileLayout::grid) return rect.adjusted(0.5, 0.5, -0.5, -0.5);
  return rect.adjusted(marginX + 0.5, marginY + 0.5, -marginX - 0.5, -marginY - 0.5);
}

// In the grid the icon sits just below the picture: a surface 150 wide and 200 high, starting at
// 0,0, puts it at x 124 and y 126, since the text begins at 120. The text area in `paint` must
// keep the same three-fifths split.
QRectF CounterCatalogTileDelegate::infoRect(const QRectF& rect, CounterTileLayout layout) const {
  const QRectF s = surfaceRect(rect, layout);
  if (layout == CounterTileLayout::grid) {
    const qreal textTop = s.top() + s.height() * 3 / 5;
    return {s.right() - 8 - 18, textTop + 6, 18, 18};
  }
  return {s.right() - 12 - 18, s.top() + 10, 18, 18};
}

// Returns the cached picture, or a null image while a load is under way, after a failure or for a
// blank url; the caller then paints a placeholder. It runs on each paint, so `_requested` and
// `_failed` keep repaints from starting the same load again.
QImage CounterCatalogTileDelegate::_picture(const QString& url) const {
  if (url.trimmed().isEmpty() || _failed.contains(url)) return {};
  NetworkImageLoader* loader = NetworkImageLoader::instance();
  const QUrl address(url.trimmed());
  QImage image = loader->cached(address);
  if (!image.isNull() || _requested.contains(url)) return image;
  // Marked before `load`, so the removal in the callback comes after it however soon the callback
  // runs.
  _requested.insert(url);
  // The loader may answer after the delegate is gone; the guarded pointer lets the callback
  // notice.
  QPointer<const CounterCatalogTileDelegate> self(this);
  loader->load(address, const_cast<CounterCatalogTileDelegate*>(this), [self, url](const QImage& loaded) {
    if (!self) return;
    auto* delegate = const_cast<CounterCatalogTileDelegate*>(self.data());
    delegate->_requested.remove(url);
    // Only the failure is noted. A loaded picture is not stored here; the repaint below fetches it
    // from the loader's cache.
    if (loaded.isNull()) delegate->_failed.insert(url);
    if (delegate->_view) delegate->_view->viewport()->update();
  });
  return {};
}

void CounterCatalogTileDelegate::_paintImage(QPainter& p, const QRectF& area, const QModelIndex& index,
                                             const QPainterPath& clip) const {
  // The clip to the rounded outline is meant for the picture alone; `restore` lifts it before the
  // texts are drawn.
  p.save();
  p.setClipPath(clip);
  const QImage picture = _picture(index.data(CounterCatalogTileModel::imageUrlRole).toString());
  if (!picture.isNull()) {
    const QSizeF scaled = QSizeF(picture.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(area.center().x() - scaled.width() / 2, area.center().y() - scaled.height() / 2,
                        scaled.width(), scaled.height());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, picture);
  } else {
    const QColor tile = ProductThumbnail::backgroundFor(index.data(CounterCatalogTileModel::imageIdRole),
                                                        index.data(CounterCatalogTileModel::titleRole).toString());
    p.fillRect(area, tile);
    const bool plan = index.data(CounterCatalogTileModel::kindRole).toString() == QLatin1String("plan");
    // Two fifths of the shorter side, at most 32 px: an area of 84 by 60 gives 24, one of 84 by 96
    // would give 33 and is held at 32.
    const int side = int(std::min<qreal>(32, std::min(area.width(), area.height()) * 0.4));
    const qreal ratio = _view ? _view->devicePixelRatioF() : 1.0;
    const QPixmap icon = AppIcons::pixmap(plan ? AppIcon::cardMembership : AppIcon::inventory2, side,
                                          ProductThumbnail::_iconColorForBg(tile), ratio);
    p.drawPixmap(QPointF(area.center().x() - side / 2.0, area.center().y() - side / 2.0), icon);
  }
  p.restore();
}

// Paints from back to front: shadow, surface, picture, texts, ribbon, border. The order matters,
// since later steps cover earlier ones. An index from another kind of model is left unpainted.
void CounterCatalogTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  const auto* model = qobject_cast<const CounterCatalogTileModel*>(index.model());
  if (!model) return;
  QPainter& p = *painter;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const CounterTileLayout layout = model->tileLayout();
  const bool grid = layout == CounterTileLayout::grid;
  const QRectF s = surfaceRect(QRectF(option.rect), layout);
  const bool dark = kit::isDark();
  const QString kind = index.data(CounterCatalogTileModel::kindRole).toString();
  const bool plan = kind == QLatin1String("plan");
  const qreal ratio = _view ? _view->devicePixelRatioF() : 1.0;

  QPainterPath shape;
  shape.addRoundedRect(s, radius, radius);
  const auto* catalogue = qobject_cast<const CounterCatalogGrid*>(_view.data());
  // The grid keeps its own hovered row and clears it when the focus moves to another control,
  // which the style flag would not reflect. The flag serves only for other views.
  const bool hovered = catalogue ? catalogue->hoveredRow() == index.row() : bool(option.state & QStyle::State_MouseOver);
  // The same outline 1.5 px lower; the surface painted next covers all but its lower edge. Dark
  // themes get no shadow.
  if (!dark) p.fillPath(shape.translated(0, 1.5), QColor(0, 0, 0, hovered ? 26 : 14));
  p.fillPath(shape, ColorsConfig::dynamicSurface());

  // Picture: the left 84 px of a card, the upper three fifths of a grid item.
  const QRectF image = grid ? QRectF(s.left(), s.top(), s.width(), s.height() * 3 / 5)
                            : QRectF(s.left(), s.top(), imageWidth, s.height());
  _paintImage(p, image, index, shape);

  const QString title = index.data(CounterCatalogTileModel::titleRole).toString();
  const QString subtitle = index.data(CounterCatalogTileModel::subtitleRole).toString();
  const QString price = index.data(CounterCatalogTileModel::priceRole).toString();
  const QVariant stock = index.data(CounterCatalogTileModel::stockRole);
  const QVariant badge = index.data(CounterCatalogTileModel::variantCountRole);

  const QRectF text = grid ? QRectF(s.left() + 8, image.bottom() + 6, s.width() - 16, s.bottom() - image.bottom() - 12)
                           : QRectF(image.right() + 12, s.top() + 10, s.right() - image.right() - 24, s.height() - 20);
  // Product titles leave room for the 18 px info icon and a 6 px gap, so a text area of 200 gives
  // them 176. Plans have no icon and use the full width.
  const qreal titleWidth = plan ? text.width() : text.width() - 18 - 6;

  const QFont titleFont = plan ? (grid ? counterTileFont(12, QFont::Bold) : counterTileFont(15, QFont::DemiBold))
                               : (grid ? counterTileFont(12, QFont::DemiBold) : counterTileFont(14, QFont::DemiBold));
  const int titleLines = plan ? (grid ? 1 : 2) : (grid ? (_desktop ? 2 : 1) : 2);
  const QFontMetricsF tfm(titleFont);
  // Moves down by one line height per title line drawn, so the subtitle follows the lines actually
  // used and not the number allowed.
  qreal y = text.top();
  p.setFont(titleFont);
  p.setPen(_title);
  for (const QString& line : counterTileLines(title, tfm, titleWidth, titleLines)) {
    p.drawText(QRectF(text.left(), y, titleWidth, tfm.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
    y += tfm.height();
  }
  if (!plan) {
    // Computed from the full item rectangle, exactly as in `mouseReleaseEvent`, so the icon and
    // its click area coincide.
    const QRectF info = infoRect(QRectF(option.rect), layout);
    QColor infoColour = _price;
    infoColour.setAlphaF(0.85);
    p.drawPixmap(info.topLeft(), AppIcons::pixmap(AppIcon::info, 18, infoColour, ratio));
  }
  if (!subtitle.isEmpty()) {
    const QFont f = counterTileFont(grid ? 10 : 12, QFont::Normal);
    const QFontMetricsF fm(f);
    p.setFont(f);
    p.setPen(_muted);
    p.drawText(QRectF(text.left(), y + 2, text.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               fm.elidedText(subtitle, Qt::ElideRight, text.width()));
  }

  // Bottom: the price, with the stock line at the right end (card) or right-aligned above it (grid).
  const QFont priceFont = counterTileFont(grid ? 12 : 13, QFont::Bold);
  const QFontMetricsF pfm(priceFont);
  // Anchored to the bottom of the text area, so the price stays in place whatever the title's
  // length.
  const QRectF priceRow(text.left(), text.bottom() - pfm.height(), text.width(), pfm.height());
  const QFont stockFont = counterTileFont(grid ? 10 : 11, QFont::Medium);
  const QFontMetricsF sfm(stockFont);
  const QRectF stockRow = grid ? QRectF(text.left(), priceRow.top() - sfm.height() - 2, text.width(), sfm.height())
                               : priceRow;
  // Left limit of the stock group. It starts at the right end, so a card with neither stock nor
  // variant count gives the price the whole row.
  qreal stockLeft = stockRow.right();
  if (stock.isValid() || badge.isValid()) {
    p.setFont(stockFont);
    p.setPen(_muted);
    QString stockText = stock.toString();
    // `right` moves leftwards past each part drawn. With a card row ending at 300, a 30 px stock
    // text, an 8 px count and the 11 px icon, the stock starts at 270, the count at 256 and the
    // icon at 243, which leaves `stockLeft` at 237.
    qreal right = stockRow.right();
    if (!stockText.isEmpty()) {
      const qreal w = sfm.horizontalAdvance(stockText);
      p.drawText(QRectF(right - w, stockRow.top(), w, stockRow.height()), Qt::AlignRight | Qt::AlignVCenter, stockText);
      right -= w + 6;
    }
    if (badge.isValid()) {
      const int iconSide = grid ? 10 : 11;
      const QString count = QString::number(badge.toLongLong());
      const qreal w = sfm.horizontalAdvance(count);
      p.drawText(QRectF(right - w, stockRow.top(), w, stockRow.height()), Qt::AlignRight | Qt::AlignVCenter, count);
      right -= w + 2 + iconSide;
      p.drawPixmap(QPointF(right, stockRow.center().y() - iconSide / 2.0),
                   AppIcons::pixmap(AppIcon::stackedSquares, iconSide, _muted, ratio));
    }
    stockLeft = right - 6;
  }
  p.setFont(priceFont);
  p.setPen(_price);
  // In the grid the stock has its own row, so the price keeps the full width. On a card it ends
  // before the stock group, and the width stops at 0 when that group fills the row.
  const qreal priceWidth = grid ? priceRow.width() : std::max<qreal>(0, stockLeft - priceRow.left());
  p.drawText(QRectF(priceRow.left(), priceRow.top(), priceWidth, priceRow.height()), Qt::AlignLeft | Qt::AlignVCenter,
             pfm.elidedText(price, Qt::ElideRight, priceWidth));

  // Drawn after picture and texts, so the ribbon lies on top of them.
  if (index.data(CounterCatalogTileModel::outOfStockRole).toBool()) {
    const AvailabilityInfo out = availabilityInfo(QStringLiteral("OUT_OF_STOCK"));
    StatusRibbon::paintBand(p, s, radius, out.shortTag, StatusPalette::foreground(StatusTone::danger),
                            StatusRibbonSide::left);
  }
  // The outline comes last, so that neither the picture nor the ribbon covers it.
  QPen border(ColorsConfig::dynamicBorder());
  border.setWidthF(1);
  p.setPen(border);
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape);
  p.restore();
}

// ---- view -----------------------------------------------------------------------------------

CounterCatalogGrid::CounterCatalogGrid(CounterController* controller, CounterTileLayout layout, QWidget* parent)
    : QListView(parent), _controller(controller) {
  setObjectName(QStringLiteral("counter_catalog_view"));
  setAccessibleName(QStringLiteral("Catalogue"));
  // Model and delegate have to exist before the handlers below are connected and before
  // `_applyLayout`, which use both without a check.
  _model = new CounterCatalogTileModel(controller, this);
  _model->setTileLayout(layout);
  _delegate = new CounterCatalogTileDelegate(this);
  setModel(_model);
  setItemDelegate(_delegate);
  setVerticalScrollMode(ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(NoSelection);
  setFrameShape(NoFrame);
  // Without tracking, `entered` would fire only while a mouse button is held, and the cursor would
  // not change on plain movement.
  setMouseTracking(true);
  // Makes Qt send the hover events that `viewportEvent` turns into the hovered row.
  viewport()->setAttribute(Qt::WA_Hover);
  viewport()->setAutoFillBackground(false);
  setUniformItemSizes(false);
  // Tab reaches the tiles, the arrows move between them and Enter or Space taps the current one;
  // a click leaves the focus where it was, so the search box keeps a scanner's keys.
  kit::setUpPaintedListKeys(this, {.activate = [this](const QModelIndex& index) { tapRow(index.row()); },
                                   .radius = CounterCatalogTileDelegate::radius,
                                   .markRect = [this](const QModelIndex&, const QRect& rect) {
                                     return _delegate->surfaceRect(QRectF(rect), _model->tileLayout()).toRect();
                                   }});
  setFocusPolicy(Qt::TabFocus);
  connect(this, &QListView::entered, this, [this](const QModelIndex& index) {
    viewport()->setCursor(index.isValid() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  });
  // The focus going to another control ends the hover look; the next pointer move brings it back.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && now != this && !isAncestorOf(now)) _setHoveredRow(-1);
  });
  // The tiles' text colours follow a theme change (the surfaces read the theme as they paint).
  kit::onThemeChange(this, [this] {
    _delegate->setColours(ColorsConfig::dynamicPrimary(), ColorsConfig::dynamicTextPrimary(),
                          ColorsConfig::dynamicTextSecondary());
    viewport()->update();
  });
  // Each change of position is passed on with the maximum; what follows from it is up to the
  // controller.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (_controller) _controller->onCatalogScrolled(value, verticalScrollBar()->maximum());
  });
  // Connected after the model's own connections, made in its constructor. Qt calls slots in the
  // order of connection, so the model has its new rows by the time `shownError` counts them.
  if (controller) {
    connect(controller, &CounterController::catalogChanged, this, &CounterCatalogGrid::_syncErrorState);
    connect(controller, &CounterController::catalogFiltersChanged, this, &CounterCatalogGrid::_syncErrorState);
  }
  _applyLayout();
  _syncErrorState();
}

// An error is reported only when nothing is loading and no tile is present; tiles already there
// win over a failed refresh. The message comes from whichever list is the current source.
std::optional<QString> CounterCatalogGrid::shownError() const {
  if (!_controller || _controller->isLoading() || _model->rowCount() > 0) return std::nullopt;
  return _controller->isPlansSource() ? _controller->planList().errorMessage()
                                      : _controller->productList().errorMessage();
}

// Brings the error widget in line with `shownError`: kept when the text is the same, rebuilt when
// it differs, dropped when there is none. Calling it again is harmless, and `resizeEvent` relies
// on that to centre the widget anew.
void CounterCatalogGrid::_syncErrorState() {
  const std::optional<QString> error = shownError();
  if (_errorState && (!error || *error != _errorText)) {
    _errorState->hide();
    // Deletion waits for the event loop, in case a click inside this widget led here.
    _errorState->deleteLater();
    _errorState = nullptr;
  }
  if (!error) return;
  if (!_errorState) {
    // The button's callback holds a guarded pointer of its own and so does not depend on the
    // controller still being there.
    QPointer<CounterController> controller = _controller;
    _errorState = detailsErrorState(*error, ColorsConfig::dynamicTextSecondary(), [controller] {
      if (controller) runDetached(controller->refresh(), QStringLiteral("reloading the counter catalogue"));
    }, viewport());
    _errorState->setObjectName(QStringLiteral("counter_catalog_error"));
    _errorText = *error;
    _errorState->show();
  }
  // Centres the widget vertically: 200 px high in a viewport of 600 starts at 200. A viewport
  // lower than the widget starts it at 0, so its top stays visible.
  const QRect area = viewport()->rect();
  _errorState->setGeometry(0, std::max(0, (area.height() - _errorState->height()) / 2), area.width(),
                           _errorState->height());
}

// Uses the fewest columns that keep a cell within `maxCellWidth`. If the gap were 10 and the limit
// 190, a width of 800 would give 810 / 200, rounded up to 5 columns, and cells of (800 - 40) / 5 =
// 152. The division rounds down, so a row does not grow past the viewport; the height follows from
// `cellAspect`.
QSize CounterCatalogGrid::gridCellFor(int viewportWidth) {
  const int width = std::max(1, viewportWidth);
  const int columns = std::max(1, int(std::ceil(double(width + cellGap) / (maxCellWidth + cellGap))));
  const int cell = std::max(1, (width - cellGap * (columns - 1)) / columns);
  return {cell, int(std::lround(cell / cellAspect))};
}

// The model goes first, because `_applyLayout` reads the layout back from it.
void CounterCatalogGrid::setTileLayout(CounterTileLayout layout) {
  _model->setTileLayout(layout);
  _applyLayout();
}

void CounterCatalogGrid::_applyLayout() {
  if (_model->tileLayout() == CounterTileLayout::grid) {
    setViewMode(IconMode);
    setFlow(LeftToRight);
    setWrapping(true);
    // Icon mode would otherwise let the user drag tiles around.
    setMovement(Static);
    setResizeMode(Adjust);
    setUniformItemSizes(true);
    setSpacing(0);
    // Gaps come from the grid size; the last column's gap falls outside the viewport's width.
    const QSize cell = gridCellFor(viewport()->width() + 0);
    // The delegate gets the bare cell while the view's grid step includes the gap; the difference
    // is the space between tiles.
    _delegate->setGridCell(cell);
    setGridSize(QSize(cell.width() + cellGap, cell.height() + cellGap));
  } else {
    setViewMode(ListMode);
    setFlow(TopToBottom);
    setWrapping(false);
    // An empty size turns the fixed grid off, so the rows follow the delegate's `sizeHint` again.
    setGridSize({});
    setUniformItemSizes(false);
  }
  doItemsLayout();
}

// The cell width depends on the viewport, so the grid is computed anew once the base class has
// handled the resize. Cards need no such step, as their size hint reads the viewport width itself.
void CounterCatalogGrid::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  if (_model->tileLayout() == CounterTileLayout::grid) _applyLayout();
  _syncErrorState();
}

void CounterCatalogGrid::mousePressEvent(QMouseEvent* event) {
  // Remembers where the press began; beside the tiles this is -1, which no valid release matches.
  if (event->button() == Qt::LeftButton) _pressedRow = indexAt(event->position().toPoint()).row();
  QListView::mousePressEvent(event);
}

// Only observes: whatever the event, it still goes on to the base class.
bool CounterCatalogGrid::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove: {
      const QModelIndex index = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
      _setHoveredRow(index.isValid() ? index.row() : -1);
      break;
    }
    case QEvent::HoverLeave:
    case QEvent::Leave:
      _setHoveredRow(-1);
      break;
    default:
      break;
  }
  return QListView::viewportEvent(event);
}

// Repaints just the tile that loses the hover and the one that gains it; -1 stands for none. Moves
// within one tile end at the first check, since they arrive in quick succession.
void CounterCatalogGrid::_setHoveredRow(int row) {
  if (row == _hoveredRow) return;
  const int before = std::exchange(_hoveredRow, row);
  if (before >= 0) viewport()->update(visualRect(_model->index(before)));
  if (row >= 0) viewport()->update(visualRect(_model->index(row)));
}

void CounterCatalogGrid::mouseReleaseEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // Reading and clearing in one step keeps an old press from pairing with a later release. A click
  // counts only when press and release hit the same row.
  const int pressed = std::exchange(_pressedRow, -1);
  if (event->button() == Qt::LeftButton && index.isValid() && index.row() == pressed) {
    const bool plan = _model->planAt(index.row()) != nullptr;
    const QRectF info = _delegate->infoRect(QRectF(visualRect(index)), _model->tileLayout());
    // The icon reacts 6 px beyond each edge, so its 18 px square accepts clicks in 30 by 30. On a
    // plan, which shows no icon, that spot is an ordinary tap.
    if (!plan && info.adjusted(-6, -6, 6, 6).contains(event->position()))
      openDetailsForRow(index.row());
    else
      tapRow(index.row());
  }
  QListView::mouseReleaseEvent(event);
}

// Plays the flight for an item the caller has already added, so nothing here decides what is in
// the cart. It takes plain strings instead of an entry, because the addition may have replaced the
// model's rows.
void CounterCatalogGrid::_flyFrom(int row, const QString& image, const QString& name, const QString& id) {
  if (!_controller) return;
  const QModelIndex index = _model->index(row);
  const QRect item = visualRect(index);
  QRect source;
  // A tile that is gone, scrolled out of view or in a hidden view leaves `source` null, and no
  // flight starts from it.
  if (item.isValid() && viewport()->rect().intersects(item) && isVisible()) {
    const QRectF s = _delegate->surfaceRect(QRectF(item), _model->tileLayout());
    // The same picture area that `paint` uses; change both together, or the flight starts off the
    // picture.
    const QRectF picture = _model->tileLayout() == CounterTileLayout::grid
                               ? QRectF(s.left(), s.top(), s.width(), s.height() * 3 / 5)
                               : QRectF(s.left(), s.top(), CounterCatalogTileDelegate::imageWidth, s.height());
    source = QRect(viewport()->mapToGlobal(picture.topLeft().toPoint()), picture.size().toSize());
  }
  QWidget* cart = _cartTarget ? _cartTarget() : nullptr;
  OverlayHost* overlay = OverlayHost::of(window());
  // If a start, a visible target or the overlay is missing, the cart bumps at once, so an addition
  // gets its feedback either way.
  if (source.isNull() || !cart || !cart->isVisible() || !overlay) {
    _controller->triggerCartBump();
    return;
  }
  auto* picture = new ProductThumbnail(image, name, QVariant(id), std::nullopt, 14);
  QPointer<CounterController> controller = _controller;
  // The bump waits for the end of the flight, when the controller may be gone, hence the guarded
  // pointer.
  flyToCart(source, picture, overlay, cart->mapToGlobal(cart->rect().center()), [controller] {
    if (controller) controller->triggerCartBump();
  });
}

// Plans are added directly. For products `counterTapDecision` chooses between nothing, adding a
// variant and opening the picker.
void CounterCatalogGrid::tapRow(int row) {
  if (!_controller) return;
  if (const MembershipPlan* plan = _model->planAt(row)) {
    // Copied before the addition, since a reload set off by it would leave `plan` pointing into a
    // replaced list.
    const MembershipPlan chosen = *plan;
    _controller->addPlanToCart(chosen);
    _flyFrom(row, chosen.completeThumbnailUrl(), chosen.displayName(), chosen.id);
    return;
  }
  const CounterCatalogEntry* entry = _model->entryAt(row);
  if (!entry) return;
  // Copied for the same reason; the picker's handlers also need a product that outlasts the
  // current rows.
  const Product product = entry->product();
  const CounterTapDecision decision =
      counterTapDecision(product, entry->variant(), _controller->allowZeroStockVariants());
  switch (decision.action) {
    case CounterTapAction::none: return;
    case CounterTapAction::addVariant: {
      const Variant variant = *decision.variant;
      _controller->addToCart(variant, product);
      // The flying picture is the variant's own, or the product's when the variant has none; the
      // name falls back in the same way.
      const QString image =
          !variant.completeThumbnailUrl().isEmpty() ? variant.completeThumbnailUrl() : product.completeThumbnailUrl();
      const QString name = variant.name.value_or(product.name.value_or(QString()));
      _flyFrom(row, image, name, variant.id.toText());
      return;
    }
    case CounterTapAction::openPicker: {
      // The signal goes out in either case, before an installed `_openPicker` handler takes over
      // from the built-in pickers.
      emit variantPickerRequested(product);
      if (_openPicker) {
        _openPicker(product);
        return;
      }
      QPointer<CounterController> controller = _controller;
      CounterVariantPickerHooks hooks;
      // The hooks can be called as long as the picker is open. If the controller is gone by then,
      // the product's own variants are offered and no stock is shown.
      hooks.selectableVariants = [controller](const Product& p) {
        return controller ? controller->counterSelectableVariants(p) : p.variants;
      };
      hooks.showStock = [controller] { return controller && controller->showProductQuantityInfo(); };
      hooks.cartButton = _cartTarget;
      if (_touchPicker)
        CounterVariantSheet::open(this, _controller, product, hooks);
      else
        CounterVariantDialog::open(this, _controller, product, hooks);
      return;
    }
  }
}

// `entryAt` returns null for plans, so details open only for products and variants.
void CounterCatalogGrid::openDetailsForRow(int row) {
  const CounterCatalogEntry* entry = _model->entryAt(row);
  if (!entry || !_controller) return;
  // An installed handler that returns true has dealt with the request; false falls through to the
  // built-in view.
  if (_openDetails && _openDetails(entry->product())) return;
  // Stays empty without an auth state or a role name, and `counterShowsCostPrice` then decides on
  // the empty role.
  QString role;
  if (AuthState* auth = Locator::instance().find<AuthState>()) role = auth->roleName().value_or(QString());
  // A copy, because the detached task runs on after this method returns, when `entry` may no
  // longer be valid.
  std::optional<Variant> variant;
  if (entry->variant()) variant = *entry->variant();
  runDetached(showCounterEntryDetails(this, entry->product(), counterShowsCostPrice(role),
                                      _controller->showProductQuantityInfo(), _controller->showWholesalePrice(),
                                      counterEntryTitle(*entry), std::move(variant)),
              QStringLiteral("showing catalogue entry details"));
}

}  // namespace tavoro
