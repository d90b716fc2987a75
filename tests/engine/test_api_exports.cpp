// The built libqorlib.so as a caller sees it: the 35 names, nothing else,
// and the entries that answer without a database.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "qorlib.h"
#include "tempdir.h"

namespace {

// ORVEN_BIN_DIR must be a string literal defined by the build, since it is joined to the file name
// at compile time.
const char kLibrary[] = ORVEN_BIN_DIR "/libqorlib.so";

// The full list of exported names, kept as a set so that it compares with the symbol table
// whatever the order there. A new export must be added here, and the count of 35 in
// ResolvesEveryExportByName changed with it.
const std::set<std::string> kExports = {
    "QOR_Connect", "QOR_Disconnect", "QOR_AllClassificationNames", "QOR_AllMajorActivities",
    "QOR_GetClassification", "QOR_GetClassificationDescription",
    "QOR_GetClassificationMetadata", "QOR_GetParentCode", "QOR_GetMajorActivity",
    "QOR_GetBAD", "QOR_GetBADDescription", "QOR_GetConcordance", "QOR_SearchBAD",
    "QOR_SearchBADFromConcordance",
    "QOR_AddRulingRequest", "QOR_AllRequestorDivisions", "QOR_AllRequestorIds",
    "QOR_AllRulingOfficerIds", "QOR_AllServerNames", "QOR_ExistsRequestor", "QOR_GetRequestor",
    "QOR_GetRulingOfficer", "QOR_GetRulingRequest", "QOR_SearchRulingRequest",
    "QOR_UpdateRulingRequest",
    "qor_change_retry_timeout", "qor_change_timeout", "qor_clnt_perror", "qor_close_transport",
    "qor_free_result", "qor_open_transport", "qor_rpc_exit", "qor_rpc_init",
    "qor_xdr_freeprocs", "qor_xdr_makeprocs"};

// Copies a T from the given offset, or returns false and leaves out untouched if it does not fit.
// The size is compared with what remains after the offset, because offset + sizeof(T) could wrap;
// the first test keeps that subtraction from going below zero. memcpy allows any alignment.
template <typename T>
bool ReadAt(const std::string& data, size_t offset, T& out) {
    if (offset > data.size() || data.size() - offset < sizeof(T)) return false;
    std::memcpy(&out, data.data() + offset, sizeof(T));
    return true;
}

// The names the library's dynamic symbol table defines for others to bind:
// global or weak, default or protected visibility, not undefined.
std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
    std::set<std::string> names;
    const std::string data = ReadFile(path);
    Elf64_Ehdr eh;
    // A file that is missing, too short or not 64-bit ELF gives an empty set, which cannot equal
    // kExports, so the comparing test fails instead of passing unnoticed.
    if (!ReadAt(data, 0, eh) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 ||
        eh.e_ident[EI_CLASS] != ELFCLASS64)
        return names;
    for (unsigned i = 0; i < eh.e_shnum; ++i) {
        Elf64_Shdr sh;
        if (!ReadAt(data, eh.e_shoff + i * sizeof(Elf64_Shdr), sh) || sh.sh_type != SHT_DYNSYM)
            continue;
        // For a dynamic symbol table, sh_link is the section index of the string table that holds
        // its names.
        Elf64_Shdr strtab;
        if (!ReadAt(data, eh.e_shoff + sh.sh_link * sizeof(Elf64_Shdr), strtab)) continue;
        // Entry 0 of an ELF symbol table is reserved and undefined, so the walk starts at 1.
        for (size_t k = 1; k < sh.sh_size / sizeof(Elf64_Sym); ++k) {
            Elf64_Sym sym;
            if (!ReadAt(data, sh.sh_offset + k * sizeof(Elf64_Sym), sym)) break;
            unsigned bind = ELF64_ST_BIND(sym.st_info);
            unsigned vis = ELF64_ST_VISIBILITY(sym.st_other);
            if (sym.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK) ||
                (vis != STV_DEFAULT && vis != STV_PROTECTED) ||
                ELF64_ST_TYPE(sym.st_info) == STT_SECTION)
                continue;
            // st_name is an offset into the string table. The name must start inside the data;
            // c_str() ends in a null character, so reading stops there at the latest.
            if (strtab.sh_offset + sym.st_name < data.size())
                names.insert(data.c_str() + strtab.sh_offset + sym.st_name);
        }
    }
    return names;
}

