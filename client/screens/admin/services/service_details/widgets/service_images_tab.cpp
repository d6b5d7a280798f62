/*
 * Shows a service's pictures in a stack of three pages: the grid, which also carries the
 * placeholder tiles, an error page and an empty page. Each state change of the controller runs a
 * rebuild, which picks the page and feeds the model. The view works out the tile side from its
 * width and hands it to the delegate that paints the tiles. A tap goes back to the controller as
 * an upload or opens the picture in the zoom viewer.
 */
#include "screens/admin/services/service_details/widgets/service_images_tab.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/services/service_details/service_details_controller.h"
#include "screens/admin/services/service_details/widgets/service_images_delegate.h"
#include "screens/admin/services/service_details/widgets/service_images_model.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/zoomable_image_viewer.h"

namespace tavoro {

namespace {

// The hand cursor and the tap both ask this, so they agree on which tiles react. The add tile
// rests while an upload runs, and an image without an address has nothing to open.
bool serviceImagesTappable(const QModelIndex& index) {
  switch (ServiceImagesModel::Kind(index.data(ServiceImagesModel::kindRole).toInt())) {
    case ServiceImagesModel::Kind::add:
      return !index.data(ServiceImagesModel::uploadingRole).toBool();
    case ServiceImagesModel::Kind::image:
      return !index.data(ServiceImagesModel::urlRole).toString().isEmpty();
    default:
      return false;
  }
}

}  // namespace

// ---- The grid view ---------------------------------------------------------------------------

ServiceImagesView::ServiceImagesView(QWidget* parent) : QListView(parent) {
  setViewMode(IconMode);
  setFlow(LeftToRight);
  setWrapping(true);
  setMovement(Static);
  // Adjust lays the tiles out again when the view is resized, which lets the number of columns
  // follow the width.
  setResizeMode(Adjust);
  setUniformItemSizes(true);
  setSpacing(0);
  setSelectionMode(NoSelection);
  setEditTriggers(NoEditTriggers);
  setDragEnabled(false);
  // Icon mode puts each tile at the top of its grid cell (tile + gap), centred across it: half a
  // gap already stands at either side of every tile and a whole one below each row.
  setViewportMargins(inset - gap / 2, inset, inset - gap / 2, inset - gap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Takes the fewest columns whose tiles stay within `maxTile`, then shares out the width left by
// the gaps. For 384 px, 396 / 132 gives 3 columns of 360 / 3 = 120 px; one pixel more gives 4
// columns of 349 / 4 = 87 px. The division rounds down, so a row never outgrows its width.
int ServiceImagesView::tileSideFor(int width) {
  const int room = std::max(1, width);
  const int columns = std::max(1, int(std::ceil(double(room + gap) / double(maxTile + gap))));
  return std::clamp((room - gap * (columns - 1)) / columns, 1, int(maxTile));
}

void ServiceImagesView::setTileDelegate(ServiceImagesDelegate* delegate) {
  _delegate = delegate;
  setItemDelegate(delegate);
  // A resize without a delegate changes nothing, so the side is worked out as soon as one is set.
  applyTileSide();
}

void ServiceImagesView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  applyTileSide();
}

void ServiceImagesView::applyTileSide() {
  if (!_delegate) return;
  // The viewport holds the cells; the tiles span its width less the two half gaps at its ends.
  const int side = tileSideFor(viewport()->width() - gap);
  // The delegate starts at 120 px, which may already be the wanted side while the grid size is
  // still unset, so both are compared. Returning here also ends the round if the new layout
  // resizes the viewport again, as a scroll bar that appears can do.
  if (side == _delegate->tileSide() && gridSize() == QSize(side + gap, side + gap)) return;
  _delegate->setTileSide(side);
  setGridSize(QSize(side + gap, side + gap));
  verticalScrollBar()->setSingleStep(std::max(20, (side + gap) / 3));
  doItemsLayout();
}

// ---- The tab ---------------------------------------------------------------------------------

ServiceImagesTab::ServiceImagesTab(ServiceDetailsController* controller, bool editor, QWidget* parent)
    : QWidget(parent), _controller(controller), _editor(editor) {
  setObjectName(QStringLiteral("service_images_tab"));
  setAccessibleName(QStringLiteral("Service images"));
  _stack = new QStackedLayout(this);

  _view = new ServiceImagesView(this);
  _view->setObjectName(QStringLiteral("service_images_view"));
  _view->setAccessibleName(QStringLiteral("Images"));
  _model = new ServiceImagesModel(_view);
  _view->setModel(_model);
  _delegate = new ServiceImagesDelegate(_view);
  QPointer<ServiceImagesTab> self(this);
  kit::PaintedListKeys keys;
  // The mark is cut to the tile's square from the rect's top-left corner, so the gap stays out of
  // it. The guarded pointer covers a call after the tab is gone.
  keys.markRect = [self](const QModelIndex&, const QRect& rect) {
    const int side = self ? self->_delegate->tileSide() : rect.width();
    return QRect(rect.topLeft(), QSize(side, side));
  };
  kit::PaintedListOptions options;
  // Without mouse tracking, the entered signals below would come only while a button is held.
  options.tracksMouse = true;
  options.keys = keys;
  kit::setUpPaintedList(_view, options);
  _view->setTileDelegate(_delegate);
  connect(_view, &QListView::clicked, this, &ServiceImagesTab::activate);
  connect(_view, &QListView::entered, this, &ServiceImagesTab::updateCursor);
  // The entered signal comes for tiles only, so moving onto blank space needs this one to drop the
  // hand cursor.
  connect(_view, &QListView::viewportEntered, this, [this] { _view->viewport()->unsetCursor(); });
  const auto refreshImages = [](ServiceDetailsController* c) {
    return c->refreshTab(ServiceDetailsController::imagesTab);
  };
  _gridPull = new PullToRefresh(_view, PullToRefresh::calling(controller, refreshImages),
                                QStringLiteral("refreshing the service images"));
  // A refresh that brings the same images causes no model reset, so the repaint is asked for here;
  // it is what makes the delegate request the failed pictures again.
  connect(_gridPull, &PullToRefresh::refreshingChanged, this, [this](bool refreshing) {
    if (!refreshing) return;
    _delegate->forgetFailures();
    _view->viewport()->update();
  });
  _stack->addWidget(_view);

  _errorPage = new QWidget(this);
  auto* errorColumn = new QVBoxLayout(_errorPage);
  errorColumn->setContentsMargins(16, 16, 16, 16);
  // The error block is later inserted at index 0, above this stretch, which holds it at the top.
  errorColumn->addStretch(1);
  _stack->addWidget(_errorPage);

  _emptyPage = new QScrollArea(this);
  _emptyPage->setObjectName(QStringLiteral("service_images_empty"));
  _emptyPage->setFrameShape(QFrame::NoFrame);
  _emptyPage->setWidgetResizable(true);
  auto* emptyContent = new QWidget();
  auto* emptyColumn = new QVBoxLayout(emptyContent);
  emptyColumn->setContentsMargins(16, 16, 16, 16);
  auto* emptyText = new QLabel(QStringLiteral("No images found."));
  emptyText->setObjectName(QStringLiteral("service_images_empty_text"));
  emptyText->setAlignment(Qt::AlignCenter);
  emptyText->setContentsMargins(16, 32, 16, 32);
  QFont emptyFont = emptyText->font();
  emptyFont.setPixelSize(14);
  emptyText->setFont(emptyFont);
  emptyText->setStyleSheet(QStringLiteral("color: %1;").arg(ColorsConfig::dynamicTextSecondary().name(QColor::HexArgb)));
  emptyColumn->addWidget(new SectionCard(emptyText, {}, emptyContent));
  emptyColumn->addStretch(1);
  _emptyPage->setWidget(emptyContent);
  _emptyPull = new PullToRefresh(_emptyPage, PullToRefresh::calling(controller, refreshImages),
                                 QStringLiteral("refreshing the service images"));
  _stack->addWidget(_emptyPage);

  if (_controller) connect(_controller, &ServiceDetailsController::stateChanged, this, &ServiceImagesTab::rebuild);
  // Shows the state the controller already has, since the signal reports only later changes.
  rebuild();
}

ServiceImagesTab::~ServiceImagesTab() = default;

// The first matching state wins: first load, error, empty, grid. A reload over loaded images
// therefore keeps the grid instead of going back to placeholders, while an error hides the images
// even when some are loaded.
void ServiceImagesTab::rebuild() {
  if (!_controller) return;
  const ServiceDetailsController* c = _controller;
  const QList<ProductImage>& images = c->images();
  // Pulling stays off unless the grid branch at the end turns it on, so placeholders cannot be
  // pulled.
  _gridPull->setEnabled(false);
  if (c->isLoadingImages() && images.isEmpty()) {
    _model->showPlaceholders();
    _stack->setCurrentWidget(_view);
    _shown = QStringLiteral("skeleton");
    return;
  }
  if (c->imagesError()) {
    if (!_errorBlock || _errorText != *c->imagesError()) {
      // Only a new text replaces the block. The old one is deleted later because its own retry
      // callback may still be running when the state change arrives here.
      if (_errorBlock) _errorBlock->deleteLater();
      QPointer<ServiceImagesTab> self(this);
      _errorText = *c->imagesError();
      _errorBlock = detailsErrorState(
          _errorText, ColorsConfig::dynamicTextSecondary(),
          [self] {
            if (self && self->_controller)
              runDetached(self->_controller->refreshTab(ServiceDetailsController::imagesTab),
                          QStringLiteral("reloading the service images"));
          },
          _errorPage);
      _errorBlock->setObjectName(QStringLiteral("service_images_error"));
      static_cast<QVBoxLayout*>(_errorPage->layout())->insertWidget(0, _errorBlock);
    }
    _stack->setCurrentWidget(_errorPage);
    _shown = QStringLiteral("error");
    return;
  }
  if (_errorBlock) {
    _errorBlock->deleteLater();
    // The guarded pointer would clear only once the deferred deletion runs. Clearing it now makes
    // `errorBlock()` null at once and lets the next error build a new block.
    _errorBlock = nullptr;
  }
  // Editors without images get the grid with just the add tile, so they can upload the first one.
  if (images.isEmpty() && !_editor) {
    _stack->setCurrentWidget(_emptyPage);
    _shown = QStringLiteral("empty");
    return;
  }
  _model->showImages(images, _editor, c->isUploadingImage());
  _stack->setCurrentWidget(_view);
  _gridPull->setEnabled(true);
  _shown = QStringLiteral("grid");
}

void ServiceImagesTab::activate(const QModelIndex& index) {
  if (!index.isValid() || !_controller || !serviceImagesTappable(index)) return;
  if (_model->kindAt(index.row()) == ServiceImagesModel::Kind::add) {
    // The model learns of an upload at the next rebuild, so the controller is asked as well before
    // a second one starts.
    if (_controller->isUploadingImage()) return;
    runDetached(_controller->pickAndUploadServiceImage(QPointer<QObject>(this)),
                QStringLiteral("uploading a service image"));
    return;
  }
  // An invalid value means the image has no name, which is passed on as none and kept apart from
  // an empty name.
  const QVariant name = index.data(ServiceImagesModel::nameRole);
  showZoomableImageViewer(window(), index.data(ServiceImagesModel::urlRole).toString(),
                          name.isValid() ? std::optional<QString>(name.toString()) : std::nullopt);
}

void ServiceImagesTab::updateCursor(const QModelIndex& index) {
  if (serviceImagesTappable(index)) _view->viewport()->setCursor(Qt::PointingHandCursor);
  else _view->viewport()->unsetCursor();
}

}  // namespace tavoro
