/*
 * Builds the phone receipt once, in the constructor, from display values computed out of the
 * order; afterwards just the action area at the bottom changes. `show` creates the sheet and waits
 * for its route to close, while the first show event starts a detached task that loads the print
 * settings if none were given and then prints if they ask for it. `_settingsLoaded`, `_settings`
 * and `_printing` decide which buttons appear, so a change to them has to be followed by
 * `_updateActions`. The print tasks can outlive the sheet, so they check a QPointer after each
 * wait before touching a member.
 */
#include "screens/counter/checkout/widgets/pos_receipt_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/state_error.h"
#include "screens/counter/checkout/widgets/pos_receipt_parts.h"
#include "shared/receipt/receipt_print_service.h"
#include "widgets/mobile/sheets/sheet_parts.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

// Plain text keeps a reference that happens to contain markup characters from being rendered as
// rich text. The colour goes in through the palette, which is where the "VOIDED" badge gets its
// white, since its style sheet names no text colour. The label has no parent until a layout takes
// it in.
QLabel* posSheetText(const QString& text, int pixelSize, bool bold, const QColor& color) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

}  // namespace

// The initialisers read the members `_order` and `_settings`, not the parameters, which have been
// moved from by then. This relies on both being declared before `_values` and `_settingsLoaded` in
// the class, because members are initialised in declaration order.
PosReceiptSheet::PosReceiptSheet(Order order, std::optional<ReceiptPrintSettings> settings, QWidget* parent)
    : DraggableSheetBase(initialSize, minimumSize, maximumSize, nullptr, parent),
      _order(std::move(order)),
      _settings(std::move(settings)),
      _values(posReceiptSheetValues(_order)),
      _settingsLoaded(_settings.has_value()) {
  setObjectName(QStringLiteral("pos_receipt_sheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Handle, banner and title row: the part that drags the sheet.
  _header = new QWidget(this);
  _header->setObjectName(QStringLiteral("pos_receipt_header"));
  auto* headerColumn = new QVBoxLayout(_header);
  headerColumn->setContentsMargins(16, 0, 8, 8);
  headerColumn->setSpacing(8);
  headerColumn->addWidget(new SheetGrabHandle(ColorsConfig::withAlpha(overlay::muted(), 0.3), 12, 4, _header));
  // A voided order gets no success banner; the badge in the title row takes its place.
  if (!_values.voided) {
    auto* banner = makePosSuccessBanner();
    auto* bannerRow = new QHBoxLayout();
    // The header's right margin is 8 so that the close button sits nearer the edge; these 8 more
    // bring the banner to 16, equal to its left margin.
    bannerRow->setContentsMargins(0, 0, 8, 0);
    bannerRow->addWidget(banner);
    headerColumn->addLayout(bannerRow);
  }
  auto* titleRow = new QHBoxLayout();
  titleRow->setSpacing(8);
  auto* titles = new QVBoxLayout();
  titles->setSpacing(2);
  QLabel* title = posSheetText(QStringLiteral("Receipt"), 18, true, ColorsConfig::dynamicTextPrimary());
  titles->addWidget(title);
  if (_values.referenceLine) {
    QLabel* reference = posSheetText(*_values.referenceLine, 12, false, ColorsConfig::dynamicTextSecondary());
    reference->setObjectName(QStringLiteral("pos_receipt_reference"));
    titles->addWidget(reference);
  }
  titleRow->addLayout(titles, 1);
  if (_values.voided) {
    QLabel* badge = posSheetText(QStringLiteral("VOIDED"), 11, true, Qt::white);
    badge->setObjectName(QStringLiteral("pos_receipt_voided"));
    // The selector matches by object name, so the name set above and the one in this string have
    // to change together.
    badge->setStyleSheet(QStringLiteral("QLabel#pos_receipt_voided { background: #C62828; border-radius: 6px; padding: 3px 8px; }"));
    titleRow->addWidget(badge, 0, Qt::AlignVCenter);
  }
  _close = makeSheetCloseButton(_header, QStringLiteral("pos_receipt_close"));
  connect(_close, &QToolButton::clicked, this, [this] { _closeSheet(); });
  titleRow->addWidget(_close, 0, Qt::AlignVCenter);
  headerColumn->addLayout(titleRow);
  column->addWidget(_header);
  auto* rule = new QFrame(this);
  rule->setFixedHeight(1);
  rule->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(ColorsConfig::dynamicBorder().name(QColor::HexArgb)));
  column->addWidget(rule);

  // The scrolling body: details, items, totals and the actions.
  auto* body = new QWidget();
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(16, 12, 16, 16);
  bodyColumn->setSpacing(12);

  auto* details = new PosReceiptCard();
  details->setObjectName(QStringLiteral("pos_receipt_card"));
  // The rows are collected first so that rules fall between them and not before the first or after
  // the last: four rows get three rules, five get four.
  QList<QWidget*> detailRows{makePosMetaRow(QStringLiteral("Date"), _values.date),
                             makePosMetaRow(QStringLiteral("Customer"), _values.customer),
                             makePosMetaRow(QStringLiteral("Payment"), _values.payment, _values.paymentReference)};
  // The dereference relies on `showReferenceRow` being set only when there is a payment reference.
  if (_values.showReferenceRow) detailRows << makePosMetaRow(QStringLiteral("Reference"), *_values.paymentReference);
  detailRows << makePosMetaRow(QStringLiteral("Cashier"), _values.cashier);
  for (int i = 0; i < detailRows.size(); ++i) {
    if (i > 0) details->addRule();
    details->rows()->addWidget(detailRows.at(i));
  }
  bodyColumn->addWidget(details);

  auto* items = new PosReceiptCard();
  QLabel* caption = posSheetText(QStringLiteral("Items"), 14, true, ColorsConfig::dynamicTextPrimary());
  caption->setContentsMargins(0, 8, 0, 8);
  items->rows()->addWidget(caption);
  items->addRule();
  // The caption already has a rule below it, so the first item adds none: three items give one
  // rule under the caption and two between the items.
  for (size_t i = 0; i < _values.lines.size(); ++i) {
    if (i > 0) items->addRule();
    items->rows()->addWidget(makePosItemRow(_values.lines.at(i), false));
  }
  bodyColumn->addWidget(items);

  auto* totals = new PosReceiptCard();
  totals->rows()->addWidget(makePosTotalRow(QStringLiteral("Subtotal"), _values.subtotal));
  if (_values.discount) {
    totals->rows()->addWidget(makePosTotalRow(QStringLiteral("Discount"), *_values.discount, false, 13, posReceiptGreen()));
  }
  totals->addRule();
  totals->rows()->addWidget(makePosTotalRow(QStringLiteral("Total"), _values.total, true, 16));
  totals->rows()->addWidget(makePosTotalRow(QStringLiteral("Amount Paid"), _values.amountPaid));
  if (_values.change) {
    totals->rows()->addWidget(
        makePosTotalRow(QStringLiteral("Change"), *_values.change, true, 13, ColorsConfig::dynamicPrimary()));
  }
  bodyColumn->addWidget(totals);

  // The order matters here: `_buildActions` lays out its widgets inside `_actions`, and
  // `_updateActions` dereferences the buttons that `_buildActions` creates.
  _actions = new QWidget();
  _actions->setObjectName(QStringLiteral("pos_receipt_actions"));
  bodyColumn->addWidget(_actions);
  // The scroll area stretches the body to at least its own height; this takes up the spare room so
  // the cards stay together at the top.
  bodyColumn->addStretch(1);
  _buildActions();
  _updateActions();

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("pos_receipt_scroll"));
  scroll->setAccessibleName(QStringLiteral("Receipt"));  // a Tab stop: a screen reader names it
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  kit::setSeeThroughContent(scroll, body);
  column->addWidget(scroll, 1);
}

