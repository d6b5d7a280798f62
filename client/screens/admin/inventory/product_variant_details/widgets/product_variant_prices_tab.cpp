#include "screens/admin/inventory/product_variant_details/widgets/product_variant_prices_tab.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/inventory/product_variant_details/widgets/edit_variant_unit_price_form.h"
#include "shared/helpers/format_helper.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/press_area.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace tavoro {

namespace {

// The badge: 11 px bold accent text on the accent at 12 %.
QLabel* pricesBadge(const QString& text) {
  const QColor accent = ColorsConfig::dynamicPrimary();
  auto* label = makeLabel(text, LabelStyle(11, QFont::Bold).coloured(accent), nullptr, QStringLiteral("price_row_badge"));
  label->setContentsMargins(8, 2, 8, 2);
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, ColorsConfig::withAlpha(accent, 0.12));
  label->setPalette(palette);
  return label;
}

QWidget* pricesCardBody(const QList<std::pair<QString, QString>>& rows) {
  std::vector<QWidget*> widgets;
  for (const auto& [label, value] : rows)
    widgets.push_back(new LabeledDetailRow(label, value, ColorsConfig::dynamicTextPrimary(),
                                           ColorsConfig::dynamicTextSecondary(),
                                           LabeledDetailRowOptions{.labelWidth = 130, .alignValueEnd = true}));
  return new LabeledDetailRows(widgets);
}

// A whole card that acts on a press.
class PricesCardPress : public PressArea {
 public:
  explicit PricesCardPress(QWidget* card, QWidget* parent = nullptr) : PressArea(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(card);
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
  }
};

QList<AppDataTableColumn<VariantPriceRow>> pricesTableColumns(
    bool canManage, std::function<QList<DatatableRowAction>(const VariantPriceRow&)> actions) {
  QList<AppDataTableColumn<VariantPriceRow>> columns;
  {
    AppDataTableColumn<VariantPriceRow> c;
    c.label = QStringLiteral("Unit");
    c.cellBuilder = [](const VariantPriceRow& row) { return DatatableCell::twoLine(row.label, row.badge, 1, 1, false, 600); };
    c.width = 240;
    columns << c;
  }
  const auto money = [&](const QString& label, std::optional<double> VariantPriceRow::*member, int weight) {
    AppDataTableColumn<VariantPriceRow> c;
    c.label = label;
    c.cellBuilder = [member, weight](const VariantPriceRow& row) {
      return DatatableCell::text(ProductVariantPricesTab::_money(row.*member), weight, true);
    };
    c.numeric = true;
    c.width = 140;
    columns << c;
  };
  money(QStringLiteral("Retail"), &VariantPriceRow::retail, 600);
  money(QStringLiteral("Installment"), &VariantPriceRow::installment, 400);
  money(QStringLiteral("Wholesale"), &VariantPriceRow::wholesale, 400);
  if (canManage) {
    AppDataTableColumn<VariantPriceRow> c;
    c.cellBuilder = [actions](const VariantPriceRow& row) { return DatatableCell::rowActions(actions(row)); };
    c.alignRight = true;
    c.width = 56;
    columns << c;
  }
  return columns;
}

}  // namespace

