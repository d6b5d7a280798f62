/*
 * Lays out a product's images as square tiles in a scrolling view, one for the phone and one for
 * the desktop, both built by callbacks given to the responsive host. Controller and auth signals
 * do not touch the widgets directly: they queue a rebuild, which empties both views and fills the
 * one shown with a skeleton, an error, an empty card or the grid. Tiles only emit signals; the tab
 * turns these into the viewer, an upload or a deletion through the controller. A tile therefore
 * lives until the next rebuild, and pointers to it must be reset there.
 */
#include "screens/admin/products/product_details/widgets/product_images_tab.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "locator.h"
#include "screens/admin/products/product_details/product_details_controller.h"
#include "shared/helpers/product_display_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/zoomable_image_viewer.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

namespace tavoro {

namespace {

// Upper limit in pixels for a desktop tile's side. The column count is derived from it, so tiles
// shrink below it to fill the row but do not grow past it.
constexpr int kImagesMaxDesktopTile = 120;

// Without a registered auth state an absent role is passed on, so productsCanManage also decides
// that case.
bool imagesCanManage() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return productsCanManage(auth ? auth->roleName() : std::nullopt);
}

// A grey square for the skeleton grid.
QWidget* imagesSkeletonTile() {
  auto* tile = new QLabel(QStringLiteral("Image"));
  tile->setAlignment(Qt::AlignCenter);
  tile->setStyleSheet(QStringLiteral("background: rgba(128,128,128,0.18); border-radius: 12px;"));
  return tile;
}

}  // namespace

// ---- Grid ------------------------------------------------------------------------------------

