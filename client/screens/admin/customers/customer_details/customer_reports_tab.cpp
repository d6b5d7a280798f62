/*
 * Shows a customer's report with its period filter, figures, product list and trend chart, or a
 * skeleton or an error block in its place. Controller signals, theme changes, shows and layout
 * changes all go through _scheduleApply, which folds a burst of them into one _apply on a later
 * turn of the event loop. _apply builds the two ReportContent widgets again when they are
 * outdated, derives the period, picks one of three states and shows that state's widget. Choices
 * made in the filter go to the controller, and the widgets change only when its signals come back.
 */
#include "screens/admin/customers/customer_details/customer_reports_tab.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "screens/admin/customers/customer_details/customer_reports_rules.h"
#include "screens/admin/customers/customer_details/widgets/customer_reports_trend_chart.h"
#include "screens/admin/customers/customer_details_controller.h"
#include "screens/admin/customers/customers_rules.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/forms/search_picker_sheet.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/progress_ring.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTextLayout>
#include <QTimer>

#include <functional>

namespace tavoro {

// The tab's parts, only for this file (a named namespace, as the content class holds them).
namespace customer_reports_detail {

constexpr int kPageMargin = 16;
constexpr int kGap = 16;
constexpr int kCardGap = 12;
// Each product row has its own layout, so a fixed width is what lines the amounts up from row to
// row.
constexpr int kAmountColumn = 86;
// Used by the pills and as the filter row's minimum height, so the row does not collapse while its
// controls are being replaced.
constexpr int kPillHeight = 44;

// A label that cuts its text with an ellipsis at its last allowed line. It stays a QLabel so that
// the skeleton lays its bones over it; its size hint is the whole text's.
class ElidingLabel : public QLabel {
 public:
  ElidingLabel(const QString& text, const QFont& font, const QColor& color, int maxLines, QWidget* parent)
      : QLabel(parent), _maxLines(maxLines) {
    setFont(font);
    setLabelColor(this, color);  // in the palette, so that the skeleton can hide the text
    setWordWrap(maxLines > 1);
    // With the width ignored, a long text cannot push its card wider; the label takes what the
    // layout gives and cuts the text to fit.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
  }

  QString fullText() const { return _full; }
  void setFullText(const QString& text) {
    _full = text;
    setToolTip(QString());
    // The shown text may be cut, so assistive tools get the whole one from here.
    setAccessibleName(text);
    refit();
  }
  QSize sizeHint() const override {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(_full) + 2, metrics.height()};
  }
  // A zero minimum width lets the row shrink below the length of the text.
  QSize minimumSizeHint() const override { return {0, QFontMetrics(font()).height()}; }
  bool hasHeightForWidth() const override { return _maxLines > 1; }
  int heightForWidth(int width) const override {
    // Two fitted lines hold one line break, so 1 + 1 gives two line spacings. The count cannot
    // pass the limit, because fitted stops there.
    return int(fitted(width).count(QLatin1Char('\n')) + 1) * QFontMetrics(font()).lineSpacing();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    // The cut depends on the width, so the shown text is worked out again from the full one after
    // each resize.
    refit();
  }

 private:
  // The text as shown at `width`: whole lines up to the last allowed one, that one elided.
  QString fitted(int width) const {
    const QFontMetrics metrics(font());
    // There is nothing to measure against before the label has a width, so the text stays whole.
    if (width <= 0) return _full;
    if (_maxLines <= 1) return metrics.elidedText(_full, Qt::ElideRight, width);
    QTextLayout layout(_full, font());
    layout.beginLayout();
    QStringList lines;
    // Each pass lays out one line. With two lines allowed, the first is copied up to its break;
    // the second pass finds one entry in the list, elides everything from that line's start as a
    // single line and stops.
    for (;;) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(width);
      if (lines.size() == _maxLines - 1) {
        lines << metrics.elidedText(_full.mid(line.textStart()), Qt::ElideRight, width);
        break;
      }
      // The space at which a line wrapped belongs to that line, so it is trimmed off.
      lines << _full.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
  }
  void refit() {
    const QString shown = fitted(width());
    // Setting a text can trigger a new layout and so another resize that leads back here; skipping
    // an unchanged text ends that circle.
    if (shown != text()) QLabel::setText(shown);
  }

