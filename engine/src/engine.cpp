#include "tavoro/engine/engine.h"

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <thread>

#if defined(Q_OS_LINUX)
#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "messenger_hub.h"

namespace tavoro::engine {

namespace {

QString fromWide(const std::wstring& text) { return QString::fromStdWString(text); }

// The program's folder; before the application object exists, read where the toolkit reads it.
QString programFolder() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
#if defined(Q_OS_LINUX)
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
#else
  return QString();
#endif
}

// Relative paths are taken against the program's folder, so a start from another working
// directory finds the same "data" folder.
QString resolvePath(const std::wstring& path) {
  QString p = fromWide(path);
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (p.isEmpty() || QDir::isAbsolutePath(p)) return p;
  const QString folder = programFolder();
  return folder.isEmpty() ? QString() : QDir(folder).filePath(p);
}

void traceFirstPaint() {
  static bool done = false;
  if (done || qEnvironmentVariableIsEmpty("TAVORO_TRACE_FIRST_PAINT")) return;
  done = true;
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  std::fprintf(stderr, "tavoro-first-paint %lld\n",
               static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
  std::fflush(stderr);
}

// Sees the first paint of anything in the view's window: the app's root view covers the view
// itself, which then gets no paint of its own.
class FirstPaintWatch : public QObject {
 public:
  explicit FirstPaintWatch(QWidget* view) : QObject(view), _view(view) { qApp->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == _view->window()) {
      traceFirstPaint();
      qApp->removeEventFilter(this);
    }
    return false;
  }

 private:
  QWidget* _view;
};

// A worker asks the kernel to map the pages of a freshly allocated drawing surface, so the first
// frame does not take a page fault for each of them on the UI thread. Their contents are left
// alone. The surface may be freed meanwhile (the window resized): the kernel then refuses the
// range and the worker stops.
void faultInPages(const uchar* bits, qsizetype bytes) {
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(bits);
  const std::uintptr_t begin = (start + page - 1) & ~(page - 1);
  const std::uintptr_t end = (start + static_cast<std::uintptr_t>(bytes)) & ~(page - 1);
  if (page == 0 || end <= begin) return;
  QThreadPool::globalInstance()->start([begin, end] {
    // In pieces, so the address-space lock is never held for long against the UI thread.
    constexpr std::uintptr_t piece = 256 * 1024;
    for (std::uintptr_t at = begin; at < end; at += piece) {
      void* range = reinterpret_cast<void*>(at);
      if (::madvise(range, std::min(piece, end - at), MADV_POPULATE_WRITE) != 0) return;
    }
  });
#else
  Q_UNUSED(bits);
  Q_UNUSED(bytes);
#endif
}

// Gives the still hidden window its native window and drawing surface at its size, as showing it
// would. Done while the app waits on its own start-up work, this takes both off the first frame.
void prepareSurface(QWidget* window) {
  if (!window || !window->isWindow() || window->isVisible()) return;
  (void)window->winId();
  QBackingStore* store = window->backingStore();
  if (!store) return;
  const QSize size = window->size();
  if (size.isEmpty()) return;
  if (store->size() != size) store->resize(size);
  // The surface is only reached between these two calls; nothing is drawn.
  store->beginPaint(QRegion(QRect(QPoint(), size)));
  QPaintDevice* device = store->paintDevice();
  if (device && device->devType() == QInternal::Image) {
    const auto* image = static_cast<const QImage*>(device);
    faultInPages(image->constBits(), image->sizeInBytes());
  }
  store->endPaint();
}

// The engine's view: a plain widget the app's root view fills.
class ViewWidget : public QWidget {
 public:
  ViewWidget() {
    setObjectName(QStringLiteral("engine_view"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!qEnvironmentVariableIsEmpty("TAVORO_TRACE_FIRST_PAINT")) new FirstPaintWatch(this);
  }

  void setRoot(QWidget* root) {
    if (_root) delete _root;
    _root = root;
    if (root) {
      layout()->addWidget(root);
      root->show();
    }
  }

 protected:
  // The view takes the keys when nothing inside it has them, so a screen reader may land on it:
  // it is named after its window ("Tavoro") rather than read as an unnamed filler.
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    if (accessibleName().isEmpty() && !window()->windowTitle().isEmpty()) setAccessibleName(window()->windowTitle());
  }
  void paintEvent(QPaintEvent* event) override {
    QWidget::paintEvent(event);
    traceFirstPaint();
  }

 private:
  QPointer<QWidget> _root;
};

}  // namespace

// ---- Engine ----------------------------------------------------------------------------------

class HostImpl;

