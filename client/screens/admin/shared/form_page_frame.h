#pragma once
// The frame of a one-card form page (adding a supplier, a service): the app bar with back, the
// title, "Submit" away from the mobile view and the assistant; the form in one card in a scroll
// area; and on the mobile view a full-width save button in a safe-area bottom bar instead of
// "Submit". Both save controls run the page's save and are the Enter default while they show;
// `setSaving` makes both busy and disabled. The owner hears `mobileChanged` to rearrange its
// fields. Object names: "<prefix>_back", "_submit_action", "_app_bar", "_scroll"; the bottom
// button is "form_submit" unless the page names it.
#include <QWidget>

#include <functional>
#include <optional>

namespace tavoro {

class PrimaryButton;

class FormPageFrame : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QString title;
    QString namePrefix;
    QString bottomLabel = QStringLiteral("Save");
    QString bottomName = QStringLiteral("form_submit");
  };

  // Takes `form` over.
  FormPageFrame(Options options, QWidget* form, std::function<void()> save, QWidget* parent = nullptr);

  PrimaryButton* appBarSubmit() const { return _appBarSubmit; }
  PrimaryButton* bottomSave() const { return _bottomSave; }
  QWidget* bottomBar() const { return _bottomBar; }
  bool isMobile() const { return _mobile.value_or(false); }
  void setSaving(bool saving);

 signals:
  void mobileChanged(bool mobile);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _followLayout();

  PrimaryButton* _appBarSubmit = nullptr;
  PrimaryButton* _bottomSave = nullptr;
  QWidget* _bottomBar = nullptr;
  std::optional<bool> _mobile;
};

}  // namespace tavoro
