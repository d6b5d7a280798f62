// The JSON reading rules, the text form, ISO dates and the status word rules.
#include <QtTest>

#include "shared/models/all_status.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "test_registry.h"

using namespace tavoro;

namespace {

// A record holding the literal under "v"; "<absent>" leaves the key out.
Json record(const QString& literal) {
  // JSON has no literal for a key that is not there, so this marker stands in for it. It is not
  // valid JSON itself and so cannot clash with a real literal; "null" remains a case of its own.
  if (literal == QLatin1String("<absent>")) return Json::object();
  Json out = Json::object();
  out["v"] = Json::parse(literal.toStdString());
  return out;
}

// Turns any reader's result into text for the tables, so that readers with different return types
// can share a row.
template <typename T>
QString show(const std::optional<T>& value) {
  if (!value) return QStringLiteral("none");
  // Texts are shown in quotes so that spaces stay visible and the text "none" cannot be confused
  // with no value. Decimals go through decimalTextForm, which keeps 12.0 apart from the integer
  // 12. A JsonNumber shows which of the two kinds it holds.
  if constexpr (std::is_same_v<T, QString>) return QLatin1Char('"') + *value + QLatin1Char('"');
  else if constexpr (std::is_same_v<T, bool>) return *value ? QStringLiteral("true") : QStringLiteral("false");
  else if constexpr (std::is_same_v<T, double>) return decimalTextForm(*value);
  else if constexpr (std::is_same_v<T, QDateTime>) return isoDateTimeText(value->toUTC());
  else if constexpr (std::is_same_v<T, JsonNumber>)
    return value->isInteger() ? QString::number(value->integer()) : decimalTextForm(value->toDouble());
  else return QString::number(*value);
}

// Takes a callable because the reading has to happen inside the try; passing a finished result
// would throw before this function is entered.
template <typename F>
QString showOrFail(F read) {
  try {
    // Just JsonTypeError counts as "fail". Any other exception escapes and fails the test, so a
    // reader that reports trouble in another way is noticed.
    return show(read());
  } catch (const JsonTypeError&) {
    return QStringLiteral("fail");
  }
}

// Loose flag results as T/F, or D where the result follows the fallback.
template <typename F>
QString showLoose(F readWithFallback) {
  // Reading with both fallbacks is what exposes a default: equal answers come from the field
  // itself, different ones mean that the field decided nothing.
  const bool withFalse = readWithFallback(false);
  const bool withTrue = readWithFallback(true);
  if (withFalse != withTrue) return QStringLiteral("D");
  return withTrue ? QStringLiteral("T") : QStringLiteral("F");
}

// A self-nesting record, to prove decoding stops at a depth bound instead of exhausting the stack.
struct Node {
  // The child sits behind a pointer because Node is still incomplete at this point and cannot
  // contain itself by value.
  std::optional<std::shared_ptr<Node>> child;
  static Node fromJson(const Json& json) {
    // Needs to be a named local declared before the recursion. Its lifetime covers the decoding of
    // all children, so open scopes add up with the depth; a temporary would end at once and the
    // nesting would go unbounded.
    RecordScope scope(json, "Node");
    Node node;
    // An absent or null child gives a null pointer and ends the recursion; a child of another type
    // throws.
    if (const Json* value = strictObjectValue(json, "child"))
      node.child = std::make_shared<Node>(fromJson(*value));
    return node;
  }
};

// The three values relate to their words in different ways: "Apple" differs from its name by case
// alone, "Being Reviewed" shares nothing with inReview, and "passion_fruit" is its name with an
// underscore. That is what tells the word rules apart.
enum class Fruit { apple, inReview, passionFruit };

std::span<const StatusWord<Fruit>> fruitWords() {
  // The table has to be static, since the returned span does not own its elements and would dangle
  // if they were local. Each entry holds the value, its word and its name, in that order.
  static const std::array<StatusWord<Fruit>, 3> table{{
      {Fruit::apple, QStringLiteral("Apple"), QStringLiteral("apple")},
      {Fruit::inReview, QStringLiteral("Being Reviewed"), QStringLiteral("inReview")},
      {Fruit::passionFruit, QStringLiteral("passion_fruit"), QStringLiteral("passionFruit")},
  }};
  return table;
}

// There is no default branch, which lets the compiler warn when a new Fruit has no text here.
QString showFruit(std::optional<Fruit> fruit) {
  if (!fruit) return QStringLiteral("none");
  switch (*fruit) {
    case Fruit::apple: return QStringLiteral("apple");
    case Fruit::inReview: return QStringLiteral("inReview");
    case Fruit::passionFruit: return QStringLiteral("passionFruit");
  }
  return QString();
}

}  // namespace

