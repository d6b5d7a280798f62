/*
 * Shows one variant in a right-hand panel: an information tab scrolls under a header bar that
 * shrinks from a large picture to a toolbar. Scrolling runs _placeBar, which resizes the bar and
 * its collapse reporter; the reporter turns the height into a flag, and a change of the flag swaps
 * the close button, shows the bar's fill and fades the title. A controller registered under a tag
 * unique to the panel supplies the variant, and its changed signal rebuilds the header and title.
 * Loading starts at the first show, and later theme or window size changes load again.
 */
#include "screens/admin/inventory/widgets/inventory_variant_details_sidebar.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_information_tab.h"
#include "shared/helpers/auth_state_view.h"
#include "shared/helpers/role_helper.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>

namespace tavoro {

namespace {

// Blank text counts as missing, so the title fallbacks move on to the next candidate.
std::optional<QString> variantSidebarText(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// The bar's own colour once collapsed, with the elevation-1 rule under it while details scroll
// beneath; it swallows taps so the picture under it gets none.
class VariantSidebarBarFill : public QWidget {
 public:
  explicit VariantSidebarBarFill(QWidget* parent) : QWidget(parent) {}
  // Assigning this does not repaint; _placeBar sets it and then calls update.
  bool elevated = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), ColorsConfig::dynamicSurface());
    if (elevated) painter.fillRect(QRect(0, height() - 1, width(), 1), QColor(0, 0, 0, 36));
  }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

// The arguments are taken by value, so they live in the coroutine's frame across the await. As
// QPointers they turn null when the controller or panel is destroyed, and a missing controller
// ends the task at once.
QCoro::Task<void> variantSidebarUpload(QPointer<ProductVariantDetailsController> ctrl, QPointer<QWidget> context) {
  if (ctrl) co_await ctrl->pickAndUploadImage(context);
}

}  // namespace

// ---- collapse reporter --------------------------------------------------------------------------

SliverCollapseReporter::SliverCollapseReporter(DetailsHeroCollapsedFlag* flag, QWidget* child, QWidget* parent)
    : QWidget(parent), _flag(flag) {
  setObjectName(QStringLiteral("sliver_collapse_reporter"));
  setChild(child);
}

// Takes the child over and fits it to the reporter, since there is no layout. The previous child
// is deleted later, so an event it is still handling can finish. Passing the current child again
// just refits it, and null leaves the reporter empty.
void SliverCollapseReporter::setChild(QWidget* child) {
  if (_child && _child != child) _child->deleteLater();
  _child = child;
  if (_child) {
    _child->setParent(this);
    _child->setGeometry(rect());
    _child->show();
  }
}

void SliverCollapseReporter::setExtents(int minimum, int maximum) {
  _minimum = minimum;
  _maximum = maximum;
  // New limits can change the answer without any resize, so the state is checked here as well.
  report();
}

// t runs from 0 at the maximum height to 1 at the minimum: with extents 50 and 250, a height of
// 150 gives 1 - 100 / 200 = 0.5. Exactly at the threshold still counts as expanded.
std::optional<bool> SliverCollapseReporter::collapsedAt(int minimum, int maximum, int current) {
  // Equal or reversed extents have no answer, which also avoids a division by zero; callers leave
  // the flag alone then.
  if (maximum - minimum <= 0) return std::nullopt;
  const double t = std::clamp(1.0 - double(current - minimum) / double(maximum - minimum), 0.0, 1.0);
  return t > threshold;
}

void SliverCollapseReporter::resizeEvent(QResizeEvent*) {
  if (_child) _child->setGeometry(rect());
  report();
}

// Compares the current height with the flag and schedules a write when they differ, so ordinary
// scrolling within one state costs no timer.
void SliverCollapseReporter::report() {
  const std::optional<bool> collapsed = collapsedAt(_minimum, _maximum, height());
  if (!collapsed || !_flag || *collapsed == _flag->value()) return;
  // Written after the current frame, never while the header lays out.
  QPointer<DetailsHeroCollapsedFlag> flag = _flag;
  QPointer<SliverCollapseReporter> self{this};
  QTimer::singleShot(0, this, [self, flag] {
    if (!self || !flag) return;
    // The height is measured again when the timer fires. If the header has grown back meanwhile,
    // the flag gets the present state and not the one that queued the write.
    if (const auto now = collapsedAt(self->_minimum, self->_maximum, self->height())) flag->setValue(*now);
  });
}

