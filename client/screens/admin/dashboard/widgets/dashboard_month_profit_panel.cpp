/*
 * Builds one month's profit and loss as a column of label widgets, puts it in a scroll area and
 * supplies the panel body that feeds it from the controller's response. Each setProfit call throws
 * the old column away and builds a new one. The texts made by _text are kept with their tone, so a
 * theme change recolours them without a rebuild. The body holds two statements: one filled from a
 * sample and wrapped as the loading skeleton, the other filled in refreshStatement once a response
 * is there. The area has to be fitted after every refill, because the statement's height depends
 * on its lines.
 */
#include "screens/admin/dashboard/widgets/dashboard_month_profit_panel.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "screens/admin/dashboard/widgets/dashboard_cards.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tavoro {

namespace dashboard {
// The switch has no default, so a compiler with switch warnings on can point out a tone added
// later. Primary leaves the switch and shares the final return, which also covers a value outside
// the enum.
QColor statementToneColor(StatementTone tone) {
  switch (tone) {
    case StatementTone::loss:
      return StatusPalette::foreground(StatusTone::danger);
    case StatementTone::secondary:
      return ColorsConfig::dynamicTextSecondary();
    case StatementTone::primary:
      break;
  }
  return ColorsConfig::dynamicTextPrimary();
}
}  // namespace dashboard

namespace {

const QString kStockNoteText =
    QStringLiteral("Cash spent restocking. Counted in cost of goods as it sells, so it is not subtracted twice.");

// `_rule`: a divider in the divider colour.
class StatementRule : public QWidget {
 public:
  explicit StatementRule(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("month_profit_rule"));
    setFixedHeight(1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), ColorsConfig::dynamicBorder());
  }
};

// `_StockPurchasedNote`: a rounded box lightly tinted with the primary colour, the inventory box
// icon at its left.
class StockPurchasedNote : public QWidget {
 public:
  static constexpr int kIcon = 20;
  explicit StockPurchasedNote(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("month_profit_stock_note"));
  }

 protected:
  // The colours are read at paint time, so a repaint is enough after a theme change. The icon is
  // painted, not laid out: it covers x 12 to 32, and setProfit must keep the layout's left margin
  // clear of it.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), kit::isDark() ? 0.14 : 0.08));
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
    const qreal ratio = devicePixelRatioF();
    painter.drawPixmap(QPoint(12, 12), AppIcons::pixmap(AppIcon::inventoryBox, kIcon, ColorsConfig::dynamicPrimary(), ratio));
  }
};

// The skeleton's statement: as tall as it needs, cut at the body's bottom, never scrolled; it
// takes no input (a drag on it moves the sheet) and asks no room of the body.
class StillStatement : public QWidget {
 public:
  // Takes ownership of the content through setParent. Changing the parent hides a widget, so the
  // show() after it is needed.
  explicit StillStatement(QWidget* content, QWidget* parent = nullptr) : QWidget(parent), _content(content) {
    setObjectName(QStringLiteral("month_profit_skeleton"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    content->setParent(this);
    content->show();
  }
  QSize sizeHint() const override { return _content->sizeHint(); }
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // Wrapped text makes the height depend on the width, so heightForWidth is asked first where
    // the content supports it. A natural height of 420 in a body of 300 gives 420, and this widget
    // clips the lower 120; a natural height of 200 gives 300, so the content still fills the body.
    const int natural = _content->hasHeightForWidth() ? _content->heightForWidth(width()) : _content->sizeHint().height();
    _content->setGeometry(0, 0, width(), std::max(natural, height()));
  }

 private:
  QWidget* _content;
};

}  // namespace

// ---- statement ---------------------------------------------------------------------------------

DashboardMonthProfitStatement::DashboardMonthProfitStatement(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("month_profit_statement"));
  setAttribute(Qt::WA_TranslucentBackground);
  _column = new QVBoxLayout(this);
  _column->setContentsMargins(16, 12, 16, 16);
  _column->setSpacing(10);
  kit::onThemeChange(this, [this] {
    _applyColours();
    update();
  });
}

// Returns the first match from the top, so an expense category called "Net profit" would be found
// before the real line, which comes after the categories. The pointer goes into _lines and is
// valid only until the next setProfit.
const DashboardMonthProfitStatement::Line* DashboardMonthProfitStatement::line(const QString& label) const {
  for (const Line& line : _lines)
    if (line.label->text() == label) return &line;
  return nullptr;
}

void DashboardMonthProfitStatement::_clear() {
  // takeAt hands the item to the caller, and deleting an item does not delete its widget, so both
  // are deleted, the widget first while the item can still name it. Spacings and the final stretch
  // are items without a widget. The layouts inside a row or the note go with that widget.
  while (QLayoutItem* item = _column->takeAt(0)) {
    if (QWidget* widget = item->widget()) delete widget;
    delete item;
  }
  _outline.clear();
  _lines.clear();
  // These pointers were just deleted along with their rows. Left in the list, they would be used
  // by the next _applyColours.
  _tones.clear();
  _heading = nullptr;
  _stockNote = nullptr;
  _stockText = nullptr;
}

