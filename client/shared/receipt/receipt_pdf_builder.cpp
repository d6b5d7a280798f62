/*
 * Lays a receipt out as a list of measured blocks and paints them through QPdfWriter into a byte
 * array. buildReceiptPdf loads the fonts, prepares the writer and lets ReceiptPdfLayout measure
 * the texts against it; only then is the height of a thermal page known. A block is a height plus
 * a closure that draws at the top edge it is given, which keeps measuring apart from placing and
 * lets pages break between blocks. Positions and sizes are kept in points and scaled to the
 * writer's units for measuring and drawing. Once painting has ended, the page boxes in the
 * finished bytes are set to the exact size.
 */
#include "shared/receipt/receipt_pdf_builder.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <functional>

#include "app/helpers/app_assets.h"
#include "app/helpers/state_error.h"

namespace tavoro {

namespace {

// 80 mm comes to 80 * 72 / 25.4 = 226.77 pt.
constexpr double kReceiptPointsPerMm = 72.0 / 25.4;
// Side, in points, of the square the logo is fitted into on sheet paper; thermal paper uses the
// centred height below instead.
constexpr double kReceiptLogoRowBox = 48;
constexpr double kReceiptLogoRowGap = 10;
constexpr double kReceiptCentredLogoHeight = 28;
constexpr double kReceiptTableCellPad = 3;
const QColor kReceiptRuleColour(0x61, 0x61, 0x61);
// The writer's resolution. The layout works in points; the writer rounds a font's size to whole
// device units, which at 72 dpi would set an 8.5 pt text at 9 pt over 8.5 pt advances (glyphs
// overlap and the text no longer reads back), so drawing is done in 1/1200 inch.
constexpr int kReceiptPdfDpi = 1200;
// Device units per point, about 16.67. An 8.5 pt font is then about 142 units tall, so rounding to
// a whole unit hardly changes it.
constexpr double kReceiptPdfScale = kReceiptPdfDpi / 72.0;

QRectF receiptPdfDevice(const QRectF& r) {
  return QRectF(r.x() * kReceiptPdfScale, r.y() * kReceiptPdfScale, r.width() * kReceiptPdfScale,
                r.height() * kReceiptPdfScale);
}
QPointF receiptPdfDevice(const QPointF& p) { return p * kReceiptPdfScale; }

// One piece of the receipt, drawn at a top edge; pages break only between pieces.
struct ReceiptPdfBlock {
  // In points. buildReceiptPdf sums these for the thermal page height and uses them to move down
  // the page, so the closure has to stay within this height.
  double height = 0;
  // Runs after the layout method that made it has returned, so it holds copies of what it draws.
  // The methods below first copy members such as _left into locals, because naming a member inside
  // a [=] closure would capture the layout's this pointer instead.
  std::function<void(QPainter&, double top)> draw;
};

// Measures the content and queues its blocks in print order. It keeps a reference to the content
// and a pointer to the device, so both must outlive it, and the device must already have its final
// resolution because font metrics depend on it. blocks() moves the list out at its end, so one
// layout serves one call.
class ReceiptPdfLayout {
 public:
  ReceiptPdfLayout(const ReceiptPdfContent& content, QPaintDevice* device)
      : _content(content), _device(device) {
    const PdfPageFormat format = receiptPdfPageFormat(content.paper);
    _left = format.marginXPt;
    // At least 10 pt remain for text, even if the margins would use up the paper. 80 mm paper with
    // 2 mm margins leaves 76 mm, about 215.4 pt.
    _width = std::max(10.0, format.widthPt - 2 * format.marginXPt);
    _base = content.paper.baseFontSize;
  }

  std::vector<ReceiptPdfBlock> blocks() {
    storeBlock();
    if (!_content.header.isEmpty()) {
      space(1);
      text(_content.header, font(_base - 2, false), Qt::AlignHCenter);
    }
    rule();
    const QFont metaKey = font(_base - 1, false);
    const QFont metaValue = font(_base - 1, true);
    if (_content.reference) keyValue(QStringLiteral("Order"), *_content.reference, metaKey, metaValue);
    if (_content.date) keyValue(QStringLiteral("Date"), *_content.date, metaKey, metaValue);
    if (_content.cashier) keyValue(QStringLiteral("Cashier"), *_content.cashier, metaKey, metaValue);
    if (_content.customer) keyValue(QStringLiteral("Customer"), *_content.customer, metaKey, metaValue);
    // Thermal paper stacks each item's lines between two dashed rules; on sheet paper the table
    // has its own borders and only needs a gap after it.
    if (_content.paper.thermal) {
      rule();
      thermalItems();
      rule();
    } else {
      itemTable();
      space(4);
    }
    totals();
    rule();
    space(1);
    text(_content.footer, font(_base - 2, false), Qt::AlignHCenter);
    return std::move(_blocks);
  }