  QString _full;
  int _maxLines;
};

// The small tinted square behind a figure's icon.
class IconTile : public QWidget {
 public:
  IconTile(AppIcon icon, QColor tint, int side, QWidget* parent) : QWidget(parent), _icon(icon), _tint(tint) {
    setFixedSize(side, side);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorsConfig::withAlpha(_tint, 0.14));
    painter.drawRoundedRect(QRectF(rect()), width() / 4.0, width() / 4.0);
    // The icon takes 55 % of the tile in whole pixels: 22 in a tile of 40, 17 in a tile of 32.
    const int side = width() * 11 / 20;
    painter.drawPixmap(QRect((width() - side) / 2, (height() - side) / 2, side, side),
                       AppIcons::pixmap(_icon, side, _tint, devicePixelRatioF()));
  }

 private:
  AppIcon _icon;
  QColor _tint;
};

// One figure card's fixed data: key becomes part of the object names, and light and dark are the
// icon tints of the two themes.
struct FigureSetup {
  const char* key;
  const char* label;
  AppIcon icon;
  QRgb light;
  QRgb dark;
};

// The order is tied to showReport, which writes the values by index: entry 0 gets the total spent
// and entry 3 the completed orders.
const FigureSetup kFigures[] = {
    {"total_spent", "Total Spent", AppIcon::money, 0xFF0F5F5C, 0xFF4DB6AC},
    {"total_orders", "Total Orders", AppIcon::shoppingCart, 0xFF2563EB, 0xFF60A5FA},
    {"avg_value", "Avg. Value", AppIcon::barChart, 0xFFEA580C, 0xFFFB923C},
    {"completed_orders", "Completed Orders", AppIcon::checkCircle, 0xFF16A34A, 0xFF4ADE80},
};

