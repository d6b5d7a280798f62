#include "screens/admin/inventory/product_variant_details/widgets/product_variant_information_tab.h"

#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/inventory_qty_format.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/label_factory.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

namespace {

std::optional<QString> informationMoney(const std::optional<double>& amount) {
  if (!amount) return std::nullopt;
  return FormatHelper::currency(*amount);
}

QWidget* informationCard(const QString& title, const QString& id, std::vector<QWidget*> rows) {
  auto* card = new SectionCard(new QuickViewDetailRows(rows), {.title = title});
  card->setObjectName(id);
  // Never shorter than its rows: long values wrap and the card grows with them.
  card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  return card;
}

QWidget* informationRow(const QString& label, const std::optional<QString>& value) {
  return new QuickViewDetailRow(label, new QuickViewValue(value));
}

}  // namespace

ProductVariantInformationTab::ProductVariantInformationTab(ProductVariantDetailsController* controller,
                                                           ProductVariantInformationTabOptions options, QWidget* parent)
    : QWidget(parent), _controller(controller), _options(std::move(options)) {
  setObjectName(QStringLiteral("product_variant_information_tab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (_controller) connect(_controller, &ProductVariantDetailsController::changed, this, [this] { _rebuild(); });
  _rebuild();
}

void ProductVariantInformationTab::_rebuild() {
  const std::optional<Variant> variant = _controller ? _controller->variant() : std::nullopt;
  const bool loading = !_controller || _controller->isLoading();
  const QString state = variant ? QStringLiteral("details") : loading ? QStringLiteral("skeleton")
                                                                     : QStringLiteral("not_found");
  // The details are rebuilt on every change; the placeholders only when the state changes.
  if (state == _state && !variant) return;
  _state = state;
  if (_content) _content->deleteLater();
  if (!variant && loading) {
    _content = new QuickViewSidebarSkeleton({4, 3, 3});
  } else if (!variant) {
    _content = makeLabel(QStringLiteral("Variant not found"), LabelStyle(14).centred().coloured(_options.muted), nullptr,
                         QStringLiteral("variant_information_not_found"));
    static_cast<QLabel*>(_content)->setAlignment(Qt::AlignCenter);
  } else {
    const Variant& v = *variant;
    std::vector<QWidget*> details{informationRow(QStringLiteral("Name"), v.name),
                                  informationRow(QStringLiteral("SKU"), v.sku),
                                  informationRow(QStringLiteral("Bar Code"), v.barCode),
                                  informationRow(QStringLiteral("Status"), v.status),
                                  informationRow(QStringLiteral("Description"), v.description)};
    std::vector<QWidget*> pricing{informationRow(QStringLiteral("Price"), informationMoney(v.price)),
                                  informationRow(QStringLiteral("Installment"), informationMoney(v.installmentPrice))};
    if (_controller->showWholesalePrice())
      pricing.push_back(informationRow(QStringLiteral("Wholesale"), informationMoney(v.wholesalePrice)));
    std::vector<QWidget*> stock{
        informationRow(QStringLiteral("On Hand"),
                       v.totalQuantity ? std::optional<QString>(formatInventoryQty(*v.totalQuantity)) : std::nullopt),
        informationRow(QStringLiteral("Reserved"), v.totalReservedQuantity
                                                       ? std::optional<QString>(formatInventoryQty(*v.totalReservedQuantity))
                                                       : std::nullopt)};
    if (_options.canViewStockCost)
      stock.push_back(informationRow(QStringLiteral("Stock Cost"), informationMoney(v.totalStockCost)));
    // Plain cards: the host scrolls the tab as a whole.
    _content = new QWidget();
    auto* cards = new QVBoxLayout(_content);
    cards->setContentsMargins(16, 16, 16, 24);
    cards->setSpacing(16);
    cards->addWidget(informationCard(QStringLiteral("Details"), QStringLiteral("variant_details_card"), details));
    cards->addWidget(informationCard(QStringLiteral("Pricing"), QStringLiteral("variant_pricing_card"), pricing));
    cards->addWidget(informationCard(QStringLiteral("Stock"), QStringLiteral("variant_stock_card"), stock));
    cards->addStretch(1);
  }
  _content->setParent(this);
  layout()->addWidget(_content);
}

}  // namespace tavoro