struct Engine::Private {
  explicit Private(Engine& e) : registry(e) {}
  MessengerHub hub;
  PluginRegistry registry;
  QPointer<ViewWidget> view;
  std::unique_ptr<HostImpl> host;
  std::vector<std::unique_ptr<QObject>> plugins;
  std::function<void()> nextFrame;
  std::vector<std::function<void()>> postFrame;
  std::function<void()> fontReloadHandler;
  TopLevelMessageHandler messageHandler;
  QString assetsDir;
  QString icuPath;
  bool appRendered = false;
  bool framePending = false;
  int frames = 0;
  int fontReloads = 0;
  QObject frameContext;

  void scheduleFrame();
  void renderFrame();
};

class HostImpl : public AppHost {
 public:
  explicit HostImpl(Engine::Private& d) : _d(d) {}
  void setRootView(QWidget* root) override {
    if (_d.view) _d.view->setRoot(root);
  }
  QWidget* view() const override { return _d.view; }
  BinaryMessenger& messenger() override { return _d.hub.endpoint(MessengerHub::App); }
  QString assetsDirectory() const override { return _d.assetsDir; }
  QString icuDataPath() const override { return _d.icuPath; }
  void firstFrameReady() override {
    _d.appRendered = true;
    _d.scheduleFrame();
  }
  void addPostFrameCallback(std::function<void()> callback) override {
    if (callback) _d.postFrame.push_back(std::move(callback));
  }
  void setFontReloadHandler(std::function<void()> handler) override {
    _d.fontReloadHandler = std::move(handler);
  }
  void setTopLevelMessageHandler(TopLevelMessageHandler handler) override {
    _d.messageHandler = std::move(handler);
  }

 private:
  Engine::Private& _d;
};

AppHost::~AppHost() = default;

void Engine::Private::scheduleFrame() {
  // Frames exist only once the app has built its view.
  if (!appRendered || framePending) return;
  framePending = true;
  QTimer::singleShot(0, &frameContext, [this] { renderFrame(); });
}

void Engine::Private::renderFrame() {
  framePending = false;
  if (view) {
    view->ensurePolished();
    if (view->layout()) view->layout()->activate();
    view->update();
  }
  ++frames;
  auto callback = std::exchange(nextFrame, nullptr);
  auto callbacks = std::exchange(postFrame, {});
  if (callback) callback();
  for (auto& c : callbacks) c();
}

Engine::Engine() : d(std::make_unique<Private>(*this)) { d->host = std::make_unique<HostImpl>(*d); }

Engine::~Engine() {
  // Plugins go first: they may hold channels on the messenger.
  d->plugins.clear();
  delete d->view.data();
}

PluginRegistry& Engine::pluginRegistry() { return d->registry; }
BinaryMessenger& Engine::platformMessenger() { return d->hub.endpoint(MessengerHub::Platform); }
BinaryMessenger& Engine::appMessenger() { return d->hub.endpoint(MessengerHub::App); }

void Engine::setNextFrameCallback(std::function<void()> callback) {
  d->nextFrame = std::move(callback);
}

void Engine::reloadSystemFonts() {
  ++d->fontReloads;
  if (d->fontReloadHandler) d->fontReloadHandler();
}

int Engine::fontReloadCount() const { return d->fontReloads; }
int Engine::frameCount() const { return d->frames; }
QWidget* Engine::view() const { return d->view; }
AppHost& Engine::appHost() { return *d->host; }

// ---- plugins ---------------------------------------------------------------------------------

BinaryMessenger& PluginRegistrar::messenger() { return _engine.platformMessenger(); }
QWidget* PluginRegistrar::view() const { return _engine.view(); }
void PluginRegistrar::addPlugin(std::unique_ptr<QObject> plugin) {
  if (plugin) _engine.d->plugins.push_back(std::move(plugin));
}

PluginRegistrar* PluginRegistry::registrarForPlugin(const QString& pluginName) {
  for (auto& r : _registrars)
    if (r->pluginName() == pluginName) return r.get();
  _registrars.push_back(std::unique_ptr<PluginRegistrar>(new PluginRegistrar(_engine, pluginName)));
  return _registrars.back().get();
}

QStringList PluginRegistry::registeredPlugins() const {
  QStringList names;
  for (const auto& r : _registrars) names << r->pluginName();
  return names;
}

// ---- view ------------------------------------------------------------------------------------

void* EngineView::nativeWindow() const {
#if defined(_WIN32)
  return reinterpret_cast<void*>(_widget->winId());
#else
  return _widget;  // the window layer's handle is the widget itself
#endif
}

void EngineView::forceRedraw() {
  _widget->update();
  _engine.d->scheduleFrame();
}

// ---- view controller -------------------------------------------------------------------------