// The calendar pill of the compact filter: the icon, the label and a down chevron, outlined in
// the primary colour at 35 %.
class YearFilterPill : public QAbstractButton {
 public:
  YearFilterPill(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFont(kitFont(13, QFont::Medium));
    setFixedHeight(kPillHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);  // repainted as the pointer comes and goes
  }
  QSize sizeHint() const override {
    // Margin 14, icon 18, gap 8, the text, gap 6, chevron 18 and margin 12, so 76 plus the text's
    // width. The painting below uses the same numbers, and the two must change together.
    return {14 + 18 + 8 + QFontMetrics(font()).horizontalAdvance(text()) + 6 + 18 + 12, kPillHeight};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = ColorsConfig::dynamicPrimary();
    // Half a pixel inwards, so that the outline, 1 wide and centred on the edge, stays inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(ColorsConfig::withAlpha(primary, 0.35), 1));
    // Pressed is tested before hovered, since the pointer is normally over the pill in both cases.
    painter.setBrush(isDown() ? ColorsConfig::withAlpha(primary, 0.10)
                              : underMouse() ? ColorsConfig::withAlpha(primary, 0.05) : QColor(Qt::transparent));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const qreal dpr = devicePixelRatioF();
    const int mid = height() / 2;
    // Half the icon's 18 is 9; at a height of 44 the icon's top is at 22 - 9 = 13.
    painter.drawPixmap(QRect(14, mid - 9, 18, 18), AppIcons::pixmap(AppIcon::calendarMonth, 18, primary, dpr));
    painter.setPen(ColorsConfig::dynamicTextPrimary());
    painter.setFont(font());
    const int textLeft = 14 + 18 + 8;
    // The 36 kept free on the right is the gap of 6, the chevron of 18 and the margin of 12.
    painter.drawText(QRect(textLeft, 0, width() - textLeft - 36, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    painter.drawPixmap(QRect(width() - 12 - 18, mid - 9, 18, 18),
                       AppIcons::pixmap(AppIcon::chevronDown, 18, ColorsConfig::dynamicTextSecondary(), dpr));
  }
};

// The layout makes the child a child of the new box, which has no parent itself until the caller
// places it.
QWidget* padded(QWidget* child, QMargins margins) {
  auto* box = new QWidget();
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(margins);
  layout->setSpacing(0);
  layout->addWidget(child);
  return box;
}

// An empty prefix means no object name at all. The skeleton's copy is built that way, so a search
// by name finds the real content's widgets and not their doubles.
QString named(const QString& prefix, const QString& name) { return prefix.isEmpty() ? QString() : prefix + name; }

// What the filter row shows and what its controls do.
struct Period {
  QList<int> yearOptions;
  // Can differ from statsYear when that year is not among the options: the filter shows this one,
  // while the chart card's title uses statsYear.
  int shownYear = 0;
  int shownMonth = 0;  // 0: the whole year
  std::optional<int> statsMonth;
  int statsYear = 0;
  bool loading = false;
};

// Any of these may be empty. The controls test them before calling, and the skeleton's copy is
// built with none.
struct Actions {
  std::function<void(int month)> chooseMonth;  // 0: the whole year
  std::function<void(int year)> chooseYear;
  std::function<void()> pickMonth;
  std::function<void()> pickYear;
};

// Step 3's content for one report, built for one layout; later reports change its texts in
// place, so the chart keeps its widget and animates to the new months.
class ReportContent : public QWidget {
 public:
  // Builds the frame once, without values; showReport fills it in. Layout and prefix are fixed for
  // the object's life, so a different layout needs a new object.
  ReportContent(bool fullOrMid, bool fullView, QString prefix, Actions actions, QWidget* parent = nullptr)
      : QWidget(parent), _fullOrMid(fullOrMid), _fullView(fullView), _prefix(std::move(prefix)),
        _actions(std::move(actions)) {
    setObjectName(named(_prefix, QStringLiteral("content")));
    const QColor text = ColorsConfig::dynamicTextPrimary();
    const QColor secondary = ColorsConfig::dynamicTextSecondary();
    // Colours are read while building and not followed later, which is why a theme change makes
    // the tab replace this widget.
    const bool dark = kit::isDark();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    column->setSpacing(kGap);

    _filterRow = new QWidget(this);
    _filterRow->setObjectName(named(_prefix, QStringLiteral("filter")));
    _filterRow->setMinimumHeight(kPillHeight);
    auto* filterLayout = new QHBoxLayout(_filterRow);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    filterLayout->setSpacing(8);
    // This stretch must stay the row's first item: it pushes the controls to the right, and
    // _showFilter removes everything after index 0.
    filterLayout->addStretch(1);
    column->addWidget(_filterRow);

    // The figure cards.
    auto* grid = new QGridLayout();
    grid->setSpacing(kCardGap);
    for (int i = 0; i < 4; ++i) {
      const FigureSetup& setup = kFigures[i];
      auto* body = new QWidget();
      auto* row = new QHBoxLayout(body);
      // Two by two on a phone: a smaller tile and value leave the figure its room.
      const int inset = fullOrMid ? 16 : 12;
      row->setContentsMargins(inset, inset, inset, inset);
      row->setSpacing(fullOrMid ? 12 : 10);
      row->addWidget(new IconTile(setup.icon, QColor::fromRgba(dark ? setup.dark : setup.light), fullOrMid ? 40 : 32, body),
                     0, Qt::AlignVCenter);
      auto* texts = new QVBoxLayout();
      texts->setSpacing(2);
      auto* value = new ElidingLabel(QString(), kitFont(fullOrMid ? 18 : 16, QFont::Bold), text, 1, body);
      value->setObjectName(named(_prefix, QStringLiteral("%1_value").arg(QLatin1String(setup.key))));
      auto* label = new ElidingLabel(QString::fromUtf8(setup.label), kitFont(12), secondary, 1, body);
      texts->addWidget(value);
      texts->addWidget(label);
      row->addLayout(texts, 1);
      auto* card = new SectionCard(body);
      card->setObjectName(named(_prefix, QStringLiteral("card_%1").arg(QLatin1String(setup.key))));
      card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
      _figures[i] = value;
      // Four in a row when there is room, else two by two: card 3 goes to row 3 / 2 = 1 and column
      // 3 % 2 = 1.
      if (fullOrMid) grid->addWidget(card, 0, i);
      else grid->addWidget(card, i / 2, i % 2);
    }
    // Equal stretch makes the columns equally wide, as the cards' own widths are ignored.
    for (int c = 0; c < (fullOrMid ? 4 : 2); ++c) grid->setColumnStretch(c, 1);
    column->addLayout(grid);

    // Order Statistics beside (or above) Top Products.
    auto* pair = new QBoxLayout(fullOrMid ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    pair->setSpacing(kGap);
    auto* stats = new QWidget();
    auto* statsColumn = new QVBoxLayout(stats);
    statsColumn->setContentsMargins(16, 4, 16, 8);
    statsColumn->setSpacing(0);
    // Must keep the order of the values in showReport, which are matched to these labels by index
    // alone.
    static const char* const kStatLabels[] = {"Total Unpaid",        "Total Revenue",    "Number of Orders",
                                              "Average Order Value", "Completed Orders", "Cancelled Orders",
                                              "Completion Rate"};
    for (int i = 0; i < 7; ++i) {
      // Dividers go before each line but the first, so none ends up at the top or bottom of the
      // card.
      if (i > 0) statsColumn->addWidget(makeDividerLine(stats, QString()));
      auto* line = new QWidget(stats);
      auto* lineRow = new QHBoxLayout(line);
      lineRow->setContentsMargins(0, 12, 0, 12);
      lineRow->setSpacing(12);
      lineRow->addWidget(makeLabel(QString::fromUtf8(kStatLabels[i]), LabelStyle(13).coloured(secondary), line), 1);
      auto* value = makeLabel(QString(), LabelStyle(13, QFont::DemiBold).coloured(text), line);
      value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      value->setObjectName(named(_prefix, QStringLiteral("stat_%1").arg(i)));
      value->setTextInteractionFlags(Qt::TextSelectableByMouse);
      lineRow->addWidget(value);
      _stats[i] = value;
      statsColumn->addWidget(line);
    }
    auto* statsCard = new SectionCard(stats, {.title = QStringLiteral("Order Statistics")});
    statsCard->setObjectName(named(_prefix, QStringLiteral("statistics")));
    _products = new QWidget();
    _products->setObjectName(named(_prefix, QStringLiteral("products")));
    _productsColumn = new QVBoxLayout(_products);
    _productsColumn->setContentsMargins(16, 4, 16, 8);
    _productsColumn->setSpacing(0);
    auto* productsCard = new SectionCard(_products, {.title = QStringLiteral("Top Products")});
    productsCard->setObjectName(named(_prefix, QStringLiteral("top_products")));
    for (SectionCard* card : {statsCard, productsCard}) {
      if (fullOrMid) card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
      // Aligned to the top, so beside a longer card the shorter one keeps its own height.
      pair->addWidget(card, 1, Qt::AlignTop);
    }
    column->addLayout(pair);

    // Monthly Spending.
    _chart = new CustomerReportsTrendChart();
    // The copy without a prefix leaves its chart unnamed too, in line with named().
    if (_prefix.isEmpty()) _chart->setObjectName(QString());
    _chart->setTitle(QStringLiteral("Monthly Spending"));
    _chartCard = new SectionCard(padded(_chart, QMargins(8, 12, 16, 8)), {.title = QStringLiteral("Monthly Spending")});
    _chartCard->setObjectName(named(_prefix, QStringLiteral("monthly_spending")));
    column->addWidget(_chartCard);
    // Takes up spare height, so the cards stay together at the top of a tall window.
    column->addStretch(1);
  }

  CustomerReportsTrendChart* chart() const { return _chart; }

  // Can be called again for each change. Plain texts are simply overwritten, while the product
  // list and the filter row first compare a key and leave their widgets alone if nothing they show
  // has changed.
  void showReport(const CustomerReportStats& report, const Period& period) {
    _figures[0]->setFullText(FormatHelper::currency(report.totalSpent));
    _figures[1]->setFullText(QString::number(report.totalOrders));
    _figures[2]->setFullText(FormatHelper::currency(report.avgOrderValue));
    _figures[3]->setFullText(QString::number(report.completedOrders));
    // In the order of kStatLabels. Total spent and total orders appear here as well as on the
    // figure cards, from the same fields.
    const QString stats[] = {FormatHelper::currency(report.totalUnpaid),
                             FormatHelper::currency(report.totalSpent),
                             QString::number(report.totalOrders),
                             FormatHelper::currency(report.avgOrderValue),
                             QString::number(report.completedOrders),
                             QString::number(report.cancelledOrders),
                             customerReportsRateText(report.completionRate)};
    for (int i = 0; i < 7; ++i) _stats[i]->setText(stats[i]);
    _showProducts(report.topProducts, period.statsMonth);
    _chartCard->titleLabel()->setText(
        customerReportsChartTitle(period.yearOptions.size(), period.statsMonth, period.statsYear));
    // The points always number twelve, with 0 for months the report does not have.
    _chart->setPoints(customerReportsTrendPoints(report.monthlySpending));
    _showFilter(period);
  }

 private:
  void _showProducts(const QList<CustomerTopProduct>& products, std::optional<int> statsMonth) {
    // For an empty list the key starts with the message, so going from the whole year to a month
    // replaces the text although both lists are empty. Numbers are written with 17 significant
    // digits, enough to tell any two different finite doubles apart.
    QStringList signature{products.isEmpty() ? customerReportsNoProductsText(statsMonth) : QString()};
    for (const CustomerTopProduct& product : products)
      signature << product.displayName() << QString::number(product.quantity, 'g', 17)
                << QString::number(product.amount, 'g', 17);
    // A control character separates the parts, so a name holding spaces or commas is unlikely to
    // blur where one part ends: "a", "bc" and "ab", "c" give different keys.
    const QString key = signature.join(QChar(0x1F));
    if (key == _productsKey) return;
    _productsKey = key;
    // takeAt hands over the layout item but not its widget, so the two are disposed of separately,
    // the widget once control is back in the event loop.
    while (QLayoutItem* item = _productsColumn->takeAt(0)) {
      if (QWidget* widget = item->widget()) widget->deleteLater();
      delete item;
    }
    const QColor text = ColorsConfig::dynamicTextPrimary();
    const QColor secondary = ColorsConfig::dynamicTextSecondary();
    if (products.isEmpty()) {
      auto* empty = makeLabel(customerReportsNoProductsText(statsMonth), LabelStyle(13).coloured(secondary), _products);
      empty->setObjectName(named(_prefix, QStringLiteral("products_empty")));
      empty->setAlignment(Qt::AlignCenter);
      empty->setContentsMargins(0, 28, 0, 28);
      _productsColumn->addWidget(empty);
      return;
    }
    for (int i = 0; i < products.size(); ++i) {
      const CustomerTopProduct& product = products[i];
      if (i > 0) _productsColumn->addWidget(makeDividerLine(_products, QString()));
      auto* line = new QWidget(_products);
      line->setObjectName(named(_prefix, QStringLiteral("product_%1").arg(i)));
      auto* row = new QHBoxLayout(line);
      row->setContentsMargins(0, 10, 0, 10);
      row->setSpacing(12);
      // Up to two lines; the name takes the width that the quantity and the fixed amount column
      // leave over.
      auto* name = new ElidingLabel(product.displayName(), kitFont(13, QFont::Medium), text, 2, line);
      name->setObjectName(named(_prefix, QStringLiteral("product_%1_name").arg(i)));
      row->addWidget(name, 1);
      auto* quantity = makeLabel(customerReportsQuantityText(product.quantity), LabelStyle(13).coloured(secondary), line);
      quantity->setObjectName(named(_prefix, QStringLiteral("product_%1_quantity").arg(i)));
      row->addWidget(quantity, 0, Qt::AlignVCenter);
      auto* amount = makeLabel(FormatHelper::currency(product.amount), LabelStyle(13, QFont::DemiBold).coloured(text), line);
      amount->setObjectName(named(_prefix, QStringLiteral("product_%1_amount").arg(i)));
      amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      amount->setFixedWidth(kAmountColumn);
      row->addWidget(amount, 0, Qt::AlignVCenter);
      _productsColumn->addWidget(line);
    }
  }

  // Rebuilt only when what it shows changes, so an open menu stays open through other updates.
  void _showFilter(const Period& period) {
    // Holds everything the row depends on, the loading flag included. The month needs no second
    // entry, since shownMonth already has 0 for the whole year.
    QStringList parts{QString::number(period.loading), QString::number(period.shownMonth),
                      QString::number(period.shownYear), QString::number(period.statsYear)};
    for (int year : period.yearOptions) parts << QString::number(year);
    const QString key = parts.join(QLatin1Char(','));
    if (key == _filterKey) return;
    _filterKey = key;
    auto* layout = static_cast<QHBoxLayout*>(_filterRow->layout());
    // Index 0 is the stretch from the constructor, so the row is empty of controls when one item
    // is left.
    while (layout->count() > 1) {
      QLayoutItem* item = layout->takeAt(1);
      // Later: the change may come from a choice made in this very control.
      if (QWidget* widget = item->widget()) {
        widget->hide();
        widget->deleteLater();
      }
      delete item;
    }
    // Added before the controls, so it stands to their left and does not move them at the right
    // edge.
    if (period.loading) {
      auto* spinner = new ProgressRing(18, _filterRow);
      spinner->setObjectName(named(_prefix, QStringLiteral("spinner")));
      layout->addWidget(spinner, 0, Qt::AlignVCenter);
    }
    const QString monthLabel = customerReportsMonthLabel(period.shownMonth);
    // With fewer than two options there is nothing to choose, so no year control is made.
    const bool years = period.yearOptions.size() >= 2;
    // The full view offers drop-down menus that report a value directly; otherwise pills are
    // shown, whose click opens a picker and carries no value.
    if (_fullView) {
      std::vector<ActionMenuItem> months;
      // Thirteen entries, 0 being the whole year. The number travels as text and is turned back by
      // toInt; the entry already shown is disabled, so it cannot be chosen again.
      for (int month = 0; month <= 12; ++month)
        months.push_back({.value = QString::number(month), .label = customerReportsMonthLabel(month),
                          .enabled = month != period.shownMonth});
      const QColor primary = ColorsConfig::dynamicPrimary();
      ActionDropdownOptions options{.tooltip = QStringLiteral("Select month"), .icon = AppIcon::calendarMonth,
                                    .outlined = true};
      auto* month = new ActionDropdownButton(
          monthLabel, std::move(months),
          [choose = _actions.chooseMonth](const QString& value) {
            if (choose) choose(value.toInt());
          },
          primary, options, _filterRow);
      month->setObjectName(named(_prefix, QStringLiteral("month_dropdown")));
      layout->addWidget(month, 0, Qt::AlignVCenter);
      if (years) {
        std::vector<ActionMenuItem> entries;
        for (int year : period.yearOptions)
          entries.push_back({.value = QString::number(year), .label = QString::number(year),
                             .enabled = year != period.shownYear});
        options.tooltip = QStringLiteral("Select year");
        auto* year = new ActionDropdownButton(
            QString::number(period.shownYear), std::move(entries),
            [choose = _actions.chooseYear](const QString& value) {
              if (choose) choose(value.toInt());
            },
            primary, options, _filterRow);
        year->setObjectName(named(_prefix, QStringLiteral("year_dropdown")));
        layout->addWidget(year, 0, Qt::AlignVCenter);
      }
      return;
    }
    auto* month = new YearFilterPill(monthLabel, _filterRow);
    month->setObjectName(named(_prefix, QStringLiteral("month_pill")));
    // The filter row is the connection's context, so the connection ends with the row.
    QObject::connect(month, &QAbstractButton::clicked, _filterRow, [pick = _actions.pickMonth] {
      if (pick) pick();
    });
    layout->addWidget(month, 0, Qt::AlignVCenter);
    if (years) {
      auto* year = new YearFilterPill(QString::number(period.shownYear), _filterRow);
      year->setObjectName(named(_prefix, QStringLiteral("year_pill")));
      QObject::connect(year, &QAbstractButton::clicked, _filterRow, [pick = _actions.pickYear] {
        if (pick) pick();
      });
      layout->addWidget(year, 0, Qt::AlignVCenter);
    }
  }

  bool _fullOrMid;
  bool _fullView;
  QString _prefix;
  Actions _actions;
  QWidget* _filterRow = nullptr;
  // Starts empty, which no real key is, so the first showReport always fills the row; _productsKey
  // works the same way.
  QString _filterKey;
  ElidingLabel* _figures[4] = {};
  QLabel* _stats[7] = {};
  QWidget* _products = nullptr;
  QVBoxLayout* _productsColumn = nullptr;
  QString _productsKey;
  SectionCard* _chartCard = nullptr;
  CustomerReportsTrendChart* _chart = nullptr;
};

}  // namespace customer_reports_detail

using customer_reports_detail::Actions;
using customer_reports_detail::Period;
using customer_reports_detail::ReportContent;

namespace {

// The picker's work outside any lambda: the tab may go while the sheet is open. The options are
// built before the co_await, not as a temporary inside it.
QCoro::Task<void> pickReportMonth(QPointer<QWidget> where, QPointer<CustomerDetailsController> controller,
                                  int shown) {
  // The list starts with 0 for the whole year, which the last line of this function turns back
  // into an empty optional.
  QList<int> months;
  for (int month = 0; month <= 12; ++month) months << month;
  SearchPickerOptions<int> options;
  options.items = months;
  options.labelOf = [](const int& month) { return customerReportsMonthLabel(month); };
  options.title = QStringLiteral("Select Month");
  options.selected = shown;
  options.showSearch = false;
  options.minChildSize = 0.45;
  const std::optional<int> picked = co_await SearchPickerSheet::show<int>(where.data(), std::move(options));
  // No value means that the sheet closed without a choice. The controller is tested only now
  // because it may have been deleted during the wait.
  if (!picked || !controller) co_return;
  co_await controller->setStatsMonth(*picked == 0 ? std::nullopt : std::optional<int>(*picked));
}

// The years are taken by value, so the coroutine has its own list and does not depend on the
// caller's while the sheet is open.
QCoro::Task<void> pickReportYear(QPointer<QWidget> where, QPointer<CustomerDetailsController> controller,
                                 QList<int> years, int selected) {
  SearchPickerOptions<int> options;
  options.items = years;
  options.labelOf = [](const int& year) { return QString::number(year); };
  options.title = QStringLiteral("Select Year");
  options.selected = selected;
  options.showSearch = false;
  options.initialChildSize = 0.4;
  options.minChildSize = 0.3;
  const std::optional<int> picked = co_await SearchPickerSheet::show<int>(where.data(), std::move(options));
  if (!picked || !controller) co_return;
  co_await controller->setStatsYear(*picked);
}

}  // namespace

// Sets up only the scroll area, the empty column and the connections. The contents come with the
// first _apply, since they depend on the layout class and the theme.
CustomerReportsTab::CustomerReportsTab(CustomerDetailsController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("customer_reports_tab"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _scroll = new QScrollArea(this);
  _scroll->setObjectName(QStringLiteral("customer_reports_scroll"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->viewport()->setAutoFillBackground(false);
  _column = new QWidget();
  _column->setObjectName(QStringLiteral("customer_reports_column"));
  auto* column = new QVBoxLayout(_column);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The scroll area takes ownership of the column here, which was created without a parent.
  _scroll->setWidget(_column);
  layout->addWidget(_scroll);
  _pull = new PullToRefresh(
      _scroll,
      PullToRefresh::calling(controller, [](CustomerDetailsController* c) { return c->refreshTab(CustomerDetailsTab::reports); }),
      QStringLiteral("refreshing the customer's report"));

  if (controller) {
    // The four signals have the same signature, so one loop connects them. A single change may
    // emit several; _scheduleApply merges them.
    for (auto signal : {&CustomerDetailsController::reportChanged, &CustomerDetailsController::statsPeriodChanged,
                        &CustomerDetailsController::busyChanged, &CustomerDetailsController::errorsChanged})
      connect(controller, signal, this, &CustomerReportsTab::_scheduleApply);
  }
  kit::onThemeChange(this, [this] {
    // The contents took their colours when they were built, so they have to be made again; update
    // repaints the background, which this widget draws itself.
    _built = false;
    _errorText.clear();  // the error block is made again in the new colours
    update();
    _scheduleApply();
  });
  // Deferred like any other update, so nothing is built until the constructor has returned and the
  // event loop runs.
  _scheduleApply();
}

CustomerReportsTab::~CustomerReportsTab() = default;

// Null until the contents are first built. A change of layout or theme replaces the chart, so
// callers should ask again and not keep the pointer.
CustomerReportsTrendChart* CustomerReportsTab::trendChart() const { return _content ? _content->chart() : nullptr; }

void CustomerReportsTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSizeF size = AppLayout::viewSize(this);
  // Only a change of layout class needs new contents; other size changes are handled by the
  // widgets' own layouts.
  if (AppLayout::isFullOrMid(size) != _fullOrMid || AppLayout::isFullView(size) != _fullView) {
    _built = false;
    _scheduleApply();
  }
}

void CustomerReportsTab::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Brings the tab up to date with the controller when it is shown; existing contents are reused
  // unless they were marked as outdated.
  _scheduleApply();
}

// The page's background under the cards, whatever hosts the tab.
void CustomerReportsTab::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ColorsConfig::dynamicBackground());
}

void CustomerReportsTab::_scheduleApply() {
  // Three signals in a row start one timer: the first sets the flag, and the other two return
  // here.
  if (_applyQueued) return;
  _applyQueued = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before applying, so a change that comes up during _apply queues another run and is
    // not lost. With the tab as its context, the timer does nothing once the tab is gone.
    _applyQueued = false;
    _apply();
  });
}

