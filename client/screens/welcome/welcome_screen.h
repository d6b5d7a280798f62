// The introduction page a signed-out user sees until the welcome flag is set: drifting orbs and
// a dot grid on the brand colour, the logo, four feature pills, the headline and "Get Started",
// which sets the flag and opens the sign-in page.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QVariantAnimation;
class QGraphicsOpacityEffect;

namespace tavoro {

class PrimaryButton;

class WelcomeScreen : public QWidget {
  Q_OBJECT

 public:
  explicit WelcomeScreen(QWidget* parent = nullptr);
  ~WelcomeScreen() override;

  // The background: the company's or the device's colour, else 0xFF1B4444 (light mode always),
  // darkened where white text on it (also on an orb and a pill) would read below 4.5:1.
  static QColor backgroundColor();
  // White at `opacity`, or at the least opacity above it that reads 4.5:1 on the background,
  // also where the brightest orb lies behind the text.
  static QColor textColor(double opacity);
  // The pills' labels: white at 85 %, or as opaque as reading on a pill needs.
  static QColor pillTextColor();
  // The button's width limit for a page size: 420 once the shorter side is 600 or more.
  static int buttonMaxWidth(QSize pageSize);

  double orbValue() const;
  bool entranceStarted() const { return _entranceStarted; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void startEntrance();
  void applySlide(double progress);
  void onGetStarted();
  void refreshColours();

  QVariantAnimation* _orbController;
  QVariantAnimation* _fadeController;
  QVariantAnimation* _slideController;
  QGraphicsOpacityEffect* _fade;
  QWidget* _column;
  QWidget* _logoHolder;
  QWidget* _logoBlock;
  QWidget* _contentHolder;
  QWidget* _contentBlock;
  QColor _background;
  QLabel* _headline;
  QLabel* _blurb;
  QLabel* _version;
  PrimaryButton* _getStarted;
  bool _entranceStarted = false;
};

}  // namespace tavoro