// Creates the widgets for both the manual and the automatic case once. No press handlers are set
// here: `_updateActions` assigns them, and has to run before the buttons do anything.
void PosReceiptSheet::_buildActions() {
  auto* column = new QVBoxLayout(_actions);
  column->setContentsMargins(0, 4, 0, 0);
  column->setSpacing(10);
  _busy = new QWidget();
  _busy->setObjectName(QStringLiteral("pos_receipt_printing_receipt"));
  auto* busy = new QHBoxLayout(_busy);
  busy->setContentsMargins(0, 0, 0, 0);
  busy->addStretch(1);
  busy->addWidget(new FieldSpinner(14));
  busy->addWidget(posSheetText(QStringLiteral("Printing receipt…"), 13, false, ColorsConfig::dynamicTextSecondary()));
  busy->addStretch(1);
  column->addWidget(_busy);
  _print = new PrimaryButton(QStringLiteral("Print"));
  kit::setDefaultAction(_print);
  _print->setLeadingIcon(AppIcon::print);
  _print->setSemanticsIdentifier(QStringLiteral("pos_receipt_print_button"));
  _print->setButtonWidth(AppButtonMetrics::fillWidth);
  _closeAction = new OutlineButton(QStringLiteral("Close"));
  _closeAction->setLeadingIcon(AppIcon::close);
  _closeAction->setSemanticsIdentifier(QStringLiteral("pos_receipt_close_button"));
  _closeAction->setButtonWidth(AppButtonMetrics::fillWidth);
  auto* row = new QHBoxLayout();
  row->setSpacing(10);
  // Equal stretch gives the two buttons half the row each; a hidden "Print" takes no room in the
  // layout, so "Close" then fills the row.
  row->addWidget(_print, 1);
  row->addWidget(_closeAction, 1);
  column->addLayout(row);
}

