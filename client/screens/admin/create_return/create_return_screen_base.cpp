/*
 * Builds the page once in _start, from panels its subclass makes, and afterwards only adjusts it.
 * The column width comes from the preferences or from handle drags, passes through a clamp into
 * _draftWidth and reaches the widget in _applyDraftWidth. Resize and show events go through
 * _applyLayout, which picks the split or the phone layout. Both routes end in _placeOverlays,
 * because the resize handle and the floating button sit in no layout. The coroutines and stored
 * callbacks hold a QPointer to the screen, since it can be destroyed while a dialog, sheet or
 * request is pending.
 */
#include "screens/admin/create_return/create_return_screen_base.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/navigator/session_chrome.h"
#include "app/services/app_navigation.h"
#include "app/storage/preferences.h"
#include "locator.h"
#include "screens/admin/create_return/return_draft_controller.h"
#include "screens/admin/create_return/widgets/return_source_panel_base.h"
#include "shared/states/auth_state.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/fly_to_cart.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/panel_resize_handle.h"
#include "widgets/shared/toaster.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace tavoro {

namespace {

// Reach of the shadow in pixels: with the column at x 800 it covers 790 to 799.
constexpr int kCrsShadowWidth = 10;

// The draft column: the surface colour with a border line down its left edge.
class CrsDraftColumn : public QWidget {
 public:
  // Qt does not clear the background of an opaque widget first, so paintEvent has to fill the
  // whole rectangle itself.
  CrsDraftColumn() { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), ColorsConfig::dynamicSurface());
    painter.fillRect(QRect(0, 0, 1, height()), ColorsConfig::dynamicBorder());
  }
};

// The body under the app bar; in light mode it casts the draft column's soft shadow to the left.
class CrsBody : public QWidget {
 public:
  // Set by _start once the column exists; until then paintEvent draws nothing.
  QPointer<QWidget> column;

 protected:
  void paintEvent(QPaintEvent*) override {
    // The phone layout hides the column, and a shadow beside nothing must not stay behind.
    if (kit::isDark() || !column || !column->isVisible()) return;
    QPainter painter(this);
    const QRect edge(column->x() - kCrsShadowWidth, 0, kCrsShadowWidth, height());
    // Runs from right to left: alpha 22 of 255 next to the column, fading to none at the far edge.
    QLinearGradient shade(edge.topRight(), edge.topLeft());
    shade.setColorAt(0, QColor(0, 0, 0, 22));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(edge, shade);
  }
};

}  // namespace

// The finite check comes before the clamp because NaN compares false with both limits and would
// pass through std::clamp unchanged. A stored 900 gives 560, a stored 100 gives 320, and NaN or
// infinity gives 400.
double CreateReturnScreenBase::draftWidthFromStored(std::optional<double> stored) {
  if (!stored || !std::isfinite(*stored)) return defaultDraftWidth;
  return std::clamp(*stored, minDraftWidth, maxDraftWidth);
}

double CreateReturnScreenBase::draftWidthAfterDrag(double width, double dx, double windowWidth) {
  // The half window is itself clamped first, so the upper limit never falls below 320; std::clamp
  // is undefined when its limits are reversed. A 500 wide window gives 320 and pins the column
  // there. In a 1000 wide window, width 400 with dx -150 asks for 550 and gets 500.
  const double maximum = std::clamp(windowWidth / 2, minDraftWidth, maxDraftWidth);
  return std::clamp(width - dx, minDraftWidth, maximum);
}

// Sets only the texts, tag and object name. The view waits for _start, because virtual calls made
// from this constructor would not reach the subclass.
CreateReturnScreenBase::CreateReturnScreenBase(Texts texts, QWidget* parent)
    : QWidget(parent), _texts(std::move(texts)) {
  // Each open screen registers its controller under a tag of its own.
  _tag = _texts.tagPrefix + QString::number(reinterpret_cast<quintptr>(this));
  setObjectName(_texts.namePrefix + QStringLiteral("_screen"));
  kit::followPageBackground(this);
}

CreateReturnScreenBase::~CreateReturnScreenBase() {
  // The sheet's route is opened separately from the screen's own layout, so an open one is closed
  // here. A route already deleted reads as null through the QPointer.
  if (_sheetRoute) _sheetRoute->close(std::any{});
}

