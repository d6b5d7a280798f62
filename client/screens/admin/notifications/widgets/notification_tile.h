#pragma once
// One notice of the inbox as a painted row: the kind icon in the type's tone, the title (up to two
// lines, bold while unread, medium once read), the bucket's pill, the age, the message (up to two
// lines, secondary), a 3 px bar in the tone along the left edge while unread, a thin line under
// the row and a faint tint while hovered. Dense in the full view (title 13.5, icon 18), roomier on
// phones (title 15, icon 20). A painter, not a widget: the inbox list's delegate lays a row out for
// its width and paints it; the day headers, the loading placeholders and the spinner row of the
// list are painted here too.
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

#include "app/config/status_palette.h"
#include "screens/admin/notifications/notifications_models.h"
#include "widgets/shared/icons/app_icons.h"

class QPainter;

namespace tavoro {

// A row laid out for one width, in the coordinates of a row at the origin.
struct NotificationTileLayout {
  StatusTone tone = StatusTone::info;
  AppIcon icon = AppIcon::none;
  QRectF iconRect;
  QFont titleFont;
  QStringList titleLines;  // at most two, the last elided
  QRectF title;
  std::optional<QString> pill;
  QRectF pillRect;  // empty without a pill
  QFont ageFont;
  QString age;
  QRectF ageRect;
  QFont messageFont;
  QStringList messageLines;  // at most two, the last elided; none for an empty message
  QRectF message;
  QRectF bar;  // the unread bar; empty once read
  int height = 0;
};

struct NotificationTile {
  static constexpr int barWidth = 3;

  // The tone of a notice's type: "error" danger, "warning" warning, "success" success, else info.
  static StatusTone toneFor(const QString& type);
  static NotificationTileLayout layout(const AppNotification& notification, int width, bool dense);
  // Paints the row laid out in `layout` with its top left at `rect`'s.
  static void paint(QPainter& painter, const QRectF& rect, const NotificationTileLayout& layout, bool hovered,
                    bool dark);

  // The day header: its label in capitals, small bold letter-spaced secondary text.
  static constexpr int dayHeaderHeight = 34;
  static void paintDayHeader(QPainter& painter, const QRectF& rect, const QString& label);
  // A placeholder shaped like a notice row, its bones in the border colour.
  static int placeholderHeight(bool dense);
  static void paintPlaceholder(QPainter& painter, const QRectF& rect, bool dense);
  // The row under the last notice while a next page loads: an 18 px spinner at `angle` degrees.
  static constexpr int spinnerRowHeight = 50;
  static constexpr int spinnerSide = 18;
  static void paintSpinner(QPainter& painter, const QRectF& rect, qreal angle);
};

}  // namespace tavoro
