/*
 * Offers a list of scanned printers as pressable rows and hands the chosen one back to an awaiting
 * caller. `pick` wraps the widget in a dialog surface, opens it as a route and waits for that
 * route's value. The constructor filters and sorts the list once, then builds one row per entry; a
 * row press closes the route with its printer, and Cancel closes it without a value.
 */
#include "screens/admin/settings/receipt_printer/printer_pick_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/press_area.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "app/config/colors_config.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

// Takes the list by value, so the caller's copy keeps its order. Given A (default, unavailable),
// B, C (default) and D, the result is C, B, D.
QList<DiscoveredSystemPrinter> PrinterPickDialog::shownPrinters(QList<DiscoveredSystemPrinter> printers) {
  printers.removeIf([](const DiscoveredSystemPrinter& printer) { return !printer.isAvailable; });
  // The sort has to be stable: two defaults, or two others, compare as equal, and only a stable
  // sort keeps them in the given order.
  std::stable_sort(printers.begin(), printers.end(),
                   [](const DiscoveredSystemPrinter& a, const DiscoveredSystemPrinter& b) {
                     return a.isDefault && !b.isDefault;
                   });
  return printers;
}

PrinterPickDialog::PrinterPickDialog(QList<DiscoveredSystemPrinter> printers, QWidget* parent)
    : QWidget(parent), _printers(shownPrinters(std::move(printers))) {
  setObjectName(QStringLiteral("printer_pick_dialog"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 12);
  column->setSpacing(0);
  column->addWidget(new DialogHeader(AppIcon::print, kTitle));
  column->addWidget(makeDividerLine(this, QStringLiteral("printer_pick_rule")));

  auto* rows = new QVBoxLayout();
  rows->setContentsMargins(8, 8, 8, 8);
  rows->setSpacing(2);
  if (_printers.isEmpty()) {
    auto* empty = new QLabel(QStringLiteral("No available printers found."));
    empty->setObjectName(QStringLiteral("printer_pick_empty"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setContentsMargins(12, 16, 12, 16);
    rows->addWidget(empty);
  }
  // Runs zero times for an empty list, which leaves the message above as the only content.
  for (int i = 0; i < _printers.size(); ++i) {
    const DiscoveredSystemPrinter printer = _printers.at(i);
    auto* row = new PressArea();
    // The lambda holds its own copy of the printer, so a press does not depend on the row index or
    // on `_printers`.
    connect(row, &QAbstractButton::clicked, this, [this, printer] { closeRouteOf(this, printer); });
    row->setObjectName(QStringLiteral("printer_pick_row_%1").arg(i));
    auto* texts = new QVBoxLayout(row);
    texts->setContentsMargins(12, 8, 12, 8);
    texts->setSpacing(2);
    auto* name = new QLabel(printer.displayLabel());
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* status = new QLabel(printer.statusLabel());
    status->setObjectName(QStringLiteral("printer_pick_status"));
    QPalette secondary = status->palette();
    secondary.setColor(QPalette::WindowText, ColorsConfig::dynamicTextSecondary());
    status->setPalette(secondary);
    texts->addWidget(name);
    texts->addWidget(status);
    rows->addWidget(row);
  }
  // The rows were made without a parent; adding their layout to the column hands them to this
  // dialog, which then owns them.
  column->addLayout(rows);

  auto* cancel = new OutlineButton(QStringLiteral("Cancel"), [this] { closeRouteOf(this); });
  cancel->setSemanticsIdentifier(QStringLiteral("printer_pick_cancel"));
  auto* footer = new QHBoxLayout();
  footer->setContentsMargins(16, 4, 16, 0);
  footer->addStretch();
  footer->addWidget(cancel);
  column->addLayout(footer);
}

QCoro::Task<std::optional<DiscoveredSystemPrinter>> PrinterPickDialog::pick(QPointer<QWidget> context,
                                                                            QList<DiscoveredSystemPrinter> printers) {
  // Tested before anything is created, so a vanished context leaves no orphaned surface behind.
  if (!context) co_return std::nullopt;
  auto* surface = new DialogSurface();
  auto* column = new QVBoxLayout(surface);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new PrinterPickDialog(std::move(printers)));
  // The type index names the value the rows close the route with and the await below asks for; all
  // three must stay the same type.
  QPointer<OverlayRoute> route = openCenteredDialog(context, surface, DialogSize{.width = 440, .maxHeight = 560},
                                                    std::type_index(typeid(DiscoveredSystemPrinter)));
  co_return co_await awaitOverlayValue<DiscoveredSystemPrinter>(route);
}

}  // namespace tavoro