 private:
  QFont font(double size, bool bold) const {
    const ReceiptPdfFonts& fonts = receiptPdfFonts();
    QFont f(bold ? fonts.bold : fonts.regular);
    // Qt rejects point sizes of 0 or below, and callers subtract up to 2 from the base size, so
    // the result is held at 1 or more.
    f.setPointSizeF(std::max(1.0, size));
    f.setBold(bold);
    f.setKerning(true);
    return f;
  }

  // Height in points of the text wrapped to the given width. The measuring box is practically
  // bottomless, so each wrapped line counts, and the font's own line height is the least returned,
  // which gives an empty string one line.
  double textHeight(const QString& s, const QFont& f, double width, int align) const {
    const QFontMetricsF fm(f, _device);
    const QRectF r = fm.boundingRect(QRectF(0, 0, width * kReceiptPdfScale, 1e8),
                                     align | Qt::TextWordWrap, s);
    return std::max(r.height(), fm.height()) / kReceiptPdfScale;
  }

  double advance(const QString& s, const QFont& f) const {
    return QFontMetricsF(f, _device).horizontalAdvance(s) / kReceiptPdfScale;
  }

  // Uses the same word wrap flag as textHeight. The two must agree, or a text could take more
  // lines than its block has reserved.
  static void drawText(QPainter& p, const QRectF& r, const QString& s, const QFont& f, int align) {
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(receiptPdfDevice(r), align | Qt::AlignTop | Qt::TextWordWrap, s);
  }

  // An empty block that only pushes the next one down.
  void space(double h) { _blocks.push_back({h, [](QPainter&, double) {}}); }

  void text(const QString& s, const QFont& f, int align) {
    const double left = _left, width = _width;
    const double h = textHeight(s, f, width, align);
    _blocks.push_back({h, [=](QPainter& p, double top) {
                         drawText(p, QRectF(left, top, width, h), s, f, align);
                       }});
  }

  void rule() {
    const double left = _left, width = _width;
    // The block is 4.6 pt high: 2 above, the 0.6 line, 2 below. A pen is centred on its path, so y
    // adds half the line's thickness.
    _blocks.push_back({2 + 0.6 + 2, [=](QPainter& p, double top) {
                         QPen pen(kReceiptRuleColour, 0.6 * kReceiptPdfScale);
                         // Qt's default square cap would lengthen each dash by half a pen width at
                         // both ends, turning 3 pt on and 3 off into 3.6 and 2.4.
                         pen.setCapStyle(Qt::FlatCap);
                         pen.setDashPattern({3 / 0.6, 3 / 0.6});  // in pen widths: 3 pt on, 3 off
                         p.setPen(pen);
                         const double y = top + 2 + 0.3;
                         p.drawLine(receiptPdfDevice(QPointF(left, y)),
                                    receiptPdfDevice(QPointF(left + width, y)));
                       }});
  }

  // A label taking the remaining width on the left, the value at the right end.
  void keyValue(const QString& key, const QString& value, const QFont& keyFont, const QFont& valueFont) {
    const double left = _left, width = _width;
    // The value gets its natural width, up to 65% of the line (about 140 of 215.4 pt), and wraps
    // beyond that. The extra 0.5 pt keeps a value that just fits from wrapping through rounding.
    const double valueWidth = std::min(advance(value, valueFont) + 0.5, width * 0.65);
    // 4 pt stay free between the columns. Both sides may wrap, so the row takes the height of the
    // taller one.
    const double keyWidth = std::max(1.0, width - valueWidth - 4);
    const double h = std::max(textHeight(key, keyFont, keyWidth, Qt::AlignLeft),
                              textHeight(value, valueFont, valueWidth, Qt::AlignRight));
    _blocks.push_back({h, [=](QPainter& p, double top) {
                         drawText(p, QRectF(left, top, keyWidth, h), key, keyFont, Qt::AlignLeft);
                         drawText(p, QRectF(left + width - valueWidth, top, valueWidth, h), value,
                                  valueFont, Qt::AlignRight);
                       }});
  }