// Calls the subclass's virtuals straight away: the panel builders, the line count for the title
// and button, and _draft() for the signal connection. The controller must therefore exist before
// this runs.
void CreateReturnScreenBase::_start() {
  const QColor primary = ColorsConfig::dynamicPrimary();
  AuthState* auth = Locator::instance().find<AuthState>();
  QPointer<CreateReturnScreenBase> self(this);

  auto* back = new AppBackButton(
      [self] {
        if (!self) return;
        // With a page beneath, this is a plain pop that carries no result, unlike _close, which
        // hands back true.
        if (AppNavigation* navigation = AppNavigation::instance(); navigation && navigation->canPop())
          navigation->pop();
        else
          popOrGoPos(self, self->_texts.listPath);
      },
      primary);
  back->setObjectName(_texts.namePrefix + QStringLiteral("_back"));
  _title = new AppBarTitle(QStringLiteral("New Return"), subtitle());
  _title->setObjectName(_texts.namePrefix + QStringLiteral("_title"));
  // The title's own width hint is ignored, so a long subtitle cannot widen the bar; the stretch of
  // 1 gives it whatever the two buttons leave.
  _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, auth);
  auto* bar = new QWidget();
  bar->setObjectName(_texts.namePrefix + QStringLiteral("_app_bar"));
  bar->setFixedHeight(56);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 0, 8, 0);
  barRow->setSpacing(4);
  barRow->addWidget(back);
  barRow->addWidget(_title, 1);
  barRow->addWidget(zelka);

  auto* body = new CrsBody();
  _body = body;
  _body->setObjectName(_texts.namePrefix + QStringLiteral("_body"));
  _row = new QHBoxLayout(_body);
  _row->setContentsMargins(0, 0, 0, 0);
  _row->setSpacing(0);
  _source = _makeSourcePanel();
  // A source panel of another type gets no retry callback, as the cast then yields null.
  if (auto* panel = qobject_cast<ReturnSourcePanelBase*>(_source)) {
    QPointer<CreateReturnScreenBase> self(this);
    panel->setRetry([self] {
      if (self) runDetached(self->_draft()->retryLoad(self.data()), QStringLiteral("loading a return's source again"));
    });
  }
  _row->addWidget(_source, 1);
  _column = new CrsDraftColumn();
  _column->setObjectName(_texts.namePrefix + QStringLiteral("_draft_column"));
  body->column = _column;
  auto* columnLayout = new QVBoxLayout(_column);
  // One pixel stays free on the left, otherwise the panel would cover the border line that
  // CrsDraftColumn paints.
  columnLayout->setContentsMargins(1, 0, 0, 0);
  _draftPanel = _makeDraftPanel();
  columnLayout->addWidget(_draftPanel);
  _row->addWidget(_column);

  // Straddles the column's left edge, its middle on the border line.
  _handle = new PanelResizeHandle(_body);
  _handle->setObjectName(_texts.namePrefix + QStringLiteral("_resize_handle"));
  _handle->setOnDragUpdate([self](qreal dx) {
    if (self) self->_onDraftResizeDrag(dx);
  });
  _handle->setOnDragEnd([self] {
    if (self) self->_persistDraftWidth();
  });

  _fab = new PrimaryButton(draftButtonLabel(), [self] {
    if (self) runDetached(self->_openDraftSheet(), QStringLiteral("showing the return draft"));
  });
  // A child of the body but not part of _row, so it floats above the source panel and
  // _placeOverlays has to position it.
  _fab->setParent(_body);
  _fab->setObjectName(_texts.namePrefix + QStringLiteral("_draft_button"));
  _fab->setLeadingIcon(AppIcon::assignmentReturn);
  _fab->setButtonHeight(48);
  _fab->setBorderRadius(16);

  _breadcrumb = new AppBreadcrumb({
      BreadcrumbItem{QStringLiteral("Returns"),
                     [self] {
                       if (self) popOrGoPos(self, self->_texts.listPath);
                     }},
      BreadcrumbItem{_texts.listLabel,
                     [self] {
                       if (self) popOrGoPos(self, self->_texts.listPath);
                     }},
      BreadcrumbItem{QStringLiteral("New Return"), {}},
  });
  _breadcrumb->setObjectName(_texts.namePrefix + QStringLiteral("_breadcrumb"));
  SessionChrome::follow(_breadcrumb, auth);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_body, 1);
  column->addWidget(_breadcrumb);

  // With the screen as context object, the connection ends when the screen is destroyed, even if
  // the controller lives on.
  connect(_draft(), &ReturnDraftController::draftLinesChanged, this, [this] { _refreshTexts(); });
  // Needs the column, row, handle and button from above, so it comes after all of them are built.
  _applyDraftWidth();
  _applyLayout();

  // After the first paint: the stored width and the initial source, side by side.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->_loadDraftWidth();
    runDetached(self->_loadInitialSource(), QStringLiteral("loading the return source"));
  });
}

