/*
 * Shows a full-window page that waits while the controller has an order drafted, then moves on to
 * that order. openRoute() puts the page on an overlay route, and the first show event starts the
 * controller. The controller's `changed` signal makes the page redraw one of two stacked views,
 * and its `drafted` signal shows a toast, closes the route and pushes the order's page. The state
 * lives in the controller, a child of the page, and the views only mirror it. The controller is
 * closed when the route finishes and again when the page is destroyed.
 */
#include "screens/admin/purchase_orders/zelka_restock/zelka_restock_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "app/services/app_navigation.h"
#include "locator.h"
#include "shared/helpers/module_labels.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/progress_ring.h"
#include "widgets/shared/scaffolds/app_scaffold.h"
#include "widgets/shared/toaster.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

const QString kPurchaseOrdersPath = QStringLiteral("/pos/purchase-orders");

// A column as wide as the page allows up to 420 px, centred both ways, holding the state's parts.
QVBoxLayout* zelkaStateColumn(QWidget* page) {
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(24, 24, 24, 24);
  outer->addStretch(1);
  auto* row = new QHBoxLayout();
  auto* box = new QWidget(page);
  box->setMaximumWidth(420);
  box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Stretches of 1, 10 and 1 share the width: of 312 px inside the margins the box gets about 260.
  // Once its share would pass 420 px the maximum holds, and the two side stretches split the rest
  // evenly.
  row->addStretch(1);
  row->addWidget(box, 10);
  row->addStretch(1);
  outer->addLayout(row);
  outer->addStretch(1);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  return column;
}

}  // namespace

OverlayRoute* ZelkaRestockScreen::openRoute(QWidget* context, ZelkaRestockOptions options) {
  auto* screen = new ZelkaRestockScreen(std::move(options));
  // A page over the whole window that appears and goes at once.
  OverlayRoute::Options route;
  route.barrier = Qt::transparent;
  route.barrierDismissible = false;
  route.fadeBarrier = false;
  // The page fills the whole area whatever the third argument is, so no step of a transition can
  // move or resize it.
  auto placement = [](QWidget* content, QSize area, qreal) { content->setGeometry(0, 0, area.width(), area.height()); };
  // The barrier is transparent, so the page has to paint its own background to hide what lies
  // below it.
  screen->setAutoFillBackground(true);
  OverlayRoute* opened = OverlayRoute::open(context, screen, placement, route);
  // The same type that open() awaits with awaitOverlayValue<bool>; the two have to change
  // together.
  opened->setResultType(std::type_index(typeid(bool)));
  // The controller belongs to the screen and can be gone before the route finishes, hence the
  // guarded pointer. With `screen` as the context, the connection also ends with the screen.
  QPointer<ZelkaRestockController> controller(screen->controller());
  QObject::connect(opened, &OverlayRoute::finished, screen, [controller] {
    if (controller) controller->close();
  });
  return opened;
}

// `context` is not touched after the await, so this coroutine does not need it to outlive the
// page.
QCoro::Task<std::optional<bool>> ZelkaRestockScreen::open(QWidget* context, ZelkaRestockOptions options) {
  QPointer<OverlayRoute> route = openRoute(context, std::move(options));
  std::optional<bool> result = co_await awaitOverlayValue<bool>(route);
  co_return result;
}

ZelkaRestockScreen::ZelkaRestockScreen(ZelkaRestockOptions options, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("zelka_restock_screen"));
  _controller = new ZelkaRestockController(std::move(options), this);
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();

  _back = new AppBackButton([this] { closeRouteOf(this); }, primary);
  _back->setObjectName(QStringLiteral("zelka_restock_back"));
  _back->setAccessibleName(QStringLiteral("Back"));
  auto* title = new AppBarTitle(kTitle);
  title->setObjectName(QStringLiteral("zelka_restock_title"));
  auto* leading = new QWidget();
  auto* leadingRow = new QHBoxLayout(leading);
  leadingRow->setContentsMargins(0, 0, 0, 0);
  leadingRow->addWidget(_back);
  leadingRow->addWidget(title, 1);
  auto* bar = new AppBar(leading, {}, primary);
  bar->setObjectName(QStringLiteral("zelka_restock_app_bar"));

  _states = new QStackedWidget();
  _states->setObjectName(QStringLiteral("zelka_restock_states"));

  _working = new QWidget();
  _working->setObjectName(QStringLiteral("zelka_restock_working"));
  QVBoxLayout* working = zelkaStateColumn(_working);
  working->addWidget(new ProgressRing(36), 0, Qt::AlignHCenter);
  working->addSpacing(20);
  // Starts empty; _render() fills it from the controller at the end of the constructor.
  _statusLabel = makeLabel(QString(), LabelStyle(16, QFont::DemiBold).centred().wrapped(), nullptr,
                           QStringLiteral("zelka_restock_status"));
  working->addWidget(_statusLabel);
  working->addSpacing(8);
  _noteLabel = makeLabel(kWorkingNote, LabelStyle(13).centred().wrapped(), nullptr,
                         QStringLiteral("zelka_restock_note"));
  working->addWidget(_noteLabel);
  _states->addWidget(_working);

  _failed = new QWidget();
  _failed->setObjectName(QStringLiteral("zelka_restock_failed"));
  QVBoxLayout* failed = zelkaStateColumn(_failed);
  _errorIcon = new QLabel();
  _errorIcon->setAlignment(Qt::AlignCenter);
  failed->addWidget(_errorIcon);
  failed->addSpacing(16);
  _errorLabel = makeLabel(QString(), LabelStyle(15).centred().wrapped(), nullptr, QStringLiteral("zelka_restock_error"));
  _errorLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  failed->addWidget(_errorLabel);
  failed->addSpacing(20);
  // Asks again on the same controller instead of opening a new page. The view changes only when
  // the controller emits `changed` and _render() runs.
  _retry = new PrimaryButton(QStringLiteral("Try again"), [this] {
    runDetached(_controller->_start(), QStringLiteral("asking for a restock suggestion"));
  });
  _retry->setSemanticsIdentifier(QStringLiteral("zelka_restock_retry"));
  _retry->setLeadingIcon(AppIcon::refresh);
  failed->addWidget(_retry, 0, Qt::AlignHCenter);
  _states->addWidget(_failed);

  AppScaffold::Config config;
  config.appBar = bar;
  config.body = _states;
  auto* scaffold = new AppScaffold(config, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold);

  // Both signals are connected before any request can start, since that waits for the first show
  // event. _applyTheme() and _render() come last because they use the labels, the icon and the
  // stack built above.
  connect(_controller, &ZelkaRestockController::changed, this, &ZelkaRestockScreen::_render);
  connect(_controller, &ZelkaRestockController::drafted, this, &ZelkaRestockScreen::_openDrafted);
  _applyTheme();
  kit::onThemeChange(this, [this] { _applyTheme(); });
  _render();
}