ProductVariantPricesTab::ProductVariantPricesTab(ProductVariantDetailsController* controller, bool canManage,
                                                 QWidget* parent)
    : QWidget(parent), _controller(controller), _canManage(canManage) {
  setObjectName(QStringLiteral("product_variant_prices_tab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _host = new ResponsiveHost([this] { return _buildPhone(); }, [this] { return _buildDesktop(); }, this);
  column->addWidget(_host);
  if (_controller) connect(_controller, &ProductVariantDetailsController::changed, this, &ProductVariantPricesTab::_scheduleRebuild);
  _scheduleRebuild();
}

QString ProductVariantPricesTab::_money(const std::optional<double>& amount) { return FormatHelper::currency(amount.value_or(0)); }

QList<VariantPriceRow> ProductVariantPricesTab::_rows() const {
  if (!_controller) return {};
  return variantPriceRows(_controller->variant(), _controller->variantUnits());
}

bool ProductVariantPricesTab::_saving() const {
  return _controller && (_controller->isSavingUnitPrice() || _controller->isSavingVariant());
}

OverlayRoute* ProductVariantPricesTab::_edit(const VariantPriceRow& row) {
  if (!_controller || !_canManage || _saving()) return nullptr;
  return EditVariantUnitPriceForm::open(this, _controller,
                                        EditVariantUnitPriceStart{row.unitId, row.label, row.retail, row.installment,
                                                                  row.wholesale});
}

QList<QWidget*> ProductVariantPricesTab::phoneCards() const {
  QList<QWidget*> cards;
  if (_phoneColumn)
    for (QWidget* card : _phoneColumn->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (card->objectName().startsWith(QLatin1String("price_row_card_"))) cards << card;
  return cards;
}

QWidget* ProductVariantPricesTab::_buildPhone() {
  auto* area = new QScrollArea();
  area->setObjectName(QStringLiteral("variant_prices_phone"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  new PullToRefresh(area, PullToRefresh::calling(_controller.data(), [](ProductVariantDetailsController* c) {
                      return c->loadUnitConversions();
                    }),
                    QStringLiteral("reloading the variant's units"));
  _phone = area;
  _phoneSignature.clear();
  _scheduleRebuild();
  return area;
}

QWidget* ProductVariantPricesTab::_buildDesktop() {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("variant_prices_desktop"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 16, 16, 16);
  _table = new AppDataTable(box);
  _table->setObjectName(QStringLiteral("variant_prices_table"));
  column->addWidget(_table);
  _scheduleRebuild();
  return box;
}

void ProductVariantPricesTab::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { _rebuild(); }, Qt::QueuedConnection);
}

void ProductVariantPricesTab::_rebuild() {
  _rebuildQueued = false;
  if (!_controller) return;
  _rebuildPhone();
  _rebuildDesktop();
}

void ProductVariantPricesTab::_rebuildPhone() {
  if (!_phone) return;
  const bool skeleton = _controller->isLoadingUnitConversions() && _controller->variantUnits().isEmpty();
  const QList<VariantPriceRow> rows = skeleton ? QList<VariantPriceRow>() : _rows();
  const bool tappable = _canManage && !_saving();
  QStringList signature{skeleton ? QStringLiteral("skeleton") : QStringLiteral("rows"), tappable ? "t" : "-"};
  for (const VariantPriceRow& row : rows)
    signature << row.label << row.badge.value_or(QString()) << _money(row.retail) << _money(row.installment)
              << _money(row.wholesale);
  const QString key = signature.join(QChar(0x1f));
  if (key == _phoneSignature) return;
  _phoneSignature = key;
  const int scroll = _phone->verticalScrollBar() ? _phone->verticalScrollBar()->value() : 0;

  auto* column = new QWidget();
  column->setObjectName(QStringLiteral("variant_prices_cards"));
  auto* cards = new QVBoxLayout(column);
  cards->setContentsMargins(16, 16, 16, 88);
  cards->setSpacing(12);
  const QList<std::pair<QString, QString>> placeholder{{QStringLiteral("Retail"), QStringLiteral("₱ 0.00")},
                                                       {QStringLiteral("Installment"), QStringLiteral("₱ 0.00")},
                                                       {QStringLiteral("Wholesale"), QStringLiteral("₱ 0.00")}};
  if (skeleton) {
    for (int i = 0; i < 2; ++i) {
      auto* sample = new SectionCard(pricesCardBody(placeholder), SectionCardOptions{.title = QStringLiteral("Unit name")});
      cards->addWidget(new SkeletonPlaceholder(sample, column));
    }
  }
  QPointer<ProductVariantPricesTab> self(this);
  for (const VariantPriceRow& row : rows) {
    auto* trailing = new QWidget();
    auto* trailingRow = new QHBoxLayout(trailing);
    trailingRow->setContentsMargins(0, 0, 0, 0);
    trailingRow->setSpacing(6);
    if (row.badge) trailingRow->addWidget(pricesBadge(*row.badge));
    if (_canManage) {
      auto* chevron = new AppIconView(AppIcon::chevronRight, 20, trailing);
      chevron->setColor(ColorsConfig::dynamicTextSecondary());
      trailingRow->addWidget(chevron);
    }
    auto* card = new SectionCard(pricesCardBody({{QStringLiteral("Retail"), _money(row.retail)},
                                                 {QStringLiteral("Installment"), _money(row.installment)},
                                                 {QStringLiteral("Wholesale"), _money(row.wholesale)}}),
                                 SectionCardOptions{.title = row.label, .trailing = trailing});
    QWidget* shown = card;
    if (tappable) {
      auto* press = new PricesCardPress(card, column);
      auto held = std::make_shared<const VariantPriceRow>(row);
      connect(press, &QAbstractButton::clicked, this, [self, held] {
        if (self) self->_edit(*held);
      });
      shown = press;
    }
    shown->setObjectName(QStringLiteral("price_row_card_") + QString::number(cards->count()));
    shown->setParent(column);
    cards->addWidget(shown);
  }
  cards->addStretch(1);
  _phone->setWidget(column);
  _phoneColumn = column;
  QTimer::singleShot(0, _phone, [area = _phone, scroll] {
    if (area && area->verticalScrollBar()) area->verticalScrollBar()->setValue(scroll);
  });
}

void ProductVariantPricesTab::_rebuildDesktop() {
  if (!_table) return;
  QPointer<ProductVariantPricesTab> self(this);
  AppDataTableProps<VariantPriceRow> props;
  props.columns = pricesTableColumns(_canManage, [self](const VariantPriceRow& row) {
    DatatableRowAction edit;
    edit.label = QStringLiteral("Edit prices");
    auto held = std::make_shared<const VariantPriceRow>(row);
    edit.onTap = [self, held] {
      if (self) self->_edit(*held);
    };
    return QList<DatatableRowAction>{edit};
  });
  props.rows = _rows();
  props.isLoading = _controller->isLoadingUnitConversions() && _controller->variantUnits().isEmpty();
  props.showSearch = false;
  props.showFooter = false;
  props.emptyText = QStringLiteral("No prices found.");
  _table->build(props);
}

}  // namespace tavoro
