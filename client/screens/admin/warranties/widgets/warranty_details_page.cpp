/*
 * Builds its widgets on the first show instead of in the constructor, then loads the record once
 * the event loop runs again. The subclass supplies the title, content, load and sync(), and
 * showEvent() uses them in a fixed order: frame, content, sync, then the load. The callbacks
 * handed out hold a QPointer and do nothing once the page is gone.
 */
#include "screens/admin/warranties/widgets/warranty_details_page.h"

#include <QPointer>
#include <QTimer>

#include "app/helpers/detached_task.h"
#include "screens/admin/shared/details_page_frame.h"
#include "widgets/shared/kit_context.h"

namespace tavoro {

WarrantyDetailsPage::WarrantyDetailsPage(Setup setup, QWidget* parent) : QWidget(parent), _setup(std::move(setup)) {
  // The parameter has been moved from by now, so the body reads `_setup`.
  setObjectName(_setup.prefix + QStringLiteral("_screen"));
  setFocusPolicy(Qt::StrongFocus);
  kit::followPageBackground(this);
  QPointer<WarrantyDetailsPage> self{this};
  onDetailsBackRequest(this, [self] {
    if (self) self->_popWithResult();
  });
}

void WarrantyDetailsPage::_popWithResult() { popDetailsWithResult(this, backResult(), listPath); }

void WarrantyDetailsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Later shows keep the built widgets and start no second load. Building waits for a show because
  // the pure virtuals called below can't reach the subclass from this constructor.
  if (_built) return;
  _built = true;
  _desktop = kit::hasDesktopChrome(parentWidget() ? parentWidget() : this);
  QPointer<WarrantyDetailsPage> self{this};
  WarrantyDetailsFrameOptions options;
  options.prefix = _setup.prefix;
  options.title = _title();
  options.notFound = _setup.notFound;
  options.skeletonRows = _setup.skeletonRows;
  options.listPath = listPath;
  options.back = [self] {
    if (self) self->_popWithResult();
  };
  options.refresh = [self]() -> QCoro::Task<void> {
    // Not a coroutine: hands back the load.
    if (!self) return []() -> QCoro::Task<void> { co_return; }();
    return self->loadRecord();
  };
  options.breadcrumbTitle = [self] { return self ? self->_title() : QString(); };
  _frame = buildWarrantyDetailsFrame(this, _desktop, options);
  buildContent();
  sync();

  // The first load after the first frame.
  const QString what = _setup.loadingWhat;
  QTimer::singleShot(0, this, [self, what] {
    if (self) runDetached(self->loadRecord(), what);
  });
  // Connected only now, so a theme change can't call sync() before the frame and content exist.
  kit::onThemeChange(this, [self] {
    if (!self) return;
    self->_actionsKey.clear();
    self->sync();
  });
}

}  // namespace tavoro