ProductImageTileGrid::ProductImageTileGrid(bool desktop, QWidget* parent) : QWidget(parent), _desktop(desktop) {
  // The height follows from the width, and a layout asks heightForWidth only when the size policy
  // says so.
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// Replaces the tiles. Old ones missing from the new list are hidden at once and deleted later,
// while a tile found in both lists is kept. The grid becomes the parent of each tile.
void ProductImageTileGrid::setTiles(const QList<QWidget*>& tiles) {
  for (QWidget* old : _tiles) {
    if (!tiles.contains(old)) {
      old->hide();
      old->deleteLater();
    }
  }
  _tiles = tiles;
  for (QWidget* tile : _tiles) {
    // setParent hides a widget, so each tile has to be shown again.
    tile->setParent(this);
    tile->show();
  }
  // A new tile count may leave the width unchanged, in which case no resize event comes; the tiles
  // are placed here and the layout is told that the height may differ.
  place();
  updateGeometry();
}

// Returns the column count and the tile side for a width. The phone has two columns whatever the
// width; both results stay at least 1, so the divisions in the callers hold even before the grid
// has a size.
std::pair<int, int> ProductImageTileGrid::metricsFor(int width) const {
  width = std::max(width, 1);
  if (_desktop) {
    // Rounds up, so a partly fitting column is added and all tiles shrink to make room. With a
    // spacing of 12 and a width of 400, 412 / 132 gives 3 with a remainder, so 4 columns of (400 -
    // 36) / 4 = 91 px. At 384 the division is exact and 3 columns keep the full 120 px.
    const int columns = std::max(1, (width + spacing) / (kImagesMaxDesktopTile + spacing) +
                                        ((width + spacing) % (kImagesMaxDesktopTile + spacing) ? 1 : 0));
    const int side = std::min(kImagesMaxDesktopTile, (width - (columns - 1) * spacing) / columns);
    return {columns, std::max(side, 1)};
  }
  return {2, std::max(1, (width - spacing) / 2)};
}

int ProductImageTileGrid::heightForWidth(int width) const {
  const auto [columns, side] = metricsFor(width);
  // Rounds up to whole rows: 5 tiles in 2 columns give (5 + 1) / 2 = 3 rows, with two gaps between
  // them. No tiles give a height of 0.
  const int rows = _tiles.isEmpty() ? 0 : int((_tiles.size() + columns - 1) / columns);
  return rows == 0 ? 0 : rows * side + (rows - 1) * spacing;
}

QSize ProductImageTileGrid::sizeHint() const {
  // Before the first layout the width may be 0, so 400 stands in to give a usable height.
  const int w = width() > 0 ? width() : 400;
  return {w, heightForWidth(w)};
}

void ProductImageTileGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

// Positions the tiles by hand, row by row, as the grid has no layout: with 4 columns, tile 5 lands
// in row 1, column 1. It has to run after each change of width or tiles.
void ProductImageTileGrid::place() {
  const auto [columns, side] = metricsFor(width());
  _columns = columns;
  _side = side;
  for (int i = 0; i < _tiles.size(); ++i) {
    const int row = i / columns;
    const int col = i % columns;
    _tiles.at(i)->setGeometry(col * (side + spacing), row * (side + spacing), side, side);
  }
  // Keeps a surrounding layout from squeezing the rows. The value depends on the width alone, so
  // setting it during a resize settles instead of looping.
  setMinimumHeight(heightForWidth(width()));
}

// ---- Image tile ------------------------------------------------------------------------------

ProductImageTile::ProductImageTile(const ProductImage& image, bool canManage, bool deleting, QWidget* parent)
    : QWidget(parent), _image(image) {
  const QString url = image.completeUrl();
  auto* thumbnail = new ProductThumbnail(url.isEmpty() ? std::nullopt : std::optional<QString>(url),
                                         image.name.value_or(QString()), QVariant(image.id.toText()), std::nullopt, 12,
                                         ImageFit::cover, AppIcon::inventory2, this);
  // Lets clicks fall through to the tile, whose release handler emits the tap.
  thumbnail->setAttribute(Qt::WA_TransparentForMouseEvents);
  _thumbnail = thumbnail;
  if (image.isThumbnail) {
    auto* badge = new QLabel(QStringLiteral("Thumbnail"), this);
    badge->setObjectName(QStringLiteral("image_thumbnail_badge"));
    QFont font = badge->font();
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    badge->setFont(font);
    badge->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 6px; padding: 2px 6px;")
                             .arg(ColorsConfig::dynamicPrimary().name()));
    // No layout sizes the badge, and the resize handler needs its height to place it.
    badge->adjustSize();
    _badge = badge;
  }
  if (canManage) {
    _delete = new QToolButton(this);
    _delete->setObjectName(QStringLiteral("image_delete_button"));
    _delete->setIcon(AppIcons::icon(AppIcon::deleteBin, Qt::white));
    _delete->setToolTip(QStringLiteral("Delete image"));
    _delete->setAutoRaise(true);
    _delete->setFixedSize(28, 28);
    _delete->setStyleSheet(QStringLiteral("QToolButton { background: rgba(0,0,0,0.55); border-radius: 14px; }"));
    _delete->setEnabled(!deleting);
    _delete->setCursor(Qt::PointingHandCursor);
    connect(_delete, &QToolButton::clicked, this, &ProductImageTile::deleteTapped);
  }
  setCursor(url.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// A tap counts on release and only inside the tile, so dragging off before letting go cancels it.
void ProductImageTile::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped();
}

void ProductImageTile::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _thumbnail->setGeometry(rect());
  if (_delete) _delete->move(width() - _delete->width() - 6, 6);
  // Bottom left: on a small tile the top edge has no room for both the badge and the delete button.
  if (_badge) _badge->move(6, height() - _badge->height() - 6);
  // Both overlays go above the thumbnail that fills the tile; the delete button is raised last, so
  // it stays on top and clickable if they overlap.
  if (_badge) _badge->raise();
  if (_delete) _delete->raise();
}

// ---- The tab ---------------------------------------------------------------------------------

