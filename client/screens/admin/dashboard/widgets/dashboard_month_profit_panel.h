// One month's profit and loss as one statement, not rows: the month's heading, revenue, cost of
// goods, gross profit with its margin, the expenses with their categories, net profit with its
// margin and, when stock was bought, a note on it. Nothing in it opens anything.
#pragma once

#include "screens/admin/dashboard/dashboard_rules.h"
#include "screens/admin/dashboard/widgets/dashboard_panel.h"

#include <QScrollArea>

#include <vector>

class QLabel;
class QVBoxLayout;

namespace tavoro {

class DashboardText;

// The statement (`_content`), built afresh for each answer; its colours follow the theme.
class DashboardMonthProfitStatement : public QWidget {
  Q_OBJECT
 public:
  // One `_line`: its label, amount and (for the profits) margin texts.
  struct Line {
    DashboardText* label = nullptr;
    DashboardText* amount = nullptr;
    DashboardText* margin = nullptr;  // none without a margin
    bool indented = false;
    bool emphasised = false;
  };

  explicit DashboardMonthProfitStatement(QWidget* parent = nullptr);
  void setProfit(const DashboardMonthProfit& profit);

  // What it shows from top to bottom: "heading", "line:<label>", "rule" and "stock".
  QStringList outline() const { return _outline; }
  const std::vector<Line>& lines() const { return _lines; }
  // The line labelled `label`; none when there is no such line.
  const Line* line(const QString& label) const;
  DashboardText* heading() const { return _heading; }
  // The stock-purchased note; none unless stock was bought.
  QWidget* stockNote() const { return _stockNote; }

 private:
  void _clear();
  void _addLine(const QString& label, double amount, bool emphasised = false, bool indented = false,
                std::optional<double> margin = std::nullopt, bool negative = false);
  void _addRule();
  DashboardText* _text(const QString& text, int pixelSize, QFont::Weight weight, dashboard::StatementTone tone,
                       QWidget* parent);
  void _applyColours();

  QVBoxLayout* _column;
  QStringList _outline;
  std::vector<Line> _lines;
  std::vector<std::pair<DashboardText*, dashboard::StatementTone>> _tones;
  DashboardText* _heading = nullptr;
  QWidget* _stockNote = nullptr;
  QLabel* _stockText = nullptr;
};

// The statement's area: always scrollable (one pixel more than it shows, so the sheet and the
// pull-to-refresh see a drag on it) and as tall as the statement needs beyond that.
class DashboardStatementArea : public QScrollArea {
  Q_OBJECT
 public:
  explicit DashboardStatementArea(QWidget* parent = nullptr);
  // Sizes the content again after it changed.
  void fit();

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

class DashboardMonthProfitBody : public DashboardPanelBody {
  Q_OBJECT
 public:
  DashboardMonthProfitBody(int year, int month, QWidget* parent = nullptr);
  DashboardMonthProfitController* profitController() const { return _profit; }
  // The answer's statement, and the skeleton's one (drawn from the sample, not scrolling).
  DashboardMonthProfitStatement* statement() const { return _statement; }
  DashboardMonthProfitStatement* skeletonStatement() const { return _sample; }
  static DashboardMonthProfit sampleProfit();

 protected:
  int loadedRowCount() const override;
  QString rowText(int row) const override;
  QString summaryCount() const override { return {}; }
  double summaryAmount() const override { return 0; }
  void refreshStatement() override;

 private:
  DashboardMonthProfitController* _profit;
  DashboardMonthProfitStatement* _statement;
  DashboardMonthProfitStatement* _sample;
  DashboardStatementArea* _area;
};

class DashboardMonthProfitPanel {
 public:
  static constexpr double kSheetSize = 0.7;
  // `month` 1 to 12.
  static QCoro::Task<void> show(QWidget* context, int year, int month);
};

namespace dashboard {
// The theme's colour of a statement tone (loss red from the status palette).
QColor statementToneColor(StatementTone tone);
}  // namespace dashboard

}  // namespace tavoro
