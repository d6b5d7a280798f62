// The stock operations of the inventory page: which the role offers, the toolbar and floating
// entries that start them, and running one until its page closes.
#include "screens/admin/inventory/inventory_screen.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/layout/app_layout.h"
#include "app/router/app_router.h"
#include "screens/admin/inventory/restock/restock_entry_sheet.h"
#include "screens/admin/inventory/restock/restock_purchase_order_picker.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_screen.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_screen.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/buttons/primary_button.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tavoro {

namespace {

// Any text that is not one of the first three operations, the stock count included, falls through
// to the checklist icon.
AppIcon inventoryOperationIcon(const QString& operation) {
  if (operation == InventoryScreen::restockAction) return AppIcon::inventory;
  if (operation == InventoryScreen::withdrawAction) return AppIcon::outbox;
  if (operation == InventoryScreen::transferAction) return AppIcon::transfer;
  return AppIcon::checklist;
}

// "inventory_action_" + the label in lower case, each space as "_".
QString inventoryActionIdentifier(const QString& label) {
  // Only the space character is replaced, so a label "Stock Count" would give
  // "inventory_action_stock_count". Changing an operation's label therefore also changes the
  // object name of its floating entry.
  return QStringLiteral("inventory_action_") + label.toLower().replace(u' ', u'_');
}

// The extended floating button of the action menu: a filled rounded box with an icon and a
// label; a new icon cross-fades over the old one.
class InventoryExtendedFab : public QAbstractButton {
 public:
  // Both icons start alike and _progress starts at 1.0, so the first paint draws one icon at full
  // strength and no fade runs.
  InventoryExtendedFab(const QString& label, AppIcon icon, const QColor& accent, QWidget* parent)
      : QAbstractButton(parent), _from(icon), _to(icon), _accent(accent) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    // The button takes focus from the Tab key but not from a click.
    setFocusPolicy(Qt::TabFocus);
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(QFont::DemiBold);
    setFont(f);
    _fade = new QVariantAnimation(this);
    _fade->setStartValue(0.0);
    _fade->setEndValue(1.0);
    // The animation only stores the progress and asks for a repaint; paintEvent turns that
    // progress into the two opacities.
    connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      _progress = value.toReal();
      update();
    });
  }

  AppIcon iconKind() const { return _to; }

  void setIconKind(AppIcon icon) {
    // Asking for the icon already shown, or already being faded to, must not restart the fade.
    if (icon == _to) return;
    // The old target becomes the start even when its fade was cut short, so the next fade begins
    // from that icon at full strength and not from the blend on screen.
    _from = _to;
    _to = icon;
    const auto duration = timings().fabMenuSwitch;
    _fade->stop();
    // With no duration the animation is not started and so reports no value; the end state and the
    // repaint have to be set here.
    if (duration.count() <= 0) {
      _progress = 1.0;
      update();
      return;
    }
    // Reset before the start, since the value left by the last finished fade is 1.0 and would show
    // the new icon at once.
    _progress = 0.0;
    _fade->setDuration(int(duration.count()));
    _fade->start();
  }

  QSize sizeHint() const override {
    // A label 60 px wide gives 18 + 20 + 10 + 60 + 18 + 4 = 130. Of the last 4, two cover the
    // painted box's inset of 1 px at each side and two are slack for the text.
    return {kPadding + kIcon + kGap + fontMetrics().horizontalAdvance(text()) + kPadding + 4, kHeight};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the shadow inside the widget: at height 52 the box spans 1 to 49,
    // and the shadow, drawn 2 px lower, ends at 51.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(box.translated(0, 2), kRadius, kRadius);
    p.setBrush(underMouse() ? _accent.lighter(110) : _accent);
    p.drawRoundedRect(box, kRadius, kRadius);
    // At height 52 the box's centre is y = 25, so the 20 px icon starts at y = 15.
    const QRect iconRect(int(box.left()) + kPadding, int(box.center().y()) - kIcon / 2, kIcon, kIcon);
    const qreal ratio = devicePixelRatioF();
    // At progress 0.25 the old icon is drawn at 0.75 and the new one over it at 0.25. At 1.0 the
    // old one is skipped.
    if (_progress < 1.0) {
      p.setOpacity(1.0 - _progress);
      p.drawPixmap(iconRect, AppIcons::pixmap(_from, kIcon, Qt::white, ratio));
    }
    p.setOpacity(_progress);
    p.drawPixmap(iconRect, AppIcons::pixmap(_to, kIcon, Qt::white, ratio));
    // The painter keeps its opacity, so without this the label would fade along with the new icon.
    p.setOpacity(1.0);
    p.setPen(Qt::white);
    p.drawText(box.adjusted(kPadding + kIcon + kGap, 0, -kPadding, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
  }
  // The fill depends on underMouse(), so entering and leaving must each cause a repaint.
  void enterEvent(QEnterEvent* event) override {
    QAbstractButton::enterEvent(event);
    update();
  }
  void leaveEvent(QEvent* event) override {
    QAbstractButton::leaveEvent(event);
    update();
  }

 private:
  static constexpr int kHeight = 52;
  static constexpr int kRadius = 16;
  static constexpr int kPadding = 18;
  static constexpr int kIcon = 20;
  static constexpr int kGap = 10;
  AppIcon _from;
  AppIcon _to;
  QColor _accent;
  QVariantAnimation* _fade = nullptr;
  qreal _progress = 1.0;
};

// The action menu as one floating widget: the entries (while open) above the button, all
// right-aligned. It follows the page's open flag, and its owner places it once: when the entries
// come or go it keeps its bottom-right corner where it was.
class InventoryFabMenu : public QWidget {
 public:
  // The layout makes both widgets children of this one, so they are deleted with it. The opacity
  // effect belongs to the entries and covers their whole subtree, leaving the button unaffected.
  InventoryFabMenu(InventoryExtendedFab* fab, QWidget* entries, QWidget* parent) : QWidget(parent), _entries(entries) {
    setObjectName(QStringLiteral("inventory_fab_menu"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(entries, 0, Qt::AlignRight);
    column->addWidget(fab, 0, Qt::AlignRight);
    _fab = fab;
    _opacity = new QGraphicsOpacityEffect(entries);
    _opacity->setOpacity(1.0);
    entries->setGraphicsEffect(_opacity);
    _switch = new QVariantAnimation(this);
    connect(_switch, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      _opacity->setOpacity(value.toReal());
    });
    // An animation that is stopped early does not emit finished, so this runs at the natural end
    // of a fade. The entries are hidden only after a closing fade; after an opening one they stay.
    connect(_switch, &QVariantAnimation::finished, this, [this] {
      if (!_open) {
        _entries->hide();
        keepCorner();
      }
    });
  }

  // The flag and the button's icon change at once, while the entries follow with a fade. A call
  // during a fade stops it and turns it round from where it stands.
  void setOpen(bool open) {
    _open = open;
    _fab->setIconKind(open ? AppIcon::close : AppIcon::bolt);
    const auto duration = timings().fabMenuSwitch;
    _switch->stop();
    // The entries must be shown before the size is taken, because a layout leaves hidden widgets
    // out of its size hint.
    if (open) {
      _entries->show();
      keepCorner();
    }
    // Two cases need no fade: animations with no duration, and closing when the entries are
    // already hidden. The second covers a freshly built menu that starts closed; setting its
    // opacity to 0 lets the first opening fade in from nothing.
    if (duration.count() <= 0 || (!open && _entries->isHidden())) {
      _opacity->setOpacity(open ? 1.0 : 0.0);
      if (!open) {
        _entries->hide();
        keepCorner();
      }
      return;
    }
    _switch->setDuration(int(duration.count()));
    // Starting from the current opacity avoids a jump: a menu closed while it is at 0.4 fades from
    // 0.4 to 0.
    _switch->setStartValue(_opacity->opacity());
    _switch->setEndValue(open ? 1.0 : 0.0);
    _switch->start();
  }

 private:
  // Resizes the menu to its present content with the bottom-right corner fixed. The layout is
  // invalidated first so that the hint reflects entries just shown or hidden.
  void keepCorner() {
    if (layout()) layout()->invalidate();
    updateGeometry();
    const QRect old = geometry();
    const QSize hint = sizeHint();
    // Without a parent or an earlier size there is no corner to keep, so only the size is set.
    if (!parentWidget() || old.isEmpty()) {
      resize(hint);
      return;
    }
    // QRect::right() is left + width - 1, hence the + 1. A menu at x = 100 with width 120 has
    // right() = 219; grown to 200 wide it moves to x = 20 and right() is still 219.
    setGeometry(QRect(QPoint(old.right() + 1 - hint.width(), old.bottom() + 1 - hint.height()), hint));
    raise();
  }

  QWidget* _entries;
  InventoryExtendedFab* _fab = nullptr;
  QGraphicsOpacityEffect* _opacity = nullptr;
  QVariantAnimation* _switch = nullptr;
  bool _open = false;
};

}  // namespace

// The cashier test comes first, so a cashier's list does not depend on canManage. The order of the
// list is the order in which both the toolbar menu and the floating entries show the operations.
QStringList InventoryScreen::operationsFor(const InventoryRoleRules& rules, bool allowCashierRestock) {
  if (rules.isCashier) return allowCashierRestock ? QStringList{restockAction, stockCountAction} : QStringList{stockCountAction};
  if (!rules.canManage) return {};
  QStringList list{restockAction, withdrawAction};
  if (rules.multiStore) list << transferAction;
  list << stockCountAction;
  return list;
}

// An operation without a page gives an empty route, which _handleInventoryAction takes as nothing
// to run.
QString InventoryScreen::operationRoute(const QString& operation) {
  if (operation == restockAction) return basePath + QStringLiteral("/restock");
  if (operation == withdrawAction) return basePath + QStringLiteral("/withdraw");
  if (operation == transferAction) return basePath + QStringLiteral("/transfer");
  if (operation == stockCountAction) return basePath + QStringLiteral("/stock-count");
  return QString();
}

// Gives at most one widget: a plain button when the stock count is the cashier's only operation, a
// dropdown when there are several, or nothing for a role that may do neither.
QList<QPointer<QWidget>> InventoryScreen::_toolbarActions(bool canManage, bool isCashier, const QColor& accent) {
  const bool cashierRestock = controller() && controller()->allowCashierRestock();
  QPointer<InventoryScreen> self(this);
  // The button may outlive the screen, so the callback holds a guarded pointer and does nothing
  // once the screen is gone.
  auto run = [self](const QString& operation) {
    if (self) self->startFlow(self->_handleInventoryAction(operation), "running an inventory operation");
  };
  if (isCashier && !cashierRestock) {
    auto* button = new PrimaryButton(stockCountAction, [run] { run(stockCountAction); });
    button->setObjectName(QStringLiteral("inventory_stock_count_button"));
    button->setLeadingIcon(AppIcon::checklist);
    button->setColor(accent);
    button->setButtonWidth(150);
    button->setButtonHeight(40);
    return {button};
  }
  if (!isCashier && !canManage) return {};
  // The caller's two flags replace those of the current role; multiStore is still taken from the
  // role and decides whether the transfer is listed.
  InventoryRoleRules rules = InventoryRoleRules::current();
  rules.isCashier = isCashier;
  rules.canManage = canManage;
  std::vector<ActionMenuItem> items;
  for (const QString& operation : operationsFor(rules, cashierRestock))
    items.push_back(ActionMenuItem{operation, operation, inventoryOperationIcon(operation), std::nullopt, true});
  ActionDropdownOptions options;
  options.width = 140;
  options.height = 40;
  auto* menu = new ActionDropdownButton(QStringLiteral("Actions"), std::move(items), run, accent, options);
  menu->setObjectName(QStringLiteral("inventory_actions_button"));
  return {menu};
}

// Only the all-items tab has a floating action; a null result means that none is to be placed. The
// roles are split as in _toolbarActions, so both places offer the same operations.
QWidget* InventoryScreen::_buildFloatingAction(QWidget* parent) {
  if (!controller() || controller()->tabIndex() != InventoryController::allItems) return nullptr;
  const InventoryRoleRules rules = InventoryRoleRules::current();
  const QColor accent = ColorsConfig::dynamicPrimary();
  if (rules.isCashier && !controller()->allowCashierRestock()) {
    QPointer<InventoryScreen> self(this);
    auto* button = new PrimaryButton(QString(), [self] {
      if (self) self->startFlow(self->_handleInventoryAction(stockCountAction), "running an inventory operation");
    }, parent);
    button->setObjectName(QStringLiteral("inventory_stock_count_fab"));
    // This button has no label, so its name has to reach assistive tools and the tooltip
    // separately.
    button->setAccessibleName(stockCountAction);
    button->setProperty("heroTag", QStringLiteral("inventory-stock-count-fab"));
    button->setToolTip(stockCountAction);
    button->setLeadingIcon(AppIcon::checklist);
    button->setColor(accent);
    button->setButtonWidth(56);
    button->setButtonHeight(56);
    // Half of the 56 px side, which makes the button a circle.
    button->setBorderRadius(28);
    button->setElevation(3);
    return button;
  }
  // Cashiers without restock were served above, so here the restock permission is known to hold
  // and is passed on as true.
  if (rules.isCashier) return _buildFabMenu(parent, accent, true);
  if (rules.canManage) return _buildFabMenu(parent, accent);
  return nullptr;
}

// Builds the button and its entries without a parent and hands them to InventoryFabMenu. The
// cashierRestock value matters only for a cashier, since operationsFor ignores it for other roles.
QWidget* InventoryScreen::_buildFabMenu(QWidget* parent, const QColor& accent, bool cashierRestock) {
  auto* fab = new InventoryExtendedFab(QStringLiteral("Actions"), AppIcon::bolt, accent, nullptr);
  fab->setObjectName(QStringLiteral("inventory_actions_fab"));
  fab->setAccessibleName(QStringLiteral("Actions"));
  fab->setProperty("heroTag", QStringLiteral("inventory-fab-menu"));
  connect(fab, &QAbstractButton::clicked, this, &InventoryScreen::_toggleActionMenu);

  auto* entries = new QWidget();
  entries->setObjectName(QStringLiteral("inventory_fab_menu_entries"));
  auto* column = new QVBoxLayout(entries);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  QPointer<InventoryScreen> self(this);
  for (const QString& operation : operationsFor(InventoryRoleRules::current(), cashierRestock)) {
    // The operation is captured by value because the loop variable is gone by the time the entry
    // is clicked.
    QWidget* entry = _fabMenuItem(inventoryOperationIcon(operation), operation, [self, operation] {
      if (self) self->startFlow(self->_handleInventoryAction(operation), "running an inventory operation");
    }, accent);
    column->addWidget(entry, 0, Qt::AlignRight);
  }
  // Hidden before the menu is built, so that setOpen(false) takes its path without a fade and a
  // closed menu does not flash its entries.
  entries->setVisible(false);

  auto* menu = new InventoryFabMenu(fab, entries, parent);
  // The signal tells only of later changes, so a menu rebuilt while the page's flag is open has to
  // read the state once here.
  menu->setOpen(isActionMenuOpen());
  // With the menu as the receiver, the connection ends when the menu is deleted, and the captured
  // pointer is not used after that.
  connect(this, &InventoryScreen::actionMenuChanged, menu, [menu](bool open) { menu->setOpen(open); });
  return menu;
}

QWidget* InventoryScreen::_fabMenuItem(AppIcon icon, const QString& label, std::function<void()> onTap,
                                       const QColor& color) {
  auto* item = new PrimaryButton(label, std::move(onTap));
  const QString identifier = inventoryActionIdentifier(label);
  item->setObjectName(identifier);
  item->setLeadingIcon(icon);
  item->setColor(ColorsConfig::dynamicSurface());
  item->setTextColor(color);
  item->setBorderRadius(20);
  item->setButtonHeight(40);
  item->setElevation(2);
  return item;
}

// Changes only the page's flag; the floating menu is updated through actionMenuChanged.
void InventoryScreen::_toggleActionMenu() { setActionMenuOpen(!isActionMenuOpen()); }

// Runs one operation from the click to the list's reload. The name is taken by value because the
// coroutine can outlast the caller's string.
QCoro::Task<void> InventoryScreen::_handleInventoryAction(QString action) {
  QPointer<InventoryScreen> self{this};
  setActionMenuOpen(false);
  const QString route = operationRoute(action);
  if (route.isEmpty()) co_return;
  QVariant extra;
  if (action == restockAction) {
    const std::optional<RestockEntryMode> mode = co_await RestockEntrySheet::show(this);
    // The sheet can be dismissed or the screen can go while it is open; either way no page is
    // pushed.
    if (!self || !mode) co_return;
    // Scanning has its own pages and its own reload rule, so the common push below is skipped.
    if (*mode == RestockEntryMode::scanDocument) {
      co_await _openScanDocument();
      co_return;
    }
    if (*mode == RestockEntryMode::purchaseOrder) {
      const std::optional<RestockPurchaseOrderDetails> order = co_await RestockPurchaseOrderPicker::pick(this);
      if (!self || !order) co_return;
      // The chosen order travels to the restock page as the route's extra. In the other cases that
      // reach the push, extra stays an invalid QVariant.
      extra = QVariant::fromValue(*order);
    }
  }
  if (!controller()) co_return;
  // A page that refreshed the open list on its own raised the counter: no second load.
  const int generation = controller()->reloadGeneration();
  co_await pushPos(this, route, extra);
  // If the counter was 5 before the push and is 6 after it, the list has already been refreshed
  // and this returns. If it is still 5, the list is reloaded, even when the page was closed
  // without a change.
  if (!self || !controller() || controller()->reloadGeneration() != generation) co_return;
  co_await controller()->_resetAndLoad();
}

// With desktop chrome the scan is a dialog and the review a page of its own, joined here by the
// document; otherwise one pushed page covers the flow. Both paths end in the same flag.
QCoro::Task<void> InventoryScreen::_openScanDocument() {
  QPointer<InventoryScreen> self{this};
  bool committed = false;
  if (AppLayout::useDesktopChrome(AppLayout::viewSize(this))) {
    const std::optional<ScannedDocument> document = co_await ScanDocumentScreen::showDialog(this);
    if (!self || !document) co_return;
    committed = co_await ScanDocumentReviewScreen::pushPage(this, *document);
  } else {
    committed = co_await ScanDocumentScreen::pushPage(this);
  }
  // Unlike the other operations, a scan that was not committed leaves the list as it is.
  if (!self || !committed || !controller()) co_return;
  co_await controller()->_resetAndLoad();
}

}  // namespace tavoro
