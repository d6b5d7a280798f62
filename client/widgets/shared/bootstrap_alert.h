// A full-width alert box with one message (the counter's "POS is disabled ..." notice, the errors of
// the sign-in and password-reset forms). Same look in both themes: a pale red box, an error icon
// and the wrapping message in dark red. No actions.
#pragma once

#include <QFrame>
#include <QString>

class QLabel;

namespace tavoro {

class AppIconView;

enum class BootstrapAlertType { danger };

class BootstrapAlert : public QFrame {
  Q_OBJECT
 public:
  explicit BootstrapAlert(const QString& message, BootstrapAlertType type = BootstrapAlertType::danger,
                          QWidget* parent = nullptr);

  void setMessage(const QString& message);
  QString message() const { return _message; }
  BootstrapAlertType type() const { return _type; }
  QLabel* messageLabel() const { return _text; }

  static constexpr QRgb fill = 0xFFF8D7DA;
  static constexpr QRgb borderColor = 0xFFF5C2C7;
  static constexpr QRgb textColor = 0xFF842029;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString _message;
  BootstrapAlertType _type;
  QLabel* _text;
};

}  // namespace tavoro
