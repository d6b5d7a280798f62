/*
 * Turns receipt content into ESC/POS bytes appended to one growing buffer. Text lines, separators
 * and column rows go through position and applyStyle, which compare with the last style sent; raw
 * bypasses both, so a style command inside raw bytes leaves that record unchanged. reset clears
 * the printer's style and the record together, which keeps later comparisons true.
 */
#include "shared/printing/escpos_builder.h"

#include <QList>

#include <algorithm>

namespace tavoro {

namespace {
constexpr char escPosEsc = 0x1B;
constexpr char escPosFs = 0x1C;

char escPosAlignDigit(EscPosAlign align) {
  switch (align) {
    case EscPosAlign::center: return '1';
    case EscPosAlign::right: return '2';
    case EscPosAlign::left: break;
  }
  return '0';
}
}  // namespace

EscPosBuilder::EscPosBuilder(int charsPerLine) : _charsPerLine(std::max(1, charsPerLine)) {}

void EscPosBuilder::reset() {
  _out.append(escPosEsc).append('@');
  _current = {};
}

void EscPosBuilder::setGlobalFontB() { _out.append(escPosEsc).append('M').append(char(1)); }

void EscPosBuilder::raw(const QByteArray& bytes) {
  _out.append(escPosFs).append('.');
  _out.append(bytes);
}

void EscPosBuilder::position(int dot) {
  // Low byte first: dot 300 (0x012C) goes out as 0x2C, 0x01.
  _out.append(escPosEsc).append('$').append(char(dot & 0xFF)).append(char((dot >> 8) & 0xFF));
}

void EscPosBuilder::applyStyle(EscPosStyle style) {
  if (style.align != _current.align)
    _out.append(escPosEsc).append('a').append(escPosAlignDigit(style.align));
  if (style.bold != _current.bold)
    _out.append(escPosEsc).append('E').append(char(style.bold ? 1 : 0));
  _current = style;
}

void EscPosBuilder::text(const QString& text, EscPosStyle style) {
  position(0);
  applyStyle(style);
  _out.append(escPosFs).append('.');
  _out.append(encode(text));
  _out.append('\n');
}

void EscPosBuilder::separator() { text(QString(_charsPerLine, QLatin1Char('-'))); }

void EscPosBuilder::row(const std::vector<EscPosColumn>& columns) {
  struct Slot {
    QByteArray rest;
    int start = 0;
    int end = 0;
    int capacity = 0;
    const EscPosColumn* column = nullptr;
  };
  std::vector<Slot> cells;
  int unit = 0;
  for (const EscPosColumn& column : columns) {
    Slot slot;
    slot.column = &column;
    slot.rest = encode(column.text);
    slot.start = unitDot(unit);
    // Units past the grid's end are cut: after 8 units, a column of 6 ends at 12.
    unit = std::min(gridUnits, unit + std::max(0, column.units));
    slot.end = unitDot(unit);
    // With 42 characters (378 dots), 4 units span 126 dots, so 14 characters. The minimum of 1
    // makes rest shrink on each pass; with 0 the loop below would never end.
    slot.capacity = std::max(1, (slot.end - slot.start) / fontBDots);
    cells.push_back(std::move(slot));
  }
  bool more = true;
  while (more) {
    more = false;
    for (Slot& slot : cells) {
      // A finished cell needs no padding, since the others set absolute positions.
      if (slot.rest.isEmpty()) continue;
      const QByteArray part = slot.rest.left(slot.capacity);
      slot.rest.remove(0, part.size());
      const int width = int(part.size()) * fontBDots;
      position(slot.column->align == EscPosAlign::right ? std::max(slot.start, slot.end - width)
               : slot.column->align == EscPosAlign::center
                   ? slot.start + (slot.end - slot.start - width) / 2
                   : slot.start);
      applyStyle({slot.column->bold, EscPosAlign::left});
      _out.append(escPosFs).append('.');
      _out.append(part);
      if (!slot.rest.isEmpty()) more = true;
    }
    // Sent even when no cell has text, so an empty row prints one blank line.
    _out.append('\n');
  }
}

void EscPosBuilder::feed(int lines) {
  _out.append(escPosEsc).append('d').append(char(std::clamp(lines, 0, 255)));
}

QByteArray EscPosBuilder::encode(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  // Going by code point makes a surrogate pair one "?", not two.
  for (const char32_t code : text.toUcs4()) {
    switch (code) {
      case U'\u2019':
      case U'\u00B4': out.append('\''); continue;
      case U'\u00BB': out.append('"'); continue;
      case U'\u2022': out.append('.'); continue;
      default: break;
    }
    out.append(code <= 0xFF ? char(code) : '?');
  }
  return out;
}

}  // namespace tavoro