// Registers the text with its tone but sets no colour. Whoever adds texts must let _applyColours
// run afterwards, as setProfit does at its end.
DashboardText* DashboardMonthProfitStatement::_text(const QString& text, int pixelSize, QFont::Weight weight,
                                                    dashboard::StatementTone tone, QWidget* parent) {
  auto* label = new DashboardText(text, parent);
  label->setFont(kitFont(pixelSize, weight));
  _tones.emplace_back(label, tone);
  return label;
}

void DashboardMonthProfitStatement::setProfit(const DashboardMonthProfit& profit) {
  _clear();
  using dashboard::StatementTone;
  // Without a heading the column starts at Revenue, _heading stays null and the outline has no
  // "heading" entry.
  if (const auto heading = dashboard::monthProfitHeading(profit.year, profit.month)) {
    _heading = _text(*heading, 13, QFont::Normal, StatementTone::secondary, this);
    _heading->setObjectName(QStringLiteral("month_profit_heading"));
    _column->addWidget(_heading);
    _outline << QStringLiteral("heading");
  }
  _addLine(QStringLiteral("Revenue"), profit.revenue);
  // The last argument marks the amount as a deduction. The figure is passed on unchanged, and
  // statementLine settles how it reads.
  _addLine(QStringLiteral("Cost of goods"), profit.costOfGoods, false, false, std::nullopt, true);
  _addRule();
  _addLine(QStringLiteral("Gross profit"), profit.grossProfit, true, false, profit.grossMargin);
  _addLine(QStringLiteral("Expenses"), profit.expensesTotal, false, false, std::nullopt, true);
  // The categories are indented details of the Expenses line above. Nothing is added up here: the
  // totals and both profits are shown as the answer gives them.
  for (const DashboardMonthProfitExpense& expense : profit.expenses)
    _addLine(expense.category, expense.total, false, true, std::nullopt, true);
  _addRule();
  _addLine(QStringLiteral("Net profit"), profit.netProfit, true, false, profit.netMargin);

  // Zero or a negative amount leaves the note out, and _stockNote and _stockText stay null, which
  // _applyColours has to allow for.
  if (profit.stockPurchased > 0) {
    auto* note = new StockPurchasedNote(this);
    auto* row = new QHBoxLayout(note);
    // 12 before the icon, 20 for it and 10 after it put the texts at x 42, matching the place
    // where the note paints the icon.
    row->setContentsMargins(12 + StockPurchasedNote::kIcon + 10, 10, 12, 10);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    auto* top = new QHBoxLayout();
    top->setSpacing(8);
    DashboardText* title = _text(QStringLiteral("Stock purchased"), 13, QFont::DemiBold, StatementTone::primary, note);
    title->setObjectName(QStringLiteral("month_profit_stock_title"));
    DashboardText* amount =
        _text(FormatHelper::currency(profit.stockPurchased), 13, QFont::DemiBold, StatementTone::primary, note);
    amount->setObjectName(QStringLiteral("month_profit_stock_amount"));
    amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Fixed keeps the amount at its full width, while the title, with stretch 1, takes what is
    // left.
    amount->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    top->addWidget(title, 1);
    top->addWidget(amount);
    texts->addLayout(top);
    // A plain QLabel because this text wraps. It is not in _tones, so _applyColours handles it
    // separately, and its wrapping is why the statement's height has to be worked out from its
    // width.
    _stockText = new QLabel(kStockNoteText, note);
    _stockText->setObjectName(QStringLiteral("month_profit_stock_text"));
    _stockText->setWordWrap(true);
    _stockText->setFont(kitFont(12));
    texts->addWidget(_stockText);
    row->addLayout(texts, 1);
    _stockNote = note;
    _column->addSpacing(4);
    _column->addWidget(note);
    _outline << QStringLiteral("stock");
  }
  // Takes up the height that fit() adds beyond the natural one, so the lines stay together at the
  // top.
  _column->addStretch(1);
  // The texts made above have no tone colour until this call.
  _applyColours();
}