QString CreateReturnScreenBase::subtitle() const {
  const int lines = _draftLineCount();
  if (lines > 0) return QString::number(lines) + QStringLiteral(" item(s) to return");
  return _texts.emptySubtitle;
}

QString CreateReturnScreenBase::draftButtonLabel() const {
  const int lines = _draftLineCount();
  if (lines == 0) return QStringLiteral("Return draft");
  return QStringLiteral("Draft (") + QString::number(lines) + QStringLiteral(")");
}

void CreateReturnScreenBase::_refreshTexts() {
  if (_title) _title->setTexts(QStringLiteral("New Return"), subtitle());
  if (_fab) {
    _fab->setLabel(draftButtonLabel());
    // A new label can change the button's size hint, as from "Draft (9)" to "Draft (10)", so its
    // right margin has to be worked out again.
    _placeOverlays();
  }
}

// The width is kept as text. A missing or unreadable value leaves the current width alone, while a
// readable one out of range is clamped, so "1200" gives 560.
void CreateReturnScreenBase::_loadDraftWidth() {
  std::optional<double> stored;
  if (const std::optional<QString> text = Preferences::text(_texts.widthKey)) {
    bool ok = false;
    const double value = text->toDouble(&ok);
    if (ok) stored = value;
  }
  if (!stored) return;
  _draftWidth = draftWidthFromStored(stored);
  _applyDraftWidth();
}

void CreateReturnScreenBase::_onDraftResizeDrag(double dx) {
  // Each step starts from the width the last one left, already clamped, so dx is the movement
  // since the previous update and not since the drag began.
  _draftWidth = draftWidthAfterDrag(_draftWidth, dx, AppLayout::viewSize(this).width());
  _applyDraftWidth();
}

void CreateReturnScreenBase::_persistDraftWidth() {
  // _start ties this to the end of a drag, so the steps in between are not written. Ten
  // significant digits keep fractions: 412.5 is stored as "412.5".
  Preferences::setText(_texts.widthKey, QString::number(_draftWidth, 'g', 10));
}

void CreateReturnScreenBase::_applyDraftWidth() {
  if (!_column) return;
  // Only the widget's width is rounded; _draftWidth keeps its fraction, so small drag steps add up
  // instead of being lost.
  _column->setFixedWidth(qRound(_draftWidth));
  // Forces the layout to run now. Without it _placeOverlays would read the column's old left edge
  // and leave the handle behind.
  _row->activate();
  _placeOverlays();
}

void CreateReturnScreenBase::_applyLayout() {
  // Resize and show events may arrive before _start has built the view.
  if (!_body) return;
  _split = !AppLayout::isMobileView(AppLayout::viewSize(this));
  _column->setVisible(_split);
  _handle->setVisible(_split);
  _fab->setVisible(!_split);
  _breadcrumb->setVisible(kit::hasDesktopChrome(this));
  // A sheet of the phone layout has no place beside the column.
  if (_split && _sheetRoute) _sheetRoute->close(std::any{});
  _row->activate();
  _placeOverlays();
}

// A child reports itself visible only once its parents are shown, so calls made before the screen
// appears place nothing. The showEvent override runs _applyLayout again for that reason.
void CreateReturnScreenBase::_placeOverlays() {
  if (!_body) return;
  if (_handle && _handle->isVisible()) {
    const int edge = _column->geometry().left();
    _handle->setGeometry(edge - PanelResizeHandle::defaultWidth / 2, 0, PanelResizeHandle::defaultWidth,
                         _body->height());
    _handle->raise();
  }
  if (_fab && _fab->isVisible()) {
    // Sits 16 pixels from the right and bottom edges: a body 400 wide and a hint 120 wide put its
    // left edge at 264.
    const QSize hint = _fab->sizeHint();
    _fab->setGeometry(_body->width() - hint.width() - 16, _body->height() - hint.height() - 16, hint.width(),
                      hint.height());
    _fab->raise();
  }
  // The body paints the shadow from the column's position, so it has to be repainted whenever the
  // column may have moved or been hidden.
  _body->update();
}

void CreateReturnScreenBase::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _applyLayout();
}

void CreateReturnScreenBase::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _applyLayout();
}