  void storeBlock() {
    struct Line {
      QString text;
      QFont font;
    };
    std::vector<Line> lines;
    if (_content.storeName) lines.push_back({*_content.storeName, font(_base - 1, true)});
    if (_content.storeAddress) lines.push_back({*_content.storeAddress, font(_base - 2, false)});
    if (_content.storePhone) lines.push_back({*_content.storePhone, font(_base - 2, false)});
    const QImage logo = _content.showLogo ? _content.logo : QImage();

    // The setting picks this layout, not the image. With the logo switched on but not loaded,
    // sheet paper still shows the texts left-aligned, then over the full width; with it switched
    // off, they are centred by the loop at the end.
    if (!_content.paper.thermal && _content.showLogo) {
      // One row: the logo box, then the texts left-aligned, both centred vertically.
      const double logoBox = logo.isNull() ? 0 : kReceiptLogoRowBox;
      const double textLeft = _left + (logo.isNull() ? 0 : logoBox + kReceiptLogoRowGap);
      const double textWidth = _width - (textLeft - _left);
      std::vector<double> heights;
      double textsHeight = 0;
      for (const Line& l : lines) {
        // Kept per text, because the closure needs each height again to stack the texts and has to
        // match what was reserved here.
        heights.push_back(textHeight(l.text, l.font, textWidth, Qt::AlignLeft));
        textsHeight += heights.back();
      }
      const double h = std::max(logoBox, textsHeight);
      // With neither a logo nor a text there is nothing to place, so no block is queued.
      if (h <= 0) return;
      const double left = _left;
      _blocks.push_back({h, [=](QPainter& p, double top) {
                           if (!logo.isNull()) {
                             // The logo is fitted into the box with its proportions kept: 200 x
                             // 100 pixels becomes 48 x 24 pt, placed 12 pt below the top of a 48
                             // pt row.
                             const QSizeF s = QSizeF(logo.size()).scaled(logoBox, logoBox, Qt::KeepAspectRatio);
                             p.drawImage(receiptPdfDevice(QRectF(left + (logoBox - s.width()) / 2,
                                                                 top + (h - s.height()) / 2,
                                                                 s.width(), s.height())),
                                         logo);
                           }
                           // Texts 30 pt high in a 48 pt row start 9 pt below its top.
                           double y = top + (h - textsHeight) / 2;
                           for (size_t i = 0; i < lines.size(); ++i) {
                             drawText(p, QRectF(textLeft, y, textWidth, heights[i]), lines[i].text,
                                      lines[i].font, Qt::AlignLeft);
                             y += heights[i];
                           }
                         }});
      return;
    }
    if (!logo.isNull()) {
      const double left = _left, width = _width;
      // The block keeps its full height even when the width is what limits the logo. An image of
      // 600 x 40 on 215 pt of width comes out about 14 pt high and is centred in the 28.
      _blocks.push_back({kReceiptCentredLogoHeight, [=](QPainter& p, double top) {
                           const QSizeF s = QSizeF(logo.size()).scaled(width, kReceiptCentredLogoHeight,
                                                                       Qt::KeepAspectRatio);
                           p.drawImage(receiptPdfDevice(QRectF(left + (width - s.width()) / 2,
                                                               top + (kReceiptCentredLogoHeight - s.height()) / 2,
                                                               s.width(), s.height())),
                                       logo);
                         }});
      space(2);
    }
    for (const Line& l : lines) text(l.text, l.font, Qt::AlignHCenter);
  }

  // Each item gives a title, an optional SKU and a row such as "2 x PHP 150.00" with "PHP 300.00"
  // at the right. These are separate blocks, but they stay together because thermal paper is never
  // split into pages.
  void thermalItems() {
    const QFont title = font(_base, true);
    const QFont small = font(_base - 1, false);
    for (const ReceiptPdfLine& line : _content.lines) {
      text(line.title, title, Qt::AlignLeft);
      if (_content.showItemSku && !line.sku.isEmpty()) text(line.sku, small, Qt::AlignLeft);
      keyValue(line.quantity + QStringLiteral(" x ") + receiptPdfMoney(line.price),
               receiptPdfMoney(line.total), small, title);
      space(2);
    }
  }