class ModelRulesTest : public QObject {
  Q_OBJECT

private slots:
  // The literals are JSON source, so quotes mark a text and a point or exponent makes a number a
  // decimal.
  void textFormOfEveryKind_data() {
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("expected");
    QTest::newRow("integer") << "12" << "12";
    QTest::newRow("decimal with zero fraction") << "12.0" << "12.0";
    QTest::newRow("negative integer") << "-12" << "-12";
    QTest::newRow("negative decimal") << "-12.5" << "-12.5";
    // An exponent makes the number a decimal even when its value is whole, so the text form gets a
    // ".0".
    QTest::newRow("exponent without point") << "1e2" << "100.0";
    QTest::newRow("tenth") << "0.1" << "0.1";
    // Plain notation reaches down to 0.000001; anything smaller switches to an exponent, and the
    // mantissa keeps its ".0".
    QTest::newRow("tiny") << "0.0000001" << "1.0e-7";
    QTest::newRow("small plain") << "0.000001" << "0.000001";
    // At 1e21 the form switches to an exponent with a plus sign; the row below, just under the
    // limit, is still written out in full.
    QTest::newRow("1e21") << "1e21" << "1.0e+21";
    QTest::newRow("just below 1e21") << "123456789012345680000.0" << "123456789012345680000.0";
    // A double cannot hold 2^53 + 1 and would show ...992, so this row proves that integers do not
    // pass through a double.
    QTest::newRow("above 2^53 stays exact") << "9007199254740993" << "9007199254740993";
    QTest::newRow("max unsigned") << "18446744073709551615" << "18446744073709551615";
    // One below the smallest 64-bit integer, the number is held as a double. Its shortest exact
    // digits are padded with zeros, hence ...776000.0.
    QTest::newRow("below int64 is decimal") << "-9223372036854775809" << "-9223372036854776000.0";
    // The sign of negative zero survives, although -0.0 == 0.0 would be true in a plain
    // comparison.
    QTest::newRow("negative zero decimal") << "-0.0" << "-0.0";
    QTest::newRow("text untouched") << "\" 7 \"" << " 7 ";
    QTest::newRow("text looking decimal") << "\"12.0\"" << "12.0";
    QTest::newRow("true") << "true" << "true";
    QTest::newRow("false") << "false" << "false";
    QTest::newRow("null") << "null" << "null";
    // Keys keep the order in which they were sent, b before a, and number forms are kept inside
    // nested values too.
    QTest::newRow("object keeps order") << R"({"b":1,"a":[1.0,"x"]})" << R"({"b":1,"a":[1.0,"x"]})";
  }
  void textFormOfEveryKind() {
    QFETCH(QString, literal);
    QFETCH(QString, expected);
    QCOMPARE(textForm(Json::parse(literal.toStdString())), expected);
  }

  void decimalTextFormReadsBack() {
    // Whatever the double, its text form parses back to the same value and never as an integer.
    for (double v : {0.1, 1.0 / 3.0, 1e21, 5e-324, 1.7976931348623157e308, -2.5e-8, 42.0}) {
      const QString text = decimalTextForm(v);
      // The comparison is exact on purpose, with no tolerance: the text must hold enough digits to
      // restore the very same double.
      QCOMPARE(decimalParse(text), std::optional<double>(v));
      // A decimal must stay one when read again, so 42.0 may not be written as "42".
      QVERIFY2(!integerParse(text), qPrintable(text));
    }
  }

