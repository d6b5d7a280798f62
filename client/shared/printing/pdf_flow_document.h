#pragma once
// A small flowing PDF writer on QPdfWriter + QPainter, for the app's A4 prints: content is a list
// of unbreakable blocks (a header, one table row, the totals, ...) placed top to bottom and moved
// to the next page when they no longer fit; every page gets the footer, which knows the page
// number and the page count, and may start with a page header drawn for its page number (a
// running title, a table's repeated header row). Units are PDF points (the writer runs at 72 dpi).
//
// Also the small parts the prints share (`PdfToolkit`): captions, meta lines and money.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "shared/printing/pdf_document_theme.h"

class QPainter;

namespace tavoro {

// One text as a PDF draws it: wrapped to the width it is given.
struct PdfText {
  QString text;
  double size = 9;
  bool bold = false;
  QColor color = Qt::black;
  double letterSpacing = 0;
  Qt::Alignment align = Qt::AlignLeft;
  double topGap = 0;  // space above the text inside its column
};

class PdfFlowDocument {
 public:
  using Paint = std::function<void(QPainter& painter, const QRectF& box)>;
  using FooterPaint = std::function<void(QPainter& painter, const QRectF& box, int page, int pageCount)>;
  using HeaderHeight = std::function<double(int page)>;
  using HeaderPaint = std::function<void(QPainter& painter, const QRectF& box, int page)>;

  PdfFlowDocument(PdfDocumentTheme theme, const QString& title, const QPageSize& pageSize,
                  const QMarginsF& margins);
  ~PdfFlowDocument();

  const PdfDocumentTheme& theme() const { return _theme; }
  double contentWidth() const;

  QFont font(const PdfText& text) const;
  // The height of the text wrapped to `width`; an empty text takes no height. Measured once per
  // text, face and width: the blocks measure their texts and the paint asks again to place them
  // (and draws a text that fits on one line at its baseline without laying it out again).
  double textHeight(const PdfText& text, double width) const;
  double textWidth(const PdfText& text) const;
  // The texts one under the other (each after its `topGap`).
  double columnHeight(const std::vector<PdfText>& texts, double width) const;
  void drawText(QPainter& painter, const PdfText& text, const QRectF& box) const;
  void drawColumn(QPainter& painter, const std::vector<PdfText>& texts, const QRectF& box) const;

  // An unbreakable block of the content width.
  void addBlock(double height, Paint paint);
  // Space between blocks; dropped at the top of a page.
  void addSpace(double height);
  // The footer drawn at the bottom of every page's content area, `height` high.
  void setFooter(double height, FooterPaint paint);
  // The header at the top of every page's content area: `height(page)` high on page `page`
  // (1-based; 0 for no header on that page), the blocks of the page placed below it.
  void setPageHeader(HeaderHeight height, HeaderPaint paint);

  // Lays the blocks out on pages and writes the document. Throws std::runtime_error when the
  // writer cannot paint.
  QByteArray save();
  // The pages of the last save.
  int pageCount() const { return _pageCount; }

 private:
  struct Block {
    double height = 0;
    bool space = false;
    Paint paint;
  };

  PdfDocumentTheme _theme;
  QByteArray _bytes;
  QBuffer _buffer;
  std::unique_ptr<QPdfWriter> _writer;
  QSizeF _pageSize;
  QMarginsF _margins;
  std::vector<Block> _blocks;
  double _footerHeight = 0;
  FooterPaint _footer;
  HeaderHeight _headerHeight;
  HeaderPaint _header;
  int _pageCount = 0;

  struct MeasureKey {
    QString text;
    double size;
    bool bold;
    double letterSpacing;
    int align;
    double width;
    bool operator==(const MeasureKey& other) const = default;
  };
  friend size_t qHash(const MeasureKey& key, size_t seed) {
    return qHashMulti(seed, key.text, key.size, key.bold, key.letterSpacing, key.align, key.width);
  }
  struct Measured {
    double height = 0;
    double width = 0;      // of the widest line
    bool oneLine = false;  // fits the width on one line
  };
  // The text wrapped to `width`, measured once per text, face and width.
  Measured _measure(const PdfText& text, double width) const;
  mutable QHash<MeasureKey, Measured> _measured;
};

// The parts other prints reuse.
class PdfToolkit {
 public:
  // The text upper-cased, 7.5 pt bold, #616161, letter spacing 1.1.
  static PdfText caption(const QString& text);
  // "label: value" at 9 pt, with 2 pt above it.
  static PdfText metaLine(const QString& label, const QString& value);
  // "₱ " and the amount with exactly two decimals, no grouping.
  static QString money(double amount);
};

}  // namespace tavoro
