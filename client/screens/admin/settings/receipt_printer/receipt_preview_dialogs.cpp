/*
 * Draws a sample receipt from the print settings and can print that sample. `ReceiptPaperView`
 * builds the paper once, in its constructor, and both dialogs place it on a scrollable backdrop
 * between a header and a button row. The phone dialog only reports whether a test print was
 * chosen, and `showReceiptPreviewDialog` prints after it closes. The desktop dialog stays open and
 * prints from its own snapshot, as ESC/POS bytes to a network address or as a PDF to a system
 * printer. Logo loads and prints are coroutines that may outlive their widgets, so they reach
 * those through a `QPointer`.
 */
#include "screens/admin/settings/receipt_printer/receipt_preview_dialogs.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/state_error.h"
#include "screens/admin/settings/receipt_printer/receipt_setting_controller.h"
#include "shared/helpers/format_helper.h"
#include "shared/printing/receipt_escpos_printer.h"
#include "shared/receipt/receipt_pdf_builder.h"
#include "shared/receipt/receipt_print_service.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/rich_text/wysiwyg_editor_panel.h"
#include "widgets/shared/toaster.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

#include <cmath>

namespace tavoro {

namespace {

// Fixed colours instead of theme ones, because the paper stays white in dark mode and light theme
// text would vanish on it.
const QColor kReceiptPaperInk(0x21, 0x21, 0x21);
const QColor kReceiptPaperMuted(0x75, 0x75, 0x75);

// The dashes of the paper: floor(w / 8) dashes 4 long and 1 thick, spread from edge to edge.
class ReceiptDashedRule : public QWidget {
 public:
  explicit ReceiptDashedRule(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int count = width() / 8;
    // Below 8 pixels of width there is no room for a dash and nothing is drawn.
    if (count <= 0) return;
    const QColor ink(0, 0, 0, int(0.38 * 255));
    // The last dash must end at the right edge, so the starts share the width minus one dash. At
    // width 80 there are 10 dashes, 76 / 9 ≈ 8.44 apart, and the last covers 76 to 80. A single
    // dash (width 8 to 15) would divide by zero, hence the 0.
    const double step = count > 1 ? (width() - 4.0) / (count - 1) : 0;
    for (int i = 0; i < count; ++i) p.fillRect(QRectF(i * step, 0, 4, 1), ink);
  }
};

// Pixel sizes by role. The paper view fills them by position, so a new or moved field needs both
// of its size lists changed.
struct ReceiptPaperFonts {
  int body, muted, heading, small, table, tableMuted, mark;
};

QFont receiptPaperFont(int pixelSize, QFont::Weight weight) {
  QFont font(QStringLiteral("monospace"));
  // The hint makes Qt look for a typewriter style font where no family called "monospace" is
  // installed.
  font.setStyleHint(QFont::TypeWriter);
  // Sized in pixels, not points, so the text keeps its proportion to the paper, whose width is
  // also set in pixels.
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

QLabel* receiptPaperText(const QString& text, int size, QFont::Weight weight, const QColor& ink, Qt::Alignment align,
                         QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(receiptPaperFont(size, weight));
  label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(ink.name()));
  label->setAlignment(align);
  // The paper has a fixed width, so a long store name or address has to continue on further lines.
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// A label and value row: the label at its natural width, 8 apart, the value right-aligned.
QWidget* receiptPaperRow(const QString& label, const QString& value, QFont labelFont, QFont valueFont,
                         const QColor& labelInk, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(8);
  auto* l = new QLabel(label, row);
  l->setFont(labelFont);
  l->setStyleSheet(QStringLiteral("color:%1;").arg(labelInk.name()));
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* v = new QLabel(value, row);
  v->setFont(valueFont);
  v->setStyleSheet(QStringLiteral("color:%1;").arg(kReceiptPaperInk.name()));
  v->setAlignment(Qt::AlignRight | Qt::AlignTop);
  v->setWordWrap(true);
  v->setTextInteractionFlags(Qt::TextSelectableByMouse);
  line->addWidget(l, 0, Qt::AlignTop);
  // Only the value stretches: it takes the width the label leaves and wraps inside it, while the
  // top alignment keeps the label beside the value's first line.
  line->addWidget(v, 1);
  // The name is built from the visible label, e.g. "receipt_paper_row_TOTAL", so rewording a label
  // also renames its row.
  row->setObjectName(QStringLiteral("receipt_paper_row_") + label);
  return row;
}

// Runs detached from the paper that starts it, so the address is held by value and the label
// through a `QPointer`.
QCoro::Task<void> receiptPaperLoadLogo(QPointer<QLabel> target, QString url, int side, bool hideOnFailure) {
  const QImage image = co_await ReceiptPrintService::_loadLogoImage(url);
  // The paper may have been destroyed while the image loaded.
  if (!target) co_return;
  if (image.isNull()) {
    // With `hideOnFailure` unset, the label keeps the pixmap it already shows, which is the
    // storefront icon.
    if (hideOnFailure) target->hide();
    co_return;
  }
  // Fits the image into a square without distorting it: 200 by 100 with side 52 becomes 52 by 26.
  target->setPixmap(QPixmap::fromImage(image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  // Needed for the thermal logo, which stays hidden until its image is there.
  target->show();
}

// `parent` must not be null, since its pixel ratio decides how finely the icon is rendered.
QLabel* receiptPaperIcon(int size, QWidget* parent) {
  auto* icon = new QLabel(parent);
  icon->setObjectName(QStringLiteral("receipt_paper_storefront"));
  icon->setPixmap(AppIcons::pixmap(AppIcon::storefront, size, kReceiptPaperMuted, parent->devicePixelRatioF()));
  icon->setAlignment(Qt::AlignCenter);
  return icon;
}

// The sample receipt's preview area: the paper centred on a grey backdrop, scrollable.
QScrollArea* receiptPreviewBackdrop(QWidget* paper, QMargins padding, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("receipt_preview_area"));
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the inner widget grow to the whole viewport, so the grey also fills the space around a
  // short paper.
  scroll->setWidgetResizable(true);
  auto* inner = new QWidget(scroll);
  // Without this a plain child widget does not paint the palette's window colour set below.
  inner->setAutoFillBackground(true);
  QPalette pal = inner->palette();
  pal.setColor(QPalette::Window, kit::isDark() ? QColor(0x12, 0x12, 0x12) : QColor(0xEE, 0xEE, 0xEE));
  inner->setPalette(pal);
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(padding);
  column->addWidget(paper, 0, Qt::AlignHCenter | Qt::AlignTop);
  // Takes up the spare height, so a short paper stays at the top.
  column->addStretch(1);
  scroll->setWidget(inner);
  return scroll;
}

QLabel* receiptPreviewSubtitle(const QString& text, QWidget* parent) {
  auto* subtitle = new QLabel(text, parent);
  subtitle->setObjectName(QStringLiteral("receipt_preview_subtitle"));
  QFont font = subtitle->font();
  font.setPixelSize(12);
  font.setWeight(QFont::Medium);
  subtitle->setFont(font);
  subtitle->setStyleSheet(QStringLiteral("color:%1;").arg(ColorsConfig::dynamicTextSecondary().name()));
  subtitle->setContentsMargins(20, 0, 20, 8);
  return subtitle;
}

// With `equalWidths` the buttons share the row evenly; otherwise a leading stretch pushes them to
// the right at their own widths.
QWidget* receiptPreviewFooter(QList<QWidget*> buttons, bool equalWidths, int gap, QWidget* parent) {
  auto* footer = new QFrame(parent);
  footer->setObjectName(QStringLiteral("receipt_preview_footer"));
  // The id selector limits the border to the footer; a bare rule would be inherited by the buttons
  // inside it.
  footer->setStyleSheet(QStringLiteral("#receipt_preview_footer{border-top:1px solid %1;}")
                            .arg(ColorsConfig::dynamicBorder().name()));
  auto* row = new QHBoxLayout(footer);
  row->setContentsMargins(16, 12, 16, 12);
  row->setSpacing(gap);
  if (!equalWidths) row->addStretch(1);
  for (QWidget* button : buttons) {
    // The cast is unchecked, so the list may hold only widgets derived from `AppButtonBase`.
    auto* appButton = static_cast<AppButtonBase*>(button);
    appButton->setButtonHeight(40);
    if (equalWidths) appButton->setButtonWidth(AppButtonMetrics::fillWidth);
    row->addWidget(button, equalWidths ? 1 : 0);
  }
  return footer;
}

}  // namespace

// Reads the settings once and keeps no link to them, so changed settings need a new view.
// `desktop` selects the source of the width, the sample data, the logo sizes and the test for
// header and footer; the paper size decides between the thermal and the page layout. Blocks are
// added from top to bottom, so the order of the code is the order on the paper.
ReceiptPaperView::ReceiptPaperView(const ReceiptPrintSettings& s, bool desktop, QWidget* parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("receipt_paper"));
  const ReceiptPaperSizeOption paper = s.paper();
  const bool thermal = paper.isThermal;
  _narrow = receiptPreviewIsNarrow(paper);
  _width = desktop ? ReceiptPreviewSettings::fromSettings(s).paperWidth() : phoneReceiptPaperWidth(paper);
  setFixedWidth(_width);
  setStyleSheet(QStringLiteral("#receipt_paper{background:white;border-radius:4px;border:1px solid rgba(0,0,0,30);}"));
  const ReceiptPaperFonts f = _narrow ? ReceiptPaperFonts{11, 10, 10, 9, 11, 10, 8} : ReceiptPaperFonts{12, 11, 11, 10, 11, 10, 9};
  // The desktop paper passes false, as both desktop print paths do, so the preview and its prints
  // start from the same sample data.
  const ReceiptSampleData sample = ReceiptSampleData::fromAuth(!desktop);
  auto* column = new QVBoxLayout(this);
  const int side = _narrow ? 10 : 14;
  column->setContentsMargins(side, 10, side, 10);
  column->setSpacing(0);
  const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignTop;
  // A missing address and a blank one both become empty, which the branches below read as "no logo
  // to load".
  const QString logoUrl = sample.logoUrl ? sample.logoUrl->trimmed() : QString();

  // Store block.
  auto storeLines = [&](QVBoxLayout* into, Qt::Alignment align) {
    // Both logo arrangements share these lines. Address and phone are skipped when empty even if
    // switched on; the store name depends on its switch alone.
    if (s.showStoreName)
      into->addWidget(receiptPaperText(sample.storeName, f.heading, QFont::Bold, kReceiptPaperInk, align, this));
    if (s.showStoreAddress && !sample.address.isEmpty())
      into->addWidget(receiptPaperText(sample.address, f.small, QFont::Medium, kReceiptPaperMuted, align, this));
    if (s.showStorePhone && !sample.phone.isEmpty())
      into->addWidget(receiptPaperText(sample.phone, f.small, QFont::Medium, kReceiptPaperMuted, align, this));
  };
  // Only page paper with the logo on puts the logo beside the text. Thermal paper, and page paper
  // without a logo, use the centred column.
  if (!thermal && s.showLogo) {
    auto* row = new QHBoxLayout();
    row->setSpacing(desktop ? 12 : 10);
    const int logoSide = desktop ? 52 : 44;
    // The storefront icon goes in first and a loaded logo replaces it, so a missing address or a
    // failed load still leaves a picture.
    QLabel* logo = receiptPaperIcon(desktop ? 40 : 36, this);
    // The box has its final size from the start, so the text beside it does not move when the logo
    // arrives.
    logo->setFixedSize(logoSide, logoSide);
    if (!logoUrl.isEmpty())
      runDetached(receiptPaperLoadLogo(logo, logoUrl, logoSide, false), QStringLiteral("loading the receipt logo"));
    row->addWidget(logo, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    storeLines(texts, Qt::AlignLeft | Qt::AlignTop);
    row->addLayout(texts, 1);
    column->addLayout(row);
  } else {
    if (s.showLogo) {
      if (!logoUrl.isEmpty()) {
        auto* logo = new QLabel(this);
        logo->setObjectName(QStringLiteral("receipt_paper_logo"));
        logo->setAlignment(Qt::AlignCenter);
        // Starts hidden and is shown only by a successful load; after a failure it stays hidden,
        // and no icon takes its place.
        logo->hide();
        runDetached(receiptPaperLoadLogo(logo, logoUrl, 28, true), QStringLiteral("loading the receipt logo"));
        column->addWidget(logo, 0, Qt::AlignHCenter);
        column->addSpacing(3);
      } else {
        column->addWidget(receiptPaperIcon(22, this), 0, Qt::AlignHCenter);
        column->addSpacing(2);
      }
    }
    storeLines(column, centre);
  }

  // Header: the phone paper tests the header's plain text, the desktop one the stored text.
  const bool hasHeader = desktop ? !s.headerText.trimmed().isEmpty() : !s.headerPlain().isEmpty();
  // Used for header and footer alike. It receives the stored rich text, not the plain form, so its
  // formatting can show on the paper.
  auto richBlock = [&](const QString& stored, const QString& name) {
    auto* block = new WysiwygRichPreview(stored, this);
    block->setObjectName(name);
    block->setFont(receiptPaperFont(f.small, QFont::Medium));
    block->setStyleSheet(QStringLiteral("color:%1;").arg(kReceiptPaperMuted.name()));
    block->setAlignment(Qt::AlignHCenter);
    return block;
  };
  if (hasHeader) {
    column->addSpacing(2);
    column->addWidget(richBlock(s.headerText, QStringLiteral("receipt_paper_header")));
  }
  column->addSpacing(3);
  column->addWidget(new ReceiptDashedRule(this));
  column->addSpacing(3);

  const QFont body = receiptPaperFont(f.body, QFont::Medium);
  const QFont bodyBold = receiptPaperFont(f.body, QFont::Bold);
  if (s.showOrderNumber) column->addWidget(receiptPaperRow(QStringLiteral("Order"), QStringLiteral("SAMPLE-001"), body, bodyBold, kReceiptPaperInk, this));
  if (s.showDatetime) column->addWidget(receiptPaperRow(QStringLiteral("Date"), sample.dateText, body, bodyBold, kReceiptPaperInk, this));
  if (s.showCashierName) column->addWidget(receiptPaperRow(QStringLiteral("Cashier"), sample.cashierName, body, bodyBold, kReceiptPaperInk, this));
  if (s.showCustomerInfo) column->addWidget(receiptPaperRow(QStringLiteral("Customer"), QStringLiteral("Sample Customer"), body, bodyBold, kReceiptPaperInk, this));

  column->addSpacing(3);
  // Thermal paper stacks name, SKU and quantity beside the amount, since it is too narrow for
  // columns; page paper gets a bordered table.
  if (thermal) {
    column->addWidget(new ReceiptDashedRule(this));
    column->addSpacing(3);
    for (const ReceiptSampleItem& item : ReceiptSampleData::items()) {
      auto* row = new QHBoxLayout();
      row->setSpacing(8);
      auto* left = new QVBoxLayout();
      left->setSpacing(0);
      left->addWidget(receiptPaperText(item.name, f.body, QFont::Bold, kReceiptPaperInk, Qt::AlignLeft, this));
      if (s.showItemSku) left->addWidget(receiptPaperText(item.sku, f.muted, QFont::Medium, kReceiptPaperMuted, Qt::AlignLeft, this));
      left->addWidget(receiptPaperText(QString::number(item.quantity) + QStringLiteral(" \u00D7 ") +
                                           FormatHelper::currency(item.price),
                                       f.muted, QFont::Medium, kReceiptPaperMuted, Qt::AlignLeft, this));
      row->addLayout(left, 1);
      row->addWidget(receiptPaperText(FormatHelper::currency(item.amount()), f.body, QFont::Bold, kReceiptPaperInk,
                                      Qt::AlignRight | Qt::AlignTop, this),
                     0, Qt::AlignTop);
      column->addLayout(row);
      column->addSpacing(3);
    }
    column->addWidget(new ReceiptDashedRule(this));
    column->addSpacing(2);
  } else {
    auto* table = new QFrame(this);
    table->setObjectName(QStringLiteral("receipt_paper_table"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    QStringList headers{QStringLiteral("Item")};
    // Relative column widths, kept in step with `headers`. With the SKU column they are 24, 12, 7,
    // 11, 12, so the item gets 24 of 66 parts; without it 28, 7, 12, 13, so it gets 28 of 60.
    QList<int> stretch{s.showItemSku ? 24 : 28};
    if (s.showItemSku) { headers << QStringLiteral("SKU"); stretch << 12; }
    headers << QStringLiteral("Qty") << QStringLiteral("Price") << QStringLiteral("Amount");
    stretch << 7 << (s.showItemSku ? 11 : 12) << (s.showItemSku ? 12 : 13);
    const QString cellStyle = QStringLiteral("border:0.8px solid rgba(0,0,0,66);padding:1px 4px;color:%1;%2");
    auto cell = [&](int r, int c, const QString& text, bool bold, bool muted, bool header) {
      auto* label = new QLabel(text, table);
      label->setFont(receiptPaperFont(muted ? f.tableMuted : f.table, bold ? QFont::Bold : QFont::Medium));
      label->setStyleSheet(cellStyle.arg((muted ? kReceiptPaperMuted : kReceiptPaperInk).name(),
                                         header ? QStringLiteral("background:#EEEEEE;") : QString()));
      // Column 1 is the SKU only when that column is shown; otherwise it is the quantity, which is
      // right-aligned like the other numbers.
      const bool leftAligned = c == 0 || (s.showItemSku && c == 1);
      label->setAlignment((leftAligned ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
      label->setWordWrap(true);
      grid->addWidget(label, r, c);
    };
    for (int c = 0; c < headers.size(); ++c) {
      cell(0, c, headers[c], true, false, true);
      grid->setColumnStretch(c, stretch[c]);
    }
    int r = 1;
    for (const ReceiptSampleItem& item : ReceiptSampleData::items()) {
      // A running index instead of fixed numbers: without the SKU the later cells move one column
      // left, exactly as the headers do.
      int c = 0;
      cell(r, c++, item.name, false, false, false);
      if (s.showItemSku) cell(r, c++, item.sku, false, true, false);
      cell(r, c++, QString::number(item.quantity), false, false, false);
      cell(r, c++, FormatHelper::currency(item.price), false, false, false);
      cell(r, c++, FormatHelper::currency(item.amount()), true, false, false);
      ++r;
    }
    column->addWidget(table);
    column->addSpacing(3);
  }

  const QFont totalLabel = receiptPaperFont(f.small, QFont::Medium);
  const QFont totalValue = receiptPaperFont(f.heading, QFont::Bold);
  auto total = [&](const QString& label, double amount) {
    column->addWidget(receiptPaperRow(label, FormatHelper::currency(amount), totalLabel, totalValue, kReceiptPaperMuted, this));
  };
  total(QStringLiteral("Subtotal"), ReceiptSampleData::subtotal());
  // The switch hides this line only. TOTAL comes from the same sample figure either way.
  if (s.showTaxBreakdown) total(QStringLiteral("Tax (12%)"), ReceiptSampleData::tax());
  total(QStringLiteral("TOTAL"), ReceiptSampleData::total());
  column->addWidget(receiptPaperRow(QStringLiteral("Paid via"), QStringLiteral("Cash"), totalLabel, totalValue, kReceiptPaperMuted, this));
  total(QStringLiteral("Amount paid"), ReceiptSampleData::amountPaid());
  total(QStringLiteral("Change"), ReceiptSampleData::change());
  column->addSpacing(2);
  column->addWidget(new ReceiptDashedRule(this));
  column->addSpacing(2);
  // A receipt without its own footer text gets the thank-you line, so this block is never blank.
  const bool hasFooter = desktop ? !s.footerText.trimmed().isEmpty() : !s.footerPlain().isEmpty();
  if (hasFooter) column->addWidget(richBlock(s.footerText, QStringLiteral("receipt_paper_footer")));
  else column->addWidget(receiptPaperText(QStringLiteral("Thank you for your purchase!"), f.small, QFont::Medium, kReceiptPaperMuted, centre, this));
  column->addSpacing(2);
  QLabel* mark = receiptPaperText(QStringLiteral("*** SAMPLE PREVIEW ***"), f.mark, QFont::Bold, kReceiptPaperMuted, centre, this);
  // Letter spacing is not part of `receiptPaperFont`, so the label's font is copied, widened and
  // set again.
  QFont markFont = mark->font();
  markFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
  mark->setFont(markFont);
  mark->setObjectName(QStringLiteral("receipt_paper_mark"));
  column->addWidget(mark);
}

// Prints nothing itself: its two buttons close the route with false or true, and the function that
// opened the dialog acts on that value.
ReceiptPreviewDialog::ReceiptPreviewDialog(const ReceiptPrintSettings& settings, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("receipt_preview_dialog"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new DialogHeader(AppIcon::receiptLong, QStringLiteral("Receipt Preview")));
  const QString code = settings.paperSize;
  column->addWidget(receiptPreviewSubtitle(QStringLiteral("Sample receipt \u00B7 ") + code +
                                               (settings.isThermalPaper() ? QStringLiteral(" thermal") : QString()),
                                           this));
  _paper = new ReceiptPaperView(settings, false);
  // The paper was made without a parent; the backdrop's layout adopts it here.
  column->addWidget(receiptPreviewBackdrop(_paper, QMargins(16, 20, 16, 20), this), 1);
  auto* close = new OutlineButton(QStringLiteral("Close"), [this] { closeRouteOf(this, std::any(false)); }, this);
  close->setObjectName(QStringLiteral("receipt_preview_close"));
  auto* print = new PrimaryButton(QStringLiteral("Test Print"), [this] { closeRouteOf(this, std::any(true)); }, this);
  print->setObjectName(QStringLiteral("receipt_preview_test_print"));
  column->addWidget(receiptPreviewFooter({close, print}, true, 10, this));
}

// Takes the settings by value, because they are still needed for printing after the dialog and its
// paper are gone.
QCoro::Task<void> showReceiptPreviewDialog(QPointer<QWidget> context, ReceiptPrintSettings settings) {
  if (!context) co_return;
  auto* surface = new DialogSurface();
  auto* layout = new QVBoxLayout(surface);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ReceiptPreviewDialog(settings, surface));
  const QWidget* window = context->window();
  // The dialog is 48 pixels shorter than the window: 900 gives 852.
  const int height = window ? window->height() : 800;
  QPointer<OverlayRoute> route = openCenteredDialog(
      context, surface, DialogSize{.width = 480, .maxHeight = std::max(0, height - 48), .exactHeight = height - 48,
                                   .windowMargin = 20},
      std::type_index(typeid(bool)));
  const std::optional<bool> result = co_await awaitOverlayValue<bool>(route);
  // The result is empty when the route closed without a value, and an empty optional also differs
  // from true, so only "Test Print" goes on.
  if (result != true || !context) co_return;
  co_await QCoro::sleepFor(timings().receiptTestPrintDelay);
  // The context may have gone during the pause, and the print call below needs it.
  if (!context) co_return;
  // An exception from the awaited print surfaces at the `co_await`, so this catch turns a late
  // failure into a message as well.
  try {
    co_await ReceiptPrintService::printSample(QPointer<QObject>(context.data()), std::move(settings));
  } catch (...) {
    Toaster::error(cleanedFailureText(failureTextForm(std::current_exception())));
  }
}

ReceiptPreviewSettings receiptPreviewSettingsFromController(const ReceiptSettingController& controller) {
  return ReceiptPreviewSettings::fromSettings(controller.currentSettings());
}

// Paper and print both read `_snapshot`, so what is printed matches what is shown even if the
// settings form changes while the dialog is open.
ReceiptPreviewDialogDesktop::ReceiptPreviewDialogDesktop(ReceiptPreviewSettings snapshot, QWidget* parent)
    : QWidget(parent), _snapshot(std::move(snapshot)) {
  setObjectName(QStringLiteral("receipt_preview_dialog_desktop"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new DialogHeader(AppIcon::receiptLong, QStringLiteral("Receipt Preview")));
  column->addWidget(receiptPreviewSubtitle(QStringLiteral("Sample receipt \u00B7 ") + _snapshot.paper().label, this));
  _paper = new ReceiptPaperView(_snapshot.values, true);
  column->addWidget(receiptPreviewBackdrop(_paper, QMargins(20, 20, 20, 20), this), 1);
  auto* close = new OutlineButton(QStringLiteral("Close"), [this] { closeRouteOf(this); }, this);
  close->setObjectName(QStringLiteral("receipt_preview_close"));
  _printButton = new PrimaryButton(QStringLiteral("Print"), [this] { _onPrint(); }, this);
  _printButton->setObjectName(QStringLiteral("receipt_preview_print"));
  _printButton->setLeadingIcon(AppIcon::print);
  column->addWidget(receiptPreviewFooter({close, _printButton}, false, 8, this));
}

// Keeps the flag and the button's loading state together; setting one alone would leave a button
// that looks ready but ignores presses, or the reverse.
void ReceiptPreviewDialogDesktop::_setPrinting(bool printing) {
  _isPrinting = printing;
  _printButton->setLoading(printing);
}

void ReceiptPreviewDialogDesktop::_onPrint() {
  if (_isPrinting) return;
  // Set before the coroutine starts, so a second press during a print returns at the test above.
  // `_print` clears it at its end.
  _setPrinting(true);
  runDetached(_print(QPointer<ReceiptPreviewDialogDesktop>(this)), QStringLiteral("printing the receipt sample"));
}

// Works through `self` rather than `this`, because the dialog can be closed at any await.
QCoro::Task<void> ReceiptPreviewDialogDesktop::_print(QPointer<ReceiptPreviewDialogDesktop> self) {
  // `self` must still be alive here, which holds because `_onPrint` starts the task directly. The
  // copy lets the rest run without the dialog.
  const ReceiptPreviewSettings snapshot = self->_snapshot;
  const QString type = snapshot.values.connectionType;
  try {
    // Tested first, so these two connection types never reach the network or PDF paths, whatever
    // the paper size is.
    if (type == QLatin1String("USB") || type == ReceiptPrintSettings::kBluetooth) {
      Toaster::error(QStringLiteral("USB/Bluetooth ESC/POS is not supported yet. Set Connection Type to Network and "
                                    "enter the printer IP."));
    } else if (snapshot.usesEscPos()) {
      co_await _printEscPos(self, snapshot);
    } else {
      co_await _printPdf(self, snapshot);
    }
  } catch (...) {
    Toaster::error(QStringLiteral("Could not print preview: ") + failureTextForm(std::current_exception()));
  }
  // Reached after success, failure and early refusals alike, since the catch lets nothing through.
  // `printFinished` therefore means that the attempt ended, not that paper came out.
  if (self) {
    self->_setPrinting(false);
    emit self->printFinished();
  }
}

// The dialog parameter is left unnamed because nothing here depends on the dialog still being
// open.
QCoro::Task<void> ReceiptPreviewDialogDesktop::_printEscPos(QPointer<ReceiptPreviewDialogDesktop>,
                                                            ReceiptPreviewSettings snapshot) {
  const QString host = snapshot.values.printerIp.trimmed();
  if (host.isEmpty()) {
    Toaster::error(QStringLiteral("Enter Printer IP under Printer Connection for Network ESC/POS."));
    co_return;
  }
  const ReceiptSampleData sample = ReceiptSampleData::fromAuth(false);
  const ReceiptPrintSettings record = snapshot.escPosRecord();
  // The bytes are built once and the same buffer is sent for each copy.
  const QByteArray bytes = ReceiptEscPosPrinter::buildSampleReceipt(receiptEscPosOptionsFor(record), sample.storeName,
                                                                   sample.address, sample.phone, sample.cashierName);
  const qint64 port = record.printerPort;
  // Zero or a negative number still prints one receipt; 3 sends three.
  const int copies = record.printCopies > 0 ? int(record.printCopies) : 1;
  // One copy after the other; a failing send stops the rest. The print goes on after a close.
  for (int i = 0; i < copies; ++i) co_await ReceiptEscPosPrinter::send(bytes, host, port);
  // Reached only when every copy was sent, since a failing send throws past it into the catch of
  // `_print`.
  Toaster::normal(QStringLiteral("Sent ESC/POS to ") + host + QStringLiteral(":") + QString::number(port));
}

// Unlike the ESC/POS path, this one stops at the next check if the dialog closes before the job is
// handed over.
QCoro::Task<void> ReceiptPreviewDialogDesktop::_printPdf(QPointer<ReceiptPreviewDialogDesktop> self,
                                                         ReceiptPreviewSettings snapshot) {
  const QString name = snapshot.values.printerName.trimmed();
  if (name.isEmpty()) {
    Toaster::error(QStringLiteral("Select a printer in Printer Connection first (Scan Printers)."));
    co_return;
  }
  PrintingClient& printing = PrintingClient::current();
  const QList<SystemPrinter> printers = co_await printing.listPrinters();
  if (!self) co_return;
  // The saved name is matched against a list fetched just now, so a printer removed since it was
  // chosen leads to the message below.
  const std::optional<SystemPrinter> printer = resolveConfiguredPrinter(printers, name);
  if (!printer) {
    Toaster::error(QStringLiteral("Printer \"") + name + QStringLiteral("\" was not found. Scan Printers and select it again."));
    co_return;
  }
  const QByteArray pdf = co_await _buildSampleReceiptPdf(snapshot);
  if (!self) co_return;
  // The printer's address is preferred as its identifier; the name is used only when the address
  // is empty.
  const bool sent = co_await printing.directPrintPdf(printer->url.isEmpty() ? printer->name : printer->url,
                                                     kSampleJobName, _pdfPageFormat(snapshot.paper()), pdf);
  // Once the job has been handed over, closing the dialog only suppresses this message.
  if (sent && self) Toaster::normal(QStringLiteral("Sent to ") + printer->name);
}

// Delegates to the print service, so sample pages get the page format the service works out for
// the same paper.
PdfPageFormat ReceiptPreviewDialogDesktop::_pdfPageFormat(const ReceiptPaperSizeOption& paper) {
  return ReceiptPrintService::_pdfPageFormat(paper);
}

// Applies the same display switches as `ReceiptPaperView`, so a new switch has to be handled in
// both places.
QCoro::Task<QByteArray> ReceiptPreviewDialogDesktop::_buildSampleReceiptPdf(ReceiptPreviewSettings snapshot) {
  // Refers into the by-value parameter, which lives in the coroutine's frame and so stays valid
  // across the logo await.
  const ReceiptPrintSettings& s = snapshot.values;
  const ReceiptPaperSizeOption paper = snapshot.paper();
  const ReceiptSampleData sample = ReceiptSampleData::fromAuth(false);
  receiptPdfFonts();  // missing fonts fail before the logo is fetched
  ReceiptPdfContent content;
  content.paper = ReceiptPdfPaper{paper.widthMm, paper.heightMm, paper.marginXMm, paper.marginYMm, paper.baseFontSize,
                                  paper.isThermal};
  content.showLogo = s.showLogo;
  if (s.showLogo) content.logo = co_await ReceiptPrintService::_loadLogoImage(sample.logoUrl);
  if (s.showStoreName) content.storeName = sample.storeName;
  // An empty address or phone leaves its field unset even when switched on, as on the on-screen
  // paper.
  if (s.showStoreAddress && !sample.address.isEmpty()) content.storeAddress = sample.address;
  if (s.showStorePhone && !sample.phone.isEmpty()) content.storePhone = sample.phone;
  // The PDF gets the header as plain text, while the paper on screen shows the rich form. Stored
  // text that is blank gives an empty header.
  content.header = s.headerText.trimmed().isEmpty() ? QString() : s.headerPlain();
  if (s.showOrderNumber) content.reference = QStringLiteral("SAMPLE-001");
  if (s.showDatetime) content.date = sample.dateText;
  if (s.showCashierName) content.cashier = sample.cashierName;
  if (s.showCustomerInfo) content.customer = QStringLiteral("Sample Customer");
  content.showItemSku = s.showItemSku;
  // The quantity goes in as ready text, price and amount as numbers.
  for (const ReceiptSampleItem& item : ReceiptSampleData::items())
    content.lines.push_back({item.name, item.sku, QString::number(item.quantity), item.price, item.amount()});
  content.subTotal = ReceiptSampleData::subtotal();
  if (s.showTaxBreakdown) content.tax = ReceiptSampleData::tax();
  content.total = ReceiptSampleData::total();
  content.paymentMethod = QStringLiteral("Cash");
  content.amountPaid = ReceiptSampleData::amountPaid();
  content.change = ReceiptSampleData::change();
  // Stored text that holds markup but no words passes the first test and may still give an empty
  // plain form; the test below then puts in the thank-you line.
  const QString footer = s.footerText.trimmed().isEmpty() ? QString() : s.footerPlain();
  content.footer = (footer.isEmpty() ? QStringLiteral("Thank you for your purchase!") : footer) +
                   QStringLiteral("\n\n*** SAMPLE PREVIEW ***");
  co_return buildReceiptPdf(content);
}

// Both pointers are needed only up to the opening: the controller is read once into a snapshot and
// not used again.
QCoro::Task<void> showReceiptPreviewDialogDesktop(QPointer<QWidget> context,
                                                  QPointer<ReceiptSettingController> controller) {
  if (!context || !controller) co_return;
  auto* surface = new DialogSurface();
  auto* layout = new QVBoxLayout(surface);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ReceiptPreviewDialogDesktop(receiptPreviewSettingsFromController(*controller), surface));
  const QWidget* window = context->window();
  const int height = window ? window->height() : 900;
  QPointer<OverlayRoute> route =
      openCenteredDialog(context, surface,
                         DialogSize{.width = 560, .maxHeight = std::max(0, height - 48),
                                    .exactHeight = std::max(0, height - 48), .windowMargin = 24});
  // Waits for the close alone and takes no value, because this dialog has already done its own
  // printing.
  co_await awaitOverlay(route);
}

}  // namespace tavoro
