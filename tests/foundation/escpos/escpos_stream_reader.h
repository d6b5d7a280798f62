// Reads a receipt's ESC/POS stream back into lines of positioned text segments, independently of
// the builder: it follows ESC $, ESC a, ESC E and FS . as a printer would, so tests can state
// what a receipt prints without spelling out bytes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace tavoro::test {

struct EscPosSegment {
  int dot = 0;
  bool bold = false;
  char align = '0';
  QByteArray text;  // Latin-1 bytes as sent
};
using EscPosLine = QList<EscPosSegment>;

// The lines between the opening commands and the feed; QFAIL-style checks stay in the tests.
inline QList<EscPosLine> readEscPosLines(const QByteArray& stream) {
  QList<EscPosLine> lines;
  EscPosLine line;
  bool bold = false;
  char align = '0';
  int dot = 0;
  qsizetype i = 0;
  auto byteAt = [&](qsizetype k) { return k < stream.size() ? char(stream[k]) : char(0); };
  while (i < stream.size()) {
    const char c = stream[i];
    if (c == 0x1B && byteAt(i + 1) == '@') { bold = false; align = '0'; i += 2; continue; }
    if (c == 0x1B && byteAt(i + 1) == 'M') { i += 3; continue; }
    if (c == 0x1B && byteAt(i + 1) == '3') { i += 3; continue; }
    if (c == 0x1B && byteAt(i + 1) == 'd') { i += 3; continue; }
    if (c == 0x1D && byteAt(i + 1) == 'V') { i += 3; continue; }
    if (c == 0x1B && byteAt(i + 1) == 'a') { align = byteAt(i + 2); i += 3; continue; }
    if (c == 0x1B && byteAt(i + 1) == 'E') { bold = byteAt(i + 2) == 1; i += 3; continue; }
    if (c == 0x1B && byteAt(i + 1) == '$') {
      dot = quint8(byteAt(i + 2)) | (quint8(byteAt(i + 3)) << 8);
      i += 4;
      continue;
    }
    if (c == 0x1C && byteAt(i + 1) == '.') {
      i += 2;
      // Text runs to the next command or line end; raw blocks start with a command byte.
      EscPosSegment segment{dot, bold, align, {}};
      while (i < stream.size() && stream[i] != 0x1B && stream[i] != 0x1D && stream[i] != 0x1C &&
             stream[i] != '\n')
        segment.text += stream[i++];
      if (!segment.text.isEmpty()) line << segment;
      continue;
    }
    if (c == '\n') {
      lines << line;
      line.clear();
      ++i;
      continue;
    }
    // Text after a line break inside one text (a header's second line) prints from the left.
    EscPosSegment segment{0, bold, align, {}};
    while (i < stream.size() && stream[i] != 0x1B && stream[i] != 0x1D && stream[i] != 0x1C &&
           stream[i] != '\n')
      segment.text += stream[i++];
    line << segment;
  }
  return lines;
}

// The line's texts joined by " | ", for compact expectations.
inline QString escPosLineText(const EscPosLine& line) {
  QStringList parts;
  for (const EscPosSegment& s : line) parts << QString::fromLatin1(s.text);
  return parts.join(QStringLiteral(" | "));
}

}  // namespace tavoro::test
