#include "widgets/shared/detail/detail_text_rows.h"

#include "app/config/colors_config.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/labeled_detail_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

namespace {

QString detailRowObjectName(const QString& label) {
  return QStringLiteral("detail_row_") + label.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

}  // namespace

QWidget* detailTextRow(const DetailRowText& row, QWidget* parent) {
  const bool blank = row.value.trimmed().isEmpty();
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  LabeledDetailRowOptions options;
  options.labelWidth = kDetailTextLabelWidth;
  auto* widget = new LabeledDetailRow(row.label, blank ? kDetailEmptyMark : row.value,
                                      blank ? secondary : ColorsConfig::dynamicTextPrimary(), secondary, options,
                                      parent);
  widget->setObjectName(detailRowObjectName(row.label));
  if (blank) {
    QFont font = widget->valueView()->font();
    font.setItalic(true);
    widget->valueView()->setFont(font);
  }
  return widget;
}

QWidget* detailWidgetRow(const QString& label, QWidget* value, QWidget* parent) {
  auto* widget = new QWidget(parent);
  widget->setObjectName(detailRowObjectName(label));
  auto* row = new QHBoxLayout(widget);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(0);
  auto* caption = new QLabel(label, widget);
  caption->setObjectName(QStringLiteral("detail_label"));
  caption->setFixedWidth(kDetailTextLabelWidth);
  QFont font = caption->font();
  font.setPixelSize(13);
  font.setWeight(QFont::Medium);
  caption->setFont(font);
  caption->setStyleSheet(
      QStringLiteral("QLabel { color: %1; background: transparent; }").arg(ColorsConfig::dynamicTextSecondary().name()));
  row->addWidget(caption, 0, Qt::AlignVCenter);
  value->setParent(widget);
  row->addWidget(value, 0, Qt::AlignLeft | Qt::AlignVCenter);
  row->addStretch(1);
  return widget;
}

QWidget* detailTextRows(const std::vector<DetailRowText>& rows, QWidget* parent) {
  std::vector<QWidget*> widgets;
  widgets.reserve(rows.size());
  for (const DetailRowText& row : rows) widgets.push_back(detailTextRow(row));
  return new LabeledDetailRows(widgets, parent);
}

QWidget* detailTextCards(const std::vector<DetailSectionText>& sections, const QColor& titleColor, QWidget* parent) {
  auto* column = new QWidget(parent);
  column->setObjectName(QStringLiteral("detail_cards"));
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  for (const DetailSectionText& section : sections) {
    SectionCardOptions options;
    options.title = section.title;
    options.titleColor = titleColor;
    auto* card = new SectionCard(detailTextRows(section.rows), options, column);
    card->setObjectName(QStringLiteral("detail_card_") + section.title.toLower().replace(QLatin1Char(' '), QLatin1Char('_')));
    layout->addWidget(card);
  }
  return column;
}

QString detailTextValue(const QWidget* root, const QString& label) {
  if (!root) return QString();
  const auto* row = root->findChild<LabeledDetailRow*>(detailRowObjectName(label));
  return row ? row->value() : QString();
}

}  // namespace tavoro