// Loads the library afresh for each test and gives access to its entries by name, without linking
// to them.
class Library : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW resolves the library's undefined functions at once, so a missing one fails here
        // and not in the middle of a test. RTLD_LOCAL keeps its names out of the lookup for
        // libraries loaded later.
        handle_ = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
    }
    void TearDown() override {
        // TearDown runs even when the ASSERT in SetUp failed, and the handle is null then.
        if (handle_) dlclose(handle_);
    }
    // Records a failure for a missing name but still returns null, because EXPECT does not end the
    // test; a caller that wants to go on must check.
    void* Sym(const char* name) {
        void* p = dlsym(handle_, name);
        EXPECT_NE(p, nullptr) << name;
        return p;
    }
    void* handle_ = nullptr;
};

} // namespace

TEST_F(Library, ResolvesEveryExportByName) {
    for (const std::string& name : kExports) EXPECT_NE(dlsym(handle_, name.c_str()), nullptr) << name;
    // Catches a name dropped from or repeated in the list above, which the set alone would hide.
    EXPECT_EQ(kExports.size(), 35u);
}

TEST_F(Library, ExportsNothingElse) {
    std::set<std::string> defined = DefinedDynamicSymbols(kLibrary);
    EXPECT_EQ(defined, kExports);
}

TEST_F(Library, RulingRequestEntriesFailAndTouchNothing) {
    using F1 = int32_t (*)(QorWord);
    using F4 = int32_t (*)(QorWord, QorWord, QorWord, QorWord);
    using F6 = int32_t (*)(QorWord, QorWord, QorWord, QorWord, QorWord, QorWord);
    using F7 = int32_t (*)(QorWord, QorWord, QorWord, QorWord, QorWord, QorWord, QorWord);
    using F11 = int32_t (*)(QorWord, QorWord, QorWord, QorWord, QorWord, QorWord, QorWord,
                            QorWord, QorWord, QorWord, QorWord);
    using F13 = int32_t (*)(QorWord, QorWord, QorWord, QorWord, QorWord, QorWord, QorWord,
                            QorWord, QorWord, QorWord, QorWord, QorWord, QorWord);
    // The number of arguments selects the function type in the switch below. A number without a
    // case there would leave rc at 0 and fail the check for -2.
    struct Entry {
        const char* name;
        int args;
    } entries[] = {{"QOR_AddRulingRequest", 11},   {"QOR_AllRequestorDivisions", 4},
                   {"QOR_AllRequestorIds", 4},     {"QOR_AllRulingOfficerIds", 4},
                   {"QOR_AllServerNames", 4},      {"QOR_ExistsRequestor", 1},
                   {"QOR_GetRequestor", 6},        {"QOR_GetRulingOfficer", 6},
                   {"QOR_GetRulingRequest", 13},   {"QOR_SearchRulingRequest", 7},
                   {"QOR_UpdateRulingRequest", 11}};

    // The logs are looked up by relative name at the end, so the test runs in a directory of its
    // own.
    ScopedTempCwd dir;
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        // Every argument is the address of a caller's buffer.
        std::vector<std::vector<char>> buffers(13, std::vector<char>(2001, '\x5A'));
        // The first argument points to zeros and the others to a filled pattern, so a write of
        // either kind of value shows up in at least one buffer.
        buffers[0].assign(buffers[0].size(), '\0');
        QorWord w[13];
        // Each word carries an address, so QorWord has to be as wide as a pointer.
        for (int i = 0; i < 13; ++i) w[i] = reinterpret_cast<QorWord>(buffers[i].data());
        void* p = Sym(e.name);
        if (!p) continue;
        int32_t rc = 0;
        switch (e.args) {
        case 1: rc = reinterpret_cast<F1>(p)(w[0]); break;
        case 4: rc = reinterpret_cast<F4>(p)(w[0], w[1], w[2], w[3]); break;
        case 6: rc = reinterpret_cast<F6>(p)(w[0], w[1], w[2], w[3], w[4], w[5]); break;
        case 7: rc = reinterpret_cast<F7>(p)(w[0], w[1], w[2], w[3], w[4], w[5], w[6]); break;
        case 11:
            rc = reinterpret_cast<F11>(p)(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8],
                                          w[9], w[10]);
            break;
        case 13:
            rc = reinterpret_cast<F13>(p)(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8],
                                          w[9], w[10], w[11], w[12]);
            break;
        }
        EXPECT_EQ(rc, -2);
        // All 2001 bytes of each buffer are compared, including those of buffers that an entry
        // with fewer arguments never received.
        EXPECT_EQ(buffers[0], std::vector<char>(2001, '\0'));
        for (int i = 1; i < 13; ++i) EXPECT_EQ(buffers[i], std::vector<char>(2001, '\x5A')) << i;
    }
    EXPECT_FALSE(FileExists("server.log"));
    EXPECT_FALSE(FileExists("trace.log"));
}

