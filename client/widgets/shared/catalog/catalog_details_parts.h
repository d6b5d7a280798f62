// Pieces shared by the product, variant, catalogue item and stock conversions views: the fact
// card of the details sheets, the description card and the picture header.
#pragma once

#include "shared/helpers/catalog_detail_facts.h"

#include <QColor>
#include <QList>
#include <QVariant>
#include <QWidget>

#include <optional>

namespace tavoro {

namespace catalog_details {

// Secondary text: 0xFF6B7280 light, 0xFF9E9E9E dark.
QColor secondaryText();
// Primary text: 0xFF1F2933 light, 0xFFE0E0E0 dark.
QColor primaryText();
// Card fill: white light, 0xFF1E1E1E dark.
QColor cardFill();
// Card border: 0xFFE2E8F0 light, white at 12 % dark.
QColor cardBorder();

// A DetailsMetaCard of the facts (the first row marked first, none emphasised); null when empty.
QWidget* factsCard(const CatalogDetailFields& facts);
// A DetailsMetaCard titled "Description" with the text; null when blank.
QWidget* descriptionCard(const std::optional<QString>& description);
// A DetailsMetaHeader with a ProductListThumbnail and the title.
QWidget* pictureHeader(const std::optional<QString>& imageUrl, const QString& title, const QVariant& seed);
// The children of a details sheet: the header, then each non-null card.
QList<QWidget*> sheetChildren(QWidget* header, std::initializer_list<QWidget*> cards);

}  // namespace catalog_details

}  // namespace tavoro
