// The single Globals object and its classification metadata cache.
#include "Globals.h"

#include "ClientError.h"
#include "ClientMessages.h"
#include "DatabaseAccessFunction.h"
#include "EngineStatus.h"
#include "Guard.h"
#include "Language.h"
#include "Lifecycle.h"
#include "PlatformServices.h"
#include "TextLists.h"

// Keeps one process-wide object, built on first use, which holds the user's identity and a cached
// list of classifications. A load asks the database for all names, then for each name's metadata
// in both languages, and appends one entry per classification. Entries are keyed by display name
// without regard to case, and the look-ups scan the list in load order. Some look-ups fill an
// empty cache first; the others search only what is already there.
static std::unique_ptr<Globals> gGlobals;

Globals& goGlobals() {
    if (!gGlobals) {
        // Only creation is refused after the program's end; an object that still exists is handed
        // out until it is released.
        if (ProgramEnded()) throw ClientError::NoObject();  // released for good
        gGlobals = std::make_unique<Globals>();
    }
    return *gGlobals;
}

// References obtained from goGlobals dangle after this. Unless the program has ended, the next
// goGlobals builds a new object with an empty cache.
void ReleaseGlobals() { gGlobals.reset(); }

bool GlobalsExist() { return gGlobals != nullptr; }

// Runs before gGlobals is assigned, so nothing called from here may use goGlobals: it would start
// constructing a second object.
Globals::Globals() {
    applicationName_ = LoadText(5407);
    logonName_ = GetWindowsUserId();
    requestorId_ = logonName_;
    requestorRecord_ = false;
}

Globals::~Globals() = default;  // drops the metadata cache

QString Globals::GetWindowsUserId() {
    QString id;
    Try([&] {
        const std::optional<QString> name = Platform().logonName();
        // Cut at the first NUL, then to eight characters: "Administrator" becomes "administ".
        // Without a name the id stays empty.
        if (name) id = CutAtNul(name->left(255)).left(8).toLower();
    });
    return id;
}

std::optional<QStringList> Globals::AllClassifDisplayNames() {
    if (cache_.empty()) LoadClassificationInfos();  // guarded itself
    // Still empty after a load means that it failed or found nothing; the next call tries again.
    if (cache_.empty()) return std::nullopt;
    QStringList names;
    for (const ClassificationInfos& info : cache_) names << info.DisplayName;
    return names;
}

const ClassificationInfos* Globals::findByKey(const QString& key) const {
    for (const ClassificationInfos& info : cache_)
        if (info.DisplayName.compare(key, Qt::CaseInsensitive) == 0) return &info;
    return nullptr;
}

QString Globals::ClassificationInternalName(const QString& sDisplayName) {
    const ClassificationInfos* info = findByKey(sDisplayName);
    if (!info) throw ClientError::InvalidCall();  // no such key
    return info->InternalName;
}

QString Globals::ClassificationExternalName(const QString& sDisplayName) {
    if (cache_.empty()) LoadClassificationInfos();
    if (!DisplayNameExists(sDisplayName)) return {};
    // Not null here: the exact match just found also matches without regard to case, and
    // addToCache keeps such keys unique.
    return findByKey(sDisplayName)->ExternalName;
}

QString Globals::ClassificationAcronym(const QString& sExternalName) {
    for (const ClassificationInfos& info : cache_)
        if (info.ExternalName == sExternalName)
            return language_ == 1 ? info.DisplayName : info.OtherDisplayName;
    return {};
}

bool Globals::DisplayNameExists(const QString& sDisplayName) const {
    for (const ClassificationInfos& info : cache_)
        if (info.DisplayName == sDisplayName) return true;
    return false;
}

void Globals::addToCache(const ClassificationInfos& info) {
    // "Abc" and "ABC" count as the same key.
    if (findByKey(info.DisplayName)) throw ClientError::DuplicateKey();
    cache_.push_back(info);
}

static void Box(const QString& text) { MsgBox(text, MsgIcon::Exclamation); }

// The box of a failed search for all classification names.
static QString NamesFailureText(int16_t rc) {
    const QString head = LoadText(6000) + LoadText(6001);
    switch (static_cast<EngineStatus>(rc)) {
    case EngineStatus::NotFound: return head + gsLF + LoadText(6002) + gsLFLF + LoadText(4900);
    case EngineStatus::Failure: return head + gsLFLF + LoadText(4900);
    case EngineStatus::ConnectionLost: return head + gsLF + LoadText(4514);
    default: return head + gsLF + LoadText(6003, {"|1", rc}) + gsLFLF + LoadText(4900);
    }
}

// The box of a failed metadata look-up of one classification.
static QString MetadataFailureText(const QString& name, int16_t rc) {
    const QString head = LoadText(6000);
    const auto failed = [&] { return head + LoadText(6004, {"|1", name}); };
    switch (static_cast<EngineStatus>(rc)) {
    case EngineStatus::NotFound:
        return head + LoadText(6005, {"|1", name}) + gsLFLF + LoadText(4900);
    case EngineStatus::ClassificationNotFound:
        return failed() + gsLF + LoadText(4508) + gsLFLF + LoadText(4900);
    case EngineStatus::BadLanguage:
        return failed() + gsLF + LoadText(4512) + gsLFLF + LoadText(4900);
    case EngineStatus::EmptyName:
        return failed() + gsLF + LoadText(4522, {"|1", LoadText(63)}) + gsLFLF + LoadText(4900);
    case EngineStatus::Failure: return failed() + gsLFLF + LoadText(4900);
    case EngineStatus::ConnectionLost:
        return failed() + gsLF + LoadText(4514) + gsLFLF + LoadText(4900);
    default: return head + LoadText(6006, {"|1", name, "|2", rc}) + gsLFLF + LoadText(4900);
    }
}

void Globals::LoadClassificationInfos() {
    QStringList names;
    int16_t rc = DbAllClassificationNames(names);
    // A missing adapter library also yields 1, which equals Done, so the loop below gets no names
    // and no second box appears.
    if (rc != EngineStatus::Done) {
        Try([&] { Box(NamesFailureText(rc)); });
        return;
    }

    for (const QString& name : names) {
        ClassificationInfos info;
        QString acronym, title, description, format;
        rc = DbGetClassificationMetadata(name, language_, acronym, title, description, format);
        if (rc == EngineStatus::Done) {
            info.DisplayName = acronym;
            info.Title = title;
            info.Description = description;
            info.ExternalName = name;
            info.EmptyFormat = format;
            QString otherAcronym, t2, d2, f2;
            // Only the acronym is kept from this second call, made in the other language.
            rc = DbGetClassificationMetadata(name, language_ != 0 ? 0 : 1, otherAcronym, t2, d2,
                                             f2);
            if (rc == EngineStatus::Done) {
                info.OtherDisplayName = otherAcronym;
                Try([&] { addToCache(info); });  // a taken key: 5008, entry dropped
                continue;
            }
        }
        // Reached when either metadata call failed; rc is the status of the one that did.
        Try([&] { Box(MetadataFailureText(name, rc)); });
        // Callers load only into an empty cache, so a partial list is not completed later.
        return;  // the entries added so far stay
    }
}
