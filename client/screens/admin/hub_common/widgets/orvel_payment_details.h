// The card body of a marketplace payment request: the status pill and the payment rows, and,
// when a proof photo was sent, the photo (tap to enlarge) with its loading and failure boxes.
#pragma once

#include "shared/models/booking_models.h"

#include <QImage>
#include <QWidget>

class QLabel;

namespace tavoro {

class StatusPill;

// The tappable proof photo: fitted without cropping, at most 280 px high, corners at radius 14.
// A 180 px box stands in while it loads; a 96 px box with a line when it fails. Never retried.
class OrvelProofImage : public QWidget {
  Q_OBJECT
 public:
  enum class State { loading, shown, failed };

  explicit OrvelProofImage(const QString& url, QWidget* parent = nullptr);

  State state() const { return _state; }
  QString url() const { return _url; }
  QLabel* failureLabel() const { return _failure; }
  // The loader's answer (a null image is a failure).
  void setImage(const QImage& image);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 signals:
  void tapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRectF imageRect() const;

  QString _url;
  QImage _image;
  State _state = State::loading;
  QLabel* _failure = nullptr;
};

class OrvelPaymentDetails : public QWidget {
  Q_OBJECT
 public:
  explicit OrvelPaymentDetails(const OrvelPaymentRequest& request, QWidget* parent = nullptr);

  StatusPill* statusPill() const { return _pill; }
  // Null without a proof image URL.
  OrvelProofImage* proofImage() const { return _proof; }

 private:
  StatusPill* _pill = nullptr;
  OrvelProofImage* _proof = nullptr;
};

}  // namespace tavoro
