/*
 * Collects blocks as heights with paint callbacks and turns them into PDF bytes in memory. The
 * text methods measure and draw with the same fonts and flags, so a height computed before
 * `addBlock` agrees with what the callback draws later. `save` works in two passes: the first
 * gives each block a page and a top, which settles the page count, and the second paints headers,
 * blocks and footers. Blocks, footer and page header have to be set before `save`, which ends by
 * closing the buffer the writer fills.
 */
#include "shared/printing/pdf_flow_document.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tavoro {

namespace {

constexpr int kPdfPointsPerInch = 72;

// Shared by measuring and drawing: with different flags the lines could break differently and a
// text would outgrow its measured height.
int pdfTextFlags(const PdfText& text) {
  return int(text.align) | Qt::AlignTop | Qt::TextWordWrap;
}

}  // namespace

PdfFlowDocument::PdfFlowDocument(PdfDocumentTheme theme, const QString& title,
                                 const QPageSize& pageSize, const QMarginsF& margins)
    : _theme(std::move(theme)), _buffer(&_bytes), _margins(margins) {
  // The buffer must be open before the writer gets it. It is also declared before the writer, so
  // it outlives it on destruction.
  _buffer.open(QIODevice::WriteOnly);
  _writer = std::make_unique<QPdfWriter>(&_buffer);
  _writer->setResolution(kPdfPointsPerInch);
  _writer->setTitle(title);
  _writer->setCreator(QStringLiteral("Tavoro"));
  // The layout gets zero margins because `_margins` is applied here by hand: painter coordinates
  // start at the paper's corner, and each box is offset by the margin itself.
  _writer->setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
  _pageSize = pageSize.size(QPageSize::Point);
}

PdfFlowDocument::~PdfFlowDocument() = default;

double PdfFlowDocument::contentWidth() const {
  return _pageSize.width() - _margins.left() - _margins.right();
}

QFont PdfFlowDocument::font(const PdfText& text) const {
  return _theme.font(text.size, text.bold, text.letterSpacing);
}

PdfFlowDocument::Measured PdfFlowDocument::_measure(const PdfText& text, double width) const {
  // The key holds what can change the measured size. Colour and `topGap` are left out, as they do
  // not affect it; a new PdfText field that does must be added here.
  const MeasureKey key{text.text, text.size, text.bold, text.letterSpacing, int(text.align), width};
  if (const auto it = _measured.constFind(key); it != _measured.constEnd()) return *it;
  const QFontMetricsF metrics(font(text), _writer.get());
  // The height of 1e6 lets the text wrap to as many lines as it needs, and the width is kept at 1
  // or more for columns with no room.
  const QRectF bounds =
      metrics.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6), pdfTextFlags(text), text.text);
  Measured measured{bounds.height(), bounds.width(), false};
  // One line is about one line spacing high and two lines about two, so 1.5 tells them apart: with
  // a spacing of 11 the limit is 16.5, between 11 and 22. The width test sends a single word too
  // long for the box to the wrapping path.
  measured.oneLine = !text.text.contains(u'\n') && bounds.height() < 1.5 * metrics.lineSpacing() &&
                     bounds.width() <= width;
  return *_measured.insert(key, measured);
}

double PdfFlowDocument::textHeight(const PdfText& text, double width) const {
  if (text.text.isEmpty()) return 0;
  return _measure(text, width).height;
}

double PdfFlowDocument::textWidth(const PdfText& text) const {
  const QFontMetricsF metrics(font(text), _writer.get());
  // Rounded up so that a column made this wide is not a fraction of a point too narrow, which
  // would wrap the text.
  return std::ceil(metrics.horizontalAdvance(text.text));
}

double PdfFlowDocument::columnHeight(const std::vector<PdfText>& texts, double width) const {
  double height = 0;
  for (const PdfText& text : texts) {
    // An empty text loses its gap as well as its height, and `drawColumn` skips by the same rule.
    // Texts 11 high with gaps 0 and 2 give 24; an empty one between them changes nothing.
    if (text.text.isEmpty()) continue;
    height += text.topGap + textHeight(text, width);
  }
  return height;
}

void PdfFlowDocument::drawText(QPainter& painter, const PdfText& text, const QRectF& box) const {
  if (text.text.isEmpty()) return;
  const QFont face = font(text);
  painter.setFont(face);
  painter.setPen(text.color);
  const Measured measured = _measure(text, box.width());
  if (!measured.oneLine) {
    painter.drawText(QRectF(box.left(), box.top(), box.width(), 1e6), pdfTextFlags(text), text.text);
    return;
  }
  // A text that fits on one line goes straight to its baseline, where the wrapping layout would
  // put it, without being laid out again.
  const QFontMetricsF metrics(face, _writer.get());
  double x = box.left();
  // In a box from 40 to 240, a text 50 wide starts at 190 when right-aligned and at 115 when
  // centred.
  if (text.align & Qt::AlignRight) x = box.right() - measured.width;
  else if (text.align & Qt::AlignHCenter) x = box.left() + (box.width() - measured.width) / 2;
  // Drawing at a point sets the baseline, not the top, hence the added ascent. A negative leading
  // counts as zero.
  painter.drawText(QPointF(x, box.top() + std::max(0.0, metrics.leading()) + metrics.ascent()), text.text);
}

