// Centred blocks shown in place of a detail page's content: an error with "Retry", an empty
// message, and an empty list that fills the height and stays scrollable. Callers pass the
// secondary text colour.
#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

namespace tavoro {

// 180 px high: the message (14 px) and, 8 px below, a "Retry" text button ("details_retry").
QWidget* detailsErrorState(const QString& message, const QColor& color, std::function<void()> onRetry,
                           QWidget* parent = nullptr);
// 180 px high: the message centred.
QWidget* detailsEmptyState(const QString& message, const QColor& color, QWidget* parent = nullptr);
// Fills the available height with the message centred, and always scrolls by one pixel more than
// it shows, so a surrounding pull-to-refresh still sees the pull.
QWidget* detailsCenteredEmptyList(const QString& message, const QColor& color, QWidget* parent = nullptr);

}  // namespace tavoro
