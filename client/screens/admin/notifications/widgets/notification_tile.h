#pragma once
// One notice of the inbox as a painted row: the kind icon in the type's tone, the title (up to two
// lines, bold while unread, medium once read), the bucket's pill, the age, the message (up to two
// lines, secondary), a 3 px bar in the tone along the left edge while unread, a thin line under
// the row and a faint tint while hovered. Dense in the full view (title 13.5, icon 18), roomier on
// phones (title 15, icon 20). A painter, not a widget: the inbox list's delegate lays a row out for
// its width and paints it; the day headers, the loading placeholders and the spinner row of the
// list are painted here too.
//
// A layout keeps its lines shaped (a QStaticText each, shaped at their first paint and drawn
// where a rect's drawText would put them) and its icon's pixmap, so that a kept layout repaints
// without shaping or looking anything up.
#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <QStringList>

#include <optional>

#include "app/config/status_palette.h"
#include "screens/admin/notifications/notifications_models.h"
#include "widgets/shared/icons/app_icons.h"

class QPainter;

namespace tavoro {

// One line of text in its rect, aligned left, right or centred and vertically centred.
struct NotificationTileLine {
  QFont font;
  QString text;
  QRectF rect;
  QStaticText shaped;
  QPointF at;          // the shaped text's top left
  bool clip = false;   // wider than its rect (a word longer than the line): cut at the rect
  bool plain = false;  // holds a tab, whose stops only the rect's drawText knows: drawn by it
  Qt::Alignment alignment = Qt::AlignLeft;
};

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
  // The age reads whole minutes (or more) since the notice, so it holds from `ageFrom` until
  // `ageUntil` (milliseconds since the epoch; the first minute reaches back without end).
  qint64 ageFrom = 0;
  qint64 ageUntil = 0;
  QList<NotificationTileLine> lines;  // the title lines, the age, the message lines, the pill's label
  // The icon in the tone, kept from the first paint for the colour and pixel ratio it was drawn in.
  mutable QPixmap iconPixmap;
  mutable QRgb iconColor = 0;
  mutable qreal iconRatio = 0;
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
