/*
 * Builds the widgets that the details sheets are made of, and picks their colours for the light or
 * dark overlay. The card builders return null when there is nothing to show, and `sheetChildren`
 * drops those nulls, so callers can pass the results straight on. The widgets are created without
 * a parent, so whoever receives them has to place them. Colours are read when called; a card
 * already built keeps the ones it got.
 */
#include "widgets/shared/catalog/catalog_details_parts.h"

#include "widgets/shared/catalog/product_list_title.h"
#include "widgets/shared/detail/details_meta_sheet.h"
#include "widgets/shared/overlay_colors.h"

#include <QLabel>

namespace tavoro::catalog_details {

QColor secondaryText() { return overlay::isDark() ? QColor(0x9E, 0x9E, 0x9E) : QColor(0x6B, 0x72, 0x80); }
QColor primaryText() { return overlay::isDark() ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x1F, 0x29, 0x33); }
QColor cardFill() { return overlay::isDark() ? QColor(0x1E, 0x1E, 0x1E) : QColor(Qt::white); }
QColor cardBorder() {
  return overlay::isDark() ? QColor(255, 255, 255, int(0.12 * 255)) : QColor(0xE2, 0xE8, 0xF0);
}

QWidget* factsCard(const CatalogDetailFields& facts) {
  if (facts.empty()) return nullptr;
  QList<QWidget*> rows;
  // `rows` is still empty while the first row is constructed, so only that row is marked as first.
  for (const CatalogDetailField& fact : facts) rows << new DetailsMetaRow(fact.label, fact.value, rows.isEmpty());
  auto* card = new DetailsMetaCard(rows);
  card->setObjectName(QStringLiteral("details_meta_card"));
  return card;
}

QWidget* descriptionCard(const std::optional<QString>& description) {
  const std::optional<QString> text = detailNonEmpty(description);
  if (!text) return nullptr;
  auto* body = new QLabel(*text);
  body->setObjectName(QStringLiteral("details_description"));
  // Plain text keeps any markup in a description from being interpreted; it appears as typed.
  body->setTextFormat(Qt::PlainText);
  body->setWordWrap(true);
  body->setTextInteractionFlags(Qt::TextSelectableByMouse);
  body->setContentsMargins(12, 10, 12, 12);
  QFont f = body->font();
  f.setPixelSize(13);
  body->setFont(f);
  body->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;")
                          .arg(primaryText().name(QColor::HexArgb)));
  return new DetailsMetaCard({body}, QStringLiteral("Description"));
}

QWidget* pictureHeader(const std::optional<QString>& imageUrl, const QString& title, const QVariant& seed) {
  return new DetailsMetaHeader(new ProductListThumbnail(detailNonEmpty(imageUrl), title, seed), title);
}

// A header with two cards gives header, gap, card, gap, card. A null card is skipped together with
// its 12 px gap, so no double space is left.
QList<QWidget*> sheetChildren(QWidget* header, std::initializer_list<QWidget*> cards) {
  QList<QWidget*> children{header};
  for (QWidget* card : cards) {
    if (!card) continue;
    auto* gap = new QWidget();
    gap->setFixedHeight(12);
    children << gap << card;
  }
  return children;
}

}  // namespace tavoro::catalog_details
