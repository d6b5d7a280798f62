// Small create and edit forms written once: a centred dialog with the desktop view (header,
// divider, the form, the standard footer) and a full page otherwise (app bar with a back control,
// the form in a card, a bottom submit button). The scaffold picks its frame from the window each
// time the layout mode changes.
#pragma once

#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/icons/app_icons.h"

#include <QMargins>
#include <QPointer>

#include <functional>
#include <optional>

class QAbstractButton;

namespace tavoro {

class DialogFooter;
class DialogHeader;

enum class ResponsiveFormModalPresentation { dialog, screen };

struct ResponsiveFormModalOptions {
  int dialogMaxHeight = 660;
  int dialogWidth = 520;
};

class ResponsiveFormModal {
 public:
  using Builder = std::function<QWidget*()>;

  static ResponsiveFormModalPresentation presentationOf(const QWidget* context);

  // Shows the form built by `builder` and completes with the value the form closes itself with
  // (through `closeRouteOf`), none when dismissed.
  template <typename T>
  static QCoro::Task<std::optional<T>> show(QWidget* context, Builder builder, ResponsiveFormModalOptions options = {}) {
    QPointer<OverlayRoute> route = open(context, std::move(builder), options, std::type_index(typeid(T)));
    std::optional<T> result = co_await awaitOverlayValue<T>(route);
    co_return result;
  }

  static OverlayRoute* open(QWidget* context, Builder builder, ResponsiveFormModalOptions options = {},
                            std::optional<std::type_index> resultType = std::nullopt);
};

struct ResponsiveFormModalScaffoldOptions {
  AppIcon icon = AppIcon::edit;
  QString title;
  std::optional<QString> subtitle;
  QWidget* child = nullptr;
  bool busy = false;
  std::function<void()> onSubmit;
  QString submitLabel = QStringLiteral("Save");
  QString cancelLabel = QStringLiteral("Cancel");
  QList<QWidget*> actions;
  QMargins contentPadding{20, 16, 20, 20};
  bool scrollable = true;
  // Replaces the standard footer (dialog, bottom corners 14) or bottom button (page, square).
  std::function<QWidget*(QWidget* context, int cornerRadius)> footerBuilder;
};

class ResponsiveFormModalScaffold : public QWidget {
  Q_OBJECT
 public:
  explicit ResponsiveFormModalScaffold(ResponsiveFormModalScaffoldOptions options, QWidget* parent = nullptr);

  ResponsiveFormModalPresentation presentation() const { return _presentation; }
  void setBusy(bool busy);
  bool isBusy() const { return _options.busy; }
  // For subclasses that build their form after the scaffold: the form and the save.
  void setChild(QWidget* child);
  void setOnSubmit(std::function<void()> onSubmit);
  // Relabels the submit button in the frame shown now and in any later one.
  void setSubmitLabel(const QString& label);

  // Parts of the frame in force (null when the other frame is shown).
  DialogHeader* dialogHeader() const { return _header; }
  DialogFooter* dialogFooter() const { return _footer; }
  QAbstractButton* submitButton() const { return _submit; }
  QAbstractButton* backButton() const { return _back; }

 protected:
  bool event(QEvent* event) override;

 private:
  void rebuild(ResponsiveFormModalPresentation presentation);
  void followWindow();
  QWidget* buildDialogFrame();
  QWidget* buildScreenFrame();
  QWidget* wrapChild(bool card);

  ResponsiveFormModalScaffoldOptions _options;
  ResponsiveFormModalPresentation _presentation = ResponsiveFormModalPresentation::dialog;
  bool _built = false;
  QPointer<QWidget> _window;
  QMetaObject::Connection _windowResizes;
  QWidget* _frame = nullptr;
  DialogHeader* _header = nullptr;
  DialogFooter* _footer = nullptr;
  QAbstractButton* _submit = nullptr;
  QAbstractButton* _back = nullptr;
};

}  // namespace tavoro
