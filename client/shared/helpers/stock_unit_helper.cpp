/*
 * Converts a variant's stock between its base unit and other units and builds the texts and
 * choices that go with it. Private matchers first decide whether two loose references mean the
 * same unit, by integer id or by name and abbreviation. The resolvers use them to find the base
 * and the unit to show, the converters look for one conversion linking the two, and the formatters
 * print the result. One unit equals conversionQuantity of its conversionUnit, and that direction
 * decides between multiplying and dividing. The word tables are built on first use and shared by
 * later calls.
 */
#include "shared/helpers/stock_unit_helper.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/models/variant_models.h"

namespace tavoro {

namespace {

// Lower-case unit words and their abbreviations.
const QHash<QString, QString>& unitWords() {
  static const QHash<QString, QString> table = [] {
    // Fixed arrays: an initializer_list inside a pair would dangle once the pair is built.
    struct Row {
      const char* abbreviation;
      const char* words[5];
    };
    const Row rows[] = {
        {"pc", {"piece"}},
        {"pcs", {"pieces"}},
        {"set", {"set"}},
        {"sets", {"sets"}},
        {"box", {"box", "boxes"}},
        {"pk", {"pack", "packs"}},
        {"pkt", {"packet"}},
        {"pr", {"pair", "pairs"}},
        {"dz", {"dozen"}},
        {"btl", {"bottle", "bottles"}},
        {"can", {"can", "cans"}},
        {"bag", {"bag", "bags"}},
        {"sk", {"sack", "sacks"}},
        {"roll", {"roll", "rolls"}},
        {"tube", {"tube"}},
        {"tin", {"tin"}},
        {"cs", {"case", "cases"}},
        {"unit", {"unit", "units"}},
        {"g", {"gram", "grams"}},
        {"kg", {"kilogram", "kilograms", "kilo"}},
        {"L", {"liter", "liters", "litre", "litres"}},
        {"mL", {"milliliter", "milliliters", "millilitre", "millilitres"}},
        {"m", {"meter", "meters", "metre", "metres"}},
        {"cm", {"centimeter", "centimeters"}},
        {"in", {"inch", "inches"}},
        {"ft", {"foot", "feet"}},
        {"gal", {"gallon", "gallons"}},
    };
    QHash<QString, QString> words;
    // Word slots a row leaves unfilled are null pointers, hence the test before each insert.
    for (const Row& row : rows)
      for (const char* word : row.words)
        if (word) words.insert(QString::fromLatin1(word), QString::fromLatin1(row.abbreviation));
    return words;
  }();
  return table;
}

// Lower-cased abbreviation to the abbreviation as written ("ml" to "mL").
const QHash<QString, QString>& canonicalUnitAbbreviations() {
  static const QHash<QString, QString> table = [] {
    QHash<QString, QString> out;
    // Iterating a QHash yields its values, so this walks the abbreviations. "box" and "boxes" both
    // give "box", and the repeated insert rewrites the same entry.
    for (const QString& abbreviation : unitWords()) out.insert(abbreviation.toLower(), abbreviation);
    return out;
  }();
  return table;
}

// Absent, empty and all-blank texts all come out empty, so callers need a single isEmpty() test.
QString trimmed(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

std::optional<qint64> asInt(const Id& id) {
  if (id.isNone()) return std::nullopt;
  // intBeforePoint reads a value by object and key, so the id is wrapped in a one-entry object
  // first.
  Json holder = Json::object();
  holder["v"] = id.toJson();
  return intBeforePoint(holder, "v");
}

QString normalizeUnitToken(const std::optional<QString>& text) { return trimmed(text).toLower(); }

// One key per unit: the abbreviation, or the name only when the abbreviation is blank.
QString unitKey(const StockUnitRef& unit) {
  const QString abbreviation = trimmed(unit.abbreviation);
  return (abbreviation.isEmpty() ? trimmed(unit.name) : abbreviation).toLower();
}

// Holds up to two tokens, the lower-cased name and abbreviation. Blank texts are left out, so two
// units without texts never match on them.
QSet<QString> unitIdentityTokens(const OptionalUnitRef& unit) {
  QSet<QString> tokens;
  if (!unit) return tokens;
  for (const auto* text : {&unit->name, &unit->abbreviation}) {
    const QString token = normalizeUnitToken(*text);
    if (!token.isEmpty()) tokens.insert(token);
  }
  return tokens;
}

// Equal integer ids settle the match, but different ids do not rule it out: id 3 "pc" and id 8
// "PC" still match through their keys.
bool unitsMatch(const OptionalUnitRef& a, const OptionalUnitRef& b) {
  if (!a || !b) return false;
  const auto idA = asInt(a->id), idB = asInt(b->id);
  if (idA && idB && *idA == *idB) return true;
  const QString keyA = unitKey(*a), keyB = unitKey(*b);
  return !keyA.isEmpty() && !keyB.isEmpty() && keyA == keyB;
}

// Wider than unitsMatch, since one shared text is enough. Name "Box" with abbreviation "bx" has
// the key "bx" and a bare "Box" has "box", yet both hold the token "box" and count as the same
// unit.
bool unitsRepresentSameUnit(const OptionalUnitRef& a, const OptionalUnitRef& b) {
  if (unitsMatch(a, b)) return true;
  const QSet<QString> tokensA = unitIdentityTokens(a), tokensB = unitIdentityTokens(b);
  return !tokensA.isEmpty() && !tokensB.isEmpty() && tokensA.intersects(tokensB);
}

OptionalUnitRef refOf(const std::optional<Unit>& unit) {
  return unit ? OptionalUnitRef(StockUnitRef::fromUnit(*unit)) : std::nullopt;
}

// The reference carries no name or abbreviation, so it can match another unit by id only.
OptionalUnitRef refOfId(const Id& id) {
  return id.isNone() ? std::nullopt : OptionalUnitRef(StockUnitRef::ofId(id));
}

OptionalUnitRef refOfId(const std::optional<qint64>& id) {
  return id ? OptionalUnitRef(StockUnitRef::ofId(Id::ofInteger(*id))) : std::nullopt;
}

// The conversion quantity when present, finite and above 0.
std::optional<double> usableQuantity(const VariantUnit& unit) {
  if (!unit.unitConversion || !unit.unitConversion->conversionQuantity) return std::nullopt;
  const double q = *unit.unitConversion->conversionQuantity;
  // Callers divide by this quantity as well as multiply, so zero must not get through; the negated
  // comparison also turns away NaN.
  if (!std::isfinite(q) || !(q > 0)) return std::nullopt;
  return q;
}

// Whether a unit is the base: by id or by representing the same unit.
bool isBase(const OptionalUnitRef& unit, const std::optional<qint64>& baseId, const OptionalUnitRef& base) {
  if (!unit) return false;
  const auto id = asInt(unit->id);
  // The id is compared separately because baseId can be known while the base reference is empty or
  // has a different id.
  if (baseId && id && *id == *baseId) return true;
  return unitsRepresentSameUnit(unit, base);
}

// Takes the given unit, then a bare reference to the given id, then the first conversion unit
// found. A base reached through its id alone has no texts to display.
OptionalUnitRef baseOrFallback(const OptionalUnitRef& baseUnit, const Id& baseUnitId,
                               const VariantUnits& units) {
  if (baseUnit) return baseUnit;
  if (!baseUnitId.isNone()) return refOfId(baseUnitId);
  return resolveStockDisplayUnit(units);
}

QString quantityWithShortUnit(double quantity, const OptionalUnitRef& unit) {
  const QString abbreviation = unitAbbreviation(unit);
  return formatStockQuantity(quantity) + (abbreviation.isEmpty() ? QString() : u' ' + abbreviation);
}

}  // namespace

// ---- StockUnitRef -----------------------------------------------------------------------------

StockUnitRef StockUnitRef::fromUnit(const Unit& unit) {
  return {unit.id, unit.name, unit.abbreviation, unit.isDefault};
}

StockUnitRef StockUnitRef::ofId(const Id& id, const std::optional<QString>& name) {
  return {id, name, std::nullopt, false};
}

// Lets ids received in different forms meet on one key: the integer 12 and the text "12.0" both
// give "12". Text without a point is returned whole, even when it is not a number.
QString StockUnitRef::idKey() const {
  if (id.isNone()) return {};
  const Json value = id.toJson();
  if (value.is_number_integer()) return textForm(value);
  if (value.is_number_float()) {
    // When the number cannot be given as an integer, control falls through to cutting its text at
    // the point.
    if (auto whole = truncateToInteger(value.get<double>())) return QString::number(*whole);
  }
  const QString text = textForm(value);
  const qsizetype point = text.indexOf(u'.');
  return point < 0 ? text : text.left(point);
}

QString StockUnitRef::displayLabel() const {
  const QString n = trimmed(name);
  if (!n.isEmpty()) return n;
  const QString a = trimmed(abbreviation);
  return a.isEmpty() ? QStringLiteral("Unnamed unit") : a;
}

// ---- Texts ------------------------------------------------------------------------------------

QString shortUnitLabel(const std::optional<QString>& label) {
  const QString text = trimmed(label);
  // Texts of up to four characters count as short already and keep their spelling: "Pack" stays
  // "Pack", while "Packs" is looked up and becomes "pk". Longer unknown words come back trimmed
  // but otherwise unchanged.
  if (text.size() <= 4) return text;
  return unitWords().value(text.toLower(), text);
}

// Unlike shortUnitLabel, this looks up short texts too and prefers the singular: "pcs" becomes
// "pc" and "ML" becomes "mL".
QString unitAbbreviationLabel(const std::optional<QString>& label) {
  const QString text = trimmed(label);
  if (text.isEmpty()) return {};
  const QString lower = text.toLower();
  // Only one final "s" is removed, so "boxes" gives "boxe", which is in neither table. That is why
  // the full lower-case form is tried as well, and it finds "box".
  const QString singular = lower.endsWith(u's') ? lower.left(lower.size() - 1) : lower;
  for (const QHash<QString, QString>* table : {&unitWords(), &canonicalUnitAbbreviations()})
    for (const QString& form : {singular, lower})
      if (auto it = table->constFind(form); it != table->constEnd()) return *it;
  return text;
}

QString unitDisplayLabel(const OptionalUnitRef& unit) {
  if (!unit) return {};
  const QString abbreviation = trimmed(unit->abbreviation);
  const QString label = unitAbbreviationLabel(abbreviation.isEmpty() ? trimmed(unit->name) : abbreviation);
  // An empty label stays empty so that a lone "(s)" is not printed; "pieces" gives "pc(s)".
  return label.isEmpty() ? label : label + QStringLiteral("(s)");
}

// Prefers the abbreviation and keeps its plural form, so "pcs" stays "pcs" here where
// unitDisplayLabel gives "pc(s)".
QString unitAbbreviation(const OptionalUnitRef& unit) {
  if (!unit) return {};
  const QString abbreviation = trimmed(unit->abbreviation);
  if (!abbreviation.isEmpty()) return shortUnitLabel(abbreviation);
  const QString name = trimmed(unit->name);
  return name.isEmpty() ? QString() : shortUnitLabel(name);
}

// Prefers the name, the reverse of unitAbbreviation. A missing unit and one with only blank texts
// both read "Base unit".
QString unitFullName(const OptionalUnitRef& unit) {
  if (unit) {
    for (const auto* text : {&unit->name, &unit->abbreviation})
      if (const QString t = trimmed(*text); !t.isEmpty()) return t;
  }
  return QStringLiteral("Base unit");
}

QString costPerUnitLabel(const OptionalUnitRef& unit) {
  if (unit) {
    for (const auto* text : {&unit->name, &unit->abbreviation})
      if (const QString t = trimmed(*text); !t.isEmpty()) return QStringLiteral("Cost Per ") + t;
  }
  return QStringLiteral("Cost Per");
}

QString formatStockQuantity(qint64 quantity) { return QString::number(quantity); }

QString formatStockQuantity(double quantity) {
  // Callers pass finite quantities; anything else reads as nothing counted.
  if (!std::isfinite(quantity)) return QStringLiteral("0");
  // Whole numbers leave here without decimals, and the fixed format keeps large ones out of
  // exponent notation.
  if (quantity == std::round(quantity)) return QString::number(quantity, 'f', 0);
  static const QRegularExpression trailing(QStringLiteral("\\.?0+$"));
  QString text = QString::number(quantity, 'f', 2);
  // The text has two decimals at this point, so only zeros after the point are cut: 2.5 goes from
  // "2.50" to "2.5", and 99.999 rounds to "100.00" and ends as "100".
  const QRegularExpressionMatch match = trailing.match(text);
  if (match.hasMatch()) text.truncate(match.capturedStart());
  return text;
}

QString formatQuantityWithUnit(const OptionalUnitRef& unit, double quantity) {
  const QString label = unitDisplayLabel(unit);
  return formatStockQuantity(quantity) + (label.isEmpty() ? QString() : u' ' + label);
}

// ---- Resolution -------------------------------------------------------------------------------

std::optional<qint64> resolveStockBaseUnitId(const VariantUnits& units, const Id& baseUnitId) {
  // A readable id from the caller wins. Otherwise the conversion side is taken as the base, and
  // the first one with a readable id is used.
  if (auto id = asInt(baseUnitId)) return id;
  for (const VariantUnit& unit : units) {
    if (!unit.unitConversion || !unit.unitConversion->conversionUnit) continue;
    if (auto id = asInt(unit.unitConversion->conversionUnit->id)) return id;
  }
  return std::nullopt;
}

OptionalUnitRef resolveStockDisplayUnit(const VariantUnits& units) {
  for (const VariantUnit& unit : units)
    if (unit.unitConversion && unit.unitConversion->conversionUnit)
      return refOf(unit.unitConversion->conversionUnit);
  return std::nullopt;
}

// Shows stock in the unit of the first default entry, or in the base when there is no default or
// it has no conversion. With base "piece" and a default of one box to 12 pieces, the result is the
// box.
OptionalUnitRef resolvePreferredStockDisplayUnit(const OptionalUnitRef& baseUnit, const Id& baseUnitId,
                                                 const VariantUnits& units) {
  const OptionalUnitRef base = baseOrFallback(baseUnit, baseUnitId, units);
  const VariantUnit* preferred = nullptr;
  for (const VariantUnit& unit : units)
    if (unit.isDefault) {
      preferred = &unit;
      break;
    }
  if (!preferred || !preferred->unitConversion) return base;
  const OptionalUnitRef from = refOf(preferred->unitConversion->unit);
  const OptionalUnitRef to = refOf(preferred->unitConversion->conversionUnit);
  // A given base id is used even if it cannot be read as an integer; the base reference's own id
  // is consulted only when none was given.
  const std::optional<qint64> baseId =
      !baseUnitId.isNone() ? asInt(baseUnitId) : base ? asInt(base->id) : std::nullopt;
  OptionalUnitRef candidate;
  // Picks the side of the conversion that is not the base. If neither side is the base, the from
  // side is preferred, and the to side is used when from is missing.
  if (isBase(to, baseId, base)) candidate = from;
  else if (isBase(from, baseId, base) || !from) candidate = to;
  else candidate = from;
  // The chosen side can itself be missing, in which case the base is shown.
  return candidate ? candidate : base;
}

// ---- Conversions ------------------------------------------------------------------------------

double convertStockInQuantityToBase(const OptionalUnitRef& baseUnit, const Id& baseUnitId,
                                    const OptionalUnitRef& chosenUnit, const Id& chosenUnitId,
                                    const VariantUnits& units, double quantity) {
  std::optional<qint64> baseId = asInt(baseUnitId);
  // Without a readable id from the caller, the base id comes from the conversions.
  if (!baseId) baseId = resolveStockBaseUnitId(units);
  const OptionalUnitRef chosen = chosenUnit ? chosenUnit : refOfId(chosenUnitId);
  const OptionalUnitRef base = baseUnit ? baseUnit : refOfId(baseId);
  // With no chosen unit, base unit or base id there is nothing to convert between, and the
  // quantity is returned as entered.
  if (!chosen || !base || !baseId) return quantity;
  if (unitsRepresentSameUnit(chosen, base)) return quantity;
  for (const VariantUnit& unit : units) {
    const std::optional<double> q = usableQuantity(unit);
    if (!q) continue;
    const OptionalUnitRef from = refOf(unit.unitConversion->unit);
    const OptionalUnitRef to = refOf(unit.unitConversion->conversionUnit);
    // The first usable conversion linking both units wins. With one box to 12 pieces and base
    // piece, 3 boxes become 3 * 12 = 36.
    if (unitsRepresentSameUnit(chosen, from) && unitsRepresentSameUnit(base, to)) return quantity * *q;
    // The same link read backwards: with one kg to 1000 g and base kg, 500 g become 500 / 1000 =
    // 0.5.
    if (unitsRepresentSameUnit(chosen, to) && unitsRepresentSameUnit(base, from)) return quantity / *q;
  }
  // No single conversion links the two units, so the number is left unchanged.
  return quantity;
}

double convertBaseQuantityToUnit(const OptionalUnitRef& baseUnit, const Id& baseUnitId,
                                 const OptionalUnitRef& targetUnit, const VariantUnits& units,
                                 double baseQuantity) {
  if (!targetUnit) return baseQuantity;
  // Converting a quantity of 1 yields how many base units one target unit holds, so both
  // directions share the same matching rules. For a box of 12 the factor is 12, and 36 pieces
  // become 3 boxes.
  const double factor =
      convertStockInQuantityToBase(baseUnit, baseUnitId, targetUnit, targetUnit->id, units, 1);
  // A factor of 1 also results when no conversion was found, so the base quantity then stays as it
  // is. The small tolerance absorbs rounding in the division.
  if (!(factor > 0) || std::abs(factor - 1) <= 1e-12) return baseQuantity;
  return baseQuantity / factor;
}

QString formatPreferredStockQuantity(const OptionalUnitRef& baseUnit, const Id& baseUnitId,
                                     const VariantUnits& units, double baseQuantity) {
  const OptionalUnitRef base = baseOrFallback(baseUnit, baseUnitId, units);
  // The base and its id are settled once and handed to both calls below, so the unit shown and the
  // conversion rest on the same base. 36 pieces with a default box of 12 read "3 box(s)".
  const Id id = !baseUnitId.isNone() ? baseUnitId : base ? base->id : Id();
  const OptionalUnitRef display = resolvePreferredStockDisplayUnit(base, id, units);
  return formatQuantityWithUnit(display, convertBaseQuantityToUnit(base, id, display, units, baseQuantity));
}

// ---- Sheet rows and stock-in choices ----------------------------------------------------------

bool shouldShowStockUnitConversions(const VariantUnits& units) {
  for (const VariantUnit& unit : units)
    if (usableQuantity(unit) && unit.unitConversion->unit && unit.unitConversion->conversionUnit)
      return true;
  return false;
}

std::vector<StockUnitQuantityEntry> getStockUnitQuantityEntries(const OptionalUnitRef& baseUnit,
                                                                const Id& baseUnitId,
                                                                const VariantUnits& units,
                                                                double baseQuantity) {
  std::vector<StockUnitQuantityEntry> rows;
  // The base row comes first and is present even when no other row can be worked out.
  rows.push_back({unitFullName(baseUnit), quantityWithShortUnit(baseQuantity, baseUnit), true});
  const std::optional<qint64> baseId =
      !baseUnitId.isNone() ? asInt(baseUnitId) : baseUnit ? asInt(baseUnit->id) : std::nullopt;
  // A negative quantity, an unreadable base id or an empty unit list leaves the base row alone.
  if (!baseId || units.empty() || baseQuantity < 0) return rows;
  // Rows are told apart by lower-cased full name, starting with the base's, so a conversion to a
  // unit of the same name adds no second row.
  QSet<QString> seen{unitFullName(baseUnit).toLower()};
  for (const VariantUnit& unit : units) {
    const std::optional<double> q = usableQuantity(unit);
    if (!q) continue;
    const OptionalUnitRef from = refOf(unit.unitConversion->unit);
    const OptionalUnitRef to = refOf(unit.unitConversion->conversionUnit);
    OptionalUnitRef other;
    double quantity = 0;
    // The base is on the to side, so its quantity is divided: 36 pieces at 12 to the box give 3.
    if (isBase(to, baseId, baseUnit) && from) {
      other = from;
      quantity = baseQuantity / *q;
    } else if (isBase(from, baseId, baseUnit) && to) {
      other = to;
      quantity = *q * baseQuantity;
    } else {
      continue;
    }
    const QString name = unitFullName(other).toLower();
    // The first conversion for a name supplies its row; later ones are dropped even if their
    // quantity differs.
    if (seen.contains(name)) continue;
    seen.insert(name);
    rows.push_back({unitFullName(other), quantityWithShortUnit(quantity, other), false});
  }
  return rows;
}

QStringList collectStockInUnitIds(const OptionalUnitRef& baseUnit, const Id& baseUnitId,
                                  const VariantUnits& units) {
  // An id of blank text counts as no id, which lets the conversions supply the base id instead.
  const QString idText = baseUnitId.isNone() ? QString() : textForm(baseUnitId.toJson()).trimmed();
  const std::optional<qint64> baseId =
      !idText.isEmpty() ? asInt(baseUnitId) : resolveStockBaseUnitId(units);
  const OptionalUnitRef base = baseUnit ? baseUnit : refOfId(baseId);

  QStringList keys;
  QSet<QString> tokens;
  // Adds a unit's key unless it has none, the key is already listed, or its name or abbreviation
  // matches an earlier unit's. A second "Box" under another id is therefore left out.
  auto add = [&](const OptionalUnitRef& unit) {
    if (!unit) return;
    const QString key = unit->idKey();
    if (key.isEmpty() || keys.contains(key)) return;
    const QSet<QString> own = unitIdentityTokens(unit);
    if (own.intersects(tokens)) return;
    keys.append(key);
    tokens.unite(own);
  };
  // Added before the conversions, so a base with an id heads the list.
  add(base);
  for (const VariantUnit& unit : units) {
    if (!unit.unitConversion) continue;
    for (const auto* side : {&unit.unitConversion->unit, &unit.unitConversion->conversionUnit}) {
      const OptionalUnitRef ref = refOf(*side);
      if (!unitsRepresentSameUnit(ref, base)) add(ref);
    }
  }
  return keys;
}

std::vector<StockUnitRef> buildStockInUnitOptions(const std::vector<StockUnitRef>& companyUnits,
                                                  const OptionalUnitRef& baseUnit,
                                                  const Id& baseUnitId, const VariantUnits& units) {
  const QStringList ids = collectStockInUnitIds(baseUnit, baseUnitId, units);
  QHash<QString, StockUnitRef> lookup;
  // A later company unit with the same key replaces the earlier one.
  for (const StockUnitRef& unit : companyUnits)
    if (const QString key = unit.idKey(); !key.isEmpty()) lookup.insert(key, unit);
  // Fills gaps only, so a company unit keeps priority over the copy carried by the base or a
  // conversion.
  auto addMissing = [&](const OptionalUnitRef& unit) {
    if (!unit) return;
    const QString key = unit->idKey();
    if (!key.isEmpty() && !lookup.contains(key)) lookup.insert(key, *unit);
  };
  addMissing(baseUnit);
  for (const VariantUnit& unit : units) {
    if (!unit.unitConversion) continue;
    addMissing(refOf(unit.unitConversion->unit));
    addMissing(refOf(unit.unitConversion->conversionUnit));
  }
  std::vector<StockUnitRef> offered;
  QSet<QString> labels;
  // Walking the ids rather than the hash keeps the order base first, then conversions, since QHash
  // has no fixed order.
  for (const QString& id : ids) {
    const auto it = lookup.constFind(id);
    // A base known only by its id, with no matching record among the company units or conversions,
    // has nothing to offer and is skipped.
    if (it == lookup.constEnd()) continue;
    const QString label = it->displayLabel().trimmed().toLower();
    // Labels are compared without case, so two ids with the same visible name yield one choice,
    // the earlier. Units without texts share the label "Unnamed unit" and likewise yield one.
    if (labels.contains(label)) continue;
    labels.insert(label);
    offered.push_back(*it);
  }
  return offered;
}

}  // namespace tavoro
