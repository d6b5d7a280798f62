/*
 * Turns one group of serial numbers into a card. serialRows builds the body and serialGroupOptions
 * the header, and the constructor hands both to SectionCard. The group is read once, during
 * construction, so a changed group needs a new view.
 */
#include "widgets/shared/inventory/serial_restock_group_view.h"

#include "app/config/colors_config.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/label_factory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// A missing value and one of only spaces both come out empty, so callers need just one isEmpty
// check.
QString serialRowTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

QWidget* serialRows(const SerialRestockGroup& group) {
  auto* rows = new QWidget();
  auto* column = new QVBoxLayout(rows);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  for (const StockSerialNumberEntry& entry : group.entries) {
    auto* row = new QWidget(rows);
    row->setObjectName(QStringLiteral("serial_row"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    const QString serial = serialRowTrimmed(entry.serialNumber);
    texts->addWidget(makeLabel(serial.isEmpty() ? QStringLiteral("—") : serial, LabelStyle(13, QFont::DemiBold), row,
                               QStringLiteral("serial_number")));
    // Blank notes add no label, which leaves the row one line high.
    if (const QString notes = serialRowTrimmed(entry.notes); !notes.isEmpty())
      texts->addWidget(makeLabel(notes, LabelStyle(12).coloured(ColorsConfig::dynamicTextSecondary()).wrapped(), row,
                                 QStringLiteral("serial_notes")));
    // The stretch of 1 against the pill's 0 gives the texts the spare width and pushes the pill to
    // the far edge.
    line->addLayout(texts, 1);
    const QString status = serialRowTrimmed(entry.status);
    // A blank status is passed as nullopt, not as an empty string.
    line->addWidget(new DatatableStatusPill(status.isEmpty() ? std::nullopt : std::optional<QString>(status)), 0,
                    Qt::AlignTop);
    column->addWidget(row);
  }
  return rows;
}

SectionCardOptions serialGroupOptions(const SerialRestockGroup& group) {
  SectionCardOptions o;
  o.title = group.label;
  o.subtitle = group.meta();
  o.icon = AppIcon::receiptLong;
  // No parent can be given yet: these options are built as arguments to the base constructor,
  // before the card exists.
  o.trailing = makeLabel(group.countText(), LabelStyle(12, QFont::DemiBold).coloured(ColorsConfig::dynamicTextSecondary()),
                         nullptr, QStringLiteral("serial_group_count"));
  return o;
}

}  // namespace

SerialRestockGroupView::SerialRestockGroupView(const SerialRestockGroup& group, QWidget* parent)
    : SectionCard(serialRows(group), serialGroupOptions(group), parent) {
  setObjectName(QStringLiteral("serial_restock_group"));
}

}  // namespace tavoro
