// Loading the adapter library and finding its exports, once each.
#include "AdapterBinding.h"

#include "ClientError.h"
#include "TestHooks.h"

#include <dlfcn.h>

#include <array>
#include <cstring>
#include <string>

const char* const kAdapterExportNames[adapter_binding::kExportCount] = {
#define ORVEN_NAME(name, type) #name,
    ORVEN_ADAPTER_EXPORTS(ORVEN_NAME)
#undef ORVEN_NAME
};

namespace adapter_binding {
static_assert(kExportCount == 35, "the adapter has 35 exports");

namespace {

struct Binding {
    std::string libraryFile = kAdapterLibrary;
    void* library = nullptr;
    std::array<void*, kExportCount> address{};       // found by dlsym, kept
    std::array<void*, kExportCount> standIn{};       // tests only
    std::array<int, kExportCount> calls{};
};

Binding& TheBinding() {
    static Binding b;
    return b;
}

}  // namespace

// The library is loaded at the first call (and again at each later call
// while it cannot be), each export looked up once.
void* Resolve(ExportIndex index) {
    Binding& b = TheBinding();
    ++b.calls[index];
    if (b.standIn[index]) return b.standIn[index];
    if (b.address[index]) return b.address[index];
    if (!b.library) {
        b.library = dlopen(b.libraryFile.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!b.library) {
            // Missing, or present but not loadable (a missing dependency or symbol).
            const QString file = QString::fromStdString(b.libraryFile);
            const char* error = dlerror();
            const QString detail = QString::fromLocal8Bit(error ? error : "");
            if (detail.isEmpty() ||
                (detail.startsWith(file + QLatin1Char(':')) &&
                 detail.contains(QLatin1String("cannot open shared object file"))))
                throw ClientError::LibraryNotFound(file);
            throw ClientError::LibraryLoad(detail);
        }
    }
    void* found = dlsym(b.library, kAdapterExportNames[index]);
    if (!found)
        throw ClientError::EntryPoint(QString::fromLatin1(kAdapterExportNames[index]),
                                      QString::fromStdString(b.libraryFile));
    b.address[index] = found;
    return found;
}

static int IndexOf(const char* name) {
    for (int i = 0; i < kExportCount; ++i)
        if (std::strcmp(kAdapterExportNames[i], name) == 0) return i;
    return -1;
}

void ResetForTests() {
    Binding& b = TheBinding();
    b.libraryFile = kAdapterLibrary;
    b.library = nullptr;
    b.address.fill(nullptr);
    b.standIn.fill(nullptr);
    b.calls.fill(0);
}

void SetLibraryFileForTests(const char* fileName) {
    Binding& b = TheBinding();
    b.libraryFile = fileName ? fileName : kAdapterLibrary;
    b.library = nullptr;  // a loaded library stays loaded; it is simply not used
    b.address.fill(nullptr);
}

void OverrideExportForTests(const char* name, void* function) {
    const int i = IndexOf(name);
    if (i >= 0) TheBinding().standIn[i] = function;
}

int CallCountForTests(const char* name) {
    const int i = IndexOf(name);
    return i >= 0 ? TheBinding().calls[i] : -1;
}
}  // namespace adapter_binding