  void itemTable() {
    // header, weights and aligns must gain their entries in the same order, as must the cells
    // further down, because tableRow pairs them by index. The SKU column therefore goes in second
    // in all of them.
    const bool sku = _content.showItemSku;
    QStringList header{QStringLiteral("Item")};
    std::vector<double> weights{3.2};
    std::vector<int> aligns{Qt::AlignLeft};
    if (sku) {
      header << QStringLiteral("SKU");
      weights.push_back(1.6);
      aligns.push_back(Qt::AlignLeft);
    }
    header << QStringLiteral("Qty") << QStringLiteral("Price") << QStringLiteral("Amount");
    weights.insert(weights.end(), {0.8, 1.6, 1.7});
    aligns.insert(aligns.end(), {Qt::AlignRight, Qt::AlignRight, Qt::AlignRight});
    double sum = 0;
    for (double w : weights) sum += w;
    std::vector<double> widths;
    // Each column gets its share of the content width, so the table always fills it. The weights
    // sum to 7.3 without the SKU column and 8.9 with it, which shrinks "Item" from about 44% to
    // 36%.
    for (double w : weights) widths.push_back(_width * w / sum);

    tableRow(header, font(_base, true), widths, aligns);
    const QFont cell = font(_base, false);
    for (const ReceiptPdfLine& line : _content.lines) {
      QStringList cells{line.title};
      if (sku) cells << line.sku;
      cells << line.quantity << receiptPdfMoney(line.price) << receiptPdfMoney(line.total);
      tableRow(cells, cell, widths, aligns);
    }
  }

  // Queues one row as a single block, so a page break cannot cut through it. The tallest cell sets
  // the height for the whole row, and the padding taken off the width for measuring is the same as
  // the one used for drawing.
  void tableRow(const QStringList& cells, const QFont& f, const std::vector<double>& widths,
                const std::vector<int>& aligns) {
    double h = 0;
    for (int i = 0; i < cells.size(); ++i)
      h = std::max(h, textHeight(cells[i], f, widths[i] - 2 * kReceiptTableCellPad, aligns[i]));
    h += 2 * kReceiptTableCellPad;
    const double left = _left;
    _blocks.push_back({h, [=](QPainter& p, double top) {
                         double x = left;
                         for (int i = 0; i < cells.size(); ++i) {
                           // drawText leaves the pen black, so the border's pen has to be set
                           // again for each cell.
                           p.setPen(QPen(kReceiptRuleColour, 0.5 * kReceiptPdfScale));
                           p.setBrush(Qt::NoBrush);
                           p.drawRect(receiptPdfDevice(QRectF(x, top, widths[i], h)));
                           drawText(p,
                                    QRectF(x + kReceiptTableCellPad, top + kReceiptTableCellPad,
                                           widths[i] - 2 * kReceiptTableCellPad, h - 2 * kReceiptTableCellPad),
                                    cells[i], f, aligns[i]);
                           x += widths[i];
                         }
                       }});
  }

  void totals() {
    const QFont key = font(_base - 2, false);
    const QFont value = font(_base - 2, false);
    keyValue(QStringLiteral("Subtotal"), receiptPdfMoney(_content.subTotal), key, value);
    // The optional rows test whether a figure is set, not whether it is above 0; a discount set to
    // 0 would print. _orderPdfContent therefore leaves discount, tax and change unset unless they
    // are positive.
    if (_content.discount) keyValue(QStringLiteral("Discount"), receiptPdfMoney(_content.discount), key, value);
    if (_content.tax) keyValue(QStringLiteral("Tax"), receiptPdfMoney(_content.tax), key, value);
    keyValue(QStringLiteral("TOTAL"), receiptPdfMoney(_content.total), font(_base - 1, false),
             font(_base - 1, true));
    if (_content.paymentMethod) keyValue(QStringLiteral("Paid via"), *_content.paymentMethod, key, value);
    if (_content.amountPaid) keyValue(QStringLiteral("Amount paid"), receiptPdfMoney(_content.amountPaid), key, value);
    if (_content.change) keyValue(QStringLiteral("Change"), receiptPdfMoney(_content.change), key, value);
  }

