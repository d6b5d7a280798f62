// Read-only label / value rows of detail pages: `LabeledDetailRow` (label column, wrapping
// selectable value), `LabeledDetailRows` (rows with indented 1 px dividers between them), the
// compact `DetailRow` and the thin vertical separator `VDivider`.
#pragma once

#include <QColor>
#include <QWidget>

#include <vector>

class QLabel;

namespace tavoro {

struct LabeledDetailRowOptions {
  int labelWidth = 130;
  bool trailingGap = false;  // keep 22 px free at the row's end
  bool alignValueEnd = false;
};

class LabeledDetailRow : public QWidget {
  Q_OBJECT
 public:
  using Options = LabeledDetailRowOptions;

  LabeledDetailRow(const QString& label, const QString& value, const QColor& valueColor, const QColor& labelColor,
                   const Options& options = {}, QWidget* parent = nullptr);

  QLabel* labelView() const { return _label; }
  QLabel* valueView() const { return _value; }
  QString value() const { return _valueText; }
  // Shows another value (a page that keeps its rows while its record changes).
  void setValue(const QString& value);

 private:
  QLabel* _label;
  QLabel* _value;
  QString _valueText;
};

class LabeledDetailRows : public QWidget {
  Q_OBJECT
 public:
  explicit LabeledDetailRows(const std::vector<QWidget*>& rows, QWidget* parent = nullptr);
  int dividerCount() const { return _dividers; }

 private:
  int _dividers = 0;
};

// Label 12 px grey in an 80 px column, value 13 px.
class DetailRow : public QWidget {
  Q_OBJECT
 public:
  DetailRow(const QString& label, const QString& value, QWidget* parent = nullptr);
  QLabel* labelView() const { return _label; }
  QLabel* valueView() const { return _value; }

 private:
  void applyTheme();
  QLabel* _label;
  QLabel* _value;
};

// A 1 x height line with 4 px on each side, between compact header controls.
class VDivider : public QWidget {
  Q_OBJECT
 public:
  explicit VDivider(const QColor& color, int height = 20, int margin = 4, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor _color;
  int _margin;
};

}  // namespace tavoro