// Both contents for the current layout and theme; the report shown is set by `_apply`.
void CustomerReportsTab::_buildContents() {
  const QSizeF size = AppLayout::viewSize(this);
  _fullOrMid = AppLayout::isFullOrMid(size);
  _fullView = AppLayout::isFullView(size);
  // The casts give both pointers one type for the list. The old widgets are hidden at once, as
  // their deletion waits for the event loop and they would otherwise show beside the new ones.
  for (QWidget* old : {static_cast<QWidget*>(_skeleton), static_cast<QWidget*>(_content)}) {
    if (!old) continue;
    old->hide();
    old->deleteLater();
  }
  // The callbacks are copied into the controls, so each one checks that the tab still exists, and
  // those that call the controller check that too.
  const QPointer<CustomerReportsTab> self(this);
  Actions actions;
  actions.chooseMonth = [self](int month) {
    if (!self || !self->_controller) return;
    // The menu's 0 becomes an empty optional, the controller's form of the whole year.
    runDetached(self->_controller->setStatsMonth(month == 0 ? std::nullopt : std::optional<int>(month)),
                QStringLiteral("choosing the report month"));
  };
  actions.chooseYear = [self](int year) {
    if (!self || !self->_controller) return;
    runDetached(self->_controller->setStatsYear(year), QStringLiteral("choosing the report year"));
  };
  actions.pickMonth = [self] {
    if (self) self->_pickMonth();
  };
  actions.pickYear = [self] {
    if (self) self->_pickYear();
  };
  auto* layout = static_cast<QVBoxLayout*>(_column->layout());
  _content = new ReportContent(_fullOrMid, _fullView, QStringLiteral("customer_reports_"), actions, _column);
  // The skeleton uses the same class and layout flags, so its shapes match the report that
  // replaces it. It gets no names and no actions.
  _skeletonContent = new ReportContent(_fullOrMid, _fullView, QString(), Actions{});
  // Filled before it is wrapped, so the placeholder has texts and product rows to cover from the
  // start.
  _skeletonContent->showReport(customerReportsPlaceholder(), Period{});
  _skeleton = new SkeletonPlaceholder(_skeletonContent, _column);
  _skeleton->setObjectName(QStringLiteral("customer_reports_skeleton"));
  // The skeleton and the content keep positions 0 and 1; the error block is appended after them.
  layout->insertWidget(0, _skeleton);
  layout->insertWidget(1, _content);
  _built = true;
}