QCoro::Task<void> CreateReturnScreenBase::_openDraftSheet() {
  // A live route means the sheet is already up. The QPointer turns null once the route is deleted,
  // which lets the sheet open again.
  if (_sheetRoute) co_return;
  QPointer<CreateReturnScreenBase> self(this);
  AppDraggableSheetOptions options;
  // Opens at its largest size, so it can only be dragged smaller, down to sheetMinSize.
  options.initialSize = sheetMaxSize;
  options.minSize = sheetMinSize;
  options.maxSize = sheetMaxSize;
  options.borderRadius = 14;
  // Builds a second draft panel, separate from the one in the hidden column. _sheetPanel remembers
  // it so that _draftTarget can aim at the card the user sees.
  options.fillBuilder = [self](AppDraggableSheet*) -> QWidget* {
    if (!self) return new QWidget();
    self->_sheetPanel = self->_makeDraftPanel();
    return self->_sheetPanel.data();
  };
  auto* sheet = new AppDraggableSheet(std::move(options));
  sheet->setObjectName(_texts.namePrefix + QStringLiteral("_draft_sheet"));
  _sheetRoute = AppDraggableSheet::open(this, sheet);
  // No member is used after this wait, so the screen may be destroyed while the sheet is open.
  co_await awaitOverlay(_sheetRoute);
}

// Tries the sheet's panel before the column's. On a phone with the sheet closed, the column's card
// is hidden and there is no target.
std::optional<QPoint> CreateReturnScreenBase::_draftTarget() const {
  for (const QPointer<QWidget>& panel : {_sheetPanel, _draftPanel}) {
    if (!panel) continue;
    QWidget* card = _itemsCardOf(panel);
    if (card && card->isVisible() && !card->size().isEmpty()) return card->mapToGlobal(card->rect().center());
  }
  return std::nullopt;
}

void CreateReturnScreenBase::_flyToDraft(const QString& name, const Id& productId, const Id& lineId,
                                         std::optional<QRect> source) {
  const std::optional<QPoint> target = _draftTarget();
  OverlayHost* overlay = OverlayHost::of(this);
  // Without a start, an end or an overlay the flight is skipped and not counted; the draft itself
  // does not depend on it.
  if (!source || source->isEmpty() || !target || !overlay) return;
  // The id seeds the placeholder's colour: the product's, else the line's own.
  const Id& seed = productId.isNone() ? lineId : productId;
  auto* picture = new ProductThumbnail(std::nullopt, name, seed.isNone() ? QVariant() : QVariant(seed.toText()),
                                       std::nullopt, 14, ImageFit::cover, AppIcon::inventory2);
  flyToCart(*source, picture, overlay, *target);
  ++_flights;
}

QRect CreateReturnScreenBase::_returnAllSource() const {
  const QWidget* top = window();
  // In a window of 1200 by 800 the centre is (420, 360), and the square starts at (400, 340) in
  // window coordinates. It is mapped to global ones because _flyToDraft expects its source that
  // way.
  const QPoint centre = top->mapToGlobal(QPoint(qRound(top->width() * 0.35), qRound(top->height() * 0.45)));
  return QRect(centre.x() - 20, centre.y() - 20, 40, 40);
}

QCoro::Task<void> CreateReturnScreenBase::_confirmAndSubmit() {
  // One question and one send at a time: a second press while either runs is not a second return.
  if (_confirming || _draft()->isSubmitting()) co_return;
  // Set before the first wait, so a second press during the question already finds it. Each later
  // exit on a living screen has to clear it, or submitting would stay blocked.
  _confirming = true;
  QPointer<CreateReturnScreenBase> self(this);
  const QString message = QStringLiteral("Submit ") + QString::number(_draftLineCount()) +
                          QStringLiteral(" item(s) as a ") + _texts.confirmKind + QStringLiteral("?");
  const std::optional<bool> answer = co_await showWarningDialog(this, QStringLiteral("Submit Return?"), message);
  if (!self) co_return;
  // A dialog closed without an answer gives an empty optional, which also differs from true and so
  // counts as a no.
  if (answer != true) {
    _confirming = false;
    co_return;
  }
  std::optional<QString> created;
  try {
    created = co_await _submitDraft();
  } catch (const std::exception&) {
    // The REST client has shown the server's message; the draft stays for another send.
    if (self) self->_confirming = false;
    co_return;
  }
  if (!self) co_return;
  _confirming = false;
  // No value means the draft was not accepted, so the page stays open with it.
  if (!created) co_return;
  // Created, with or without the return in the answer: the page goes, so it is not sent twice.
  if (!created->isEmpty()) Toaster::normal(QStringLiteral("Return ") + *created + QStringLiteral(" created"));
  _close();
}

// Closes the sheet first so it is not left above the next page. The true handed to pop tells the
// page beneath that a return was created; the fallback to the list path passes no result.
void CreateReturnScreenBase::_close() {
  if (_sheetRoute) _sheetRoute->close(std::any{});
  AppNavigation* navigation = AppNavigation::instance();
  if (navigation && navigation->canPop())
    navigation->pop(QVariant(true));
  else if (navigation)
    navigation->go(_texts.listPath);
}

}  // namespace tavoro
