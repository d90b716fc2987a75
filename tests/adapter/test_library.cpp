// The built libqoradapt.so as the client finds it: loaded by file name, it
// brings the engine with it from its own folder, and it offers the 35
// export names and nothing else.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tempdir.h"

namespace {

// The folder comes from the build as a string macro, so the tests examine the libraries that were
// just built.
const std::string kBinDir = ORVEN_BIN_DIR;

// A set, so the comparison ignores the order of the symbol table. A name entered twice would
// collapse into one, which the size check in the first test would notice.
const std::set<std::string> kExports = {
    "QORAV_Connect", "QORAV_Disconnect", "QORAV_AllClassificationNames",
    "QORAV_AllMajorActivities", "QORAV_GetClassification", "QORAV_GetClassificationDescription",
    "QORAV_GetClassificationMetadata", "QORAV_GetParentCode", "QORAV_GetMajorActivity",
    "QORAV_GetBAD", "QORAV_GetBADDescription", "QORAV_GetConcordance", "QORAV_SearchBAD",
    "QORAV_SearchBADFromConcordance", "QORAV_AddRulingRequest", "QORAV_AllRequestorDivisions",
    "QORAV_AllRequestorIds", "QORAV_AllRulingOfficerIds", "QORAV_AllServerNames",
    "QORAV_ExistsRequestor", "QORAV_GetRequestor", "QORAV_GetRulingOfficer",
    "QORAV_GetRulingRequest", "QORAV_SearchRulingRequest", "QORAV_UpdateRulingRequest",
    "qorav_change_retry_timeout", "qorav_change_timeout", "qorav_clnt_perror",
    "qorav_close_transport", "qorav_free_result", "qorav_open_transport", "qorav_rpc_exit",
    "qorav_rpc_init", "qorav_xdr_freeprocs", "qorav_xdr_makeprocs"};

// Comparing the bytes left after offset, instead of adding offset and size, cannot overflow. With
// 100 bytes of data and offset 98, a 4-byte read fails because only 2 remain. The memcpy allows
// offsets that are not aligned for T.
template <typename T>
bool ReadAt(const std::string& data, size_t offset, T& out) {
    if (offset > data.size() || data.size() - offset < sizeof(T)) return false;
    std::memcpy(&out, data.data() + offset, sizeof(T));
    return true;
}

struct DynamicInfo {
    std::set<std::string> defined; // names others can bind
    std::vector<std::string> needed;
    std::string runpath;
    bool hasRpath = false;
};

// Reads the dynamic symbol table and the dynamic section of a 64-bit ELF file.
DynamicInfo ReadDynamic(const std::string& path) {
    DynamicInfo info;
    const std::string data = ReadFile(path);
    Elf64_Ehdr eh;
    // A file that is not 64-bit ELF yields an empty result, so the tests fail on their comparisons
    // and not on a stray read.
    if (!ReadAt(data, 0, eh) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 ||
        eh.e_ident[EI_CLASS] != ELFCLASS64)
        return info;
    auto section = [&](unsigned i, Elf64_Shdr& sh) {
        return i < eh.e_shnum && ReadAt(data, eh.e_shoff + i * sizeof(Elf64_Shdr), sh);
    };
    // Strings in the table end with a NUL. If the file stops before one, the terminator that
    // std::string keeps behind its data ends the read.
    auto text = [&](const Elf64_Shdr& strtab, size_t at) {
        size_t offset = strtab.sh_offset + at;
        return offset < data.size() ? std::string(data.c_str() + offset) : std::string();
    };
    for (unsigned i = 0; i < eh.e_shnum; ++i) {
        Elf64_Shdr sh, strtab;
        // For both section types used below, sh_link is the index of the string table that holds
        // their names.
        if (!section(i, sh) || !section(sh.sh_link, strtab)) continue;
        if (sh.sh_type == SHT_DYNSYM) {
            // Starts at 1 because entry 0 of an ELF symbol table is a reserved null symbol.
            for (size_t k = 1; k < sh.sh_size / sizeof(Elf64_Sym); ++k) {
                Elf64_Sym sym;
                if (!ReadAt(data, sh.sh_offset + k * sizeof(Elf64_Sym), sym)) break;
                unsigned bind = ELF64_ST_BIND(sym.st_info);
                unsigned vis = ELF64_ST_VISIBILITY(sym.st_other);
                // Keeps what another library could bind to: defined here, global or weak, and
                // visible outside. Undefined entries are the library's own imports, such as the
                // engine's functions.
                if (sym.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK) ||
                    (vis != STV_DEFAULT && vis != STV_PROTECTED) ||
                    ELF64_ST_TYPE(sym.st_info) == STT_SECTION)
                    continue;
                info.defined.insert(text(strtab, sym.st_name));
            }
        } else if (sh.sh_type == SHT_DYNAMIC) {
            for (size_t k = 0; k < sh.sh_size / sizeof(Elf64_Dyn); ++k) {
                Elf64_Dyn dyn;
                if (!ReadAt(data, sh.sh_offset + k * sizeof(Elf64_Dyn), dyn)) break;
                // The value of these entries is an offset into the string table, not the text
                // itself.
                if (dyn.d_tag == DT_NEEDED) info.needed.push_back(text(strtab, dyn.d_un.d_val));
                if (dyn.d_tag == DT_RUNPATH) info.runpath = text(strtab, dyn.d_un.d_val);
                if (dyn.d_tag == DT_RPATH) info.hasRpath = true;
            }
        }
    }
    return info;
}

} // namespace

