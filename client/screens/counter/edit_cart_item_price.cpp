/*
 * Edits the unit price of one cart line and hands the result to the controller. The form copies
 * the line and reads the pricing mode once when it is built, so its labels and comparisons rest on
 * that snapshot. Typing and resetting both end in redraw(), which derives the totals and the Reset
 * state from the field's text. Only save() writes to the controller, and it then closes the route
 * that holds the form. The sidebar and sheet entry points check the context, the controller and
 * the permission before they build a form, and the last function chooses between them by view
 * size.
 */
#include "screens/counter/edit_cart_item_price.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/layout/app_layout.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/counter_cart_rules.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

namespace tavoro {

EditCartItemPriceResetButton::EditCartItemPriceResetButton(bool enabled, Action onPressed, std::optional<int> width,
                                                           std::optional<int> height, QWidget* parent)
    : OutlineButton(QStringLiteral("Reset"), std::move(onPressed), parent) {
  setObjectName(QStringLiteral("edit_price_reset"));
  // An absent width or height leaves the base button's own measure in place.
  if (width) setButtonWidth(double(*width));
  if (height) setButtonHeight(*height);
  // Goes through the setter so that the colours match the state from the start.
  setResetEnabled(enabled);
}

// State and colours change together here; calling setEnabled() alone would leave the colours of
// the previous state. An empty optional drops the override used while disabled.
void EditCartItemPriceResetButton::setResetEnabled(bool enabled) {
  setEnabled(enabled);
  setTextColor(enabled ? std::nullopt : std::optional<QColor>(overlay::muted()));
  setBorderColor(enabled ? std::nullopt : std::optional<QColor>(overlay::border()));
}

EditCartItemPriceForm::EditCartItemPriceForm(CounterController* controller, const CartItem& line, Look look,
                                             int footerRadius, QWidget* parent)
    : QWidget(parent), _controller(controller), _line(line), _look(look) {
  setObjectName(QStringLiteral("edit_cart_item_price"));
  // Must be set before the catalogue price below, which depends on it. Without a controller the
  // form uses the non-wholesale price.
  _wholesale = controller && controller->isWholesalePricing();
  _catalogPrice = line.catalogUnitPrice(_wholesale);
  const bool sheet = look == Look::sheet;
  const QString sign = sheet ? QStringLiteral("₱") : QStringLiteral("₱ ");

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* body = new QWidget(this);
  auto* fields = new QVBoxLayout(body);
  fields->setContentsMargins(20, sheet ? 4 : 20, 20, 16);
  fields->setSpacing(8);
  // Only the sheet draws its own heading; the side panel gets the same title from
  // EditCartItemPriceSidebar::options().
  if (sheet) {
    fields->addWidget(makeLabel(QStringLiteral("Special price"), LabelStyle(17, QFont::Bold).coloured(overlay::text()),
                                body, QStringLiteral("edit_price_title")));
  }
  fields->addWidget(makeLabel(line.fullDisplayName(),
                              LabelStyle(sheet ? 14 : 15, sheet ? QFont::DemiBold : QFont::Bold)
                                  .coloured(overlay::text())
                                  .wrapped(),
                              body, QStringLiteral("edit_price_name")));
  _reference = makeLabel(QStringLiteral("SRP: ") + sign + counter_cart::editorPriceText(_catalogPrice) +
                             (_wholesale ? QStringLiteral(" (wholesale)") : QString()),
                         LabelStyle(13).coloured(overlay::muted()), body, QStringLiteral("edit_price_reference"));
  fields->addWidget(_reference);
  fields->addWidget(makeLabel(QStringLiteral("Quantity: %1").arg(line.quantity), LabelStyle(13).coloured(overlay::muted()),
                              body, QStringLiteral("edit_price_quantity")));
  fields->addSpacing(4);

  _price = new FormInput(QStringLiteral("Unit price"), body);
  _price->setObjectName(QStringLiteral("edit_price_field"));
  _price->setRequired(true);
  _price->setHint(QStringLiteral("0.00"));
  _price->setKeyboardType(FormKeyboardType::decimal);
  _price->setValidator([](const QString& text) { return counter_cart::validatePriceText(text); });
  // Starts from the line's unit price in this pricing mode, not from the catalogue price. When the
  // two differ, the redraw() that ends the constructor shows the struck total and enables Reset at
  // once.
  _price->setText(counter_cart::editorPriceText(line.unitPriceFor(_wholesale)));
  _price->setAutofocus(true);
  _price->setOnFieldSubmitted([this](const QString&) { save(); });
  // Set after the setText() above on purpose: redraw() uses both total labels and the Reset
  // button, which are still null at this point.
  _price->setOnChanged([this](const QString&) { redraw(); });
  fields->addWidget(_price);

  _total = makeLabel(QString(), LabelStyle(14, QFont::DemiBold).coloured(overlay::text()), body,
                     QStringLiteral("edit_price_line_total"));
  fields->addWidget(_total);
  _struckTotal = makeLabel(QString(), LabelStyle(12).coloured(overlay::muted()), body,
                           QStringLiteral("edit_price_catalog_total"));
  // The label's font is copied, changed and set again, so the struck label keeps the size and
  // weight chosen above.
  QFont struck = _struckTotal->font();
  struck.setStrikeOut(true);
  _struckTotal->setFont(struck);
  fields->addWidget(_struckTotal);

  if (sheet) {
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(12);
    // The disabled start is provisional; redraw() sets the real state once the field and labels
    // exist.
    _reset = new EditCartItemPriceResetButton(false, [this] { resetToCatalog(); }, 110, std::nullopt, body);
    auto* apply = new PrimaryButton(QStringLiteral("Apply"), [this] { save(); }, body);
    kit::setDefaultAction(apply);
    apply->setSemanticsIdentifier(QStringLiteral("edit_price_apply"));
    // Apply takes the width that the 110 px Reset button leaves, together with the stretch of 1
    // below.
    apply->setButtonWidth(AppButtonMetrics::fillWidth);
    _apply = apply;
    buttons->addWidget(_reset);
    buttons->addWidget(apply, 1);
    fields->addSpacing(8);
    fields->addLayout(buttons);
    column->addWidget(body);
  } else {
    // The stretch keeps the fields at the top of a tall panel, while the footer stays at the
    // bottom.
    fields->addStretch(1);
    column->addWidget(body, 1);
    _reset = new EditCartItemPriceResetButton(false, [this] { resetToCatalog(); }, std::nullopt, 40);
    DialogFooterOptions options;
    options.primaryLabel = QStringLiteral("Apply");
    options.secondaryLabel = QStringLiteral("Cancel");
    options.onPrimary = [this] { save(); };
    options.bottomRadius = footerRadius;
    options.extraAction = _reset;
    auto* footer = new DialogFooter(options, this);
    _apply = footer->primaryButton();
    // The member holds the general button type, so the icon and identifier need a cast; they are
    // skipped if the footer's button is of another class.
    if (auto* primary = qobject_cast<PrimaryButton*>(_apply)) {
      primary->setLeadingIcon(AppIcon::check);
      primary->setSemanticsIdentifier(QStringLiteral("edit_price_apply"));
    }
    column->addWidget(footer);
  }
  // Has to stay last: it touches the labels and the Reset button, which is created in either
  // branch above.
  redraw();
}

// Recomputes everything that depends on the typed text. It changes neither the field nor the cart,
// so it can run on each keystroke.
void EditCartItemPriceForm::redraw() {
  const bool sheet = _look == Look::sheet;
  const QString sign = sheet ? QStringLiteral("₱") : QStringLiteral("₱ ");
  const QString text = _price->text();
  // Text that does not parse counts as 0, so the total reads 0.00 while the field is empty or half
  // typed. With 99.5 entered and a quantity of 3 it reads 298.50.
  const double entered = counter_cart::parsePriceText(text).value_or(0.0);
  const double quantity = double(_line.quantity);
  _total->setText(QStringLiteral("Line total: ") + sign + QString::number(entered * quantity, 'f', 2));
  // One comparison drives both the struck total and Reset, so the button is enabled exactly when
  // there is a catalogue total to return to.
  const bool differs = counter_cart::differsFromCatalog(text, _catalogPrice);
  _struckTotal->setText(sign + QString::number(_catalogPrice * quantity, 'f', 2));
  _struckTotal->setVisible(differs);
  _reset->setResetEnabled(differs);
}

void EditCartItemPriceForm::resetToCatalog() {
  _price->setText(counter_cart::editorPriceText(_catalogPrice));
  // Removes a message left by an earlier failed Apply, which no longer fits the restored price.
  _price->clearError();
  // Called directly, so the totals are right whether or not setText() reports a change.
  redraw();
}

void EditCartItemPriceForm::save() {
  // Runs first because it puts the message on the field; the parse below only guards against text
  // that passes validation but yields no number.
  if (!_price->validate()) return;
  const std::optional<double> value = counter_cart::parsePriceText(_price->text());
  if (!value) return;
  // The catalogue price goes along so that a matching entry is stored as no special price rather
  // than as a fixed copy of it. If the controller has been destroyed, nothing is stored and the
  // form still closes.
  if (_controller) _controller->setSpecialPrice(_line.lineKey(), counter_cart::specialPriceToStore(*value, _catalogPrice));
  closeRouteOf(this);
}

AppRightSidebarOptions EditCartItemPriceSidebar::options() {
  AppRightSidebarOptions options;
  options.title = QStringLiteral("Special price");
  options.icon = AppIcon::sell;
  options.initialWidth = initialWidth;
  options.minWidth = minWidth;
  options.maxWidthFraction = maxWidthFraction;
  // A zero duration makes the panel appear without a slide.
  options.transitionDuration = Milliseconds(0);
  return options;
}

// The controller and line are taken by value because a coroutine can outlive its caller's
// arguments.
QCoro::Task<void> EditCartItemPriceSidebar::show(QWidget* context, QPointer<CounterController> controller, CartItem line) {
  if (!context || !controller || !controller->allowSpecialPrice()) co_return;
  auto* form = new EditCartItemPriceForm(controller, line, EditCartItemPriceForm::Look::sidePanel, 0);
  (void)co_await AppRightSidebar::show<bool>(context, form, options());
}

OverlayRoute* EditCartItemPriceSheet::open(QWidget* context, CounterController* controller, const CartItem& line) {
  // Checked before any widget is created, so a refusal leaves nothing to delete.
  if (!context || !controller || !controller->allowSpecialPrice()) return nullptr;
  auto* holder = new QWidget();
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 16);
  auto* handle = new QWidget(holder);
  handle->setFixedSize(40, 4);
  handle->setStyleSheet(QStringLiteral("background:%1;border-radius:2px;").arg(overlay::css(overlay::border())));
  column->addSpacing(10);
  column->addWidget(handle, 0, Qt::AlignHCenter);
  column->addSpacing(10);
  column->addWidget(new EditCartItemPriceForm(controller, line, EditCartItemPriceForm::Look::sheet, 0, holder));
  // The result type given here matches the bool that show() awaits on the route.
  return FittedBottomSheet::open(context, holder, std::type_index(typeid(bool)));
}

QCoro::Task<void> EditCartItemPriceSheet::show(QWidget* context, QPointer<CounterController> controller, CartItem line) {
  QPointer<OverlayRoute> route = open(context, controller, line);
  // A null route means open() refused, so the task ends without waiting.
  if (!route) co_return;
  (void)co_await awaitOverlayValue<bool>(route);
}

QCoro::Task<void> showEditCartItemPrice(QWidget* context, QPointer<CounterController> controller, CartItem line) {
  if (!context) co_return;
  // The choice is made once per call; resizing the window later does not swap an open panel for a
  // sheet.
  if (AppLayout::useDesktopChrome(AppLayout::viewSize(context))) {
    co_await EditCartItemPriceSidebar::show(context, controller, std::move(line));
  } else {
    co_await EditCartItemPriceSheet::show(context, controller, std::move(line));
  }
}

}  // namespace tavoro
