/*
 * Lays out label and value pairs with plain Qt labels and box layouts, and paints the thin
 * separators by hand. Colours follow two routes: LabeledDetailRow and VDivider keep those their
 * caller passes in, while DetailRow and the row dividers read the theme's colours and refresh on
 * kit::onThemeChange. LabeledDetailRows stacks rows built elsewhere and inserts the dividers
 * itself, so a row does not need to know its position.
 */
#include "widgets/shared/detail/labeled_detail_row.h"

#include "app/config/colors_config.h"
#include "widgets/shared/kit_context.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QtMath>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Plain text at a line height of 1.3 (rich text is the only way QLabel spaces lines).
QString withLineHeight(const QString& text) {
  // Escaping comes first because the labels render rich text: a value such as "a < b" would
  // otherwise be read as markup.
  return QStringLiteral("<div style=\"line-height:130%\">%1</div>").arg(text.toHtmlEscaped());
}

QFont textFont(int pixelSize, QFont::Weight weight) {
  QFont f = QApplication::font();
  f.setPixelSize(pixelSize);
  f.setWeight(weight);
  return f;
}

// Reads its colour while painting, so a theme change needs no more than a repaint.
class RowDivider : public QWidget {
 public:
  explicit RowDivider(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("detail_row_divider"));
    setFixedHeight(1);
    kit::onThemeChange(this, [this] { update(); });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The inset equals the side margins of LabeledDetailRow, which lines the divider up with the
    // text: in a 300 px wide list it covers x 16 to 283.
    painter.fillRect(rect().adjusted(16, 0, -16, 0), ColorsConfig::dynamicBorder());
  }
};

}  // namespace

LabeledDetailRow::LabeledDetailRow(const QString& label, const QString& value, const QColor& valueColor,
                                   const QColor& labelColor, const Options& options, QWidget* parent)
    : QWidget(parent), _valueText(value) {
  setObjectName(QStringLiteral("labeled_detail_row"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(0);
  _label = new QLabel(withLineHeight(label), this);
  _label->setObjectName(QStringLiteral("detail_label"));
  _label->setTextFormat(Qt::RichText);
  _label->setWordWrap(true);
  _label->setFixedWidth(options.labelWidth);
  _label->setFont(textFont(13, QFont::Medium));
  _label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(cssColor(labelColor)));
  _label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Top alignment keeps the label beside the first line of a value that wraps.
  row->addWidget(_label, 0, Qt::AlignTop);
  _value = new QLabel(withLineHeight(value), this);
  _value->setObjectName(QStringLiteral("detail_value"));
  _value->setTextFormat(Qt::RichText);
  _value->setWordWrap(true);
  _value->setTextInteractionFlags(Qt::TextSelectableByMouse);
  _value->setFont(textFont(13, QFont::DemiBold));
  _value->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(cssColor(valueColor)));
  _value->setAlignment((options.alignValueEnd ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
  _value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // An empty value still takes one line, so rows keep their rhythm.
  _value->setMinimumHeight(qCeil(QFontMetricsF(_value->font()).height() * 1.3));
  row->addWidget(_value, 1);
  // A screen reader hears the row's name on its label and the value on the value (named by its
  // text), the label marked as the value's label.
  _label->setBuddy(_value);
  // Comes on top of the 16 px margin, so the value ends 38 px before the row's right edge.
  if (options.trailingGap) row->addSpacing(22);
}

void LabeledDetailRow::setValue(const QString& value) {
  // Compares the raw text, not the HTML the label holds, and skips a needless relayout when
  // nothing changed.
  if (value == _valueText) return;
  _valueText = value;
  _value->setText(withLineHeight(value));
}

LabeledDetailRows::LabeledDetailRows(const std::vector<QWidget*>& rows, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("labeled_detail_rows"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bool first = true;
  for (QWidget* row : rows) {
    // Null entries are skipped before the divider is added, so they leave no doubled or leading
    // line: a row, a null and a row give one divider.
    if (!row) continue;
    if (!first) {
      column->addWidget(new RowDivider(this));
      ++_dividers;
    }
    first = false;
    // Adding the row to the layout also makes it a child of this widget, which then owns it.
    column->addWidget(row);
  }
}

DetailRow::DetailRow(const QString& label, const QString& value, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("detail_row"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(0);
  _label = new QLabel(label, this);
  _label->setObjectName(QStringLiteral("detail_label"));
  _label->setFixedWidth(80);
  _label->setFont(textFont(12, QFont::Normal));
  _label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  row->addWidget(_label, 0, Qt::AlignTop);
  _value = new QLabel(value, this);
  _value->setObjectName(QStringLiteral("detail_value"));
  _value->setWordWrap(true);
  _value->setTextInteractionFlags(Qt::TextSelectableByMouse);
  _value->setFont(textFont(13, QFont::Normal));
  _value->setMinimumHeight(QFontMetrics(_value->font()).height());
  row->addWidget(_value, 1);
  // The first call sets the initial colours; the handler below repeats it on theme changes, since
  // a style sheet holds fixed colour values and does not follow the theme by itself.
  applyTheme();
  kit::onThemeChange(this, [this] { applyTheme(); });
}

void DetailRow::applyTheme() {
  _label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }")
                            .arg(cssColor(ColorsConfig::dynamicTextSecondary())));
  _value->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }")
                            .arg(cssColor(ColorsConfig::dynamicTextPrimary())));
}

VDivider::VDivider(const QColor& color, int height, int margin, QWidget* parent)
    : QWidget(parent), _color(color), _margin(margin) {
  setObjectName(QStringLiteral("v_divider"));
  // The margins are part of the widget's own width: with a margin of 4 it is 9 px wide, and the
  // line is painted at x 4.
  setFixedSize(1 + 2 * margin, height);
}

void VDivider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRect(_margin, 0, 1, height()), _color);
}

}  // namespace tavoro