  // The number column shows how numberParse chooses: an integer where the text is one, otherwise
  // the decimal, otherwise none.
  void parses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("integer");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("number");
    QTest::newRow("digits") << "12" << "12" << "12.0" << "12";
    QTest::newRow("spaces around") << " 7 " << "7" << "7.0" << "7";
    QTest::newRow("signs") << "+5" << "5" << "5.0" << "5";
    QTest::newRow("negative") << "-5" << "-5" << "-5.0" << "-5";
    QTest::newRow("fraction") << "12.0" << "none" << "12.0" << "12.0";
    QTest::newRow("exponent") << "-1.5E3" << "none" << "-1500.0" << "-1500.0";
    // Digits are required on both sides of the point, so "12." and ".5" are refused even though
    // many number parsers take them.
    QTest::newRow("lone point") << "12." << "none" << "none" << "none";
    QTest::newRow("no leading digit") << ".5" << "none" << "none" << "none";
    QTest::newRow("inner space") << "1 2" << "none" << "none" << "none";
    QTest::newRow("empty") << "" << "none" << "none" << "none";
    QTest::newRow("sign only") << "-" << "none" << "none" << "none";
    QTest::newRow("word") << "TRUE" << "none" << "none" << "none";
    QTest::newRow("hex") << "0x10" << "none" << "none" << "none";
    // Words for infinity are refused, as is 1e400 below, so a parsed decimal is finite in these
    // cases.
    QTest::newRow("infinity word") << "Infinity" << "none" << "none" << "none";
    // 2^63 is one more than a 64-bit integer can hold. The integer parser refuses it instead of
    // wrapping, and numberParse goes on to the decimal reading.
    QTest::newRow("beyond int64") << "9223372036854775808" << "none" << "9223372036854776000.0"
                                  << "9223372036854776000.0";
    // The smallest value fits although its magnitude, 2^63, does not. A parser that reads the
    // digits first and negates afterwards would overflow here.
    QTest::newRow("int64 min") << "-9223372036854775808" << "-9223372036854775808"
                               << "-9223372036854776000.0" << "-9223372036854775808";
    QTest::newRow("overflowing double") << "1e400" << "none" << "none" << "none";
    // Too small is treated unlike too large: 1e-400 rounds to zero and is accepted, while 1e400
    // gives none.
    QTest::newRow("underflow is zero") << "1e-400" << "none" << "0.0" << "0.0";
    // Unicode counts these characters as digits, so a check with QChar::isDigit would let them
    // through. ASCII digits alone are accepted.
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("١٢") << "none" << "none" << "none";
  }
  void parses() {
    QFETCH(QString, text);
    QFETCH(QString, integer);
    QFETCH(QString, decimal);
    QFETCH(QString, number);
    QCOMPARE(show(integerParse(text)), integer);
    QCOMPARE(show(decimalParse(text)), decimal);
    QCOMPARE(show(numberParse(text)), number);
  }

  // Each column belongs to one reader and the rows show where they part. In the expected texts
  // "none" is no value and "fail" a thrown JsonTypeError.
  void integerRules_data() {
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("intOrNone");
    QTest::addColumn<QString>("wholeNumber");
    QTest::addColumn<QString>("intOrZero");
    QTest::addColumn<QString>("intText");
    QTest::addColumn<QString>("beforePoint");
    QTest::addColumn<QString>("strict");
    QTest::newRow("12") << "12" << "12" << "12" << "12" << "12" << "12" << "12";
    // A whole decimal splits the readers: wholeNumberOrNone, intOrZero and intBeforePoint take 12,
    // intOrNone and intTextOrZero refuse it, and the strict one throws because the number was not
    // sent as an integer.
    QTest::newRow("12.0") << "12.0" << "none" << "12" << "12" << "0" << "12" << "fail";
    QTest::newRow("12.9") << "12.9" << "none" << "12" << "12" << "0" << "12" << "fail";
    // Fractions are cut off towards zero: -12.9 gives -12, where rounding down would give -13.
    QTest::newRow("-12.9") << "-12.9" << "none" << "-12" << "-12" << "0" << "-12" << "fail";
    QTest::newRow("text 12") << "\"12\"" << "12" << "12" << "12" << "12" << "12" << "fail";
    // Sent as text, "12.0" is no longer good enough for intOrZero, which took the bare decimal
    // 12.0. wholeNumberOrNone and intBeforePoint still read it.
    QTest::newRow("text 12.0") << "\"12.0\"" << "none" << "12" << "0" << "0" << "12" << "fail";
    QTest::newRow("text 12.75") << "\"12.75\"" << "none" << "12" << "0" << "0" << "12" << "fail";
    QTest::newRow("text spaced 7") << "\" 7 \"" << "7" << "7" << "7" << "7" << "7" << "fail";
    // This row separates the last two: wholeNumberOrNone works out the exponent and gets 1000,
    // while intBeforePoint finds no plain integer and gives none.
    QTest::newRow("text exponent") << "\"1e3\"" << "none" << "1000" << "0" << "0" << "none" << "fail";
    QTest::newRow("text word") << "\"TRUE\"" << "none" << "none" << "0" << "0" << "none" << "fail";
    // true is not read as 1 by any of these readers.
    QTest::newRow("boolean") << "true" << "none" << "none" << "0" << "0" << "none" << "fail";
    QTest::newRow("object") << R"({"a":1})" << "none" << "none" << "0" << "0" << "none" << "fail";
    QTest::newRow("absent") << "<absent>" << "none" << "none" << "0" << "0" << "none" << "none";
    QTest::newRow("null") << "null" << "none" << "none" << "0" << "0" << "none" << "none";
    // Values no 64-bit integer holds fall back instead of overflowing.
    QTest::newRow("decimal beyond int64") << "1e30" << "none" << "none" << "0" << "0" << "none" << "fail";
    // It is a valid JSON integer, but an unsigned one: a plain conversion to a signed 64-bit value
    // would turn it into -1.
    QTest::newRow("integer beyond int64") << "18446744073709551615" << "none" << "none" << "0" << "0"
                                          << "none" << "fail";
    QTest::newRow("text beyond int64") << "\"99999999999999999999\"" << "none" << "none" << "0" << "0"
                                       << "none" << "fail";
  }
  void integerRules() {
    QFETCH(QString, literal);
    QFETCH(QString, intOrNone);
    QFETCH(QString, wholeNumber);
    QFETCH(QString, intOrZero);
    QFETCH(QString, intText);
    QFETCH(QString, beforePoint);
    QFETCH(QString, strict);
    const Json r = record(literal);
    // The qualified name is needed because the fetched variable above has the same name and hides
    // the function.
    QCOMPARE(show(tavoro::intOrNone(r, "v")), intOrNone);
    QCOMPARE(show(wholeNumberOrNone(r, "v")), wholeNumber);
    // The defaulted reader has no column of its own; its result follows from wholeNumber, with
    // "none" becoming 0.
    QCOMPARE(QString::number(wholeNumberOrZero(r, "v")), wholeNumber == "none" ? "0" : wholeNumber);
    QCOMPARE(QString::number(tavoro::intOrZero(r, "v")), intOrZero);
    QCOMPARE(QString::number(intTextOrZero(r, "v")), intText);
    // -1 serves as a fallback that cannot be taken for the zero default. Reading "0" in the column
    // as "fallback used" holds because no row sends a real 0; one that did would need a column of
    // its own.
    QCOMPARE(QString::number(intTextOr(r, "v", -1)), intText == "0" ? QStringLiteral("-1") : intText);
    QCOMPARE(show(intBeforePoint(r, "v")), beforePoint);
    QCOMPARE(showOrFail([&] { return strictInt(r, "v"); }), strict);
    // The default covers absent and null alone. A value of the wrong type has to throw here as
    // well and must not turn into 0.
    QCOMPARE(showOrFail([&] { return std::optional<qint64>(strictIntOrZero(r, "v")); }),
             strict == "none" ? QStringLiteral("0") : strict);
  }

  // Expected texts include the quotes that show() adds, which is why a kept empty text reads
  // "\"\"" and no value reads none.
  void textRules_data() {
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("strict");
    QTest::addColumn<QString>("any");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<QString>("nonEmpty");
    QTest::addColumn<QString>("scan");
    QTest::newRow("spaced 7") << "\" 7 \"" << "\" 7 \"" << "\" 7 \"" << "\"7\"" << "\"7\"" << "\"7\"";
    QTest::newRow("number") << "42" << "fail" << "\"42\"" << "\"42\"" << "\"42\"" << "\"42\"";
    QTest::newRow("decimal") << "12.0" << "fail" << "\"12.0\"" << "\"12.0\"" << "\"12.0\"" << "\"12.0\"";
    QTest::newRow("boolean") << "false" << "fail" << "\"false\"" << "\"false\"" << "\"false\"" << "\"false\"";
    // Blank text parts the readers: trimmedText returns an empty text, while nonEmptyText and
    // scanText return none.
    QTest::newRow("blank") << "\"   \"" << "\"   \"" << "\"   \"" << "\"\"" << "none" << "none";
    // scanText treats the word null, in any letter case and with spaces around it, as no value;
    // the other readers keep it as ordinary text.
    QTest::newRow("word null") << "\" NuLL \"" << "\" NuLL \"" << "\" NuLL \"" << "\"NuLL\"" << "\"NuLL\"" << "none";
    QTest::newRow("object") << R"({"a":1})" << "fail" << R"("{"a":1}")" << R"("{"a":1}")" << R"("{"a":1}")"
                            << R"("{"a":1}")";
    QTest::newRow("absent") << "<absent>" << "none" << "none" << "none" << "none" << "none";
    QTest::newRow("null") << "null" << "none" << "none" << "none" << "none" << "none";
  }
  void textRules() {
    QFETCH(QString, literal);
    QFETCH(QString, strict);
    QFETCH(QString, any);
    QFETCH(QString, trimmed);
    QFETCH(QString, nonEmpty);
    QFETCH(QString, scan);
    const Json r = record(literal);
    QCOMPARE(showOrFail([&] { return strictText(r, "v"); }), strict);
    QCOMPARE(show(anyText(r, "v")), any);
    QCOMPARE(show(trimmedText(r, "v")), trimmed);
    QCOMPARE(show(nonEmptyText(r, "v")), nonEmpty);
    QCOMPARE(show(scanText(r, "v")), scan);
    // The defaulted forms: absent gives the default, anything else its (trimmed) text form.
    const bool absent = any == "none";
    QCOMPARE(show(std::optional(textOr(r, "v", QStringLiteral("D")))), absent ? "\"D\"" : any);
    // The two defaulted readers differ in more than the default: textOrEmpty trims the value and
    // textOr leaves its spaces alone.
    QCOMPARE(show(std::optional(textOrEmpty(r, "v"))), absent ? "\"\"" : trimmed);
  }

  // In the asSent column 12 and 12.0 are different results, as numberAsSentOrNone keeps an integer
  // an integer; the other columns show decimals.
  void decimalRules_data() {
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("strict");
    QTest::addColumn<QString>("orNone");
    QTest::addColumn<QString>("asSent");
    QTest::addColumn<QString>("strictText");
    QTest::newRow("integer") << "12" << "12.0" << "12.0" << "12" << "12.0";
    QTest::newRow("decimal") << "12.0" << "12.0" << "12.0" << "12.0" << "12.0";
    // Number text is accepted everywhere but in strictNumber, and the as-sent reader sees an
    // integer in it as well.
    QTest::newRow("text integer") << "\"12\"" << "fail" << "12.0" << "12" << "12.0";
    QTest::newRow("text decimal") << "\" 12.5 \"" << "fail" << "12.5" << "12.5" << "12.5";
    // A value that is there but does not read as a finite number fails the record (it is never
    // taken for 0 or for no amount); the lenient reader alone gives none.
    QTest::newRow("text word") << "\"abc\"" << "fail" << "fail" << "fail" << "fail";
    QTest::newRow("boolean") << "true" << "fail" << "fail" << "fail" << "fail";
    QTest::newRow("text NaN") << "\"NaN\"" << "fail" << "fail" << "fail" << "fail";
    QTest::newRow("text too large") << "\"1e309\"" << "fail" << "fail" << "fail" << "fail";
    QTest::newRow("blank text") << "\"  \"" << "fail" << "fail" << "fail" << "fail";
    // Underflow is the exception among the odd texts: it reads as 0.0, where the equally extreme
    // 1e309 above throws.
    QTest::newRow("text too small") << "\"1e-400\"" << "fail" << "0.0" << "0.0" << "0.0";
    // The value is too large for a signed 64-bit integer, so even the as-sent reader gives a
    // decimal, and with it the exact last digits are lost.
    QTest::newRow("huge integer") << "18446744073709551615" << "18446744073709552000.0"
                                  << "18446744073709552000.0" << "18446744073709552000.0"
                                  << "18446744073709552000.0";
    QTest::newRow("absent") << "<absent>" << "none" << "none" << "none" << "none";
    QTest::newRow("null") << "null" << "none" << "none" << "none" << "none";
  }
  void decimalRules() {
    QFETCH(QString, literal);
    QFETCH(QString, strict);
    QFETCH(QString, orNone);
    QFETCH(QString, asSent);
    QFETCH(QString, strictText);
    const Json r = record(literal);
    QCOMPARE(showOrFail([&] { return strictNumber(r, "v"); }), strict);
    QCOMPARE(showOrFail([&] { return numberOrNone(r, "v"); }), orNone);
    // With -1.5 a use of the fallback cannot be mistaken for a zero. A value that fails must still
    // throw and not take the fallback.
    QCOMPARE(showOrFail([&] { return std::optional(numberOr(r, "v", -1.5)); }), orNone == "none" ? "-1.5" : orNone);
    QCOMPARE(showOrFail([&] { return std::optional(numberOrZero(r, "v")); }), orNone == "none" ? "0.0" : orNone);
    QCOMPARE(showOrFail([&] { return numberAsSentOrNone(r, "v"); }), asSent);
    // The default is the integer 0, shown as "0"; numberOrZero above gives the decimal 0.0.
    QCOMPARE(showOrFail([&] { return std::optional(numberAsSentOrZero(r, "v")); }), asSent == "none" ? "0" : asSent);
    QCOMPARE(showOrFail([&] { return strictDecimalText(r, "v"); }), strictText);
    // This reader matches numberOrNone except that it gives none where the other throws, so a bad
    // amount passes without notice.
    QCOMPARE(show(lenientNumberOrNone(r, "v")), orNone == "fail" ? "none" : orNone);
  }

  void flagRules_data() {
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("strict");
    QTest::addColumn<bool>("trueOnly");
    QTest::addColumn<bool>("notFalse");
    QTest::addColumn<bool>("textTrue");
    QTest::addColumn<QString>("lowerTrue");  // T, F or D (the fallback)
    QTest::addColumn<QString>("loose");
    QTest::addColumn<QString>("looseByText");
    QTest::addColumn<QString>("looseOrNone");  // T, F or N (none)
    QTest::newRow("true") << "true" << "true" << true << true << true << "T" << "T" << "T" << "T";
    QTest::newRow("false") << "false" << "false" << false << false << false << "F" << "F" << "F" << "F";
    // Text "true" shows the spread: the strict reader throws, trueOnlyFlag insists on a real
    // boolean and says false, and the others accept it.
    QTest::newRow("text true") << "\"true\"" << "fail" << false << true << true << "T" << "T" << "T" << "T";
    // textTrueFlag compares letter case, lowerCaseTrueFlag does not.
    QTest::newRow("text TRUE") << "\"TRUE\"" << "fail" << false << true << false << "T" << "T" << "T" << "T";
    QTest::newRow("integer 1") << "1" << "fail" << false << true << true << "F" << "T" << "T" << "T";
    // looseFlag looks at the number, where anything but zero is true. looseFlagByText looks at the
    // text "1.0", which is neither a yes nor a no word, and so takes the fallback.
    QTest::newRow("decimal 1.0") << "1.0" << "fail" << false << true << false << "F" << "T" << "D" << "T";
    QTest::newRow("integer 2") << "2" << "fail" << false << true << false << "F" << "T" << "D" << "T";
    // notFalseFlag is switched off by a boolean false alone: a 0, a "no" or an absent key all
    // leave it true.
    QTest::newRow("integer 0") << "0" << "fail" << false << true << false << "F" << "F" << "F" << "F";
    QTest::newRow("text 1") << "\"1\"" << "fail" << false << true << true << "F" << "T" << "T" << "T";
    QTest::newRow("spaced Yes") << "\" Yes \"" << "fail" << false << true << false << "F" << "T" << "T" << "T";
    QTest::newRow("text T") << "\"T\"" << "fail" << false << true << false << "F" << "T" << "T" << "T";
    QTest::newRow("text no") << "\"no\"" << "fail" << false << true << false << "F" << "F" << "F" << "F";
    // An unknown word leaves the loose readers undecided, whereas lowerCaseTrueFlag settles on
    // false. That one uses its fallback for absent and null values only.
    QTest::newRow("other word") << "\"maybe\"" << "fail" << false << true << false << "F" << "D" << "D" << "N";
    QTest::newRow("list") << "[true]" << "fail" << false << true << false << "F" << "D" << "D" << "N";
    QTest::newRow("absent") << "<absent>" << "none" << false << true << false << "D" << "D" << "D" << "N";
    QTest::newRow("null") << "null" << "none" << false << true << false << "D" << "D" << "D" << "N";
  }
  void flagRules() {
    QFETCH(QString, literal);
    QFETCH(QString, strict);
    QFETCH(bool, trueOnly);
    QFETCH(bool, notFalse);
    QFETCH(bool, textTrue);
    QFETCH(QString, lowerTrue);
    QFETCH(QString, loose);
    QFETCH(QString, looseByText);
    QFETCH(QString, looseOrNone);
    const Json r = record(literal);
    QCOMPARE(showOrFail([&] { return strictFlag(r, "v"); }), strict);
    QCOMPARE(trueOnlyFlag(r, "v"), trueOnly);
    QCOMPARE(notFalseFlag(r, "v"), notFalse);
    QCOMPARE(textTrueFlag(r, "v"), textTrue);
    QCOMPARE(showLoose([&](bool d) { return lowerCaseTrueFlag(r, "v", d); }), lowerTrue);
    QCOMPARE(showLoose([&](bool d) { return looseFlag(r, "v", d); }), loose);
    QCOMPARE(showLoose([&](bool d) { return looseFlagByText(r, "v", d); }), looseByText);
    const auto orNone = looseFlagOrNone(r, "v");
    // Unlike the loose flags above, this reader passes the undecided case on to its caller as no
    // value, shown as N.
    QCOMPARE(orNone ? (*orNone ? QStringLiteral("T") : QStringLiteral("F")) : QStringLiteral("N"), looseOrNone);
  }

  // The machine runs in America/Los_Angeles (the test's environment): a zone-less text is
  // local wall-clock time for the date rules and UTC for the API timestamp.
  void dateRules_data() {
    // Every result is written in UTC so that the columns compare directly. A difference between
    // the api column and the other two is then the machine's offset at that date.
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("strict");
    QTest::addColumn<QString>("lenient");
    QTest::addColumn<QString>("api");
    // Los Angeles is at -7 h in May, so 08:00 becomes 15:00 UTC. The row below falls in winter
    // time at -8 h and moves 10:00 to 18:00.
    QTest::newRow("zone-less T") << "\"2024-05-01T08:00:00\"" << "2024-05-01T15:00:00.000Z"
                                 << "2024-05-01T15:00:00.000Z" << "2024-05-01T08:00:00.000Z";
    QTest::newRow("zone-less space, minutes") << "\"2024-03-01 10:00\"" << "2024-03-01T18:00:00.000Z"
                                              << "2024-03-01T18:00:00.000Z" << "2024-03-01T10:00:00.000Z";
    QTest::newRow("Z") << "\"2024-03-01T10:00:00Z\"" << "2024-03-01T10:00:00.000Z"
                       << "2024-03-01T10:00:00.000Z" << "2024-03-01T10:00:00.000Z";
    QTest::newRow("offset") << "\"2024-05-01T08:00:00+08:00\"" << "2024-05-01T00:00:00.000Z"
                            << "2024-05-01T00:00:00.000Z" << "2024-05-01T00:00:00.000Z";
    // The offset is written without a colon and is negative, so it is added to reach UTC: 08:00 +
    // 1 h 30 min is 09:30.
    QTest::newRow("compact negative offset") << "\"2024-05-01T08:00-0130\"" << "2024-05-01T09:30:00.000Z"
                                             << "2024-05-01T09:30:00.000Z" << "2024-05-01T09:30:00.000Z";
    // Digits beyond milliseconds are accepted and cut off, since QDateTime holds no finer time:
    // .123456 becomes .123.
    QTest::newRow("microseconds") << "\"2024-03-01T10:00:00.123456Z\"" << "2024-03-01T10:00:00.123Z"
                                  << "2024-03-01T10:00:00.123Z" << "2024-03-01T10:00:00.123Z";
    // A bare date is midnight in the reader's own zone, which is 08:00 UTC for the local rules and
    // 00:00 UTC for the API timestamp.
    QTest::newRow("date only") << "\"2024-03-01\"" << "2024-03-01T08:00:00.000Z"
                               << "2024-03-01T08:00:00.000Z" << "2024-03-01T00:00:00.000Z";
    // The clocks jumped from 02:00 to 03:00 that night, so 02:30 did not exist. The local rules
    // read it with the winter offset, 02:30 + 8 h = 10:30 UTC, and do not reject it.
    QTest::newRow("skipped local hour") << "\"2024-03-10T02:30:00\"" << "2024-03-10T10:30:00.000Z"
                                        << "2024-03-10T10:30:00.000Z" << "2024-03-10T02:30:00.000Z";
    // The date rules do not trim, but apiTimestamp does, so the same text fails one and passes the
    // other.
    QTest::newRow("surrounding spaces") << "\" 2024-03-01T10:00:00Z \"" << "fail" << "none"
                                        << "2024-03-01T10:00:00.000Z";
    QTest::newRow("spaces only") << "\"   \"" << "fail" << "none" << "none";
    // 2024 is a leap year and February still ends on the 29th. The date is refused and not rolled
    // over to March 1.
    QTest::newRow("impossible day") << "\"2024-02-30\"" << "fail" << "none" << "none";
    QTest::newRow("hour 24") << "\"2024-03-01T24:00:00\"" << "fail" << "none" << "none";
    QTest::newRow("dangling colon in offset") << "\"2024-03-01T10:00+08:\"" << "fail" << "none" << "none";
    // The digits would look like a date, but a number is not a text and is not converted first.
    QTest::newRow("number") << "20240301" << "fail" << "none" << "none";
    QTest::newRow("absent") << "<absent>" << "none" << "none" << "none";
  }
  void dateRules() {
    QFETCH(QString, literal);
    QFETCH(QString, strict);
    QFETCH(QString, lenient);
    QFETCH(QString, api);
    const Json r = record(literal);
    QCOMPARE(showOrFail([&] { return strictDate(r, "v"); }), strict);
    QCOMPARE(show(lenientDate(r, "v")), lenient);
    QCOMPARE(show(apiTimestamp(r, "v")), api);
  }

  void zonelessDatesAreLocalWallClock() {
    const auto local = lenientDate(record("\"2024-05-01T08:00:00\""), "v");
    QVERIFY(local);
    // The value has to keep local time as its spec and not merely the right instant, because later
    // code may read its wall-clock time directly.
    QCOMPARE(local->timeSpec(), Qt::LocalTime);
    QCOMPARE(local->time(), QTime(8, 0));
    // The third argument turns trimming on. The result is converted to local time: 08:00 UTC is
    // 01:00 in Los Angeles in May.
    const auto converted = localDate(record("\" 2024-05-01T08:00:00Z \""), "v", true);
    QVERIFY(converted);
    QCOMPARE(converted->timeSpec(), Qt::LocalTime);
    QCOMPARE(converted->time(), QTime(1, 0));
    // Without that argument the spaces are not removed and the text gives no value.
    QVERIFY(!localDate(record("\" 2024-05-01T08:00:00Z \""), "v"));
  }

  void writtenDatesReadBack_data() {
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("written");
    // Local times are written without any zone mark, which is what makes them read back as local.
    // Such a text names another instant on a machine in another zone.
    QTest::newRow("local") << QDateTime(QDate(2024, 3, 1), QTime(10, 5, 7, 9), Qt::LocalTime)
                           << "2024-03-01T10:05:07.009";
    QTest::newRow("utc") << QDateTime(QDate(2024, 3, 1), QTime(10, 5), Qt::UTC) << "2024-03-01T10:05:00.000Z";
    // The offset is given to Qt in seconds: -(5 h + 30 min) is -19800, written as -05:30.
    QTest::newRow("offset") << QDateTime(QDate(2024, 3, 1), QTime(10, 5), Qt::OffsetFromUTC, -(5 * 3600 + 1800))
                            << "2024-03-01T10:05:00.000-05:30";
  }
  void writtenDatesReadBack() {
    QFETCH(QDateTime, value);
    QFETCH(QString, written);
    QCOMPARE(isoDateTimeText(value), written);
    Json r = Json::object();
    r["v"] = written.toStdString();
    const auto back = strictDate(r, "v");
    // Stops the test here when reading gave no value; the lines below dereference it.
    QVERIFY(back);
    QCOMPARE(*back, value);
    // Equality compares instants alone and would accept a UTC value for a local one, so the kind
    // of time is checked separately.
    QCOMPARE(back->timeSpec() == Qt::LocalTime, value.timeSpec() == Qt::LocalTime);
  }

  void nestedRules() {
    // One record serves all the checks: n is no object, l mixes objects with other values, bad has
    // one wrong element, t mixes scalar kinds and m holds a null.
    const Json r = Json::parse(R"({"n": 5, "o": {"child": null}, "l": [{"child": {}}, 7, "x", {}],
                                   "bad": [{}, 1], "t": [1, 2.0, "a", null, true], "m": {"k": null, "j": 1.0}})");
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, strictObject<Node>(r, "n"));
    // The same value makes strictObject throw and objectIfMap give nothing, so the choice of
    // reader decides whether a wrong type is reported or skipped.
    QVERIFY(!objectIfMap<Node>(r, "n"));
    QVERIFY(objectIfMap<Node>(r, "o"));
    QVERIFY(!strictObject<Node>(r, "missing"));
    // Comparing addresses proves that a reference into r is returned, not a copy, so r must
    // outlive whatever is done with the result.
    QCOMPARE(&strictObjectOrEmpty(r, "o"), fieldValue(r, "o"));
    QVERIFY(strictObjectOrEmpty(r, "missing").is_object());
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, strictObjectOrEmpty(r, "l"));

    const auto objects = listOfObjects<Node>(r, "l");
    // The list has four elements, and 7 and "x" are skipped without an error. The result can
    // therefore be shorter than the list, and positions do not carry over.
    QCOMPARE(objects.size(), std::size_t(2));
    QVERIFY(objects[0].child);
    QVERIFY(!objects[1].child);
    QVERIFY(listOfObjects<Node>(r, "n").empty());
    // The strict form accepts no gaps: the first element is fine, the second is a number, and the
    // whole list throws.
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, strictList<Node>(r, "bad"));
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, strictList<Node>(r, "o"));
    QVERIFY(!strictList<Node>(r, "missing"));

    // Each element is turned into its text form, so 2.0 keeps its fraction and a null becomes the
    // word "null" instead of being skipped.
    QCOMPARE(textList(r, "t"), QStringList({"1", "2.0", "a", "null", "true"}));
    QVERIFY(textList(r, "o").isEmpty());
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, strictTextList(r, "o"));
    // Here too a null value becomes the text "null" and its key is kept. A field that is no object
    // throws, while an absent one gives an empty map.
    QCOMPARE(textMap(r, "m"), (QMap<QString, QString>{{"k", "null"}, {"j", "1.0"}}));
    QVERIFY(textMap(r, "missing").isEmpty());
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, textMap(r, "t"));
  }

  void hostileNestingFailsInsteadOfCrashing() {
    // The depth is far beyond what call frames of a plain recursion would fit on a usual stack, so
    // a missing bound shows up as a crash.
    const int depth = 100000;
    std::string deep;
    // Opens the record a hundred thousand times; the innermost "{}" and the same number of closing
    // braces then complete the JSON.
    for (int i = 0; i < depth; ++i) deep += R"({"child":)";
    deep += "{}" + std::string(depth, '}');
    const Json value = Json::parse(deep);
    // The failure must be the ordinary JsonTypeError, so that callers can treat a record nested
    // too deeply like any other record that does not decode.
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, Node::fromJson(value));
    // The depth counter unwinds with the failure: a normal record decodes again afterwards.
    Node::fromJson(Json::parse(R"({"child": {"child": {}}})"));
    // The text form of a hostile value neither recurses to death nor fails.
    Json holder = Json::object();
    // Lists are nested here instead of records, so the depth has to be bounded by the text form
    // itself: no Node and no RecordScope takes part.
    holder["v"] = Json::parse(std::string(depth, '[') + std::string(depth, ']'));
    // The outer list is still written and everything inside it is cut to "...", so the result
    // stays short however deep the value goes.
    QCOMPARE(anyText(holder, "v"), std::optional<QString>("[...]"));
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, Node::fromJson(Json::parse("[1]")));
  }

  void identifiersAsReceived() {
    const Json r = Json::parse(R"({"a": 12, "b": "12", "c": 12.0, "d": 12, "e": null})");
    const Id a = readId(r, "a"), b = readId(r, "b"), c = readId(r, "c"), d = readId(r, "d");
    QVERIFY(a == d);
    // The number 12 and the text "12" show the same text below and still are not equal, so
    // comparing by toText() would mix up identifiers that this comparison keeps apart.
    QVERIFY(!(a == b));
    // A decimal is not taken for an integer either, even with the same value, and it keeps its
    // ".0" as text.
    QVERIFY(!(a == c));
    QVERIFY(a.isInteger() && b.isText());
    QCOMPARE(a.toText(), "12");
    QCOMPARE(b.toText(), "12");
    QCOMPARE(c.toText(), "12.0");
    // A null and an absent key both read as none, and both equal a default-made value.
    QVERIFY(readId(r, "e").isNone() && readId(r, "missing").isNone());
    QVERIFY(readId(r, "e") == Id());
    // Writing gives back the kind that was read: text stays text, an integer stays an integer and
    // none becomes null.
    QVERIFY(b.toJson().is_string() && a.toJson().is_number_integer() && Id().toJson().is_null());
  }

  void productStatusFromLabel_data() {
    QTest::addColumn<QString>("text");
    // Statuses and tones travel as int because a column type of their own would have to be
    // registered with Qt's meta-type system first.
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("tone");
    QTest::newRow("Draft") << "Draft" << int(ProductStatus::draft) << int(StatusTone::neutral);
    QTest::newRow("Active") << "Active" << int(ProductStatus::active) << int(StatusTone::success);
    QTest::newRow("Archived") << "Archived" << int(ProductStatus::archived) << int(StatusTone::neutral);
    QTest::newRow("Discontinued") << "Discontinued" << int(ProductStatus::discontinued) << int(StatusTone::danger);
    QTest::newRow("Coming Soon") << "Coming Soon" << int(ProductStatus::comingSoon) << int(StatusTone::info);
    // Labels must match exactly. Another letter case or a leading space counts as unknown, and
    // unknown falls back to draft instead of failing.
    QTest::newRow("case counts") << "active" << int(ProductStatus::draft) << int(StatusTone::neutral);
    QTest::newRow("spaces count") << " Active" << int(ProductStatus::draft) << int(StatusTone::neutral);
    QTest::newRow("absent") << QString() << int(ProductStatus::draft) << int(StatusTone::neutral);
  }
  void productStatusFromLabel() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    QFETCH(int, tone);
    const ProductStatus status =
        ProductStatus::fromLabel(text.isNull() ? std::nullopt : std::optional<QString>(text));
    QCOMPARE(int(status.value()), expected);
    QCOMPARE(int(status.tone()), tone);
    // Reading through the base reference checks that label and color reach the product's own
    // versions when the caller knows just AllStatus.
    const AllStatus& shown = status;
    QCOMPARE(shown.color(), StatusPalette::foreground(StatusTone(tone)));
    // Draft is left out because it is also the fallback: for "active" or an absent label the shown
    // label is not the text that came in.
    if (expected != int(ProductStatus::draft)) QCOMPARE(shown.label(), text);
  }

  void statusWordRules_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("exact");       // rule 1, fallback apple
    QTest::addColumn<QString>("ignoreCase");  // rule 2, fallback apple
    QTest::addColumn<QString>("wordOrName");  // rule 3
    QTest::addColumn<QString>("underscores"); // rule 4
    QTest::addColumn<QString>("exactValue");  // rule 5
    // The rules run from strict to loose and back. An "apple" in the first two columns may be the
    // fallback, while the last three give none for unknown text.
    QTest::newRow("exact word") << "Being Reviewed" << "inReview" << "inReview" << "inReview" << "inReview" << "inReview";
    QTest::newRow("other case") << "BEING REVIEWED" << "apple" << "inReview" << "inReview" << "inReview" << "none";
    // Only the third and fourth columns prove that spaces are trimmed, as they have no fallback to
    // apple. Rule 5 neither trims nor ignores case and gives none.
    QTest::newRow("spaced word") << " apple " << "apple" << "apple" << "apple" << "apple" << "none";
    // The word for this value is "passion_fruit", so rules 1 and 2 miss the name; rules 3 and 4
    // also compare the name, in any letter case.
    QTest::newRow("value name") << "PassionFruit" << "apple" << "apple" << "passionFruit" << "passionFruit" << "none";
    QTest::newRow("underscored name") << "passion_fruit" << "passionFruit" << "passionFruit" << "passionFruit"
                                      << "passionFruit" << "passionFruit";
    QTest::newRow("in review words") << "In Review" << "apple" << "apple" << "none" << "inReview" << "none";
    // Without its underscore the text equals the name inReview in any letter case, which rule 4
    // accepts and rule 3 does not.
    QTest::newRow("in_review") << "in_review" << "apple" << "apple" << "none" << "inReview" << "none";
    QTest::newRow("unknown") << "pear" << "apple" << "apple" << "none" << "none" << "none";
    QTest::newRow("blank") << "  " << "apple" << "apple" << "none" << "none" << "none";
    QTest::newRow("absent") << QString() << "apple" << "apple" << "none" << "none" << "none";
  }
  void statusWordRules() {
    QFETCH(QString, text);
    QFETCH(QString, exact);
    QFETCH(QString, ignoreCase);
    QFETCH(QString, wordOrName);
    QFETCH(QString, underscores);
    QFETCH(QString, exactValue);
    const std::optional<QString> input = text.isNull() ? std::nullopt : std::optional<QString>(text);
    QCOMPARE(showFruit(exactWord<Fruit>(input, fruitWords(), Fruit::apple)), exact);
    QCOMPARE(showFruit(wordIgnoringCase<Fruit>(input, fruitWords(), Fruit::apple)), ignoreCase);
    QCOMPARE(showFruit(wordOrNameIgnoringCase<Fruit>(input, fruitWords())), wordOrName);
    // The last argument is no general fallback, unlike in rules 1 and 2: "pear" gives none here,
    // not inReview.
    QCOMPARE(showFruit(wordOrNameIgnoringCaseAndUnderscores<Fruit>(input, fruitWords(), Fruit::inReview)),
             underscores);
    // Qualified because the fetched variable exactValue hides the function of that name.
    QCOMPARE(showFruit(tavoro::exactValue<Fruit>(input, fruitWords())), exactValue);
  }
};

TAVORO_TEST_APPLESS_MAIN(ModelRulesTest)
#include "tst_models_rules.moc"