TEST_F(Library, LegacyEntriesByName) {
    using R1 = int32_t (*)(QorWord);
    using R2 = int32_t (*)(QorWord, QorWord);
    using R3 = int32_t (*)(QorWord, QorWord, QorWord);
    using V1 = void (*)(QorWord);
    // The arguments are arbitrary, some of them negative or zero, because the result must not
    // depend on them.
    EXPECT_EQ(reinterpret_cast<R3>(Sym("qor_change_retry_timeout"))(-1, 0, 99), 0);
    EXPECT_EQ(reinterpret_cast<R3>(Sym("qor_change_timeout"))(1, 1, 1), 0);
    EXPECT_EQ(reinterpret_cast<R2>(Sym("qor_clnt_perror"))(0, 0), 0);
    EXPECT_EQ(reinterpret_cast<R3>(Sym("qor_free_result"))(0, -5, 3), 0);
    EXPECT_EQ(reinterpret_cast<R3>(Sym("qor_open_transport"))(9, 9, 9), 1);
    EXPECT_EQ(reinterpret_cast<R1>(Sym("qor_rpc_exit"))(0), 1);
    EXPECT_EQ(reinterpret_cast<R1>(Sym("qor_rpc_init"))(-1), 1);
    // These three return nothing, so the test is that the name resolves and the call comes back.
    reinterpret_cast<V1>(Sym("qor_close_transport"))(1);
    reinterpret_cast<V1>(Sym("qor_xdr_freeprocs"))(1);
    reinterpret_cast<V1>(Sym("qor_xdr_makeprocs"))(1);
}

// Calls the same ten entries through the prototypes in qorlib.h instead of by name, so it builds
// only while the header declares them. The arguments differ from those above, but the results must
// be the same.
TEST(Exports, LegacyTransportEntriesReturnTheirFixedValues) {
    EXPECT_EQ(qor_change_retry_timeout(1, 2, 3), 0);
    EXPECT_EQ(qor_change_timeout(0, 0, 0), 0);
    EXPECT_EQ(qor_clnt_perror(7, 8), 0);
    EXPECT_EQ(qor_free_result(1, 1, 1), 0);
    EXPECT_EQ(qor_open_transport(0, 0, 0), 1);
    EXPECT_EQ(qor_rpc_exit(5), 1);
    EXPECT_EQ(qor_rpc_init(5), 1);
    qor_close_transport(0);
    qor_xdr_freeprocs(0);
    qor_xdr_makeprocs(0);
}