// ---- panel --------------------------------------------------------------------------------------

QString InventoryVariantDetailsSidebarBody::_variantTitle(const std::optional<Variant>& loaded,
                                                         const std::optional<QString>& name,
                                                         const std::optional<QString>& sku) {
  // A loaded name replaces the passed one even when it is blank, and the search then goes on to
  // the SKU. With loaded name " ", passed name "Red" and loaded SKU "A-1", the title is "A-1".
  const std::optional<QString> shownName = loaded && loaded->name ? loaded->name : name;
  if (const auto text = variantSidebarText(shownName)) return *text;
  const std::optional<QString> shownSku = loaded && loaded->sku ? loaded->sku : sku;
  if (const auto text = variantSidebarText(shownSku)) return *text;
  return QStringLiteral("Variant Details");
}

bool InventoryVariantDetailsSidebarBody::_uploadRight(const QString& role) {
  return RoleHelper::isAdmin(role) || RoleHelper::isManager(role) || RoleHelper::canManageInventory(role);
}

InventoryVariantDetailsSidebarBody::InventoryVariantDetailsSidebarBody(Id variantId, std::optional<QString> name,
                                                                       std::optional<QString> sku, QWidget* parent)
    : QWidget(parent), _variantId(std::move(variantId)), _name(std::move(name)), _sku(std::move(sku)) {
  setObjectName(QStringLiteral("inventory_variant_details_sidebar"));
  // The address of the panel is part of the tag, so two panels open on the same variant do not
  // share a controller.
  _tag = QStringLiteral("inventory-variant-sidebar-") + _variantId.toText() + QLatin1Char('-') +
         QString::number(quintptr(this), 16);
  // The lease registers the controller under the tag, so it has to come before the lookup. It is
  // held as a member for as long as the panel lives.
  _lease = Locator::instance().lease(std::make_unique<ProductVariantDetailsController>(_variantId), _tag);
  _ctrl = Locator::instance().find<ProductVariantDetailsController>(_tag);
  // Read once: this value decides the picture action and the tab's canManage for the panel's whole
  // life.
  _canUpload = _uploadRight(AuthStateView::roleName());
  _collapsed = new DetailsHeroCollapsedFlag(false, this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _scroll = new QScrollArea(this);
  _scroll->setObjectName(QStringLiteral("variant_sidebar_scroll"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  auto* content = new QWidget();
  content->setAutoFillBackground(true);
  QPalette palette = content->palette();
  palette.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
  content->setPalette(palette);
  auto* contentColumn = new QVBoxLayout(content);
  // The bar lies over the scroll area and is not part of its content, so the top margin keeps the
  // tab clear of the expanded header.
  contentColumn->setContentsMargins(0, expandedHeight, 0, 0);
  contentColumn->setSpacing(0);
  ProductVariantInformationTabOptions tabOptions;
  tabOptions.canViewStockCost = RoleHelper::canViewStockCost(AuthStateView::roleName());
  tabOptions.canManage = _canUpload;
  // The header already shows the picture.
  tabOptions.showImageCard = false;
  _tab = createProductVariantInformationTab(_ctrl, tabOptions, content);
  contentColumn->addWidget(_tab);
  contentColumn->addStretch(1);
  _scroll->setWidget(content);
  column->addWidget(_scroll);
  // The tab scrolls with the panel, so the panel's scroll pulls to refresh while the tab shows a
  // variant; the indicator shows under the expanded header.
  _pull = new PullToRefresh(_scroll, PullToRefresh::calling(_ctrl.data(), [](ProductVariantDetailsController* c) {
                              return c->refresh();
                            }),
                            QStringLiteral("refreshing the variant"));
  _pull->setIndicatorTop(expandedHeight + 8);
  _pull->setEnabled(_ctrl && _ctrl->variant());

  // Not added to the column layout; _placeBar sets its geometry by hand.
  _bar = new QWidget(this);
  _bar->setObjectName(QStringLiteral("variant_sidebar_header"));
  _reporter = new SliverCollapseReporter(_collapsed, nullptr, _bar);
  // The bar has no real size yet. A write queued from this early height is harmless, because the
  // height is measured again after the bar has been placed.
  _reporter->setExtents(toolbarHeight, expandedHeight);
  _fill = new VariantSidebarBarFill(_bar);
  _fill->hide();
  _title = new QWidget(_bar);
  _title->setObjectName(QStringLiteral("variant_sidebar_title"));
  // The layout installs itself on _title; _rebuildTitle relies on its being a QHBoxLayout when it
  // casts it back.
  new QHBoxLayout(_title);
  _title->layout()->setContentsMargins(0, 0, 16, 0);
  _titleEffect = new QGraphicsOpacityEffect(_title);
  _titleEffect->setOpacity(0);
  _title->setGraphicsEffect(_titleEffect);
  // Zero opacity does not stop mouse events, so the unseen title must let them through to the
  // picture below.
  _title->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  _fade = new QVariantAnimation(this);
  _fade->setDuration(150);
  connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { _titleEffect->setOpacity(v.toReal()); });

  connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { _placeBar(); });
  connect(_collapsed, &DetailsHeroCollapsedFlag::changed, this, [this](bool c) { _onCollapsedChanged(c); });
  if (_ctrl) {
    connect(_ctrl, &ProductVariantDetailsController::changed, this, [this] {
      // Pulling is pointless without a variant on show, so this follows the controller as one
      // arrives or goes.
      _pull->setEnabled(_ctrl && _ctrl->variant());
      _rebuildHeader();
      _rebuildTitle();
    });
  }
  // These calls need the reporter, fill and title to exist, because building the header or the
  // close button ends in _placeBar, which touches all three.
  _rebuildHeader();
  _rebuildLeading();
  _rebuildTitle();
  // A changed theme is a changed surrounding: the controller loads again, the disc takes its colour.
  kit::onThemeChange(this, [this] {
    _rebuildLeading();
    // Before the first show, the load is left to showEvent.
    if (_initialised && _ctrl) _ctrl->init(this);
  });
  // So is a window of another size (one load for a burst of size changes).
  new kit::WindowWatch(this, [this] {
    const QSize size = window() ? window()->size() : QSize();
    // Skips events that leave the size as it was, and further ones while a load is already queued.
    if (!_initialised || size == _windowSize || _reloadQueued) return;
    _reloadQueued = true;
    QTimer::singleShot(0, this, [this] {
      // Cleared before loading so that a later resize can queue again. The size is read here, at
      // the end of the burst, and becomes the one to compare with next time.
      _reloadQueued = false;
      _windowSize = window() ? window()->size() : QSize();
      if (_ctrl) _ctrl->init(this);
    });
  });
}

InventoryVariantDetailsSidebarBody::~InventoryVariantDetailsSidebarBody() = default;

bool InventoryVariantDetailsSidebarBody::closeInDisc() const {
  return _leading && qobject_cast<DetailsHeroCircleButton*>(_leading) != nullptr;
}

qreal InventoryVariantDetailsSidebarBody::titleOpacity() const { return _titleEffect->opacity(); }

void InventoryVariantDetailsSidebarBody::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _placeBar();
  // Hiding and showing the panel again does not load a second time.
  if (_initialised || !_ctrl) return;
  _initialised = true;
  // Remembering the size now keeps the window watch from loading again for a size that has not
  // changed.
  _windowSize = window() ? window()->size() : QSize();
  // Once attached: the controller keeps this panel as its context and loads the variant.
  _ctrl->init(this);
}

