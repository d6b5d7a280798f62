/*
 * Builds the two breakdown cards of the sales summary entirely in their constructors: each stores
 * its model, then fills a column from it or shows one centred text when there is nothing to list.
 * Money, captions, colours and the choice of what to keep come from the shared format and rules
 * helpers, so the code here only arranges the results. The small builders above the classes make
 * one block, row or figure each. Later theme changes reach the texts through callbacks set up when
 * the labels are made.
 */
#include "screens/admin/reports/widgets/sales_breakdown_lists.h"

#include "app/config/colors_config.h"
#include "screens/admin/reports/reports_rules.h"
#include "screens/admin/reports/widgets/reports_display.h"
#include "screens/admin/reports/widgets/reports_labels.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Passed on as functions and not called early, so that a label can ask for the colour again after
// a theme change.
QColor salesSecondaryText() { return ColorsConfig::dynamicTextSecondary(); }
QColor salesPrimaryText() { return ColorsConfig::dynamicTextPrimary(); }

// A round dot of `color`.
class SalesColourDot : public QWidget {
 public:
  SalesColourDot(QColor color, QWidget* parent) : QWidget(parent), _color(color) { setFixedSize(10, 10); }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Without a pen the ellipse has no outline and the 10 by 10 square holds one plain disc.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_color);
    painter.drawEllipse(QRectF(rect()));
  }

 private:
  QColor _color;
};

// An elided one-line text that follows the theme's colour.
ElidedLabel* salesElided(const QString& text, const QFont& font, QColor (*colour)(), QWidget* parent) {
  auto* label = new ElidedLabel(text, parent);
  label->setFont(font);
  label->setColor(colour());
  // The callback keeps the function, not the colour it returned, or the text would stay in the old
  // theme's colour.
  kit::onThemeChange(label, [label, colour] { label->setColor(colour()); });
  return label;
}

QWidget* salesEmptyText(const QString& text, const QString& name, QWidget* parent) {
  auto* label = reportsLabel(text, kitFont(13), salesSecondaryText, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setContentsMargins(0, 12, 0, 12);
  return label;
}

// `position` counts the methods that are shown, not those received. If the second of three is
// dropped, the third becomes position 1 and takes that colour and object name. Dot and bar share
// the one colour, which ties them together.
QWidget* salesPaymentBlock(const SalesPaymentMethodBreakdown& method, int position, QWidget* parent) {
  const QColor colour = reportsPaymentMethodColor(position);
  auto* block = new QWidget(parent);
  block->setObjectName(QStringLiteral("reports_payment_method_%1").arg(position));
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* first = new QHBoxLayout();
  first->setSpacing(8);
  first->addWidget(new SalesColourDot(colour, block), 0, Qt::AlignVCenter);
  auto* name = salesElided(method.paymentMethod, kitFont(13, QFont::DemiBold), salesPrimaryText, block);
  name->setObjectName(QStringLiteral("reports_payment_name"));
  // The name takes all the spare width and the amount only what it needs, so a long name is elided
  // while the amount stays whole.
  first->addWidget(name, 1);
  auto* amount = reportsLabel(FormatHelper::compactMoney(method.totalAmount), kitFont(13, QFont::Bold),
                              salesPrimaryText, block);
  amount->setObjectName(QStringLiteral("reports_payment_amount"));
  first->addWidget(amount, 0);
  column->addLayout(first);
  auto* bar = new ReportsShareBar(reportsPaymentShare(method.percentage), colour, block);
  bar->setObjectName(QStringLiteral("reports_payment_bar"));
  column->addWidget(bar);
  auto* caption = reportsLabel(reportsPaymentCaption(method), kitFont(12), salesSecondaryText, block);
  caption->setObjectName(QStringLiteral("reports_payment_caption"));
  column->addWidget(caption);
  // The block reads as one phrase: the full method name, even where the label elides it, then the
  // amount and the caption as displayed.
  block->setAccessibleName(method.paymentMethod + QStringLiteral(", ") + amount->text() + QStringLiteral(", ") +
                           caption->text());
  return block;
}

QWidget* salesDiscountRow(const SalesDiscountSummaryItem& item, int index, QWidget* parent) {
  // Made without a parent because it goes to the striped row below as its child.
  auto* content = new QWidget();
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  auto* label = salesElided(item.label, kitFont(13, QFont::DemiBold), salesPrimaryText, content);
  label->setObjectName(QStringLiteral("reports_discount_label"));
  texts->addWidget(label);
  auto* caption = reportsLabel(reportsDiscountItemCaption(item), kitFont(12), salesSecondaryText, content);
  caption->setObjectName(QStringLiteral("reports_discount_caption"));
  texts->addWidget(caption);
  row->addLayout(texts, 1);
  auto* total = reportsLabel(FormatHelper::compactMoney(item.totalDiscount), kitFont(13, QFont::Bold),
                             salesPrimaryText, content);
  total->setObjectName(QStringLiteral("reports_discount_amount"));
  total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(total, 0, Qt::AlignVCenter);
  // `index` also decides the tint: row 0 is tinted, row 1 clear, and so on. The padding has to be
  // spelled out to reach the `parent` argument after it.
  auto* striped = new StripedReportRow(index, content, {12, 10, 12, 10}, parent);
  striped->setObjectName(QStringLiteral("reports_discount_row_%1").arg(index));
  return striped;
}

// A caption above a large bold figure, aligned left or right.
QVBoxLayout* salesFigure(const QString& caption, const QString& figure, const QString& name, Qt::Alignment alignment,
                         QWidget* parent) {
  // The column has no parent until the caller adds it to a layout, which then owns it. The labels
  // belong to `parent` from the start, since a layout can't be a widget's parent.
  auto* column = new QVBoxLayout();
  column->setSpacing(2);
  auto* top = reportsLabel(caption, kitFont(12), salesSecondaryText, parent);
  top->setAlignment(alignment);
  column->addWidget(top);
  auto* value = reportsLabel(figure, kitFont(20, QFont::Bold), salesPrimaryText, parent);
  value->setObjectName(name);
  value->setAlignment(alignment);
  column->addWidget(value);
  return column;
}

}  // namespace

