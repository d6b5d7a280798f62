/*
 * Turns label and value texts into rows and titled cards, and reads a shown value back by its
 * label. The object name made from the label links the two directions.
 */
#include "widgets/shared/detail/detail_text_rows.h"

#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/quick_view_sidebar.h"

namespace tavoro {

namespace {

// "Join Date" becomes "detail_row_join_date". Labels that differ only in case share a name, and
// detailTextValue() then reads the first match.
QString detailRowObjectName(const QString& label) {
  return QStringLiteral("detail_row_") + label.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

}  // namespace

QWidget* detailTextRow(const DetailRowText& row, QWidget* parent) {
  auto* widget = new QuickViewDetailRow(row.label, new QuickViewValue(row.value), kDetailTextLabelWidth, parent);
  widget->setObjectName(detailRowObjectName(row.label));
  return widget;
}

QWidget* detailWidgetRow(const QString& label, QWidget* value, QWidget* parent) {
  auto* widget = new QuickViewDetailRow(label, value, kDetailTextLabelWidth, parent);
  widget->setObjectName(detailRowObjectName(label));
  return widget;
}

QWidget* detailTextRows(const std::vector<DetailRowText>& rows, QWidget* parent) {
  std::vector<QWidget*> widgets;
  widgets.reserve(rows.size());
  // The rows are made without a parent and handed to the container built below.
  for (const DetailRowText& row : rows) widgets.push_back(detailTextRow(row));
  return new QuickViewDetailRows(widgets, parent);
}

QList<QWidget*> detailTextCards(const std::vector<DetailSectionText>& sections, const QColor& titleColor) {
  QList<QWidget*> cards;
  for (const DetailSectionText& section : sections) {
    SectionCardOptions options;
    options.title = section.title;
    options.titleColor = titleColor;
    // Cards have no parent yet, so the caller has to place them in a widget that will own them.
    auto* card = new SectionCard(detailTextRows(section.rows), options);
    card->setObjectName(QStringLiteral("detail_card_") + section.title.toLower().replace(QLatin1Char(' '), QLatin1Char('_')));
    cards << card;
  }
  return cards;
}

QString detailTextValue(const QWidget* root, const QString& label) {
  if (!root) return QString();
  const auto* row = root->findChild<QWidget*>(detailRowObjectName(label));
  // Rows made by detailWidgetRow() may hold no QuickViewValue; they give an empty string, as a
  // missing row does.
  const auto* value = row ? row->findChild<QuickViewValue*>() : nullptr;
  return value ? value->shownText() : QString();
}

}  // namespace tavoro
