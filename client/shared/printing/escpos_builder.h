#pragma once
// A small ESC/POS command writer for receipts in font B: text lines, separator lines and rows of
// columns on a 12-unit grid, emitting style commands only where the style changes. Dot positions:
// a font B character is 9 dots wide, a line is characters x 9 dots, column k of the grid starts at
// floor(line x k / 12) (docs/receipts.md, "ESC/POS layout").
#include <QByteArray>
#include <QString>

#include <vector>

namespace tavoro {

enum class EscPosAlign { left, center, right };

struct EscPosStyle {
  bool bold = false;
  EscPosAlign align = EscPosAlign::left;
};

// One column of a row: `units` of the 12-unit grid, starting after the columns before it.
struct EscPosColumn {
  QString text;
  int units = 12;
  EscPosAlign align = EscPosAlign::left;
  bool bold = false;
};

class EscPosBuilder {
public:
  static constexpr int fontBDots = 9;
  static constexpr int gridUnits = 12;

  explicit EscPosBuilder(int charsPerLine);

  int charsPerLine() const { return _charsPerLine; }
  int lineDots() const { return _charsPerLine * fontBDots; }
  // The dot where column unit `unit` (0..12) begins.
  int unitDot(int unit) const { return lineDots() * unit / gridUnits; }

  void reset();           // ESC @; the printer's style is back to left, not bold
  void setGlobalFontB();  // ESC M 1
  void raw(const QByteArray& bytes);  // FS . then the bytes unchanged
  // A line of text from the left edge; line breaks inside it print as line breaks.
  void text(const QString& text, EscPosStyle style = {});
  void separator();  // "-" across the line, default style
  // One row of columns; text that does not fit its column continues on further rows, in the
  // same columns. Alignment is made by the print position; the justification stays left.
  void row(const std::vector<EscPosColumn>& columns);
  void feed(int lines);   // ESC d n

  const QByteArray& bytes() const { return _out; }

  // The builder's own substitutions ("’" and "´" to "'", "»" to '"', "•" to "."), then Latin-1;
  // a character Latin-1 cannot carry becomes "?".
  static QByteArray encode(const QString& text);

private:
  void applyStyle(EscPosStyle style);
  void position(int dot);

  int _charsPerLine;
  EscPosStyle _current;
  QByteArray _out;
};

}  // namespace tavoro
