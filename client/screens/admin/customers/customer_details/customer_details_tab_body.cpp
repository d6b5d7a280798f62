/*
 * Shows a tab's title above empty space and recolours it whenever the theme changes.
 */
#include "screens/admin/customers/customer_details/customer_details_tab_body.h"

#include "app/config/colors_config.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

CustomerDetailsTabBody::CustomerDetailsTabBody(const QString& title, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("customer_details_tab_body"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 20);
  _title = new QLabel(title);
  _title->setObjectName(QStringLiteral("customer_details_tab_title"));
  _title->setFont(kitFont(16, QFont::DemiBold));
  column->addWidget(_title);
  column->addStretch(1);
  // The style sheet holds a fixed colour text, so it must be written again on each theme change;
  // the direct call below sets the first one.
  auto colour = [this] { _title->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(ColorsConfig::dynamicTextPrimary()))); };
  kit::onThemeChange(this, colour);
  colour();
}

}  // namespace tavoro
