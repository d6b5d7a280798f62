#pragma once
// The states of a reference-data phone list around its cards: skeleton cards while a first page
// loads, the empty list, a failed load, and the last row while another page loads.
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace tavoro {

// Six placeholder cards shaped like the item card, inset 16 at the sides, 8 above, 100 below.
class SetupLoadingState : public QWidget {
  Q_OBJECT
 public:
  static constexpr int cardCount = 6;
  explicit SetupLoadingState(QWidget* parent = nullptr);
};

// A muted inbox icon (48) above the message (14 pt), centred.
class SetupEmptyState : public QWidget {
  Q_OBJECT
 public:
  explicit SetupEmptyState(const QString& message, QWidget* parent = nullptr);
  QString message() const;

 private:
  QLabel* _message = nullptr;
};

// A failed load, centred: its message (14 px) and a "Retry" text button ("details_retry").
class SetupErrorState : public QWidget {
  Q_OBJECT
 public:
  SetupErrorState(const QString& message, std::function<void()> onRetry, QWidget* parent = nullptr);
  QString message() const { return _message; }

 private:
  QString _message;
};

// A centred 24 px spinner with 16 above and below.
class SetupLoadMoreIndicator : public QWidget {
  Q_OBJECT
 public:
  explicit SetupLoadMoreIndicator(QWidget* parent = nullptr);
};

}  // namespace tavoro
