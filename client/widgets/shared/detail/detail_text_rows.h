// Read-only cards and rows built from plain label / value texts (member details, payment cards),
// made of the quick-view pieces: `QuickViewDetailRow`s with 120 px labels and `QuickViewValue`s (a
// blank value shown as "—" in the italic empty style), and titled section cards.
#pragma once

#include "shared/helpers/member_details_rules.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <vector>

namespace tavoro {

inline constexpr int kDetailTextLabelWidth = 120;

// One row; its objectName is "detail_row_" + the label lower-cased with "_" for blanks.
QWidget* detailTextRow(const DetailRowText& row, QWidget* parent = nullptr);
// A row with `label` and any widget as its value (a status pill), left-aligned.
QWidget* detailWidgetRow(const QString& label, QWidget* value, QWidget* parent = nullptr);
// The rows with indented dividers between them.
QWidget* detailTextRows(const std::vector<DetailRowText>& rows, QWidget* parent = nullptr);
// Titled section cards of rows (for a `QuickViewSidebarCards` list); card titles in `titleColor`.
QList<QWidget*> detailTextCards(const std::vector<DetailSectionText>& sections, const QColor& titleColor);
// The row's value as shown ("—" for a blank one), found under `root` by its label; empty when
// no such row exists.
QString detailTextValue(const QWidget* root, const QString& label);

}  // namespace tavoro
