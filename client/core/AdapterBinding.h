// The binding of the adapter library libqoradapt.so: loaded by file name at
// the first call of any export, each export looked up by name once. Each
// export is called through the function type the client expects of it, and
// the compiler checks every one of those types against the adapter's own
// header, so that the two cannot drift apart.
#pragma once

#include "adapter/qoradapt.h"

#include <type_traits>

// The file name the adapter library is loaded by.
inline constexpr const char* kAdapterLibrary = "libqoradapt.so";

// X(name, function type): the 35 exports, with the type the client calls
// each one by (W: an argument word that the adapter passes on unread).
#define ORVEN_ADAPTER_EXPORTS(X)                                                            \
    X(qorav_rpc_init, int32_t(W))                                                           \
    X(qorav_xdr_makeprocs, void(W))                                                         \
    X(qorav_open_transport, int32_t(W, W, W))                                               \
    X(qorav_close_transport, void(W))                                                       \
    X(qorav_xdr_freeprocs, void(W))                                                         \
    X(qorav_rpc_exit, int32_t(W))                                                           \
    X(qorav_free_result, int32_t(W, W, W))                                                  \
    X(qorav_change_timeout, int32_t(W, W, W))                                               \
    X(qorav_change_retry_timeout, int32_t(W, W, W))                                         \
    X(qorav_clnt_perror, int32_t(W, W))                                                     \
    X(QORAV_AddRulingRequest, int32_t(W, W, W, W, W, W, W, W, W, W, W))                     \
    X(QORAV_AllClassificationNames, int32_t(int32_t*, char*))                               \
    X(QORAV_AllMajorActivities, int32_t(const char*, int32_t, int32_t, int32_t*, char*))    \
    X(QORAV_AllRequestorDivisions, int32_t(W, int32_t*, char*))                             \
    X(QORAV_AllRequestorIds, int32_t(W, int32_t*, char*))                                   \
    X(QORAV_AllRulingOfficerIds, int32_t(W, int32_t*, char*))                               \
    X(QORAV_AllServerNames, int32_t(W, int32_t*, char*))                                    \
    X(QORAV_Connect, int32_t())                                                             \
    X(QORAV_Disconnect, int32_t())                                                          \
    X(QORAV_ExistsRequestor, int32_t(W))                                                    \
    X(QORAV_GetBAD, int32_t(int32_t, int32_t*, char*, char*, char*))                        \
    X(QORAV_GetBADDescription, int32_t(int32_t, int32_t, int32_t*, char*, char*))           \
    X(QORAV_GetClassification,                                                              \
      int32_t(const char*, const char*, char*, char*, char*, char*))                        \
    X(QORAV_GetClassificationDescription,                                                   \
      int32_t(const char*, const char*, int32_t, char*, char*))                             \
    X(QORAV_GetClassificationMetadata,                                                      \
      int32_t(const char*, int32_t, char*, char*, char*, char*))                            \
    X(QORAV_GetConcordance, int32_t(int32_t, int32_t*, char*))                              \
    X(QORAV_GetMajorActivity, int32_t(const char*, const char*, int32_t, char*, char*))     \
    X(QORAV_GetParentCode, int32_t(const char*, const char*, int32_t, char*, char*))        \
    X(QORAV_GetRequestor, int32_t(W, W, W, W, W, W))                                        \
    X(QORAV_GetRulingOfficer, int32_t(W, W, W, W, W, W))                                    \
    X(QORAV_GetRulingRequest, int32_t(W, W, W, W, W, W, W, W, W, W, W, W, W))               \
    X(QORAV_SearchBAD, int32_t(const char*, const char*, const char*, int32_t, int32_t,     \
                               int32_t, int32_t, int32_t, int32_t*, int32_t*, void*))       \
    X(QORAV_SearchBADFromConcordance, int32_t(int32_t*, char*, int32_t, int32_t, int32_t,   \
                                              int32_t, int32_t*, int32_t*, void*, char*))   \
    X(QORAV_SearchRulingRequest, int32_t(W, W, W, W, int32_t*, W, int32_t*))                \
    X(QORAV_UpdateRulingRequest, int32_t(W, W, W, W, W, W, W, W, W, W, W))

namespace adapter_binding {
enum ExportIndex : int {
#define ORVEN_INDEX(name, type) Idx_##name,
    ORVEN_ADAPTER_EXPORTS(ORVEN_INDEX)
#undef ORVEN_INDEX
        kExportCount
};

// The address of an export (loading the library first when it is not
// loaded); a missing library or export throws ClientError.
void* Resolve(ExportIndex index);

// One export called through the binding with exactly its parameters.
template <ExportIndex I, class Function>
struct Bound;
template <ExportIndex I, class R, class... A>
struct Bound<I, R(A...)> {
    static R call(A... arguments) {
        return reinterpret_cast<R (*)(A...)>(Resolve(I))(arguments...);
    }
};
}  // namespace adapter_binding

// The export names, in the order of the list above.
extern const char* const kAdapterExportNames[adapter_binding::kExportCount];

// The exports as the client calls them (qoradapt::QORAV_SearchBAD(...)).
namespace qoradapt {
using W = QoravWord;
#define ORVEN_BIND(name, type)                                                           \
    using name##_Function = type;                                                        \
    static_assert(std::is_same_v<name##_Function*, decltype(&::name)>,                   \
                  #name ": the client calls it otherwise than adapter/qoradapt.h says");  \
    inline constexpr auto name =                                                         \
        &adapter_binding::Bound<adapter_binding::Idx_##name, name##_Function>::call;
ORVEN_ADAPTER_EXPORTS(ORVEN_BIND)
#undef ORVEN_BIND
}  // namespace qoradapt