// Brings the widgets in line with the controller and can be run at any time, since it reads all it
// needs anew and keeps nothing from the previous run but the widgets and the error text.
void CustomerReportsTab::_apply() {
  if (!_controller) return;
  if (!_built) _buildContents();
  CustomerDetailsController& c = *_controller;

  Period period;
  period.yearOptions = customerReportYearOptions();
  period.statsYear = c.statsYear();
  period.statsMonth = c.statsMonth();
  // Falls back to the first option when the controller's year is not offered, so the filter shows
  // a year that can be chosen.
  period.shownYear = customerReportsShownYear(c.statsYear(), period.yearOptions);
  period.shownMonth = c.statsMonth().value_or(0);
  period.loading = c.isLoadingReports();

  State next = State::report;
  // The skeleton is only for a load with no report yet. When an earlier report exists, a reload
  // keeps it on screen with the spinner in the filter row, unless an error is set, which then
  // takes its place.
  if (c.isLoadingReports() && !c.report()) next = State::skeleton;
  else if (c.reportsError()) next = State::error;
  _state = next;

  auto* layout = static_cast<QVBoxLayout*>(_column->layout());
  // An existing block is reused while the message stays the same, even after it was hidden for a
  // while. The theme handler clears the stored text to force a new one. The dereference is valid
  // because the error state is chosen only when an error is present.
  if (next == State::error && (!_error || _errorText != *c.reportsError())) {
    if (_error) {
      _error->hide();
      _error->deleteLater();
    }
    _errorText = *c.reportsError();
    // The retry callback holds a guarded pointer to the controller and needs nothing from the tab.
    const QPointer<CustomerDetailsController> controller(_controller);
    _error = new QWidget(_column);
    _error->setObjectName(QStringLiteral("customer_reports_error"));
    auto* errorColumn = new QVBoxLayout(_error);
    errorColumn->setContentsMargins(customer_reports_detail::kPageMargin, 0, customer_reports_detail::kPageMargin, 0);
    // Together with the stretch after the block, this centres the message vertically.
    errorColumn->addStretch(1);
    QWidget* block = detailsErrorState(_errorText, ColorsConfig::dynamicTextSecondary(), [controller] {
      if (controller)
        runDetached(controller->refreshTab(CustomerDetailsTab::reports), QStringLiteral("retrying the customer's report"));
    });
    // Gives the shared block's button a name of this tab's own, if the block has that button.
    if (auto* retry = block->findChild<QPushButton*>(QStringLiteral("details_retry")))
      retry->setObjectName(QStringLiteral("customer_reports_retry"));
    errorColumn->addWidget(block);
    errorColumn->addStretch(1);
    layout->addWidget(_error, 1);
  }
  // Placeholder figures but the real period, so the filter row already reads as it will once the
  // report is there.
  if (next == State::skeleton) _skeletonContent->showReport(customerReportsPlaceholder(), period);
  // With no load, no error and no report this state is still chosen, and a default report is
  // shown.
  if (next == State::report) _content->showReport(c.report().value_or(CustomerReportStats{}), period);
  // Exactly one of the three is visible after this. The error block may not exist yet, but in the
  // error state it has been made above.
  _skeleton->setVisible(next == State::skeleton);
  _content->setVisible(next == State::report);
  if (_error) _error->setVisible(next == State::error);
}

// Called from the month pill. The shown month is read at the click, with 0 marking the whole year
// in the sheet, and the coroutine runs on after this returns.
void CustomerReportsTab::_pickMonth() {
  if (!_controller) return;
  runDetached(pickReportMonth(this, _controller, _controller->statsMonth().value_or(0)),
              QStringLiteral("choosing the report month"));
}

void CustomerReportsTab::_pickYear() {
  if (!_controller) return;
  // The tab and the controller are passed as guarded pointers, and the year options are worked out
  // afresh for each opening.
  runDetached(pickReportYear(this, _controller, customerReportYearOptions(), _controller->statsYear()),
              QStringLiteral("choosing the report year"));
}

}  // namespace tavoro
