#pragma once
// The one naming rule of catalogue items (brand shown or hidden the same way everywhere) and the
// short unit labels shown beside quantities.
#include <QString>

#include <optional>

namespace tavoro {

class CatalogNamingHelper {
public:
  // Process-wide: whether catalogue names start with the brand. The store's counter settings set
  // it ("show_brand_in_item_name", default on).
  static bool showBrandInItemName();
  static void setShowBrandInItemName(bool show);

  // True for none, a name without ASCII letters or digits, or one of the brandless words
  // ("generic", "n/a", "no brand" ...), compared lower-cased with everything but [a-z0-9] dropped.
  static bool isBrandlessName(const std::optional<QString>& name);
  // The trimmed name, none for a brandless one.
  static std::optional<QString> displayBrandName(const std::optional<QString>& name);

  // "Acme Soap (Lemon)": brand in front unless hidden or the base already starts with it, the
  // variant in brackets when it differs from the product; fallback when both names are empty.
  static QString catalogDisplayName(const std::optional<QString>& brandName,
                                    const std::optional<QString>& productName,
                                    const std::optional<QString>& variantName = std::nullopt,
                                    const QString& fallback = QString());

  // Labels of up to 4 characters as written; longer ones by the unit word table ("Pieces" gives
  // "pcs", "LITRES" gives "L"), else trimmed as written; none gives empty text.
  static QString shortUnitLabel(const std::optional<QString>& label);
  // The abbreviation of a unit word or its plural ("Kilograms" gives "kg", "PCS" gives "pcs"),
  // also of an abbreviation in another letter case ("ML" gives "mL"); else trimmed as written.
  static QString unitAbbreviationLabel(const std::optional<QString>& label);
};

}  // namespace tavoro
