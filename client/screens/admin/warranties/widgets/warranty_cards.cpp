/*
 * Turns a warranty item, claim or policy into the data of one list card; no widget is made here.
 * Each `data` starts from a blank card and fills it line by line: a title always gets a fallback
 * word, while other lines may stay unset when the record has nothing to show. The dash is both a
 * fallback text and the mark by which a display text without a value is recognised and left out.
 */
#include "screens/admin/warranties/widgets/warranty_cards.h"

#include "widgets/shared/status_pill.h"

namespace tavoro {

namespace {

const QString kWarrantyCardsDash = QStringLiteral("\u2014");

// Trims before testing, so a text of spaces gets the fallback just as a missing one does: "  "
// with "Claim" gives "Claim", " W-7 " gives "W-7".
QString warrantyCardsTrimmed(const std::optional<QString>& text, const QString& fallback) {
  const QString trimmed = text.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? fallback : trimmed;
}

// Only an empty text becomes an absent line; nothing is trimmed here, which is why the issue text
// is trimmed before it is passed in.
std::optional<QString> warrantyCardsLine(const QString& text) {
  return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

CatalogListItemCardChip warrantyCardsChip(const QString& label) {
  const StatusPillLook look = StatusPill::lookForLabel(label, kWarrantyCardsDash);
  return CatalogListItemCardChip{look.label, look.tone};
}

}  // namespace

CatalogListItemCardData WarrantyRegistrationCard::data(const WarrantyRegistration& item) {
  CatalogListItemCardData card;
  card.title = warrantyCardsTrimmed(item.productName, QStringLiteral("Unknown product"));
  card.subtitle = warrantyCardsTrimmed(item.code, kWarrantyCardsDash);
  const QString customer = item.customerDisplayName();
  if (customer != kWarrantyCardsDash) card.amount = customer;
  card.meta = QStringLiteral("Expires ") + warrantyDateLabel(item.expiresAt);
  card.leadingIcon = AppIcon::shield;
  card.titleChip = warrantyCardsChip(registrationStatusInfo(item.status).label);
  return card;
}

CatalogListItemCardData WarrantyClaimCard::data(const WarrantyClaim& claim) {
  CatalogListItemCardData card;
  card.title = warrantyCardsTrimmed(claim.claimNumber, QStringLiteral("Claim"));
  card.subtitle = warrantyCardsLine(claim.productName.value_or(QString()));
  QStringList parts;
  const QString serial = claim.serialNumber.value_or(QString()).trimmed();
  if (!serial.isEmpty()) parts << serial;
  // With serial "S1" and code "R1" the line is "S1 · R1"; with the dash as code it is "S1". With
  // neither, the join gives an empty text and so no line.
  const QString code = claim.registrationCodeDisplay();
  if (code != kWarrantyCardsDash) parts << code;
  card.secondSubtitle = warrantyCardsLine(parts.join(QStringLiteral(" \u00b7 ")));
  card.amount = warrantyCardsLine(claim.issueDescription.value_or(QString()).trimmed());
  card.leadingIcon = AppIcon::warning;
  card.titleChip = warrantyCardsChip(claimStatusInfo(claim.status).label);
  return card;
}

CatalogListItemCardData WarrantyPolicyCard::data(const WarrantyPolicy& policy) {
  CatalogListItemCardData card;
  card.title = warrantyCardsTrimmed(policy.name, QStringLiteral("Untitled"));
  if (policy.coverageType) card.subtitle = warrantyWireWord(*policy.coverageType);
  QStringList parts{policy.durationLabel()};
  if (policy.isDefault) parts << QStringLiteral("Default policy");
  card.secondSubtitle = parts.join(QStringLiteral(" \u00b7 "));
  card.leadingIcon = AppIcon::verified;
  card.titleChip = warrantyCardsChip(policyStatusInfo(policy.status).label);
  return card;
}

}  // namespace tavoro