  const ReceiptPdfContent& _content;
  QPaintDevice* _device;
  double _left = 0;
  double _width = 0;
  double _base = 9;
  std::vector<ReceiptPdfBlock> _blocks;
};

// The writer rounds each page box to whole points ("/MediaBox [0 0 227.000000 842.000000]" for
// 80 mm); the exact size is written in its place, with the same number of characters so the
// cross-reference offsets stay true.
void receiptPdfExactPageBoxes(QByteArray& pdf, double widthPt, double heightPt) {
  const QByteArray key = "/MediaBox [0 0 ";
  // Six decimals, as the writer uses: 80 x 297 mm gives "226.771654 841.889764", as long as
  // "227.000000 842.000000".
  const QByteArray exact = QByteArray::number(widthPt, 'f', 6) + ' ' + QByteArray::number(heightPt, 'f', 6);
  qsizetype at = 0;
  while ((at = pdf.indexOf(key, at)) >= 0) {
    const qsizetype start = at + key.size();
    const qsizetype end = pdf.indexOf(']', start);
    if (end < 0) break;
    const QByteArray field = pdf.mid(start, end - start);
    const QList<QByteArray> written = field.split(' ');
    // A box is replaced only if it is this page size rounded and the new text is equally long. A
    // width of 99.8 pt would be "99.800000" against "100.000000", one character short, so the
    // writer's own value stays.
    const bool rounded = written.size() == 2 && qRound(written[0].toDouble()) == qRound(widthPt) &&
                         qRound(written[1].toDouble()) == qRound(heightPt);
    if (rounded && field.size() == exact.size()) pdf.replace(start, exact.size(), exact);
    // The search goes on behind this box, so the boxes of further pages are reached too.
    at = end;
  }
}

}  // namespace

PdfPageFormat receiptPdfPageFormat(const ReceiptPdfPaper& paper) {
  return PdfPageFormat{paper.widthMm * kReceiptPointsPerMm, paper.heightMm * kReceiptPointsPerMm,
                       paper.marginXMm * kReceiptPointsPerMm, paper.marginYMm * kReceiptPointsPerMm};
}

QString receiptPdfMoney(std::optional<double> amount) {
  // A fixed locale keeps the separators independent of the device's settings: 1234.5 always reads
  // "PHP 1,234.50".
  static const QLocale us(QLocale::English, QLocale::UnitedStates);
  return QStringLiteral("PHP ") + us.toString(amount.value_or(0), 'f', 2);
}

const ReceiptPdfFonts& receiptPdfFonts() {
  static std::optional<ReceiptPdfFonts> loaded;
  if (loaded) return *loaded;
  const auto family = [](const QString& file) {
    const QString path = AppAssets::path(QStringLiteral("fonts/") + file);
    // Qt returns -1 for a font it cannot load. A missing path takes the same value, so both cases
    // end in the one error below.
    const int id = path.isEmpty() ? -1 : QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) throw StateError(QStringLiteral("The receipt font %1 is missing").arg(file));
    return families.first();
  };
  ReceiptPdfFonts fonts;
  fonts.regular = family(QStringLiteral("DejaVuSans.ttf"));
  fonts.bold = family(QStringLiteral("DejaVuSans-Bold.ttf"));
  // Set only after both faces were found. A call that throws leaves it empty, and the next call
  // tries again.
  loaded = fonts;
  return *loaded;
}

QByteArray buildReceiptPdf(const ReceiptPdfContent& content) {
  receiptPdfFonts();  // fails before anything is written
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  // Has to come before the layout measures anything: the font metrics follow the writer's
  // resolution, and kReceiptPdfScale assumes this one.
  writer.setResolution(kReceiptPdfDpi);
  writer.setCreator(QStringLiteral("Tavoro"));
  // The writer adds no margins of its own; the paper's margins come in through the layout's left
  // edge and width and through y below.
  writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);

  ReceiptPdfLayout layout(content, &writer);
  const std::vector<ReceiptPdfBlock> blocks = layout.blocks();
  const PdfPageFormat format = receiptPdfPageFormat(content.paper);
  double pageHeight = format.heightPt;
  // Thermal paper grows to hold everything on one page. Blocks of 950.3 pt plus two margins of
  // 5.67 need 961.64, so the page becomes 962 pt; shorter content keeps the paper's own height.
  if (content.paper.thermal) {
    double needed = 2 * format.marginYPt;
    for (const ReceiptPdfBlock& b : blocks) needed += b.height;
    pageHeight = std::max(pageHeight, std::ceil(needed));
  }
  // Set before the painter begins, because the first page is opened with the size known at that
  // moment. ExactMatch stops Qt from swapping the size for a standard one that is nearly equal.
  writer.setPageSize(QPageSize(QSizeF(format.widthPt, pageHeight), QPageSize::Point,
                               QString(), QPageSize::ExactMatch));

  QPainter painter(&writer);
  painter.setRenderHint(QPainter::Antialiasing);
  double y = format.marginYPt;
  const double bottom = pageHeight - format.marginYPt;
  for (const ReceiptPdfBlock& b : blocks) {
    // Sheet paper only: a block that would cross the bottom margin moves to a new page. One
    // already at the top is drawn where it is, since a block taller than the page would only leave
    // a blank page before it.
    if (!content.paper.thermal && y + b.height > bottom && y > format.marginYPt) {
      writer.newPage();
      y = format.marginYPt;
    }
    b.draw(painter, y);
    y += b.height;
  }
  // Ending the painter makes the writer complete the document, so the bytes can be searched and
  // patched only after this.
  painter.end();
  receiptPdfExactPageBoxes(bytes, format.widthPt, pageHeight);
  return bytes;
}

}  // namespace tavoro