void InventoryVariantDetailsSidebarBody::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _placeBar();
}

// Places the whole bar from the scroll offset. With a toolbar of 50 and an expanded height of 250,
// an offset of 80 gives a bar 170 high, and from 200 on it stays at 50. Resizing the reporter here
// is what makes it check for a collapse.
void InventoryVariantDetailsSidebarBody::_placeBar() {
  const int offset = _scroll->verticalScrollBar()->value();
  const int extent = std::max(toolbarHeight, expandedHeight - offset);
  // The viewport's width leaves out the scroll bar, so the header does not cover it; the panel's
  // own width stands in while the viewport has none.
  const int width = _scroll->viewport()->width() > 0 ? _scroll->viewport()->width() : this->width();
  _bar->setGeometry(0, 0, width, extent);
  _reporter->setGeometry(0, 0, width, extent);
  _fill->setGeometry(0, 0, width, extent);
  // True once the scroll has gone past the point where the bar reaches toolbar height, which is
  // when content starts to slide beneath it.
  static_cast<VariantSidebarBarFill*>(_fill)->elevated = offset > expandedHeight - toolbarHeight;
  _fill->update();
  // Still null when the constructor builds the header, before the close button is made.
  if (_leading) {
    _leading->adjustSize();
    // Centred on the toolbar height, not on the current extent, so the button keeps its place
    // while the bar shrinks.
    _leading->move(8, (toolbarHeight - _leading->height()) / 2);
    _leading->raise();
  }
  // The first 64 px are left to the close button; the max keeps the width from going negative in a
  // very narrow panel.
  _title->setGeometry(64, 0, std::max(0, width - 64), toolbarHeight);
  _title->raise();
  _bar->raise();
}

