/*
 * Builds the phone checkout's discount and payment sheets as views over the checkout controller.
 * Taps and typing call the controller's setters, and its change signals lead back to the refresh
 * methods, which redraw from its state. The payment reference is the exception: it stays in the
 * sheet's own field until it is confirmed. Each static show method wraps its widget in a draggable
 * sheet, opens it over the given context and then waits on the overlay route. The constructors
 * build every widget before the first refresh, because the refresh methods use them without null
 * checks.
 */
#include "screens/counter/checkout/widgets/checkout_phone_sheets.h"

#include "screens/counter/checkout/checkout_field_names.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "widgets/shared/divider_line.h"
#include "app/config/timings.h"
#include "screens/counter/checkout/checkout_controller.h"
#include "screens/counter/checkout/checkout_phone_rules.h"
#include "shared/helpers/checkout_rules.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/mobile/sheets/sheet_parts.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

namespace rules = checkout_rules;

namespace {

constexpr double kCheckoutSheetRadius = 20;

// The handle and the title row with the full-height close mark.
QWidget* checkoutSheetHeader(const QString& title, QLabel** subtitle, QWidget* parent) {
  auto* header = new QWidget(parent);
  auto* column = new QVBoxLayout(header);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new SheetGrabHandle(ColorsConfig::dynamicBorder().darker(115), 10, 8, header));
  auto* row = new QHBoxLayout();
  row->setContentsMargins(20, 0, 12, 8);
  auto* titles = new QVBoxLayout();
  titles->setSpacing(2);
  QLabel* titleLabel = makeLabel(title, LabelStyle(17, QFont::Bold), header, QStringLiteral("checkout_sheet_title"));
  // Kept as a lambda so that the same colouring runs once now and again on each theme change.
  const auto paintTitle = [titleLabel] { setLabelColor(titleLabel, ColorsConfig::dynamicTextPrimary()); };
  paintTitle();
  kit::onThemeChange(titleLabel, paintTitle);
  titles->addWidget(titleLabel);
  // A null `subtitle` means a header without the second line, as in the discount sheet. The
  // payment sheet passes the address of its label pointer and later shows or hides that label in
  // its refresh.
  if (subtitle) {
    *subtitle = makeLabel(QStringLiteral("Reference required"), LabelStyle(12), header,
                          QStringLiteral("payment_reference_required"));
    setLabelColor(*subtitle, ColorsConfig::dynamicTextSecondary());
    titles->addWidget(*subtitle);
  }
  row->addLayout(titles, 1);
  row->addWidget(new SheetFullHeightCloseButton(ColorsConfig::dynamicTextSecondary(), false, header), 0, Qt::AlignTop);
  column->addLayout(row);
  return header;
}

void styleCheckoutChip(QToolButton* chip, bool selected) {
  const QColor primary = ColorsConfig::dynamicPrimary();
  // The colours are written into the style sheet text, so a chip keeps its old ones until this
  // runs again; the discount sheet's refresh does that on theme changes too.
  chip->setStyleSheet(
      selected ? QStringLiteral("QToolButton{background:%1;color:white;border:1px solid %1;border-radius:16px;"
                                "padding:6px 14px;font-weight:600;}")
                     .arg(primary.name())
               : QStringLiteral("QToolButton{background:transparent;color:%1;border:1px solid %2;border-radius:16px;"
                                "padding:6px 14px;}")
                     .arg(ColorsConfig::dynamicTextPrimary().name(), ColorsConfig::dynamicBorder().name()));
  // The style sheet has no rule for the checked state, so the look hangs on `selected` alone and
  // the checked state is set to match it.
  chip->setChecked(selected);
}

}  // namespace

// ---- discount ----

