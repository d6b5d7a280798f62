/*
 * Lays out the phone checkout page and keeps its widgets in step with the checkout controller and
 * the counter controller behind it. Input goes one way, from the amount field, the credit switch,
 * the rows and the buttons into the controller, and its signals come back through the refresh
 * methods, which rewrite the labels, the row visibility and the enabled states. The cart lines are
 * a separate painted widget that keeps its own text snapshot and measures and paints from one
 * shared layout calculation. Sheets, the customer picker and the sale are coroutines, so code
 * after a suspension first checks that the page still exists. The builders must run before any
 * refresh, because the refresh methods use the created widgets without null checks.
 */
#include "screens/counter/checkout/checkout_screen_phone.h"
#include "widgets/shared/fonts/app_fonts.h"

#include "screens/counter/checkout/checkout_field_names.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "screens/counter/checkout/widgets/pos_receipt_sheet.h"
#include "widgets/shared/divider_line.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/services/app_navigation.h"
#include "screens/counter/checkout/checkout_controller.h"
#include "screens/counter/checkout/customer_picker/customer_picker_page.h"
#include "screens/counter/checkout/widgets/checkout_phone_sheets.h"
#include "screens/counter/checkout/widgets/checkout_receipt_row.h"
#include "screens/counter/checkout/widgets/checkout_section_card.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/order_warranty/order_warranty_screen.h"
#include "screens/counter/checkout/checkout_phone_rules.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/receipt/receipt_print_service.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/bootstrap_alert.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_host.h"

