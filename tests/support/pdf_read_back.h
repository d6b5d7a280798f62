// A PDF read back with QtPdf for tests: its document and its text by page (line ends as "\n",
// runs of spaces as one). Link the test with Qt6::Pdf.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <QStringList>

namespace tavoro::test {

struct PdfReadBack {
  QByteArray bytes;
  QBuffer buffer;
  QPdfDocument document;
  QStringList pages;

  explicit PdfReadBack(QByteArray pdf) : bytes(std::move(pdf)), buffer(&bytes) {
    buffer.open(QIODevice::ReadOnly);
    document.load(&buffer);
    static const QRegularExpression spaces(QStringLiteral(" {2,}"));
    for (int i = 0; i < document.pageCount(); ++i) {
      QString text = document.getAllText(i).text();
      text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
      pages << text.replace(spaces, QStringLiteral(" "));
    }
  }
  QString all() const { return pages.join(u'\n'); }
  // Without white space: the extractor may break a line of a page's first block glyph by glyph.
  static QString compact(QString text) {
    static const QRegularExpression white(QStringLiteral("\\s"));
    return text.remove(white);
  }
};

}  // namespace tavoro::test