// Takes any width the column offers but stays 6 pixels high, a height that also sets the rounding
// in paintEvent().
ReportsShareBar::ReportsShareBar(double share, QColor color, QWidget* parent)
    : QWidget(parent), _share(share), _color(color) {
  setFixedHeight(6);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ReportsShareBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QRectF track(rect());
  // Half the height gives fully round ends: a radius of 3 for the 6 pixel bar.
  const qreal radius = track.height() / 2;
  painter.setBrush(ColorsConfig::withAlpha(_color, 0.15));
  painter.drawRoundedRect(track, radius, radius);
  // With nothing to fill, the faint track stands alone. Otherwise the fill is drawn over it from
  // the left: a share of 0.25 on a 200 pixel track covers 50 pixels.
  if (_share <= 0) return;
  painter.setBrush(_color);
  painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * _share, track.height()), radius, radius);
}

SalesPaymentMethodsList::SalesPaymentMethodsList(std::vector<SalesPaymentMethodBreakdown> methods, QWidget* parent)
    : QWidget(parent), _methods(std::move(methods)) {
  setObjectName(QStringLiteral("reports_payment_methods"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  // Reads the member, as the parameter has been moved from. Only the shown list is filtered;
  // methods() still returns everything that was passed in.
  const auto kept = reportsKeptPaymentMethods(_methods);
  if (kept.empty()) {
    column->addWidget(salesEmptyText(QStringLiteral("No payment data"), QStringLiteral("reports_payment_empty"), this));
    return;
  }
  for (size_t i = 0; i < kept.size(); ++i) column->addWidget(salesPaymentBlock(kept[i], int(i), this));
}

SalesDiscountSummaryCard::SalesDiscountSummaryCard(SalesDiscountSummary summary, QWidget* parent)
    : QWidget(parent), _summary(std::move(summary)) {
  setObjectName(QStringLiteral("reports_discount_summary"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  // The early return leaves the message alone in the card, without a header of zeros.
  if (reportsDiscountSummaryIsEmpty(_summary)) {
    column->addWidget(
        salesEmptyText(QStringLiteral("No discounts applied"), QStringLiteral("reports_discount_empty"), this));
    return;
  }
  auto* header = new QHBoxLayout();
  // The 8 pixels below the header add to the column's spacing of 4, so the first row starts 12
  // pixels under the figures.
  header->setContentsMargins(0, 0, 0, 8);
  // Both figures have a stretch of 1 and share the width, the first aligned to the left edge and
  // the second to the right.
  header->addLayout(salesFigure(QStringLiteral("Total discounts"), FormatHelper::compactMoney(_summary.totalDiscount),
                                QStringLiteral("reports_discount_total"), Qt::AlignLeft | Qt::AlignVCenter, this),
                    1);
  header->addLayout(salesFigure(QStringLiteral("Times applied"), FormatHelper::number(_summary.totalApplied),
                                QStringLiteral("reports_discount_applied"), Qt::AlignRight | Qt::AlignVCenter, this),
                    1);
  column->addLayout(header);
  for (size_t i = 0; i < _summary.items.size(); ++i) column->addWidget(salesDiscountRow(_summary.items[i], int(i), this));
}

}  // namespace tavoro