namespace tavoro {


namespace {

// These metrics are shared by measuring and painting. At a width of 320 the name column gets 320 -
// 44 - 96 - 2 * 12 = 156 px, the quantity spans 168 to 212 and the amount starts at 224, which
// leaves a 12 px gap on both sides of the quantity.
constexpr int kPhoneLinePaddingV = 10;
constexpr int kPhoneLineGap = 12;
constexpr int kPhoneLineQuantityWidth = 44;
constexpr int kPhoneLineAmountWidth = 96;
// A fixed colour rather than one read from ColorsConfig, so it stays the same across theme
// changes.
const QColor kPhoneDiscountGreen(0x16, 0xA3, 0x4A);

}  // namespace

// ---- order lines ----

CheckoutPhoneOrderLines::CheckoutPhoneOrderLines(CheckoutController* cc, QWidget* parent)
    : QWidget(parent), _cc(cc) {
  // The height depends on how names wrap, so the size policy has to announce height-for-width;
  // otherwise a parent layout would not ask heightForWidth() and could give the lines the wrong
  // height.
  setObjectName(QStringLiteral("checkout_phone_order_lines"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // Both the controller and its counter may be null; the widget then stays empty. Wholesale and
  // settings changes are followed as well as cart changes, because the stored amounts are already
  // formatted from the price that applied at the last refresh.
  if (cc && cc->counter()) {
    connect(cc->counter(), &CounterController::cartItemsChanged, this, &CheckoutPhoneOrderLines::refresh);
    connect(cc->counter(), &CounterController::useWholesaleChanged, this, &CheckoutPhoneOrderLines::refresh);
    connect(cc->counter(), &CounterController::settingsChanged, this, &CheckoutPhoneOrderLines::refresh);
  }
  // Colours are read while painting and the stored lines hold none, so a theme change needs a
  // repaint but no rebuild.
  kit::onThemeChange(this, [this] { update(); });
  refresh();
}

// Rebuilds the whole text snapshot instead of patching single lines, so painting never reads the
// cart itself. The list is cleared first, which leaves no stale lines if the controller has gone
// away.
void CheckoutPhoneOrderLines::refresh() {
  _lines.clear();
  if (_cc && _cc->counter()) {
    const bool wholesale = _cc->counter()->isWholesalePricing();
    for (const CartItem& item : _cc->counter()->cartItems()) {
      Line line;
      line.name = item.fullDisplayName();
      line.sku = item.sku().value_or(QString());
      line.quantity = QStringLiteral("x") + QString::number(item.quantity);
      // The wholesale flag selects the unit price, and the line amount is that price times the
      // quantity: a unit price of 10.00 with quantity 3 gives "₱30.00".
      line.amount = checkout_phone::money(item.unitPriceFor(wholesale) * double(item.quantity));
      _lines.append(line);
    }
  }
  // Two separate needs: updateGeometry() makes the parent layout ask for the new height, and
  // update() repaints even when the height came out the same, as after a pure price change.
  updateGeometry();
  update();
}

int CheckoutPhoneOrderLines::_nameWidth(int width) const {
  // The name takes what the fixed columns leave, but never under 40 px. That floor is reached at a
  // width of 204 (40 + 44 + 96 + 24); narrower than that, the columns overlap instead of the name
  // width turning negative.
  return std::max(40, width - kPhoneLineQuantityWidth - kPhoneLineAmountWidth - 2 * kPhoneLineGap);
}

CheckoutPhoneOrderLines::Layout CheckoutPhoneOrderLines::_layoutFor(int width) const {
  // Tops and heights are parallel to _lines, index by index, and total is the full height. With
  // line spacings of 20 for names and 16 for SKUs, a one-line name without SKU is 20 + 20 = 40
  // high and a two-line name with SKU is 20 + 40 + 2 + 16 = 78. The tops are then 0 and 41, the
  // extra pixel being the divider, and the total is 119.
  Layout layout;
  const QFontMetrics nameMetrics(AppFonts::ui(14, QFont::DemiBold));
  const QFontMetrics skuMetrics(AppFonts::ui(12, QFont::Normal));
  const int nameWidth = _nameWidth(width);
  int top = 0;
  for (int i = 0; i < _lines.size(); ++i) {
    if (i > 0) top += 1;  // the divider
    // The very tall rectangle leaves the column width as the only limit on wrapping, so the result
    // shows how many text lines the name would really need.
    const QRect name = nameMetrics.boundingRect(QRect(0, 0, nameWidth, 10'000), Qt::TextWordWrap, _lines[i].name);
    const int nameHeight = std::min(name.height(), 2 * nameMetrics.lineSpacing());
    // The inner maximum reserves one text line even when the name is empty. The 2 px before the
    // SKU must match the offset used in paintEvent(), or the SKU would drift out of its line.
    const int height = kPhoneLinePaddingV * 2 + std::max(nameHeight, nameMetrics.lineSpacing()) +
                       (_lines[i].sku.isEmpty() ? 0 : 2 + skuMetrics.lineSpacing());
    layout.tops.append(top);
    layout.heights.append(height);
    top += height;
  }
  layout.total = top;
  return layout;
}

int CheckoutPhoneOrderLines::heightForWidth(int width) const { return _layoutFor(width).total; }

// The height is computed for the current width when there is one and for 320 otherwise, while the
// hinted width stays 320.
QSize CheckoutPhoneOrderLines::sizeHint() const { return {320, heightForWidth(width() > 0 ? width() : 320)}; }

void CheckoutPhoneOrderLines::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // sizeHint() depends on the current width, so a resize can make the previous hint outdated; the
  // parent layout has to be told.
  updateGeometry();
}

void CheckoutPhoneOrderLines::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Uses the same calculation as heightForWidth(), so the painted positions agree with the height
  // the layout was given. The fonts below must stay equal to those in _layoutFor() for the same
  // reason.
  const Layout layout = _layoutFor(width());
  const QRect visible = event->rect();
  const QFont nameFont = AppFonts::ui(14, QFont::DemiBold);
  const QFont skuFont = AppFonts::ui(12, QFont::Normal);
  const QFont amountFont = AppFonts::ui(14, QFont::DemiBold);
  const QFontMetrics nameMetrics(nameFont);
  const QFontMetrics skuMetrics(skuFont);
  const int nameWidth = _nameWidth(width());
  for (int i = 0; i < _lines.size(); ++i) {
    const int top = layout.tops[i];
    const int height = layout.heights[i];
    // Lines outside the repainted area are skipped before any text is measured or drawn, which
    // keeps scrolling a long cart cheap.
    if (top > visible.bottom() || top + height < visible.top()) continue;
    // The divider goes into the single pixel that _layoutFor() left free above each line but the
    // first.
    if (i > 0) painter.fillRect(QRect(0, top - 1, width(), 1), ColorsConfig::dynamicBorder());
    const Line& line = _lines[i];
    const int contentTop = top + kPhoneLinePaddingV;
    // The name: two lines at most, the second cut with an ellipsis.
    painter.setFont(nameFont);
    painter.setPen(ColorsConfig::dynamicTextPrimary());
    QString first = line.name;
    QString second;
    const QStringList words = line.name.split(QLatin1Char(' '));
    // Splits the name by hand so that the second line can be elided. Words are added while they
    // fit: in a 156 px column, with words of 70 px and spaces of 4 px, two words take 144 and a
    // third would reach 218, so the loop stops at index 2 and the rest becomes the second line. A
    // name that fits, or a single long word, stays on the first line.
    if (nameMetrics.horizontalAdvance(line.name) > nameWidth && words.size() > 1) {
      first.clear();
      int w = 0;
      for (; w < words.size(); ++w) {
        const QString candidate = first.isEmpty() ? words[w] : first + QLatin1Char(' ') + words[w];
        // The first word is accepted even when it is wider than the column, so the first line is
        // not left blank; the elision below then shortens it.
        if (nameMetrics.horizontalAdvance(candidate) > nameWidth && !first.isEmpty()) break;
        first = candidate;
      }
      second = words.mid(w).join(QLatin1Char(' '));
    }
    painter.drawText(QRect(0, contentTop, nameWidth, nameMetrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                     nameMetrics.elidedText(first, Qt::ElideRight, nameWidth));
    // Follows the lower edge of the name, so the SKU sits directly under one or two text lines as
    // the case may be.
    int textBottom = contentTop + nameMetrics.lineSpacing();
    if (!second.isEmpty()) {
      painter.drawText(QRect(0, textBottom, nameWidth, nameMetrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                       nameMetrics.elidedText(second, Qt::ElideRight, nameWidth));
      textBottom += nameMetrics.lineSpacing();
    }
    if (!line.sku.isEmpty()) {
      painter.setFont(skuFont);
      painter.setPen(ColorsConfig::dynamicTextSecondary());
      painter.drawText(QRect(0, textBottom + 2, nameWidth, skuMetrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                       skuMetrics.elidedText(line.sku, Qt::ElideRight, nameWidth));
    }
    // Spans the full line height without the padding, so quantity and amount are centred against
    // the whole entry and not against the first text line.
    const QRect middle(0, top, width(), height);
    painter.setFont(skuFont);
    painter.setPen(ColorsConfig::dynamicTextSecondary());
    painter.drawText(QRect(nameWidth + kPhoneLineGap, middle.top(), kPhoneLineQuantityWidth, middle.height()),
                     Qt::AlignCenter, line.quantity);
    painter.setFont(amountFont);
    painter.setPen(ColorsConfig::dynamicPrimary());
    painter.drawText(QRect(width() - kPhoneLineAmountWidth, middle.top(), kPhoneLineAmountWidth, middle.height()),
                     Qt::AlignRight | Qt::AlignVCenter, line.amount);
  }
}

// ---- page ----

CheckoutScreenPhone::CheckoutScreenPhone(CheckoutController* cc, QWidget* parent) : QWidget(parent), _cc(cc) {
  setObjectName(QStringLiteral("checkout_screen_phone"));
  setAutoFillBackground(true);
  // The app bar and the bottom bar are placed outside the scroll area, so they stay put while the
  // cards between them scroll.
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  page->addWidget(_buildAppBar());

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("checkout_phone_scroll"));
  scroll->setAccessibleName(QStringLiteral("Checkout"));  // a Tab stop: a screen reader names it
  // The column is resized to the viewport width, so the cards reflow and the order lines are
  // measured again when the width changes; that is why the horizontal scroll bar can be switched
  // off.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* column = new QWidget();
  auto* content = new QVBoxLayout(column);
  content->setContentsMargins(16, 12, 16, 16);
  content->setSpacing(12);
  _alert = new BootstrapAlert(QStringLiteral("POS transactions are disabled for this branch. Contact your administrator."),
                              BootstrapAlertType::danger, column);
  _alert->setObjectName(QStringLiteral("checkout_pos_disabled_alert"));
  content->addWidget(_alert);
  content->addWidget(_buildAmountCard());
  content->addWidget(_buildSettingsCard());
  content->addWidget(_buildItemsCard());
  content->addStretch(1);
  kit::setSeeThroughContent(scroll, column);
  page->addWidget(scroll, 1);
  page->addWidget(_buildBottomBar());

  // autoFillBackground paints with the palette's Window colour, so the theme background has to be
  // written into the palette again after each theme change.
  const auto applyTheme = [this] {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
    setPalette(palette);
  };
  applyTheme();
  // Label colours are set as concrete values, so _refreshFigures() also has to run here to apply
  // the new theme's colours.
  kit::onThemeChange(this, [this, applyTheme] {
    applyTheme();
    _refreshFigures();
  });

  if (cc) {
    connect(cc, &CheckoutController::creditChanged, this, [this] {
      _refreshCredit();
      _refreshFigures();
    });
    connect(cc, &CheckoutController::amountPaidTextChanged, this, [this](const QString& text) {
      // The comparison breaks the echo between field and controller: text typed by the user comes
      // back through this signal and is already equal, so the field is not rewritten during
      // typing. A value set elsewhere, such as the exact amount, differs and is copied in.
      if (_amount->text() != text) _amount->setText(text);
    });
    // The rows are refreshed along with the totals because the discount row also shows the
    // computed discount amount, which can change with the figures while the discount's kind and
    // text stay the same.
    connect(cc, &CheckoutController::figuresChanged, this, [this] {
      _refreshFigures();
      _refreshRows();
    });
    connect(cc, &CheckoutController::isPlacingOrderChanged, this, &CheckoutScreenPhone::_refreshFigures);
    connect(cc, &CheckoutController::selectedCustomerChanged, this, &CheckoutScreenPhone::_refreshRows);
    connect(cc, &CheckoutController::paymentMethodChanged, this, &CheckoutScreenPhone::_refreshRows);
    connect(cc, &CheckoutController::paymentRefChanged, this, &CheckoutScreenPhone::_refreshRows);
    connect(cc, &CheckoutController::discountKindChanged, this, &CheckoutScreenPhone::_refreshRows);
    connect(cc, &CheckoutController::discountTextChanged, this, &CheckoutScreenPhone::_refreshRows);
    if (CounterController* counter = cc->counter()) {
      connect(counter, &CounterController::settingsChanged, this, &CheckoutScreenPhone::_refreshCounter);
      connect(counter, &CounterController::useWholesaleChanged, this, &CheckoutScreenPhone::_refreshCounter);
      connect(counter, &CounterController::cartItemsChanged, this, &CheckoutScreenPhone::_refreshCounter);
    }
  }
  // Brings the new widgets to the controller's current state, since signals report later changes
  // only. _refreshCounter() includes the rows and the figures, so these two calls cover the page.
  _refreshCredit();
  _refreshCounter();
}

QWidget* CheckoutScreenPhone::_buildAppBar() {
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("checkout_phone_app_bar"));
  bar->setFixedHeight(56);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 0, 4, 0);
  row->setSpacing(4);
  // Leaves checkout; the cart stays as it is.
  row->addWidget(new AppBackButton({}, primary, bar));
  auto* title = new AppBarTitle(QStringLiteral("Checkout"), {}, bar);
  row->addWidget(title, 1);
  // The switch only passes the choice on. The note, the amount field and the totals react to
  // creditChanged, so a change made elsewhere takes the same path as a tap.
  _credit = new AppSwitch(_cc && _cc->isCredit(), [this](bool on) { if (_cc) _cc->setCredit(on); }, primary, 0.78, bar);
  _credit->setObjectName(QStringLiteral("checkout_credit_switch"));
  _credit->setAccessibleName(QStringLiteral("Credit"));
  row->addWidget(_credit);
  _creditLabel = makeLabel(QStringLiteral("Credit"), LabelStyle(13, QFont::Medium), bar,
                           QStringLiteral("checkout_credit_label"));
  row->addWidget(_creditLabel);
  row->addSpacing(4);
  row->addWidget(new AppZelkaButton(primary, bar));
  return bar;
}

QWidget* CheckoutScreenPhone::_buildAmountCard() {
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  _creditNote = makeLabel(QStringLiteral("Order will be placed as unpaid."), LabelStyle(13).wrapped(), body,
                          QStringLiteral("checkout_credit_note"));
  column->addWidget(_creditNote);
  auto* row = new QHBoxLayout();
  row->setSpacing(8);
  _amount = new FormInput(body);
  _amount->setSemanticsIdentifier(QStringLiteral("amount_paid_field"));
  _amount->setKeyboardType(FormKeyboardType::decimal);
  _amount->setHint(QStringLiteral("0.00"));
  nameCheckoutField(_amount, QStringLiteral("Amount paid"));
  _amount->setPrefix(makeLabel(QStringLiteral("₱ "), LabelStyle(14), nullptr, QStringLiteral("amount_paid_prefix")));
  // The stored text is filled in before the change handler is installed, so this initial value is
  // not written back to the controller.
  if (_cc) _amount->setText(_cc->amountPaidText());
  _amount->setOnChanged([this](const QString& text) {
    if (_cc && _cc->amountPaidText() != text) _cc->setAmountPaidText(text);
  });
  row->addWidget(_amount, 1);
  // Created without a label; _refreshFigures() writes the current total on it. It takes no focus,
  // so a tap does not pull the focus out of the amount field.
  _exact = new PrimaryButton(QString(), [this] { if (_cc) _cc->fillExactAmount(); }, body);
  _exact->setSemanticsIdentifier(QStringLiteral("exact_amount_button"));
  _exact->setFocusPolicy(Qt::NoFocus);
  row->addWidget(_exact);
  column->addLayout(row);
  return new CheckoutSectionCard(QStringLiteral("Amount Paid"), AppIcon::money, QColor(), body, nullptr, this);
}

QWidget* CheckoutScreenPhone::_buildSettingsCard() {
  auto* card = new QFrame(this);
  card->setObjectName(QStringLiteral("checkout_settings_card"));
  const auto applyCard = [card] {
    // The selector names this frame by its object name, so the border and background do not spread
    // to child widgets. The 1 px margins below keep the rows from covering that border.
    card->setStyleSheet(QStringLiteral("QFrame#checkout_settings_card{background:%1;border:1px solid %2;border-radius:12px;}")
                            .arg(ColorsConfig::dynamicSurface().name(), ColorsConfig::dynamicBorder().name()));
  };
  applyCard();
  kit::onThemeChange(card, applyCard);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);

  // No label is set here, unlike in the other two rows, because _refreshRows() supplies it from
  // customerRow(), where it can depend on the cart and the selected customer.
  CheckoutReceiptRow::Options customer;
  customer.semanticsIdentifier = QStringLiteral("checkout_customer_row");
  customer.isFirst = true;
  // A tap callback cannot await, so the coroutine is handed to runDetached() together with a
  // description of the task.
  customer.onTap = [this] { runDetached(pickCustomer(), QStringLiteral("checkout customer pick")); };
  _customerRow = new CheckoutReceiptRow(customer, card);
  column->addWidget(_customerRow);

  CheckoutReceiptRow::Options payment;
  payment.label = QStringLiteral("Payment");
  payment.semanticsIdentifier = QStringLiteral("checkout_payment_row");
  payment.onTap = [this] { runDetached(openPaymentSheet(), QStringLiteral("checkout payment sheet")); };
  _paymentRow = new CheckoutReceiptRow(payment, card);
  column->addWidget(_paymentRow);

  CheckoutReceiptRow::Options discount;
  discount.label = QStringLiteral("Discount");
  discount.semanticsIdentifier = QStringLiteral("checkout_discount_row");
  discount.isLast = true;
  discount.onTap = [this] { runDetached(openDiscountSheet(), QStringLiteral("checkout discount sheet")); };
  _discountRow = new CheckoutReceiptRow(discount, card);
  column->addWidget(_discountRow);
  return card;
}

QWidget* CheckoutScreenPhone::_buildItemsCard() {
  _lines = new CheckoutPhoneOrderLines(_cc, nullptr);
  _wholesaleTag = makeLabel(QStringLiteral("Wholesale"), LabelStyle(12, QFont::DemiBold), nullptr,
                            QStringLiteral("checkout_wholesale_tag"));
  // The callback is tied to the tag and captures only the tag, so it does not depend on the page.
  const auto applyTag = [tag = _wholesaleTag] { setLabelColor(tag, ColorsConfig::dynamicPrimary()); };
  applyTag();
  kit::onThemeChange(_wholesaleTag, applyTag);
  _itemsCard = new CheckoutSectionCard(QStringLiteral("Order Items"), AppIcon::inventory2, QColor(), _lines,
                                       _wholesaleTag, this);
  _itemsCard->setObjectName(QStringLiteral("checkout_order_items_card"));
  return _itemsCard;
}

// The name serves as visible text, as map key and, in lower case, as part of the object names:
// "Total" gives checkout_totals_total with its _label and _value. The refresh methods look rows up
// by the same literal, so renaming one here means changing those lookups too. The bar must already
// have its layout.
QLabel* CheckoutScreenPhone::_addTotalsRow(QWidget* bar, const QString& name, bool large) {
  auto* row = new QWidget(bar);
  row->setObjectName(QStringLiteral("checkout_totals_") + name.toLower());
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  auto* label = makeLabel(name, large ? LabelStyle(17, QFont::Bold) : LabelStyle(14), row,
                          QStringLiteral("checkout_totals_") + name.toLower() + QStringLiteral("_label"));
  auto* value = makeLabel(QString(), large ? LabelStyle(17, QFont::Bold) : LabelStyle(14, QFont::Medium), row,
                          QStringLiteral("checkout_totals_") + name.toLower() + QStringLiteral("_value"));
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  line->addWidget(label);
  line->addStretch(1);
  line->addWidget(value);
  bar->layout()->addWidget(row);
  _totalsRows.insert(name, row);
  _totalsLabels.insert(name, label);
  _totalsValues.insert(name, value);
  return value;
}

QWidget* CheckoutScreenPhone::_buildBottomBar() {
  auto* bar = new QFrame(this);
  bar->setObjectName(QStringLiteral("checkout_bottom_bar"));
  const auto applyBar = [bar] {
    bar->setStyleSheet(QStringLiteral("QFrame#checkout_bottom_bar{background:%1;border-top:1px solid %2;}")
                           .arg(ColorsConfig::dynamicSurface().name(), ColorsConfig::dynamicBorder().name()));
  };
  applyBar();
  kit::onThemeChange(bar, applyBar);
  auto* column = new QVBoxLayout(bar);
  column->setContentsMargins(16, 10, 16, 12);
  column->setSpacing(6);
  // Rows are appended in call order, so this sequence is the order on screen, with the divider
  // between Discount and Total. _refreshFigures() looks up these rows without null checks, so all
  // six must be created.
  _addTotalsRow(bar, QStringLiteral("Pricing"), false);
  _addTotalsRow(bar, QStringLiteral("Subtotal"), false);
  _addTotalsRow(bar, QStringLiteral("Discount"), false);
  column->addWidget(makeDividerLine(bar, QStringLiteral("checkout_divider")));
  _addTotalsRow(bar, QStringLiteral("Total"), true);
  _addTotalsRow(bar, QStringLiteral("Payment"), false);
  _addTotalsRow(bar, QStringLiteral("Change"), false);
  _placeOrder = new PrimaryButton(QStringLiteral("Place Order"), [this] {
    runDetached(placeOrder(), QStringLiteral("placing the order"));
  }, bar);
  _placeOrder->setSemanticsIdentifier(QStringLiteral("place_order_button"));
  _placeOrder->setButtonWidth(AppButtonMetrics::fillWidth);
  _placeOrder->setButtonHeight(48);
  column->addSpacing(4);
  column->addWidget(_placeOrder);
  // The bar holds Place Order: toasts (a failed sale's error) keep clear of it.
  OverlayHost::registerActionBar(bar);
  return bar;
}

QLabel* CheckoutScreenPhone::totalsValue(const QString& row) const {
  QWidget* holder = _totalsRows.value(row);
  // isHidden() tests the row's own state rather than whether the page is on screen. An unknown
  // name finds no holder and also gives null.
  if (!holder || holder->isHidden()) return nullptr;
  return _totalsValues.value(row);
}

void CheckoutScreenPhone::_refreshCredit() {
  // Without a controller the page counts as not on credit. A credit order is placed unpaid, so the
  // amount field and the exact-amount button are disabled together while it is on.
  const bool credit = _cc && _cc->isCredit();
  _credit->setValue(credit);
  _creditNote->setVisible(credit);
  _amount->setEnabled(!credit);
  _exact->setEnabled(!credit);
}

void CheckoutScreenPhone::_refreshRows() {
  if (!_cc) return;
  CounterController* counter = _cc->counter();
  // Whether the cart holds plan items is passed along with the customer, so the row's texts depend
  // on the cart too; this is one reason cart changes lead here through _refreshCounter().
  const checkout_phone::RowTexts customer =
      checkout_phone::customerRow(counter && counter->hasPlanItems(), _cc->selectedCustomer(), _cc->selectedCustomerEmail());
  _customerRow->setLabel(customer.label);
  _customerRow->setValue(customer.value);
  _customerRow->setSubtitle(customer.subtitle);
  _paymentRow->setValue(_cc->paymentMethod());
  // An empty reference becomes "no subtitle" rather than an empty one.
  _paymentRow->setSubtitle(_cc->paymentRef().isEmpty() ? std::nullopt : std::optional<QString>(_cc->paymentRef()));
  _discountRow->setValue(checkout_phone::discountRowValue(_cc->discountKind(), _cc->discountValue(), _cc->discountAmount()));
}

void CheckoutScreenPhone::_refreshFigures() {
  if (!_cc) return;
  CounterController* counter = _cc->counter();
  const bool wholesale = counter && counter->isWholesalePricing();
  const bool credit = _cc->isCredit();
  const double total = _cc->total();
  const QColor primary = ColorsConfig::dynamicPrimary();
  _exact->setLabel(checkout_phone::money(total));
  _exact->setAccessibleName(QStringLiteral("Pay the exact amount, ") + checkout_phone::money(total));
  // Sets the base colours of all totals rows first. The primary and green values are applied
  // further down and would be lost if this loop ran after them.
  for (auto it = _totalsLabels.cbegin(); it != _totalsLabels.cend(); ++it) {
    const bool large = it.key() == QStringLiteral("Total");
    setLabelColor(it.value(), large ? ColorsConfig::dynamicTextPrimary() : ColorsConfig::dynamicTextSecondary());
    setLabelColor(_totalsValues.value(it.key()), ColorsConfig::dynamicTextPrimary());
  }
  setLabelColor(_creditLabel, ColorsConfig::dynamicTextPrimary());
  setLabelColor(_creditNote, ColorsConfig::dynamicTextSecondary());

  // Hidden rows still get their text, so only the visibility decides what is seen and a row that
  // reappears is already up to date. Discount, for example, is shown only for an amount above
  // zero.
  _totalsRows.value(QStringLiteral("Pricing"))->setVisible(wholesale);
  QLabel* pricing = _totalsValues.value(QStringLiteral("Pricing"));
  pricing->setText(QStringLiteral("Wholesale"));
  setLabelColor(pricing, primary);
  _totalsValues.value(QStringLiteral("Subtotal"))->setText(checkout_phone::money(_cc->subtotal()));
  const double discount = _cc->discountAmount();
  _totalsRows.value(QStringLiteral("Discount"))->setVisible(discount > 0);
  QLabel* discountValue = _totalsValues.value(QStringLiteral("Discount"));
  discountValue->setText(checkout_phone::discountMoney(discount));
  setLabelColor(discountValue, kPhoneDiscountGreen);
  _totalsValues.value(QStringLiteral("Total"))->setText(checkout_phone::money(total));
  _totalsRows.value(QStringLiteral("Payment"))->setVisible(credit);
  QLabel* payment = _totalsValues.value(QStringLiteral("Payment"));
  payment->setText(QStringLiteral("Unpaid (Credit)"));
  setLabelColor(payment, primary);
  _totalsRows.value(QStringLiteral("Change"))->setVisible(checkout_phone::showsChange(credit, _cc->amountPaid(), total));
  QLabel* change = _totalsValues.value(QStringLiteral("Change"));
  change->setText(checkout_phone::money(_cc->change()));
  setLabelColor(change, primary);

  const bool posDisabled = counter && counter->isPosDisabled();
  _placeOrder->setLabel(posDisabled ? QStringLiteral("POS Disabled") : QStringLiteral("Place Order"));
  _placeOrder->setLoading(_cc->isPlacingOrder());
  // _placing and _postSale belong to the page and have no change signal, so code that sets them
  // calls this method itself to update the button.
  _placeOrder->setEnabled(_cc->canPlaceOrder() && !_placing && !_postSale);
}

void CheckoutScreenPhone::_refreshCounter() {
  CounterController* counter = _cc ? _cc->counter() : nullptr;
  _alert->setVisible(counter && counter->isPosDisabled());
  _wholesaleTag->setVisible(counter && counter->isWholesalePricing());
  // Rows and figures follow because wholesale pricing, plan items and the POS setting feed into
  // them as well.
  _refreshRows();
  _refreshFigures();
}

// ---- actions ----

QCoro::Task<void> CheckoutScreenPhone::openDiscountSheet() {
  QPointer<CheckoutScreenPhone> self{this};
  if (!_cc) co_return;
  // The sheet works on the controller directly, so there is no result to apply here: edits reach
  // the page through the controller's signals. Nothing after the wait touches the page.
  co_await CheckoutDiscountSheet::show(this, _cc);
}

QCoro::Task<void> CheckoutScreenPhone::openPaymentSheet() {
  QPointer<CheckoutScreenPhone> self{this};
  if (!_cc) co_return;
  co_await CheckoutPaymentSheet::show(this, _cc);
}

QCoro::Task<void> CheckoutScreenPhone::pickCustomer() {
  QPointer<CheckoutScreenPhone> self{this};
  // The page and the controller can each be destroyed while the picker is open, so both are held
  // as guarded pointers and tested again after the wait.
  QPointer<CheckoutController> cc = _cc;
  if (!cc) co_return;
  const bool plans = cc->counter() && cc->counter()->hasPlanItems();
  const std::optional<CustomerSelection> selection = co_await CustomerPickerPage::open(this, cc, plans);
  // An empty selection means nothing was chosen, and the current customer stays as it is.
  if (!self || !cc || !selection) co_return;
  cc->selectCustomer(selection->customer);
}

QCoro::Task<void> CheckoutScreenPhone::placeOrder() {
  QPointer<CheckoutScreenPhone> self{this};
  QPointer<CheckoutController> cc = _cc;
  // Stops a second start while a sale is being placed or its receipt chain is running. The flag is
  // set before the first suspension, so another tap during the wait already finds it.
  if (!cc || _placing || _postSale) co_return;
  _placing = true;
  _refreshFigures();
  const std::optional<Order> order = co_await cc->placeOrder(QPointer<QObject>(this));
  // After each wait the page may be gone, so self is tested before any member is used, including
  // the _placing reset below.
  if (!self) co_return;
  _placing = false;
  _refreshFigures();
  if (!order) {
    // Recorded without an order to show: the page closes as after any sale, with no receipt.
    if (cc && cc->lastSaleOutcome() == CheckoutController::SaleOutcome::recordedWithoutReceipt) _leaveCheckout();
    co_return;
  }

  // The sale is done: the page only shows its receipt and, with the module, its warranties.
  _postSale = true;
  // Keeps the button disabled through the receipt and warranty steps, although _placing is already
  // false again.
  _refreshFigures();
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  const std::optional<ReceiptPrintSettings> settings = co_await ReceiptPrintService::loadSettings(QPointer<QObject>(this));
  if (!self) co_return;
  // The sheets are opened on the window rather than on this page. The order is a local of the
  // coroutine, so it remains valid across both waits.
  co_await PosReceiptSheet::show(QPointer<QWidget>(window()), *order, settings);
  if (!self) co_return;
  if (PackageModuleHelper::hasWarrantiesModule()) {
    co_await OrderWarrantyScreen::show(window(), *order);
    if (!self) co_return;
  }
  _postSale = false;
  _leaveCheckout();
}

void CheckoutScreenPhone::_leaveCheckout() {
  AppNavigation* navigation = AppNavigation::instance();
  // Pops only while checkout itself is the current path. If another page is in front by the time
  // the post-sale steps end, that page is left in place.
  if (navigation && navigation->canPop() && navigation->currentPath() == QStringLiteral("/pos/checkout")) {
    navigation->pop();
  }
}

}  // namespace tavoro
