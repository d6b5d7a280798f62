/*
 * Maps a `Customer` to the data of its list card; the painting happens elsewhere. Optional texts
 * go through one trimming helper, so a missing value and a blank one are treated alike, except for
 * the name, which is taken as it stands. The skeleton card sends a made-up customer through the
 * same mapping and so follows a change to the real card.
 */
#include "screens/admin/customers/widgets/customer_card.h"

#include "screens/admin/customers/customers_rules.h"

namespace tavoro {

namespace {

QString customerTrimmed(const std::optional<QString>& value) { return value.value_or(QString()).trimmed(); }

}  // namespace

std::optional<QString> customerAvatarUrl(const Customer& customer) {
  const QString url = customer.orvel ? customerTrimmed(customer.orvel->avatarUrl) : QString();
  return url.isEmpty() ? std::nullopt : std::optional<QString>(url);
}

CatalogListItemCardData customerCardData(const Customer& customer) {
  CatalogListItemCardData card;
  card.title = customer.name ? *customer.name : QStringLiteral("Unnamed customer");
  const QString code = customerTrimmed(customer.code);
  if (!code.isEmpty()) card.subtitle = code;
  const QString email = customerTrimmed(customer.email);
  // An e-mail of spaces counts as none: with the phone "555" the line reads "555". With neither,
  // the line stays unset.
  const QString contact = email.isEmpty() ? customerTrimmed(customer.phone) : email;
  if (!contact.isEmpty()) card.secondSubtitle = contact;
  // A missing total reads "0 orders".
  card.meta = QString::number(customer.totalOrders.value_or(0)) + QStringLiteral(" orders");
  if (customerIsMember(customer)) card.ribbon = CatalogListItemCardRibbon{QStringLiteral("Member"), StatusTone::success};
  card.leadingIcon = AppIcon::person;
  card.imageUrl = customerAvatarUrl(customer);
  card.iconUntilPicture = true;
  return card;
}

Customer customerSkeletonCustomer() {
  Customer placeholder;
  placeholder.code = QStringLiteral("C00000000");
  placeholder.name = QStringLiteral("Loading customer");
  placeholder.email = QStringLiteral("customer@example.com");
  placeholder.totalOrders = 3;
  placeholder.isMember = true;
  return placeholder;
}

CatalogListItemCardData customerSkeletonCardData() { return customerCardData(customerSkeletonCustomer()); }

}  // namespace tavoro
