// Opens the desktop's Secret Service for the app while the toolkit starts.
//
// The app's first credential read (the stored session, during start-up) would otherwise also
// load libsecret, fetch the service's properties and agree a session key with it: about 10 ms,
// on the way to the first frame. libsecret keeps the service it opened for the whole process and
// hands it to every later password call, so one call made here, on a worker from the program's
// first moment, leaves that read only its search. The worker loads the library once the toolkit
// has loaded its platform plugin, so that this load (which holds the system loader's lock) does
// not hold up the UI thread's load of that plugin. The call looks up an entry of a schema of its
// own that nothing stores, so it reads no secret and finds nothing to unlock. Without a session
// bus nothing is done (the bus library would try to launch one). A read that starts before this
// is done opens a service of its own, as it would without this.
#include <dlfcn.h>
#include <libsecret/secret.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "tavoro/engine/engine.h"

namespace {

bool sessionBusReachable() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat info {};
  return ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0;
}

// The library is loaded here rather than linked, so the program's own start does not load it
// (and GIO with it) on the UI thread; its functions, and GLib's, are looked up through it.
template <typename Function>
Function* lookUp(void* library, const char* name) {
  return reinterpret_cast<Function*>(::dlsym(library, name));
}

const SecretSchema kOpeningSchema = {
    "org.tavoro.ServiceOpening", SECRET_SCHEMA_NONE,
    {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
    0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

void openSecretService() {
  if (!sessionBusReachable()) return;
  tavoro::engine::EngineWaitForPlatformPlugin();
  // Stays loaded: the credential store library loads the same file for the app's reads.
  void* library = ::dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) return;
  auto* lookup =
      lookUp<decltype(secret_password_lookup_sync)>(library, "secret_password_lookup_sync");
  auto* freePassword = lookUp<decltype(secret_password_free)>(library, "secret_password_free");
  auto* freeError = lookUp<decltype(g_error_free)>(library, "g_error_free");
  if (!lookup || !freePassword || !freeError) return;
  GError* error = nullptr;
  gchar* found = lookup(&kOpeningSchema, nullptr, &error, "purpose", "opening", nullptr);
  if (found) freePassword(found);
  if (error) freeError(error);
}

const bool kStarted = [] {
  std::thread(openSecretService).detach();
  return true;
}();

}  // namespace
