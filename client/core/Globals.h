// The client's single global object: application name, language, command
// line results, data-server fields and the cache of classification
// metadata keyed by display name.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct ClassificationInfos {
    QString ExternalName;
    QString InternalName;  // never set
    QString DisplayName;
    QString OtherDisplayName;
    QString EmptyFormat;
    bool Mandatory = false;  // never set
    QString Title;
    QString Description;
};

class Globals {
public:
    // Creation: text 5407 and the logon name. Throws when text 5407 is missing.
    Globals();
    ~Globals();
    Globals(const Globals&) = delete;
    Globals& operator=(const Globals&) = delete;

    QString ApplicationName() const { return applicationName_; }
    // The display names in cache order (loading the cache when empty), or
    // nothing when the cache stays empty. Guarded.
    std::optional<QStringList> AllClassifDisplayNames();
    QString ClassificationInternalName(const QString& sDisplayName);
    // The engine's name of a display name, or "" (loads the cache when empty).
    QString ClassificationExternalName(const QString& sDisplayName);
    // The French acronym of the entry with that external name, in both builds.
    QString ClassificationAcronym(const QString& sExternalName);

    int32_t Language() const { return language_; }
    void setLanguage(int32_t strNewLanguage) { language_ = strNewLanguage; }

    QString RequestorId() const { return requestorId_; }
    void setRequestorId(const QString& v) { requestorId_ = v; }
    QString RequestorName() const { return requestorName_; }
    void setRequestorName(const QString& v) { requestorName_ = v; }
    QString RequestorTelephone() const { return requestorTelephone_; }
    void setRequestorTelephone(const QString& v) { requestorTelephone_ = v; }
    QString RequestorFax() const { return requestorFax_; }
    void setRequestorFax(const QString& v) { requestorFax_ = v; }
    QString RequestorEmail() const { return requestorEmail_; }
    void setRequestorEmail(const QString& v) { requestorEmail_ = v; }
    QString RequestorDivision() const { return requestorDivision_; }
    void setRequestorDivision(const QString& v) { requestorDivision_ = v; }
    bool RequestorRecord() const { return requestorRecord_; }
    void setRequestorRecord(bool v) { requestorRecord_ = v; }
    QString LastRPCServer() const { return lastRPCServer_; }
    void setLastRPCServer(const QString& v) { lastRPCServer_ = v; }
    QString RPCServerList() const { return rpcServerList_; }
    void setRPCServerList(const QString& v) { rpcServerList_ = v; }
    bool CopyAllButtonVisible() const { return copyAllButtonVisible_; }
    void setCopyAllButtonVisible(bool v) { copyAllButtonVisible_ = v; }
    bool CopyToClipboardOnExit() const { return copyToClipboardOnExit_; }
    void setCopyToClipboardOnExit(bool v) { copyToClipboardOnExit_ = v; }
    bool DisplayWelcomeForm() const { return displayWelcomeForm_; }
    void setDisplayWelcomeForm(bool v) { displayWelcomeForm_ = v; }
    QString ServerNameFromCmdline() const { return serverNameFromCmdline_; }
    void setServerNameFromCmdline(const QString& v) { serverNameFromCmdline_ = v; }
    QString TextToCodeFromCmdline() const { return textToCodeFromCmdline_; }
    void setTextToCodeFromCmdline(const QString& v) { textToCodeFromCmdline_ = v; }

    // For tests and diagnostics: the cache in order.
    const std::vector<ClassificationInfos>& metadataCache() const { return cache_; }

private:
    static QString GetWindowsUserId();
    void LoadClassificationInfos();
    bool DisplayNameExists(const QString& sDisplayName) const;
    // Adds under the display name; a key taken (case ignored) throws.
    void addToCache(const ClassificationInfos& info);
    const ClassificationInfos* findByKey(const QString& key) const;

    QString applicationName_;
    QString requestorId_;
    QString logonName_;
    bool requestorRecord_ = false;
    QString requestorName_, requestorDivision_, requestorEmail_, requestorTelephone_,
        requestorFax_;
    QString rpcServerList_, lastRPCServer_;
    bool copyAllButtonVisible_ = false, copyToClipboardOnExit_ = false,
         displayWelcomeForm_ = false;
    QString serverNameFromCmdline_, textToCodeFromCmdline_;
    std::vector<ClassificationInfos> cache_;
    int32_t language_ = 0;
};

// The single Globals object, created by its first use. Once the program has
// ended it is never created again: a use then fails as a missing object.
Globals& goGlobals();
// Releases it (EndProgram); before the end the next use creates a new one.
void ReleaseGlobals();
// True while the object exists.
bool GlobalsExist();