void InventoryVariantDetailsSidebarBody::_rebuildHeader() {
  const std::optional<Variant> loaded = _ctrl ? _ctrl->variant() : std::nullopt;
  DetailsHeroHeaderOptions o;
  o.imageUrl = loaded ? loaded->completeThumbnailUrl() : QString();
  o.title = _variantTitle(loaded, _name, _sku);
  // The requested id stands in until a loaded variant brings one of its own.
  o.entityId = loaded && !loaded->id.isNone() ? QVariant(loaded->id.toText()) : QVariant(_variantId.toText());
  o.circleColour = ColorsConfig::dynamicPrimary();
  o.imageEditable = _canUpload;
  o.uploading = _ctrl && _ctrl->isUploadingImage();
  QPointer<ProductVariantDetailsController> ctrl = _ctrl;
  QPointer<QWidget> self{this};
  // The action captures guarded pointers because it may run after the controller or the panel has
  // gone. Without the upload right it stays empty.
  if (_canUpload) o.onImageAction = [ctrl, self] { runDetached(variantSidebarUpload(ctrl, self), QStringLiteral("uploading a variant picture")); };
  // Collects the values that can change what the header shows, so a changed signal that alters
  // none of them keeps the existing picture widget and avoids building it again.
  const QString key = o.imageUrl + QLatin1Char('|') + o.title + QLatin1Char('|') + o.entityId.toString() +
                      QLatin1Char('|') + QString::number(o.uploading);
  if (key == _pictureKey && _picture) return;
  _pictureKey = key;
  const bool hasPicture = !o.imageUrl.isEmpty();
  _picture = new DetailsHeroHeaderBackground(o);
  _picture->setObjectName(QStringLiteral("variant_sidebar_picture"));
  _picture->picture()->setFit(ImageFit::contain);
  _picture->picture()->setPlaceholderIcon(AppIcon::inventory2);
  // The hand shows when a press has something to act on: an upload or an existing picture.
  _picture->picture()->setCursor(_canUpload || hasPicture ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (QWidget* camera = _picture->cameraButton()) camera->setObjectName(QStringLiteral("variant_sidebar_camera"));
  // Hands the new header to the reporter, which also disposes of the old one.
  _reporter->setChild(_picture);
  // Keeps the fill above the reporter, so a collapsed bar hides the new picture; _placeBar then
  // lifts the close button and title over both.
  _fill->raise();
  _placeBar();
}

void InventoryVariantDetailsSidebarBody::_rebuildLeading() {
  // Deleted later, not at once, since the old button may still be handling an event.
  if (_leading) _leading->deleteLater();
  auto* close = new CompactIconButton(AppIcon::close, 22, 40);
  close->setObjectName(QStringLiteral("variant_sidebar_close"));
  close->setAccessibleName(QStringLiteral("Close"));
  close->setIconColor(ColorsConfig::dynamicPrimary());
  connect(close, &QAbstractButton::clicked, this, [this] { closeRouteOf(this); });
  _close = close;
  if (_collapsed->value()) {
    _leading = close;
  } else {
    // Over the picture: a white disc (black at 55 % in dark mode) with a soft shadow.
    _leading = new DetailsHeroCircleButton(close, kit::isDark() ? QColor(0, 0, 0, 140) : QColor(Qt::white));
  }
  _leading->setParent(_bar);
  // Setting a parent hides a widget, so it has to be shown again explicitly.
  _leading->show();
  _placeBar();
}

void InventoryVariantDetailsSidebarBody::_rebuildTitle() {
  auto* row = static_cast<QHBoxLayout*>(_title->layout());
  // takeAt passes ownership of the layout item but not of its widget, so the two are released
  // separately; a stretch item has no widget.
  while (QLayoutItem* item = row->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  const std::optional<Variant> loaded = _ctrl ? _ctrl->variant() : std::nullopt;
  const bool loading = _ctrl && _ctrl->isLoading();
  // The skeleton is for when nothing is known yet: a name or SKU passed to the panel is shown at
  // once, even while loading.
  if (loading && !loaded && !variantSidebarText(_name) && !variantSidebarText(_sku)) {
    auto* sample = makeLabel(QStringLiteral("Loading variant name"), LabelStyle(16, QFont::Bold));
    auto* skeleton = new SkeletonPlaceholder(sample, _title);
    skeleton->setObjectName(QStringLiteral("variant_sidebar_title_skeleton"));
    row->addWidget(skeleton);
    row->addStretch(1);
    return;
  }
  auto* text = makeLabel(_variantTitle(loaded, _name, _sku), LabelStyle(16, QFont::Bold).coloured(ColorsConfig::dynamicTextPrimary()), _title,
                         QStringLiteral("variant_sidebar_title_text"));
  // Plain text shows a name that looks like markup exactly as it was entered.
  text->setTextFormat(Qt::PlainText);
  text->setMinimumWidth(0);
  // An ignored width lets a long title shrink, which keeps room for the status pill beside it.
  text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(text, 1);
  if (loaded) {
    if (const auto status = variantSidebarText(loaded->status)) {
      auto* pill = new DatatableStatusPill(status, std::nullopt, _title);
      pill->setObjectName(QStringLiteral("variant_sidebar_status"));
      row->addWidget(pill);
    }
  }
}

void InventoryVariantDetailsSidebarBody::_onCollapsedChanged(bool collapsed) {
  _fill->setVisible(collapsed);
  _rebuildLeading();
  // Once visible, the title takes the mouse itself; while expanded, it lets taps through to the
  // picture.
  _title->setAttribute(Qt::WA_TransparentForMouseEvents, !collapsed);
  _fade->stop();
  // Starts from the opacity reached so far, so turning back halfway, say at 0.4, fades from 0.4 to
  // 0 without a jump.
  _fade->setStartValue(_titleEffect->opacity());
  _fade->setEndValue(collapsed ? 1.0 : 0.0);
  _fade->start();
  _placeBar();
}

OverlayRoute* InventoryVariantDetailsSidebar::show(QWidget* context, std::optional<QString> name,
                                                   std::optional<QString> sku, Id variantId) {
  AppRightSidebarOptions options;
  // The body draws its own bar with a close button, so the sidebar's header is left out.
  options.includeHeader = false;
  options.initialWidth = 560;
  options.minWidth = 420;
  // The body is created without a parent and handed to the sidebar that shows it.
  return AppRightSidebar::open(
      context, new InventoryVariantDetailsSidebarBody(std::move(variantId), std::move(name), std::move(sku)), options);
}

}  // namespace tavoro