EngineViewController::EngineViewController(int width, int height, const EngineProject& project) {
  if (!qApp) {
    static int argc = 1;
    static char name[] = "tavoro";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }

  const QString codePath = resolvePath(project.appCodePath);
  auto library = std::make_unique<QLibrary>(codePath);
  if (!QFileInfo::exists(codePath) || !library->load()) {
    _error = QStringLiteral("Cannot load the app code %1: %2")
                 .arg(codePath, QFileInfo::exists(codePath) ? library->errorString()
                                                            : QStringLiteral("no such file"));
    std::fprintf(stderr, "%s\n", qPrintable(_error));
    return;
  }
  const std::string name = kEntryPointPrefix + (project.entrypoint.empty() ? std::string("main")
                                                                           : project.entrypoint);
  auto entry = reinterpret_cast<AppEntryPoint>(library->resolve(name.c_str()));
  if (!entry) {
    _error = QStringLiteral("The app code %1 has no entry point %2")
                 .arg(codePath, QString::fromStdString(name));
    std::fprintf(stderr, "%s\n", qPrintable(_error));
    library->unload();
    return;
  }

  _engine.reset(new Engine());
  auto* widget = new ViewWidget();
  const qreal ratio = widget->devicePixelRatioF() > 0 ? widget->devicePixelRatioF() : 1.0;
  widget->resize(qRound(width / ratio), qRound(height / ratio));
  _engine->d->view = widget;
  _engine->d->assetsDir = resolvePath(project.assetsPath);
  _engine->d->icuPath = resolvePath(project.icuDataPath);
  _view.reset(new EngineView(*_engine, widget));

  // The app runs from the event loop, once the host has registered its plugins; the library
  // stays loaded for the life of the process (the app's objects live in it).
  QPointer<QObject> context(&_engine->d->frameContext);
  AppHost* host = &_engine->appHost();
  auto args = std::make_shared<std::vector<std::string>>(project.entrypointArguments);
  library.release();
  Engine::Private* engine = _engine->d.get();
  QTimer::singleShot(0, context.data(), [engine, host, entry, args] {
    try {
      entry(host, args.get());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "The app's entry point failed: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "The app's entry point failed\n");
    }
    // An app that returns without a frame is waiting on its start-up work (the first frame then
    // comes from a later event): the window's surface is made in the meantime.
    if (!engine->appRendered && engine->view) prepareSurface(engine->view->window());
  });
}

EngineViewController::~EngineViewController() {
  _view.reset();
  _engine.reset();
}

std::optional<std::intptr_t> EngineViewController::handleTopLevelWindowProc(
    void* window, unsigned message, std::uintptr_t wparam, std::intptr_t lparam) {
  if (!_engine || !_engine->d->messageHandler) return std::nullopt;
  return _engine->d->messageHandler(window, message, wparam, lparam);
}

void EnginePreloadAppCode(const std::wstring& appCodePath) {
#if defined(Q_OS_LINUX)
  const QString path = resolvePath(appCodePath);
  if (path.isEmpty() || !QFileInfo::exists(path)) return;
  // The system loader, not QLibrary: the view controller's QLibrary may load the same file at
  // the same time, and the loader is what makes that safe. Its symbols are bound here too, off
  // the UI thread. The handle is kept: the code stays loaded for the life of the process.
  std::thread([file = QFile::encodeName(path)] {
    EngineWaitForPlatformPlugin();
    (void)::dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
  }).detach();
#else
  Q_UNUSED(appCodePath);
#endif
}

bool EngineWaitForPlatformPlugin(int limitMs) {
#if defined(Q_OS_LINUX)
  // Looking through the loaded objects takes only the loader's list lock, not the one a load
  // holds. The toolkit keeps its platform plugins in a "platforms" folder.
  const auto loaded = [] {
    return ::dl_iterate_phdr(
               [](dl_phdr_info* info, size_t, void*) {
                 return info->dlpi_name && std::strstr(info->dlpi_name, "/platforms/") ? 1 : 0;
               },
               nullptr) != 0;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!loaded()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
#else
  Q_UNUSED(limitMs);
  return false;
#endif
}

unsigned EngineGetDpiForMonitor(void* monitor) {
#if defined(_WIN32)
  Q_UNUSED(monitor);
  return 96;
#else
  auto* screen = static_cast<QScreen*>(monitor);
  if (!screen) return 96;
  return static_cast<unsigned>(qRound(screen->devicePixelRatio() * 96.0));
#endif
}

void EngineResyncOutputStreams() {
  std::ios::sync_with_stdio(true);
  std::cout.clear();
  std::cerr.clear();
}

}  // namespace tavoro::engine