ProductImagesTab::ProductImagesTab(ProductDetailsController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("product_images_tab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _host = new ResponsiveHost([this] { return _buildView(false); }, [this] { return _buildView(true); }, this);
  column->addWidget(_host);
  if (_controller) {
    connect(_controller, &ProductDetailsController::imagesChanged, this, &ProductImagesTab::_scheduleRebuild);
    connect(_controller, &ProductDetailsController::stateChanged, this, &ProductImagesTab::_scheduleRebuild);
  }
  // The role decides whether the add tile and the delete buttons exist, so a change of sign-in
  // state needs a rebuild too.
  if (auto* auth = Locator::instance().find<AuthState>())
    connect(auth, &AuthState::changed, this, &ProductImagesTab::_scheduleRebuild);
  connect(_host, &ResponsiveHost::modeChanged, this, &ProductImagesTab::rebuild);
}

ProductImagesTab::~ProductImagesTab() = default;

// The grid pointer is set only for real images, so this is empty during the skeleton, error and
// empty states. The cast leaves out the add tile.
QList<ProductImageTile*> ProductImagesTab::imageTiles() const {
  QList<ProductImageTile*> tiles;
  if (!_grid) return tiles;
  for (QWidget* tile : _grid->tiles())
    if (auto* image = qobject_cast<ProductImageTile*>(tile)) tiles << image;
  return tiles;
}

// Merges several signals from one turn of the event loop into a single rebuild. The queued call is
// bound to this tab, so it is dropped if the tab is destroyed first.
void ProductImagesTab::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

// Builds only the empty frame of one view and records it in the matching View; rebuild() adds the
// content.
QWidget* ProductImagesTab::_buildView(bool desktop) {
  auto* scroll = new QScrollArea();
  scroll->setObjectName(desktop ? QStringLiteral("product_images_desktop") : QStringLiteral("product_images_phone"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(0);
  scroll->setWidget(content);
  View& view = desktop ? _desktopView : _phoneView;
  view.scroll = scroll;
  view.column = column;
  view.desktop = desktop;
  if (!desktop) {
    view.pull = new PullToRefresh(scroll, PullToRefresh::calling(_controller.data(), [](ProductDetailsController* c) {
                                    return c->refreshTab(ProductDetailsController::imagesTab);
                                  }),
                                  QStringLiteral("refreshing the images"));
    // Stays off until rebuild() reaches a state that allows pulling, the empty card or the grid.
    view.pull->setEnabled(false);
  }
  // Built inside the host's switch: the shown view is filled once the host has placed it.
  _scheduleRebuild();
  return scroll;
}

void ProductImagesTab::rebuild() {
  // Cleared first, so a signal arriving during the rebuild can queue another one.
  _rebuildQueued = false;
  if (!_controller) return;
  const bool desktop = _host->isDesktop();
  View& view = desktop ? _desktopView : _phoneView;
  if (!view.column) return;
  if (view.pull) view.pull->setEnabled(false);
  // Only the view shown holds content; the other is emptied so its tiles do not linger.
  for (View* v : {&_phoneView, &_desktopView}) {
    if (!v->column) continue;
    // takeAt hands over the layout item but not its widget, so both are disposed of here. The
    // widget is deleted later because the rebuild may have been set off from one of its own
    // signals, and hidden now so that it does not show until then. Stretch items have no widget.
    while (QLayoutItem* item = v->column->takeAt(0)) {
      if (QWidget* w = item->widget()) {
        w->hide();
        w->deleteLater();
      }
      delete item;
    }
  }
  // The widgets behind these pointers are now awaiting deletion, and the early returns below do
  // not set them again.
  _grid = nullptr;
  _addTile = nullptr;
  QWidget* content = view.column->parentWidget();
  const ProductDetailsController* c = _controller;
  const QList<ProductImage>& images = c->images();
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  // Only a first load shows the skeleton; a reload with images present keeps the grid. Being
  // tested first, it also wins over an error still set while the list is empty.
  if (c->isImagesLoading() && images.isEmpty()) {
    auto* grid = new ProductImageTileGrid(desktop);
    QList<QWidget*> tiles;
    for (int i = 0; i < (desktop ? 8 : 4); ++i) tiles << imagesSkeletonTile();
    grid->setTiles(tiles);
    auto* skeleton = new SkeletonPlaceholder(grid, content);
    skeleton->setObjectName(QStringLiteral("images_skeleton"));
    view.column->addWidget(skeleton);
    view.column->addStretch(1);
    _shown = QStringLiteral("skeleton");
    return;
  }
  QPointer<ProductImagesTab> self(this);
  // An error replaces images that are already loaded. Pulling stays disabled here, leaving the
  // retry action as the way to reload.
  if (c->imagesError()) {
    QWidget* error = detailsErrorState(
        *c->imagesError(), secondary,
        [self] {
          if (self && self->_controller)
            runDetached(self->_controller->refreshTab(ProductDetailsController::imagesTab),
                        QStringLiteral("refreshing the images"));
        },
        content);
    error->setObjectName(QStringLiteral("images_error"));
    view.column->addWidget(error);
    view.column->addStretch(1);
    _shown = QStringLiteral("error");
    return;
  }
  const bool manage = imagesCanManage();
  // Managers skip the empty card, as they need the grid for its add tile even without images.
  if (images.isEmpty() && !manage) {
    auto* text = new QLabel(QStringLiteral("No images found."));
    text->setAlignment(Qt::AlignCenter);
    text->setContentsMargins(16, 24, 16, 24);
    auto* card = new SectionCard(text, {}, content);
    card->setObjectName(QStringLiteral("images_empty"));
    view.column->addWidget(card);
    view.column->addStretch(1);
    _shown = QStringLiteral("empty");
    if (view.pull) view.pull->setEnabled(true);
    return;
  }
  auto* grid = new ProductImageTileGrid(desktop, content);
  grid->setObjectName(QStringLiteral("images_grid"));
  QList<QWidget*> tiles;
  if (manage) {
    QAbstractButton* add = _addImageTile(c->isUploadingImage(), grid);
    _addTile = add;
    tiles << add;
  }
  // The deleting flag is one for the whole list, so a running deletion disables the delete button
  // on each tile.
  for (const ProductImage& image : images) tiles << _imageTile(image, manage, c->isDeletingImage(), grid);
  grid->setTiles(tiles);
  _grid = grid;
  view.column->addWidget(grid);
  view.column->addStretch(1);
  _shown = QStringLiteral("grid");
  if (view.pull) view.pull->setEnabled(true);
}

QAbstractButton* ProductImagesTab::_addImageTile(bool uploading, QWidget* parent) {
  auto* add = new QToolButton(parent);
  add->setObjectName(QStringLiteral("image_add_tile"));
  add->setAccessibleName(QStringLiteral("Add Image"));
  add->setStyleSheet(QStringLiteral("QToolButton { border: 1px dashed rgba(128,128,128,0.6); border-radius: 12px; }"));
  add->setCursor(Qt::PointingHandCursor);
  // The camera and the words centred together (a styled tool button puts its icon at the top).
  auto* centre = new QVBoxLayout(add);
  centre->setSpacing(6);
  centre->setAlignment(Qt::AlignCenter);
  if (uploading) {
    // A spinner in place of the icon and text; taps are ignored.
    add->setEnabled(false);
    auto* spinner = new FieldSpinner(24, add);
    spinner->setObjectName(QStringLiteral("image_add_spinner"));
    centre->addWidget(spinner, 0, Qt::AlignHCenter);
  } else {
    auto* camera = new QLabel(add);
    camera->setPixmap(AppIcons::pixmap(AppIcon::photoCamera, 28, ColorsConfig::dynamicPrimary(), add->devicePixelRatioF()));
    auto* words = new QLabel(QStringLiteral("Add Image"), add);
    words->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(ColorsConfig::dynamicTextPrimary().name()));
    for (QLabel* part : {camera, words}) {
      // The labels cover part of the button and would otherwise take its clicks.
      part->setAttribute(Qt::WA_TransparentForMouseEvents);
      centre->addWidget(part, 0, Qt::AlignHCenter);
    }
  }
  QPointer<ProductImagesTab> self(this);
  connect(add, &QToolButton::clicked, this, [self] {
    // Checked again at click time: the upload may have started while the rebuild that disables
    // this button is still queued.
    if (!self || !self->_controller || self->_controller->isUploadingImage()) return;
    runDetached(self->_controller->pickAndUploadProductImage(QPointer<QWidget>(self.data())),
                QStringLiteral("uploading a product image"));
  });
  return add;
}

ProductImageTile* ProductImagesTab::_imageTile(const ProductImage& image, bool canManage, bool deleting,
                                               QWidget* parent) {
  auto* tile = new ProductImageTile(image, canManage, deleting, parent);
  tile->setObjectName(QStringLiteral("image_tile"));
  QPointer<ProductImagesTab> self(this);
  // The image is captured by value, so the handler does not depend on the controller's list, which
  // may be replaced while the tile is still shown.
  connect(tile, &ProductImageTile::tapped, this, [self, image] {
    const QString url = image.completeUrl();
    // Without an address there is nothing to enlarge; the tile shows the plain arrow cursor in
    // that case.
    if (!self || url.isEmpty()) return;
    showZoomableImageViewer(self->window(), url, image.name);
  });
  connect(tile, &ProductImageTile::deleteTapped, this, [self, image] {
    if (!self || !self->_controller) return;
    runDetached(self->_controller->deleteProductImage(QPointer<QWidget>(self.data()), image),
                QStringLiteral("deleting a product image"));
  });
  return tile;
}

}  // namespace tavoro
