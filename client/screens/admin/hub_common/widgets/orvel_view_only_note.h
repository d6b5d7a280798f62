// A tinted note telling the user that a marketplace record can only be changed in the Orvel app.
#pragma once

#include <QWidget>

class QLabel;

namespace tavoro {

inline const QString kOrvelManageBookingNote = QStringLiteral("Manage this booking in the Orvel app.");
inline const QString kOrvelManageResourceNote = QStringLiteral("Manage this resource in the Orvel app.");
inline const QString kOrvelManageEventNote = QStringLiteral("Manage this event in the Orvel app.");
inline const QString kOrvelManageMeetNote = QStringLiteral("Manage this meet in the Orvel app.");
inline const QString kOrvelChangeRulesNote = QStringLiteral("Change these rules in the Orvel app.");

class OrvelViewOnlyNote : public QWidget {
  Q_OBJECT
 public:
  explicit OrvelViewOnlyNote(const QString& message, QWidget* parent = nullptr);

  QLabel* messageLabel() const { return _message; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* _message = nullptr;
};

}  // namespace tavoro
