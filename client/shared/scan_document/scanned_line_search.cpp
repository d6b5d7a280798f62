// Turning a scanned line's text into catalogue search queries.
#include <QSet>

#include "shared/scan_document/scanned_document.h"

namespace tavoro {

namespace {

// ASCII ranges are tested because QChar's own isDigit and isLetter accept other scripts. An
// accented letter therefore separates tokens: "Café latte" gives "Caf" and "latte".
bool isLatinDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isLatinLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isLatinAlnum(QChar c) { return isLatinDigit(c) || isLatinLetter(c); }

// The entries must be lower case, since the lookups use lower-cased tokens.
const QSet<QString>& unitWords() {
  static const QSet<QString> words{
      "pc",     "pcs",    "piece",  "pieces", "ea",     "each",   "unit",    "units",
      "box",    "bx",     "boxes",  "case",   "cases",  "pack",   "packs",   "pk",
      "pkt",    "set",    "sets",   "pair",   "pairs",  "prs",    "dz",      "doz",
      "dozen",  "roll",   "rolls",  "btl",    "bottle", "bottles", "can",    "cans",
      "bag",    "bags",   "sack",   "sacks",  "tin",    "tins",   "tube",    "tubes",
      "kg",     "kgs",    "g",      "gr",     "gram",   "grams",  "mg",      "ml",
      "l",      "ltr",    "lt",     "liter",  "liters", "litre",  "litres",  "qty",
      "quantity", "total", "amount", "price", "php",    "peso",   "pesos"};
  return words;
}

// Runs of ASCII letters and digits; "." and "," stay inside a number, "-" and "/" between two
// letters or digits. Anything else separates tokens and is dropped.
QStringList tokenize(const QString& text) {
  QStringList tokens;
  QString current;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    // With a neighbour on both sides, the reads at i - 1 and i + 1 stay in range.
    const bool inside = i > 0 && i + 1 < n;
    bool joins = isLatinAlnum(c);
    // "1,250.00" stays one token, whereas "red,blue" splits in two.
    if (!joins && inside && (c == u'.' || c == u','))
      joins = isLatinDigit(text.at(i - 1)) && isLatinDigit(text.at(i + 1));
    if (!joins && inside && (c == u'-' || c == u'/'))
      joins = isLatinAlnum(text.at(i - 1)) && isLatinAlnum(text.at(i + 1));
    if (joins) {
      current.append(c);
    } else if (!current.isEmpty()) {
      tokens.append(current);
      current.clear();
    }
  }
  // Text that ends inside a token has met no separator to close it.
  if (!current.isEmpty()) tokens.append(current);
  return tokens;
}

// Four digits or more are taken as part of a name: "Soap 2 pcs" loses its 2, but "Model 1000 pcs"
// keeps 1000.
bool isSmallNumber(const QString& word) {
  if (word.isEmpty() || word.size() > 3) return false;
  for (QChar c : word)
    if (!isLatinDigit(c)) return false;
  return true;
}

// A separator is required, so "12.50" is an amount and a plain "12" is not.
bool isAmount(const QString& token) {
  bool separator = false;
  for (QChar c : token) {
    if (c == u'.' || c == u',') separator = true;
    else if (!isLatinDigit(c)) return false;
  }
  return separator;
}

// 12x, 6pcs, 500ml, 2kg, x12 (lower-cased token).
bool isCount(const QString& token) {
  // Without this a lone "x" would pass the last test below, whose loop would have nothing to
  // check.
  if (token.size() <= 1) return false;
  qsizetype digits = 0;
  while (digits < token.size() && isLatinDigit(token.at(digits))) ++digits;
  if (digits > 0 && digits < token.size()) {
    const QString letters = token.mid(digits);
    bool allLetters = true;
    for (QChar c : letters) allLetters = allLetters && isLatinLetter(c);
    // "500ml" is a count, but "5kk" is not, as its letters are no unit. A mixed tail such as in
    // "2x4" falls through and ends as no count.
    if (allLetters) return letters == u"x" || unitWords().contains(letters);
  }
  if (token.at(0) == u'x') {
    for (qsizetype i = 1; i < token.size(); ++i)
      if (!isLatinDigit(token.at(i))) return false;
    return true;
  }
  return false;
}

}  // namespace

QStringList scannedLineSearchWords(const QString& text) {
  QStringList kept;
  for (const QString& token : tokenize(text)) {
    const QString lower = token.toLower();
    if (unitWords().contains(lower)) {
      // "2 pcs": the number belongs to the unit, not to the product's name.
      if (!kept.isEmpty() && isSmallNumber(kept.last())) kept.removeLast();
      continue;
    }
    if (isAmount(lower) || isCount(lower)) continue;
    if (token.size() == 1 && !isLatinDigit(token.at(0))) continue;
    kept.append(token);
  }
  // The cut comes after the loop because a later unit word may still remove a number already kept.
  return kept.mid(0, 4);
}

// "Red Cotton Shirt" gives "Red Cotton Shirt", "Red Cotton", "Red". Text without usable words
// gives no query, and scanCatalogPickerPage then asks for the whole catalogue.
QStringList scannedLineSearchQueries(const QString& text) {
  const QStringList words = scannedLineSearchWords(text);
  QStringList queries;
  for (qsizetype n = words.size(); n >= 1; --n) queries.append(words.mid(0, n).join(u' '));
  return queries;
}

}  // namespace tavoro