void PdfFlowDocument::drawColumn(QPainter& painter, const std::vector<PdfText>& texts,
                                 const QRectF& box) const {
  double y = box.top();
  for (const PdfText& text : texts) {
    if (text.text.isEmpty()) continue;
    y += text.topGap;
    drawText(painter, text, QRectF(box.left(), y, box.width(), box.bottom() - y));
    y += textHeight(text, box.width());
  }
}

// The callback is stored and runs during `save`, so whatever it captures by reference must still
// exist then.
void PdfFlowDocument::addBlock(double height, Paint paint) {
  _blocks.push_back({height, false, std::move(paint)});
}

void PdfFlowDocument::addSpace(double height) { _blocks.push_back({height, true, {}}); }

void PdfFlowDocument::setFooter(double height, FooterPaint paint) {
  _footerHeight = height;
  _footer = std::move(paint);
}

void PdfFlowDocument::setPageHeader(HeaderHeight height, HeaderPaint paint) {
  _headerHeight = std::move(height);
  _header = std::move(paint);
}

QByteArray PdfFlowDocument::save() {
  // First pass: which page each block lands on and where.
  struct Placed {
    const Block* block;
    int page;
    double top;
  };
  // Where page p's blocks start (0-based p): below its header.
  const auto headerHeight = [this](int p) { return _headerHeight ? std::max(0.0, _headerHeight(p + 1)) : 0.0; };
  // For a page 842 high with a bottom margin of 40 and a footer of 30, blocks may reach down to
  // 772.
  const double areaBottom = _pageSize.height() - _margins.bottom() - _footerHeight;
  std::vector<Placed> placed;
  int page = 0;
  double areaTop = _margins.top() + headerHeight(0);
  double y = areaTop;
  for (const Block& block : _blocks) {
    if (block.space) {
      // Space never opens a page. If it pushes `y` past the bottom, the next block moves on and
      // `y` restarts at the new top, so the rest of the space is not carried over.
      if (y > areaTop) y += block.height;
      continue;
    }
    // A block that does not fit goes to the next page, unless it is at a page top already (a
    // block taller than a page is drawn from the top and runs into the footer area).
    if (y + block.height > areaBottom && y > areaTop) {
      ++page;
      areaTop = _margins.top() + headerHeight(page);
      y = areaTop;
    }
    // This points into `_blocks`, so a paint callback must not add blocks while `save` runs.
    placed.push_back({&block, page, y});
    y += block.height;
  }
  // A document without blocks still has one page, with its header and footer.
  _pageCount = page + 1;

  QPainter painter;
  if (!painter.begin(_writer.get())) throw std::runtime_error("The PDF writer cannot paint");
  const double left = _margins.left();
  const double width = contentWidth();
  std::size_t next = 0;
  for (int p = 0; p < _pageCount; ++p) {
    // `begin` has already opened the first page, so a new one is requested from the second on.
    if (p > 0 && !_writer->newPage()) throw std::runtime_error("The PDF writer cannot add a page");
    if (const double height = headerHeight(p); _header && height > 0) {
      painter.save();
      _header(painter, QRectF(left, _margins.top(), width, height), p + 1);
      painter.restore();
    }
    // Blocks were placed in page order, so `next` simply carries on from page to page.
    for (; next < placed.size() && placed[next].page == p; ++next) {
      const Placed& item = placed[next];
      // Each callback gets its own painter state, so a pen, font or clip it sets does not leak
      // into the next one.
      painter.save();
      item.block->paint(painter, QRectF(left, item.top, width, item.block->height));
      painter.restore();
    }
    if (_footer) {
      painter.save();
      _footer(painter, QRectF(left, areaBottom, width, _footerHeight), p + 1, _pageCount);
      painter.restore();
    }
  }
  // Ending the painter writes the closing parts of the PDF, so it must come before the bytes are
  // returned.
  if (!painter.end()) throw std::runtime_error("The PDF writer could not finish the document");
  _buffer.close();
  return _bytes;
}

PdfText PdfToolkit::caption(const QString& text) {
  PdfText caption;
  caption.text = text.toUpper();
  caption.size = 7.5;
  caption.bold = true;
  caption.color = QColor(0x61, 0x61, 0x61);
  caption.letterSpacing = 1.1;
  return caption;
}

PdfText PdfToolkit::metaLine(const QString& label, const QString& value) {
  PdfText line;
  line.text = label + QStringLiteral(": ") + value;
  line.size = 9;
  line.topGap = 2;
  return line;
}

QString PdfToolkit::money(double amount) {
  // Formats independently of the system locale: 1234.5 becomes "₱ 1234.50".
  return QStringLiteral("\u20B1 ") + QString::number(amount, 'f', 2);
}

}  // namespace tavoro
