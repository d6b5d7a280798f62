#pragma once
// The inbox's rows as one list: a day header before the first notice of each day group
// (`NotificationsUtil::dayLabel`), the notices in the controller's order, six placeholder rows
// while the first page loads with no notice, and a spinner row at the end while a next page
// loads. It follows the controller change by change: a first page resets, a next page inserts its
// rows (and a header when a new day begins), a changed notice repaints its row, a removed notice
// takes its row out (and its header when it was the day's last).
#include <QAbstractListModel>
#include <QList>
#include <QString>

#include "screens/admin/notifications/notifications_models.h"

namespace tavoro {

class NotificationsController;

class NotificationsListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum class Kind { dayHeader, notice, placeholder, spinner };
  static constexpr int placeholderRows = 6;

  enum Role {
    kindRole = Qt::UserRole + 40,  // Kind as int
    labelRole,                     // a day header's label
    noticeIndexRole,               // the notice's index in the controller's list
  };

  explicit NotificationsListModel(NotificationsController& controller, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  Kind kind(int row) const;
  // The notice of a notice row; null for other rows.
  const AppNotification* notice(int row) const;
  // The model row of the controller's notice `index`; -1 when none.
  int rowOfNotice(int index) const;

 private:
  struct Row {
    Kind kind = Kind::notice;
    QString label;
    qint64 id = 0;
    int index = -1;
    bool operator==(const Row& other) const {
      return kind == other.kind && label == other.label && id == other.id;
    }
  };
  QList<Row> _build() const;
  void _reset();
  // Brings the rows to what the controller holds now, inserting and removing the rows between the
  // unchanged start and end.
  void _sync();

  NotificationsController& _controller;
  QList<Row> _rows;
};

}  // namespace tavoro