CheckoutDiscountSheet::CheckoutDiscountSheet(CheckoutController* cc, QWidget* parent) : QWidget(parent), _cc(cc) {
  setObjectName(QStringLiteral("checkout_discount_sheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(12);
  column->addWidget(checkoutSheetHeader(QStringLiteral("Discount"), nullptr, this));

  auto* body = new QVBoxLayout();
  body->setContentsMargins(20, 0, 20, 0);
  body->setSpacing(12);
  auto* chips = new QHBoxLayout();
  chips->setSpacing(8);
  // `kind` is at once the chip's text, its accessible name and the value sent to the controller,
  // so rewording the label would change the stored kind.
  const auto makeChip = [this](const QString& kind, const QString& name) {
    auto* chip = new QToolButton(this);
    chip->setObjectName(name);
    chip->setAccessibleName(kind);
    chip->setText(kind);
    chip->setCheckable(true);
    chip->setCursor(Qt::PointingHandCursor);
    // The click does not restyle the chips itself; the controller's discountKindChanged signal
    // runs the refresh that does.
    connect(chip, &QToolButton::clicked, this, [this, kind] {
      if (_cc) _cc->setDiscountKind(kind);
    });
    return chip;
  };
  _fixed = makeChip(rules::kFixed, QStringLiteral("discount_kind_fixed"));
  _percentage = makeChip(rules::kPercentage, QStringLiteral("discount_kind_percentage"));
  chips->addWidget(_fixed);
  chips->addWidget(_percentage);
  chips->addStretch(1);
  body->addLayout(chips);

  _value = new FormInput(this);
  _value->setSemanticsIdentifier(QStringLiteral("discount_value_field"));
  _value->setKeyboardType(FormKeyboardType::decimal);
  nameCheckoutField(_value, QStringLiteral("Discount"));
  // Starts empty because the refresh at the end of the constructor fills in the sign for the
  // current kind.
  _suffix = makeLabel(QString(), LabelStyle(14, QFont::Medium), nullptr, QStringLiteral("discount_value_suffix"));
  _value->setSuffix(_suffix);
  // Set before the change handler is attached, so filling in the stored text cannot be reported
  // back as typing.
  if (cc) _value->setText(cc->discountText());
  // This comparison and the one in the discountTextChanged handler stop an echo. Typing "10"
  // stores "10"; the controller's signal then finds the field already equal and leaves it alone,
  // so the text is not rewritten under the user's cursor.
  _value->setOnChanged([this](const QString& text) {
    if (_cc && _cc->discountText() != text) _cc->setDiscountText(text);
  });
  body->addWidget(_value);
  column->addLayout(body);
  column->addStretch(1);
  column->addWidget(makeDividerLine(this, QStringLiteral("checkout_sheet_divider")));

  auto* footer = new QHBoxLayout();
  footer->setContentsMargins(20, 0, 20, 0);
  // Typing has already stored the text, so Apply only has the controller clamp it before the route
  // closes. Nothing in this sheet restores the earlier text when it is left another way.
  _apply = new PrimaryButton(QStringLiteral("Apply"), [this] {
    if (_cc) _cc->clampDiscount();
    closeRouteOf(this);
  }, this);
  kit::setDefaultAction(_apply);
  _apply->setSemanticsIdentifier(QStringLiteral("discount_apply_button"));
  _apply->setButtonWidth(AppButtonMetrics::fillWidth);
  footer->addWidget(_apply);
  column->addLayout(footer);

  if (cc) {
    connect(cc, &CheckoutController::discountKindChanged, this, &CheckoutDiscountSheet::_refresh);
    connect(cc, &CheckoutController::discountTextChanged, this, [this](const QString& text) {
      if (_value->text() != text) _value->setText(text);
    });
  }
  kit::onThemeChange(this, [this] { _refresh(); });
  // Has to follow the creation of both chips, the field and the suffix, all of which it
  // dereferences.
  _refresh();
  // Focused on opening.
  QTimer::singleShot(0, this, [this] { _value->lineEdit()->setFocus(Qt::OtherFocusReason); });
}

void CheckoutDiscountSheet::_refresh() {
  // Without a controller the sheet shows the fixed kind. A kind that is neither constant would
  // leave both chips unselected and show the peso sign.
  const QString kind = _cc ? _cc->discountKind() : rules::kFixed;
  const bool percentage = kind == rules::kPercentage;
  styleCheckoutChip(_fixed, kind == rules::kFixed);
  styleCheckoutChip(_percentage, percentage);
  _value->setHint(percentage ? QStringLiteral("e.g. 10") : QStringLiteral("e.g. 50.00"));
  nameCheckoutField(_value, QStringLiteral("Discount"));
  _suffix->setText(percentage ? QStringLiteral("%") : QStringLiteral("₱"));
}

QCoro::Task<void> CheckoutDiscountSheet::show(QWidget* context, CheckoutController* cc) {
  if (!context || !cc) co_return;
  AppDraggableSheetOptions options;
  options.initialSize = initialSize;
  options.minSize = minimumSize;
  options.maxSize = 1.0;
  options.borderRadius = kCheckoutSheetRadius;
  // The builder holds a guarded pointer, so a controller destroyed before the builder runs arrives
  // as null, which the constructor's checks allow for.
  options.builder = [controller = QPointer<CheckoutController>(cc)](QWidget*, QScrollArea*) -> QWidget* {
    return new CheckoutDiscountSheet(controller);
  };
  QPointer<OverlayRoute> route = AppDraggableSheet::open(context, new AppDraggableSheet(options));
  // No line after this wait uses `context` or `cc`; code added there must first check that they
  // still exist.
  co_await awaitOverlay(route);
}

// ---- payment ----

CheckoutPaymentSheet::CheckoutPaymentSheet(CheckoutController* cc, SheetController* sheet, QWidget* parent)
    : QWidget(parent), _cc(cc), _sheet(sheet) {
  setObjectName(QStringLiteral("checkout_payment_sheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(8);
  column->addWidget(checkoutSheetHeader(QStringLiteral("Payment Method"), &_referenceRequired, this));

  auto* entries = new QWidget(this);
  // The entries have a column of their own, so a rebuild can append new buttons and they still
  // land above the reference section.
  _entriesColumn = new QVBoxLayout(entries);
  _entriesColumn->setContentsMargins(8, 0, 8, 0);
  _entriesColumn->setSpacing(2);
  column->addWidget(entries);

  _referenceSection = new QWidget(this);
  _referenceSection->setObjectName(QStringLiteral("payment_reference_section"));
  auto* reference = new QVBoxLayout(_referenceSection);
  reference->setContentsMargins(0, 4, 0, 0);
  reference->setSpacing(12);
  reference->addWidget(makeDividerLine(_referenceSection, QStringLiteral("checkout_sheet_divider")));
  auto* fields = new QVBoxLayout();
  fields->setContentsMargins(20, 0, 20, 0);
  fields->setSpacing(12);
  // A local field: only "Confirm" stores it.
  _reference = new FormInput(QStringLiteral("Reference Number (optional)"), _referenceSection);
  _reference->setSemanticsIdentifier(QStringLiteral("payment_reference_field"));
  _reference->setHint(QStringLiteral("e.g. transaction ref, approval code..."));
  if (cc) _reference->setText(cc->paymentRef());
  fields->addWidget(_reference);
  _confirm = new PrimaryButton(QStringLiteral("Confirm"), [this] {
    // A reference made only of spaces is stored as an empty one.
    if (_cc) _cc->setPaymentRef(_reference->text().trimmed());
    closeRouteOf(this);
  }, _referenceSection);
  kit::setDefaultAction(_confirm);
  _confirm->setSemanticsIdentifier(QStringLiteral("payment_confirm_button"));
  _confirm->setButtonWidth(AppButtonMetrics::fillWidth);
  fields->addWidget(_confirm);
  reference->addLayout(fields);
  column->addWidget(_referenceSection);
  column->addStretch(1);

  if (cc) {
    // A new method only moves the check mark and toggles the reference parts, while a new method
    // list needs new buttons.
    connect(cc, &CheckoutController::paymentMethodChanged, this, &CheckoutPaymentSheet::_refresh);
    connect(cc, &CheckoutController::storePaymentMethodsChanged, this, &CheckoutPaymentSheet::_rebuildEntries);
  }
  // A refresh would not be enough here: the entries' colours are fixed in their style sheets when
  // they are created.
  kit::onThemeChange(this, [this] { _rebuildEntries(); });
  _rebuildEntries();
}

void CheckoutPaymentSheet::_rebuildEntries() {
  // deleteLater keeps each button alive until control returns to the event loop, so a rebuild
  // reached from a button's own click does not destroy it in mid-signal. Clearing the list at once
  // keeps the refresh from visiting the old buttons.
  for (QToolButton* entry : _entries) entry->deleteLater();
  _entries.clear();
  if (!_cc) return;
  for (const StorePaymentMethod& method : _cc->paymentMethodList()) {
    auto* entry = new QToolButton(this);
    // The refresh finds the chosen entry by comparing this name, so the prefix has to stay the
    // same in both places.
    const QString name = QStringLiteral("payment_method_") + method.code;
    entry->setObjectName(name);
    entry->setAccessibleName(method.label.isEmpty() ? method.code : method.label);
    entry->setCursor(Qt::PointingHandCursor);
    entry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A tool button's size hint counts its own text and icon, not the child widgets laid out
    // inside it, so the height is set by hand.
    entry->setFixedHeight(48);
    entry->setStyleSheet(QStringLiteral("QToolButton{border:none;border-radius:10px;background:transparent;}"
                                        "QToolButton:hover{background:%1;}")
                             .arg(ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.08).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(12, 0, 12, 0);
    auto* label = makeLabel(method.label, LabelStyle(15, QFont::Medium), entry, QStringLiteral("payment_method_label"));
    // Lets presses on the label reach the button beneath; the check mark needs the same.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The entry's style sheet reaches its children, so the colour goes in the label's own.
    label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(ColorsConfig::dynamicTextPrimary().name()));
    row->addWidget(label, 1);
    auto* check = new AppIconView(AppIcon::check, 20, entry);
    check->setObjectName(QStringLiteral("payment_method_check"));
    check->setColor(ColorsConfig::dynamicPrimary());
    check->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(check);
    // The click handler outlives this loop, so it captures its own copy of the code and not the
    // loop's reference.
    const QString code = method.code;
    connect(entry, &QToolButton::clicked, this, [this, code] { _choose(code); });
    // Adding the button to the layout also moves it from the sheet to the entries widget as its
    // parent.
    _entriesColumn->addWidget(entry);
    _entries.append(entry);
  }
  // Needed after each rebuild, since until then every new entry still has its check mark unhidden.
  _refresh();
}

void CheckoutPaymentSheet::_refresh() {
  if (!_cc) return;
  const QString current = _cc->paymentMethod();
  for (QToolButton* entry : _entries) {
    if (auto* check = entry->findChild<AppIconView*>(QStringLiteral("payment_method_check"))) {
      // With the current method "card", only the entry named "payment_method_card" keeps its mark.
      // If no entry has the current code, all marks are hidden.
      check->setVisible(entry->objectName() == QStringLiteral("payment_method_") + current);
    }
  }
  const bool needsReference = _cc->requiresReference();
  _referenceRequired->setVisible(needsReference);
  _referenceSection->setVisible(needsReference);
  // The refresh made by the constructor runs before the sheet is on screen, so it does not ask for
  // focus. Once the sheet is visible, a refresh with a reference needed moves focus to the field.
  if (needsReference && isVisible()) {
    // Waits for the event loop so the newly shown section can settle, then checks again, because
    // another choice may have hidden the field meanwhile.
    QTimer::singleShot(0, this, [this] {
      if (_reference->isVisible()) _reference->lineEdit()->setFocus(Qt::OtherFocusReason);
    });
  }
}

void CheckoutPaymentSheet::_choose(const QString& code) {
  if (!_cc) return;
  _cc->setPaymentMethod(code);
  // A reference belongs to the method it was typed for, so both the stored one and the field's
  // text are cleared. Tapping the method already chosen clears them too.
  _cc->setPaymentRef(QString());
  _reference->setText(QString());
  // For these codes the choice ends the sheet, and returning here keeps the expansion below from
  // being scheduled.
  if (checkout_phone::closesPaymentSheet(code)) {
    closeRouteOf(this);
    return;
  }
  QPointer<CheckoutPaymentSheet> self(this);
  // The sheet grows to full height only after a delay, during which the user may leave it, so the
  // handler checks everything again when it fires.
  QTimer::singleShot(timings().paymentSheetExpandDelay, this, [self] {
    if (!self || !self->isVisible() || !self->_sheet) return;
    // A closing route may still have a visible sheet; expanding it then would work against the
    // closing.
    if (OverlayRoute* route = OverlayRoute::of(self); route && route->isClosing()) return;
    self->_sheet->animateTo(1.0, timings().paymentSheetExpand, QEasingCurve::OutCubic);
  });
}

QCoro::Task<void> CheckoutPaymentSheet::show(QWidget* context, CheckoutController* cc) {
  if (!context || !cc) co_return;
  auto* sheetController = new SheetController();
  AppDraggableSheetOptions options;
  // Opens at full height when the current method already needs a reference, since the field is
  // shown from the start. Otherwise it opens at half, and choosing a method that keeps the sheet
  // open expands it later.
  options.initialSize = cc->requiresReference() ? 1.0 : 0.5;
  options.minSize = minimumSize;
  options.maxSize = 1.0;
  options.borderRadius = kCheckoutSheetRadius;
  options.controller = sheetController;
  options.builder = [controller = QPointer<CheckoutController>(cc), sheetController](QWidget*, QScrollArea*) -> QWidget* {
    return new CheckoutPaymentSheet(controller, sheetController);
  };
  auto* sheet = new AppDraggableSheet(options);
  // The options need the sheet controller before the sheet exists, so it is created without a
  // parent and handed over here. As a child it is deleted with the sheet, and the raw pointer
  // captured by the builder relies on that lifetime.
  sheetController->setParent(sheet);
  QPointer<OverlayRoute> route = AppDraggableSheet::open(context, sheet);
  co_await awaitOverlay(route);
}

}  // namespace tavoro