void DashboardMonthProfitStatement::_addLine(const QString& label, double amount, bool emphasised, bool indented,
                                             std::optional<double> margin, bool negative) {
  // The look decides the amount's wording, both tones and the amount's weight. The label's weight
  // comes from `emphasised` alone, so the two can differ within one line.
  const dashboard::StatementLineLook look = dashboard::statementLine(amount, emphasised, indented, negative);
  auto* row = new QWidget(this);
  row->setObjectName(QStringLiteral("month_profit_line"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(indented ? 16 : 0, 0, 0, 0);
  layout->setSpacing(12);
  const QFont::Weight weight = emphasised ? QFont::Bold : QFont::Normal;
  Line line;
  line.indented = indented;
  line.emphasised = emphasised;
  line.label = _text(label, indented ? 13 : 14, weight, look.labelTone, row);
  line.label->setObjectName(QStringLiteral("month_profit_line_label"));
  // Aligned to the top so that the label stays level with the amount when a margin text makes the
  // right column two lines tall.
  layout->addWidget(line.label, 1, Qt::AlignTop);
  auto* right = new QVBoxLayout();
  right->setSpacing(2);
  line.amount = _text(look.amount, indented ? 13 : 14, look.bold ? QFont::Bold : QFont::Normal, look.amountTone, row);
  line.amount->setObjectName(QStringLiteral("month_profit_line_amount"));
  line.amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  line.amount->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  right->addWidget(line.amount, 0, Qt::AlignRight);
  // Tests whether a margin was given, not its value, so a margin of 0 is still shown.
  if (margin) {
    line.margin = _text(dashboard::statementMarginText(*margin), 12, QFont::Normal,
                        dashboard::StatementTone::secondary, row);
    line.margin->setObjectName(QStringLiteral("month_profit_line_margin"));
    line.margin->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line.margin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    right->addWidget(line.margin, 0, Qt::AlignRight);
  }
  layout->addLayout(right);
  _column->addWidget(row);
  // The entry only points at the labels, which belong to the row widget. Growing the vector may
  // move earlier entries, so no Line address should be held while lines are being added.
  _lines.push_back(line);
  _outline << QStringLiteral("line:") + label;
}

void DashboardMonthProfitStatement::_addRule() {
  _column->addWidget(new StatementRule(this));
  _outline << QStringLiteral("rule");
}

void DashboardMonthProfitStatement::_applyColours() {
  for (const auto& [text, tone] : _tones) text->setTextColor(dashboard::statementToneColor(tone));
  // The wrapped note text exists only when stock was bought. A QLabel draws its text in the
  // palette's WindowText colour, hence the palette copy.
  if (_stockText) {
    QPalette palette = _stockText->palette();
    palette.setColor(QPalette::WindowText, ColorsConfig::dynamicTextSecondary());
    _stockText->setPalette(palette);
  }
}

// ---- area --------------------------------------------------------------------------------------

DashboardStatementArea::DashboardStatementArea(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Always one pixel to scroll: a bar would always show. The wheel and drags scroll it.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void DashboardStatementArea::fit() {
  QWidget* content = widget();
  if (!content) return;
  // Drops the minimum set by the previous fit, so that the content is measured without it.
  content->setMinimumHeight(0);
  const int width = viewport()->width();
  const int natural = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
  // With a viewport of 500, a natural height of 420 becomes 501, leaving one pixel to scroll, and
  // one of 700 stays 700, leaving 200. The resizable scroll area respects this minimum.
  content->setMinimumHeight(std::max(natural, viewport()->height() + 1));
}

void DashboardStatementArea::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  // A new width can rewrap the note and a new height moves the one-pixel floor, so both need a new
  // fit, after the base class has handled the resize.
  fit();
}

// ---- body --------------------------------------------------------------------------------------

DashboardMonthProfit DashboardMonthProfitBody::sampleProfit() {
  // Sets just the year, the month and three placeholder categories. The other figures keep the
  // struct's defaults.
  DashboardMonthProfit sample;
  sample.year = 0;
  sample.month = 1;
  for (int i = 0; i < 3; ++i) sample.expenses.push_back({QStringLiteral("Category"), 0});
  return sample;
}

DashboardMonthProfitBody::DashboardMonthProfitBody(int year, int month, QWidget* parent)
    : DashboardPanelBody(new DashboardMonthProfitController(year, month),
                         {QStringLiteral("month_profit"), 1, QStringLiteral("No figures for this month.")}, parent) {
  // The cast relies on controller() returning the object created in the initialiser above.
  _profit = static_cast<DashboardMonthProfitController*>(controller());
  _sample = new DashboardMonthProfitStatement();
  // The sample is filled once, here. Later answers go to _statement, so the skeleton keeps its
  // shape.
  _sample->setProfit(sampleProfit());
  auto* skeleton = new StillStatement(new SkeletonPlaceholder(_sample));
  _statement = new DashboardMonthProfitStatement();
  _area = new DashboardStatementArea();
  _area->setObjectName(QStringLiteral("month_profit_area"));
  kit::setSeeThroughContent(_area, _statement);
  finishStatementSetup(skeleton, _area);
}

// The whole statement counts as a single row, so any response means 1, even one whose figures are
// all zero.
int DashboardMonthProfitBody::loadedRowCount() const { return _profit->response() ? 1 : 0; }

void DashboardMonthProfitBody::refreshStatement() {
  // Without a response the statement keeps what it last showed.
  if (!_profit->response()) return;
  _statement->setProfit(*_profit->response());
  // The new answer may have more or fewer categories, or no note, so the old minimum height no
  // longer applies.
  _area->fit();
}

QCoro::Task<void> DashboardMonthProfitPanel::show(QWidget* context, int year, int month) {
  DashboardPanelFrame frame{QStringLiteral("Month's Profit"), std::nullopt, AppIcon::trendingUp, kSheetSize};
  // Not a coroutine itself: it passes on the task it gets. The lambda captures year and month by
  // value, so it does not depend on this call's parameters still existing when the body is
  // created.
  return showDashboardPanel(context, std::move(frame),
                            [year, month] { return new DashboardMonthProfitBody(year, month); });
}

QString DashboardMonthProfitBody::rowText(int row) const {
  Q_UNUSED(row);
  return {};  // one statement, no rows
}

}  // namespace tavoro