// Shows the actions of the present state: "Print" and "Close" side by side once the settings
// are settled without automatic printing; else "Printing receipt…" while printing and "Close".
void PosReceiptSheet::_updateActions() {
  // Before the settings are settled this is false and nothing is printing, so "Close" stands
  // alone.
  const bool manual = showsPrintButton();
  _print->setVisible(manual);
  _print->setLabel(_printing ? QStringLiteral("Printing…") : QStringLiteral("Print"));
  _print->setLoading(_printing);
  // While printing, the button gets an empty action, so a second press has nothing to start.
  _print->setOnPressed(_printing ? PrimaryButton::Action{}
                                 : PrimaryButton::Action([this] {
                                     runDetached(_printReceipt(false), QStringLiteral("printing the receipt"));
                                   }));
  _busy->setVisible(!manual && _printing);
  // The bottom "Close" loses its action during a print, but the header's close button stays
  // connected, so the sheet can still be closed then.
  _closeAction->setOnPressed(_printing ? OutlineButton::Action{} : OutlineButton::Action([this] { _closeSheet(); }));
}

void PosReceiptSheet::_closeSheet() {
  // Once a close has been accepted, further presses do nothing. If `closeRouteOf` reports false,
  // the flag stays clear and the next press tries again.
  if (_closing) return;
  _closing = closeRouteOf(this);
}

void PosReceiptSheet::showEvent(QShowEvent* event) {
  DraggableSheetBase::showEvent(event);
  // Qt sends a show event each time the widget is shown again; without this flag a second one
  // could print the receipt twice.
  if (_started) return;
  _started = true;
  // After the first frame has been drawn.
  QTimer::singleShot(0, this, [this] {
    runDetached(_loadAndAutoPrint(QPointer<PosReceiptSheet>(this)), QStringLiteral("the receipt's first print"));
  });
}

// Static, with the sheet as a QPointer held in the coroutine's own frame, because the sheet may be
// destroyed while the settings load.
QCoro::Task<void> PosReceiptSheet::_loadAndAutoPrint(QPointer<PosReceiptSheet> self) {
  if (!self) co_return;
  if (!self->_settingsLoaded) {
    std::optional<ReceiptPrintSettings> loaded = co_await ReceiptPrintService::loadSettings(self.data());
    if (!self) co_return;
    // The result may be empty and still counts as settled; `_settingsLoaded` records that the load
    // finished, not that settings were found.
    self->_settings = std::move(loaded);
    self->_settingsLoaded = true;
    self->_updateActions();
  }
  if (self->autoPrints()) co_await self->_printReceipt(true);
}

QCoro::Task<void> PosReceiptSheet::_printReceipt(bool silent) {
  QPointer self{this};
  // No wait lies between this check and setting the flag, so two calls on the GUI thread cannot
  // both get through.
  if (_printing) co_return;
  _printing = true;
  _updateActions();
  try {
    co_await ReceiptPrintService::printOrder(self.data(), _order, _settings, silent);
  } catch (...) {
    // Uses no member, so a failure is shown even if the sheet has been closed meanwhile. Catching
    // it here also lets the code below clear `_printing`; otherwise the buttons would stay without
    // actions.
    Toaster::error(cleanedFailureText(failureTextForm(std::current_exception())));
  }
  if (!self) co_return;
  _printing = false;
  _updateActions();
}

// The header's geometry is relative to the sheet, so `pos` has to be in the sheet's coordinates
// too.
bool PosReceiptSheet::isHeaderPoint(QPoint pos) const { return _header && _header->geometry().contains(pos); }

void PosReceiptSheet::onHeaderDrag(qreal dy) {
  const double height = availableHeight();
  if (height <= 0) return;
  // The size is a fraction of the available height and a downward drag shrinks it. With 800 px
  // available and a size of 0.75, dragging down 80 px gives 0.65; dragging down 400 px would give
  // 0.25 and is held at 0.4.
  jumpTo(std::clamp(sheetSize() - dy / height, minimumSize, maximumSize));
}

QCoro::Task<void> PosReceiptSheet::show(QPointer<QWidget> context, Order order,
                                        std::optional<ReceiptPrintSettings> settings) {
  // If the context widget is already gone, the call completes at once without showing a receipt.
  if (!context) co_return;
  auto* sheet = new PosReceiptSheet(std::move(order), std::move(settings));
  QPointer<OverlayRoute> route = openSheetArea(context, sheet, 0);
  (void)co_await awaitOverlay(route);
}

}  // namespace tavoro
