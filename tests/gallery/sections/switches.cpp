// Switches and switch rows: on, off, a custom colour and the disabled states. The rows keep their
// own value here, as a screen's state would.
#include "../gallery.h"

#include "widgets/shared/forms/app_switch.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace tavoro;

namespace {

// Shows switches and switch rows in one column: a row of bare switches on top and a list of titled
// rows below. The two helpers make controls that respond to clicks by writing the reported value
// back into themselves, while the disabled samples are constructed directly and get no handler.
// The section body only lays these out.
AppSwitch* liveSwitch(bool value, QColor color = {}) {
  auto* control = new AppSwitch(value, {}, color);
  // The handler is set after construction because it needs the control's own pointer. It hands the
  // reported value back, which is what moves the switch.
  control->setOnChanged([control](bool v) { control->setValue(v); });
  return control;
}

AppSwitchListTile* liveTile(bool value, const QString& title, const QString& subtitle) {
  auto* tile = new AppSwitchListTile(value, {}, title, subtitle, QMargins(4, 6, 4, 6));
  tile->setOnChanged([tile](bool v) { tile->setValue(v); });
  return tile;
}

}  // namespace

TAVORO_GALLERY_SECTION(switches, QStringLiteral("Switches")) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(16);

  auto* row = new QWidget();
  auto* switches = new QHBoxLayout(row);
  switches->setContentsMargins(0, 0, 0, 0);
  switches->setSpacing(16);
  switches->addWidget(liveSwitch(true));
  switches->addWidget(liveSwitch(false));
  switches->addWidget(liveSwitch(true, QColor(0xE9, 0x1E, 0x63)));
  // No handler is set on these two, which gives the disabled look. The order of the switches must
  // match the group's caption.
  switches->addWidget(new AppSwitch(true));
  switches->addWidget(new AppSwitch(false));
  switches->addStretch(1);
  column->addWidget(gallery::sampleGroup(QStringLiteral("On, off, custom colour, disabled on, disabled off"), {row}));

  auto* list = new QWidget();
  // QWIDGETSIZE_MAX is Qt's value for no limit, so the rows fill a phone's width but stop at 520
  // elsewhere.
  list->setMaximumWidth(ctx.phone ? QWIDGETSIZE_MAX : 520);
  auto* tiles = new QVBoxLayout(list);
  tiles->setContentsMargins(0, 0, 0, 0);
  tiles->setSpacing(4);
  tiles->addWidget(liveTile(true, QStringLiteral("Wholesale pricing"), QStringLiteral("Use wholesale prices for this sale")));
  // An empty subtitle shows the row with its title alone; the next row has a long one to show how
  // more text is laid out.
  tiles->addWidget(liveTile(false, QStringLiteral("Sell on credit"), {}));
  tiles->addWidget(liveTile(true, QStringLiteral("Low stock alerts"),
                            QStringLiteral("Send a notification when a variant falls below its reorder point, "
                                           "for every storage of this branch")));
  tiles->addWidget(new AppSwitchListTile(false, {}, QStringLiteral("Trial subscription"),
                                         QStringLiteral("Not available for this plan")));
  column->addWidget(gallery::sampleGroup(QStringLiteral("Switch rows (the last one disabled)"), {list}));
  // The stretch takes the spare height, so the groups stay at the top.
  column->addStretch(1);
  return page;
}