// The child controller is deleted later, by the QWidget base, so it still exists here. After a
// route that finished normally this is a second close().
ZelkaRestockScreen::~ZelkaRestockScreen() { _controller->close(); }

// The plural fallback serves twice: as the default handed to moduleLabel(), and directly when no
// AuthState is found. Both ways end in the singular form.
QString ZelkaRestockScreen::_recordLabel() {
  const QString fallback = QStringLiteral("Purchase Orders");
  const AuthState* auth = Locator::instance().find<AuthState>();
  return singularModuleLabel(auth ? auth->moduleLabel(QStringLiteral("purchase_orders"), fallback) : fallback);
}

// "Purchase Order" with 3 lines gives "Purchase Order drafted with 3 items. Set a supplier to
// approve it."; 1 line gives "1 item", and 0 or less leaves the count out.
QString ZelkaRestockScreen::_draftedMessage(const QString& recordLabel, qint64 lines) {
  QString message = recordLabel + QStringLiteral(" drafted");
  if (lines > 0)
    message += QStringLiteral(" with ") + QString::number(lines) +
               (lines == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
  return message + QStringLiteral(". Set a supplier to approve it.");
}

// Qt sends a show event each time the page is shown again, so the flag lets only the first one
// start a request. Later attempts come from the retry button.
void ZelkaRestockScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_started) return;
  _started = true;
  // After the first frame, so the page shows before the request goes out.
  QTimer::singleShot(0, this, [this] {
    // The page is the timer's context, so a page destroyed before the timer fires asks for
    // nothing.
    runDetached(_controller->_start(), QStringLiteral("asking for a restock suggestion"));
  });
}

// There is no view for success: whatever is not busy shows the failed view, and a drafted order
// leaves the page instead. Both labels are set each time, also the one on the hidden view, and
// kNoMessage stands in when there is no error text.
void ZelkaRestockScreen::_render() {
  const bool busy = _controller->isBusy();
  _states->setCurrentWidget(busy ? _working : _failed);
  _statusLabel->setText(_controller->statusMessage());
  _errorLabel->setText(_controller->error().value_or(kNoMessage));
}

// The colours are read when this runs and the icon is drawn for the current pixel ratio, so it has
// to run again on each theme change.
void ZelkaRestockScreen::_applyTheme() {
  setLabelColor(_statusLabel, ColorsConfig::dynamicTextPrimary());
  setLabelColor(_noteLabel, ColorsConfig::dynamicTextSecondary());
  setLabelColor(_errorLabel, ColorsConfig::dynamicTextPrimary());
  _errorIcon->setPixmap(AppIcons::pixmap(AppIcon::error, 48, kit::errorRed, devicePixelRatioF()));
  _back->setIconColor(ColorsConfig::dynamicPrimary());
}

void ZelkaRestockScreen::_openDrafted(qint64 purchaseOrderId, qint64 lines) {
  Toaster::normal(_draftedMessage(_recordLabel(), lines));
  // The router cannot replace a page: this page closes (with no result, so the list stays as it
  // is) and the order's page is pushed in its place.
  const QString location = posSubPath(kPurchaseOrdersPath, QString::number(purchaseOrderId));
  // Closing the route may delete this page, so the location and the navigation are taken first and
  // only locals are used afterwards.
  AppNavigation* navigation = AppNavigation::instance();
  if (OverlayRoute* route = OverlayRoute::of(this)) route->close({});
  if (navigation) navigation->push(location);
}

}  // namespace tavoro