TEST(AdapterLibrary, ExportsTheThirtyFiveNamesAndNothingElse) {
    DynamicInfo info = ReadDynamic(kBinDir + "/libqoradapt.so");
    EXPECT_EQ(kExports.size(), 35u);
    // Comparing the sets catches both directions: a missing export and an internal symbol that
    // leaked out.
    EXPECT_EQ(info.defined, kExports);
}

TEST(AdapterLibrary, NeedsTheEngineByNameAndFindsItBesideItself) {
    DynamicInfo info = ReadDynamic(kBinDir + "/libqoradapt.so");
    EXPECT_NE(std::find(info.needed.begin(), info.needed.end(), "libqorlib.so"),
              info.needed.end());
    // The loader replaces $ORIGIN with the folder of the library that carries it, so the engine is
    // looked for beside the adapter wherever the two are placed.
    EXPECT_EQ(info.runpath, "$ORIGIN");
    // DT_RPATH is searched before LD_LIBRARY_PATH and DT_RUNPATH after it, so the two are not
    // interchangeable.
    EXPECT_FALSE(info.hasRpath);
}

TEST(AdapterLibrary, LoadsWithTheEngineFromAnyFolderWhereBothLie) {
    ScopedTempCwd dir;
    namespace fs = std::filesystem;
    fs::create_directory(dir.file("app"));
    for (const char* name : {"libqoradapt.so", "libqorlib.so"})
        fs::copy_file(kBinDir + "/" + name, dir.file(std::string("app/") + name));

    // RTLD_NOW resolves the functions at load time, so an engine that is missing or lacks a
    // function fails here and not at a later call.
    void* adapter = dlopen(dir.file("app/libqoradapt.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(adapter, nullptr) << dlerror();
    for (const std::string& name : kExports)
        EXPECT_NE(dlsym(adapter, name.c_str()), nullptr) << name;

    // The engine came along, from the same folder.
    void* engine = dlopen("libqorlib.so", RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD loads nothing: it gives a handle only if the engine is already in the process,
    // so a null would mean the adapter had not brought it in.
    ASSERT_NE(engine, nullptr);
    Dl_info where{};
    ASSERT_NE(dladdr(dlsym(engine, "QOR_Connect"), &where), 0);
    // Both sides are made canonical, since the loader may report the same file through a symbolic
    // link or a differently written path.
    EXPECT_EQ(fs::canonical(where.dli_fname), fs::canonical(dir.file("app/libqorlib.so")));

    using Transport = int32_t (*)(intptr_t);
    auto rpcInit = reinterpret_cast<Transport>(dlsym(adapter, "qorav_rpc_init"));
    ASSERT_NE(rpcInit, nullptr);
    EXPECT_EQ(rpcInit(0), 1);
    // The RTLD_NOLOAD open also took a reference to the engine, so it needs a dlclose of its own.
    dlclose(engine);
    dlclose(adapter);
}
