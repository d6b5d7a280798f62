#pragma once

// The pieces every filter sheet is made of: the title row with "Clear All", the section captions
// and gaps, the "Apply Filters" footer, and the re-layout after a change of content. The kit's
// `AppFilterSheetBody` and the screens' own filter sheets draw with the same pieces.

#include <QString>

class QHBoxLayout;
class QLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace tavoro {

class PrimaryButton;

// A caption over a section: 13 px semibold, slightly spaced, in the muted colour.
QLabel* filterSectionCaption(const QString& text, QWidget* parent,
                             const QString& objectName = QStringLiteral("filter_section_caption"));

// 20 of space, a divider and 20 of space, between two sections.
void addFilterSectionGap(QVBoxLayout* column, QWidget* parent,
                         const QString& dividerName = QStringLiteral("filter_divider"));

// Re-lays the route out once the layouts have taken a change of content.
void relayoutFilterRouteSoon(QWidget* widget);

// A chip section: a box named `objectName` holding the caption and, 10 below it, a wrapping
// row of chips (8 apart). The caller creates its chips on `chips` and adds them to `wrap`.
struct FilterChipSection {
  QWidget* box = nullptr;
  QWidget* chips = nullptr;
  QLayout* wrap = nullptr;
};
FilterChipSection makeFilterChipSection(QWidget* parent, const QString& objectName, const QString& title,
                                        const QString& captionName);

// The title row: the 17 px bold title and, at its right, the flat "Clear All" button, which keeps
// its place while hidden. The caller connects the button and adds the row.
struct FilterSheetHeader {
  QHBoxLayout* row = nullptr;
  QPushButton* clearAll = nullptr;
};
FilterSheetHeader makeFilterSheetHeader(QWidget* owner, const QString& title, const QString& titleName,
                                        const QString& clearAllName, int topMargin);

// The footer under the last divider: the full-width "Apply Filters" button, added to `column`.
PrimaryButton* addFilterApplyFooter(QVBoxLayout* column, QWidget* owner, const QString& identifier);

}  // namespace tavoro
