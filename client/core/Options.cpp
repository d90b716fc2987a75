// The options module: running values, their load from and save to the
// settings store.
#include "Options.h"

#include "ClientError.h"
#include "ClientMessages.h"
#include "Globals.h"
#include "Guard.h"
#include "Language.h"
#include "PlatformServices.h"
#include "TalvekMain.h"
#include "TestHooks.h"
#include "TextLists.h"

#include <optional>

namespace {
// Holds the running search options in file-level variables that the opt_ getters, setters and
// toggles read and change directly. opt_LoadOptions fills them from the settings store and checks
// the stored selection against the classification names known to Globals; with no names at all it
// ends the program. Changes stay in memory until opt_SaveOptions writes them back. Until a load
// has run, the numbers are 0 and the switches off, which differs from the defaults that the load
// passes to the store.
std::optional<QStringList> mSelected;  // no list before the first load
int16_t mDefaultClassificationIndex = 0;
int16_t mReadLimit = 0;
bool mSearchOnPaste = false;
bool mShowClassification = false;
bool mShowWeight = false;
bool mShowToolTips = false;

const QString kSection = QStringLiteral("search");

// Can throw: the first use of goGlobals creates the object, which fails when its text is missing.
// For that reason the callers wrap each read in Try.
QString Read(const char* key, const QString& defaultValue) {
    return Platform().getSetting(goGlobals().ApplicationName(), kSection, QString::fromLatin1(key),
                                 defaultValue);
}


QStringList FirstSeven(const QStringList& names) { return names.mid(0, kMaxSelectedClassifications); }
}  // namespace

void ResetOptionsForTests() {
    mSelected.reset();
    mDefaultClassificationIndex = 0;
    mReadLimit = 0;
    mSearchOnPaste = mShowClassification = mShowWeight = mShowToolTips = false;
}

// The selection comes first because it decides whether the client can go on; when it cannot, the
// other options keep their earlier values.
void opt_LoadOptions() {
    QString t;
    QStringList names;
    Try([&] { t = Read("selectedClassifications", QString()); });
    SplitList(t, names, QString(), QStringLiteral(","));
    if (names.isEmpty()) names = opt_GetAllClassifications();
    if (names.isEmpty()) {
        Platform().beep();
        // Two separate guards, so that a failure in the first box still lets the second one
        // appear.
        Try([] {
            MsgBox(LoadText(5800) + LoadText(5801) + gsLFLF + LoadText(4900), MsgIcon::Exclamation);
        });
        Try([] { MsgBox(LoadText(5802, {"|1", goGlobals().ApplicationName()}), MsgIcon::Critical); });
        // EndProgram comes back to its caller, so the return below is what stops the load from
        // going on after the end.
        EndProgram();
        return;
    }
    // Unknown names are dropped before the cut to seven, so they take up no place: of nine stored
    // names with one unknown, eight pass the filter and the first seven are kept.
    Try([&] {
        QStringList existing;
        opt_FilterExistingClassifications(names, existing);
        opt_SetSelectedClassifications(existing);
    });

    Try([&] { t = Read("defaultClassificationIndex", QStringLiteral("0")); });
    // A text that is no number fails the test, which enters its first branch.
    if (TryIf([&] { return ToDouble(t) < 0; }))
        mDefaultClassificationIndex = 0;
    else
        Try([&] { mDefaultClassificationIndex = ToInteger(t); });

    // One guard per option: a value that cannot be read or converted is reported and keeps its
    // previous setting, while the ones after it still load.
    Try([] { mReadLimit = ToInteger(Read("readLimit", QStringLiteral("20"))); });
    Try([] { mSearchOnPaste = ToBoolean(Read("searchOnPaste", BooleanText(true))); });
    Try([] { mShowClassification = ToBoolean(Read("showClassification", BooleanText(true))); });
    Try([] { mShowWeight = ToBoolean(Read("showWeight", BooleanText(true))); });
    Try([] { mShowToolTips = ToBoolean(Read("showToolTips", BooleanText(true))); });
}

// The comma joining the names must match the one opt_LoadOptions splits at. A negative default
// index is stored as 0, but the running value stays negative.
void opt_SaveOptions() {
    QString s;
    JoinList(opt_GetSelectedClassifications(), s, QString(), QStringLiteral(","));
    // All keys in one write: a client ended half-way keeps all the new
    // options or none, and a store that cannot be written gives one box.
    const SettingValues values = {
        {QStringLiteral("defaultClassificationIndex"),
         mDefaultClassificationIndex < 0 ? QStringLiteral("0")
                                         : QString::number(mDefaultClassificationIndex)},
        {QStringLiteral("readLimit"), QString::number(mReadLimit)},
        {QStringLiteral("searchOnPaste"), BooleanText(mSearchOnPaste)},
        {QStringLiteral("selectedClassifications"), s},
        {QStringLiteral("showClassification"), BooleanText(mShowClassification)},
        {QStringLiteral("showWeight"), BooleanText(mShowWeight)},
        {QStringLiteral("showToolTips"), BooleanText(mShowToolTips)},
    };
    Try([&] { Platform().saveSettings(goGlobals().ApplicationName(), kSection, values); });
}

// Guarded, though nothing in them can fail.
QStringList opt_GetSelectedClassifications() {
    // Before any selection is set this gives an empty list, just as an empty selection does.
    return mSelected ? FirstSeven(*mSelected) : QStringList();
}

void opt_SetSelectedClassifications(const QStringList& names) { mSelected = FirstSeven(names); }

int16_t opt_GetDefaultClassificationIndex() { return mDefaultClassificationIndex; }
int16_t opt_GetReadLimit() { return mReadLimit; }
bool opt_GetSearchOnPaste() { return mSearchOnPaste; }
bool opt_GetShowClassification() { return mShowClassification; }
bool opt_GetShowWeight() { return mShowWeight; }
bool opt_GetShowToolTips() { return mShowToolTips; }

// The setters check no range and do not touch the store.
void opt_SetDefaultClassificationIndex(int16_t value) { mDefaultClassificationIndex = value; }
void opt_SetReadLimit(int16_t value) { mReadLimit = value; }
void opt_SetSearchOnPaste(bool value) { mSearchOnPaste = value; }
void opt_SetShowClassification(bool value) { mShowClassification = value; }
void opt_SetShowWeight(bool value) { mShowWeight = value; }
void opt_SetShowToolTips(bool value) { mShowToolTips = value; }

void opt_ToggleSearchOnPaste() { mSearchOnPaste = !mSearchOnPaste; }
void opt_ToggleShowClassification() { mShowClassification = !mShowClassification; }
void opt_ToggleShowWeight() { mShowWeight = !mShowWeight; }
void opt_ToggleShowToolTips() { mShowToolTips = !mShowToolTips; }

// Not guarded itself, so a failure reaches the caller's Try. With no current names the result
// stays as it was passed in.
void opt_FilterExistingClassifications(const QStringList& names, QStringList& result) {
    const std::optional<QStringList> current = goGlobals().AllClassifDisplayNames();
    if (!current) return;
    for (const QString& name : names)
        if (current->contains(name, Qt::CaseSensitive)) result << name;
}

// A failure is reported and gives an empty list, so opt_LoadOptions treats it like having no
// classifications.
QStringList opt_GetAllClassifications() {
    QStringList result;
    Try([&] {
        if (std::optional<QStringList> all = goGlobals().AllClassifDisplayNames()) result = *all;
    });
    return result;
}
