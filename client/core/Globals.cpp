// The single Globals object and its classification metadata cache.
#include "Globals.h"

#include "ClientError.h"
#include "ClientMessages.h"
#include "DatabaseAccessFunction.h"
#include "Guard.h"
#include "Language.h"
#include "Lifecycle.h"
#include "PlatformServices.h"
#include "TextLists.h"

static std::unique_ptr<Globals> gGlobals;

Globals& goGlobals() {
    if (!gGlobals) {
        if (ProgramEnded()) throw ClientError::NoObject();  // released for good
        gGlobals = std::make_unique<Globals>();
    }
    return *gGlobals;
}

void ReleaseGlobals() { gGlobals.reset(); }

bool GlobalsExist() { return gGlobals != nullptr; }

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
        if (name) id = CutAtNul(name->left(255)).left(8).toLower();
    });
    return id;
}

std::optional<QStringList> Globals::AllClassifDisplayNames() {
    std::optional<QStringList> result;
    Try([&] {
        if (cache_.empty()) LoadClassificationInfos();
    });
    if (TryIf([&] { return !cache_.empty(); })) {
        Try([&] {
            QStringList names;
            for (const ClassificationInfos& info : cache_) names << info.DisplayName;
            result = names;
        });
    }
    return result;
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
    if (findByKey(info.DisplayName)) throw ClientError::DuplicateKey();
    cache_.push_back(info);
}

static void Box(const QString& text) { MsgBox(text, MsgIcon::Exclamation); }

void Globals::LoadClassificationInfos() {
    QStringList names;
    int16_t rc = 0;
    Try([&] { rc = DbAllClassificationNames(names); });

    bool goOn = false;
    Try([&] {
        const QString head = LoadText(6000) + LoadText(6001);
        switch (rc) {
        case 1:
            goOn = !names.isEmpty();
            break;
        case 2:
            Box(head + gsLF + LoadText(6002) + gsLFLF + LoadText(4900));
            break;
        case -2:
            Box(head + gsLFLF + LoadText(4900));
            break;
        case -1:
            Box(head + gsLF + LoadText(4514));
            break;
        default:
            Box(head + gsLF + LoadText(6003, {"|1", rc}) + gsLFLF + LoadText(4900));
            break;
        }
    });
    if (!goOn) return;

    for (const QString& name : names) {
        ClassificationInfos info;
        QString acronym, title, description, format;
        rc = 0;
        Try([&] { rc = DbGetClassificationMetadata(name, language_, acronym, title, description, format); });
        if (rc == 1) {
            info.DisplayName = acronym;
            info.Title = title;
            info.Description = description;
            info.ExternalName = name;
            info.EmptyFormat = format;
            QString otherAcronym, t2, d2, f2;
            rc = 0;
            Try([&] {
                rc = DbGetClassificationMetadata(name, language_ != 0 ? 0 : 1, otherAcronym, t2,
                                                 d2, f2);
            });
            if (rc == 1) {
                info.OtherDisplayName = otherAcronym;
                Try([&] { addToCache(info); });  // a taken key: 5008, entry dropped
                continue;
            }
        }
        Try([&] {
            const QString head = LoadText(6000);
            QString text;
            switch (rc) {
            case 2:
                text = head + LoadText(6005, {"|1", name}) + gsLFLF + LoadText(4900);
                break;
            case 3:
                text = head + LoadText(6004, {"|1", name}) + gsLF + LoadText(4508) + gsLFLF +
                       LoadText(4900);
                break;
            case 11:
                text = head + LoadText(6004, {"|1", name}) + gsLF + LoadText(4512) + gsLFLF +
                       LoadText(4900);
                break;
            case 101:
                text = head + LoadText(6004, {"|1", name}) + gsLF +
                       LoadText(4522, {"|1", LoadText(63)}) + gsLFLF + LoadText(4900);
                break;
            case -2:
                text = head + LoadText(6004, {"|1", name}) + gsLFLF + LoadText(4900);
                break;
            case -1:
                text = head + LoadText(6004, {"|1", name}) + gsLF + LoadText(4514) + gsLFLF +
                       LoadText(4900);
                break;
            default:
                text = head + LoadText(6006, {"|1", name, "|2", rc}) + gsLFLF + LoadText(4900);
                break;
            }
            Box(text);
        });
        return;  // the entries added so far stay
    }
}
