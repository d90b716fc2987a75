// The major-activity filter of the description search: the major activities
// of the filter classification listed in the search language, fetched in
// chunks of at most 100, with the name behind each row kept apart from the
// text shown, and the message of a failed look-up.
#include "frmSearch.h"

#include "Busy.h"
#include "Click.h"
#include "ClientMessages.h"
#include "DatabaseAccessFunction.h"
#include "EngineStatus.h"
#include "Globals.h"
#include "Guard.h"
#include "Language.h"
#include "Messages.h"

#include <QComboBox>
#include <QRadioButton>

using compat::Beep;
using compat::Warn;

namespace {

// Headlines of a failed look-up; each takes the classification's display name.
constexpr int16_t kTextMajorActivitiesFailed = 4020;
constexpr int16_t kTextMajorActivitiesNotFound = 4021;
constexpr int16_t kTextMajorActivitiesBadName = 4022;
constexpr int16_t kTextMajorActivitiesBadLanguage = 4023;
// Reasons.
constexpr int16_t kTextInvalidReturnCode = 4507;
constexpr int16_t kTextConnectionLost = 4514;
constexpr int16_t kTextInvalidStart = 4524;

// The message of a failed chunk; the beep comes first unless the server is gone.
void ReportMajorActivitiesFailure(int16_t rc, const QString& displayName) {
    const QString advice = gsLFLF + LoadText(4900);
    auto headline = [&](int16_t id) { return LoadText(id, {"|1", displayName}); };
    switch (static_cast<EngineStatus>(rc)) {
    case EngineStatus::NotFound:
        Warn(headline(kTextMajorActivitiesNotFound) + advice, Beep::Yes);
        break;
    case EngineStatus::ClassificationNotFound:
        Warn(headline(kTextMajorActivitiesBadName) + advice, Beep::Yes);
        break;
    case EngineStatus::BadLanguage:
        Warn(headline(kTextMajorActivitiesBadLanguage) + advice, Beep::Yes);
        break;
    case EngineStatus::NegativeStart:
        Warn(headline(kTextMajorActivitiesFailed) + gsLF + LoadText(kTextInvalidStart) + advice,
             Beep::Yes);
        break;
    case EngineStatus::Failure:
        Warn(headline(kTextMajorActivitiesFailed) + advice, Beep::Yes);
        break;
    case EngineStatus::ConnectionLost:
        Warn(headline(kTextMajorActivitiesFailed) + gsLF + LoadText(kTextConnectionLost));
        break;
    default:
        Warn(headline(kTextMajorActivitiesFailed) + gsLF +
                 LoadText(kTextInvalidReturnCode, {"|1", rc}) + advice,
             Beep::Yes);
        break;
    }
}

}  // namespace

void frmSearch::cboFilterClassification_Click() {
    compat::Busy::set(true);
    fillMajorActivityFilter();
    compat::Busy::set(false);
}

void frmSearch::fillMajorActivityFilter() {
    compat::ClearList(cboFilterMajorActivity);
    // Row k shows the text of the major activity whose name is entry k.
    auto append = [this](int32_t start, const MajorActivityList& chunk) {
        m_majorActivityNames.resize(start);
        QStringList texts;
        for (const auto& activity : chunk) {
            texts << activity->text;
            m_majorActivityNames << activity->Name;
        }
        compat::AddItems(cboFilterMajorActivity, texts);
    };
    // The end of the list: row 0 selected, a blank one when nothing was listed.
    auto endList = [this](int32_t start) {
        if (start == 0) {
            compat::AddItems(cboFilterMajorActivity, {QString()});
            m_majorActivityNames = QStringList{QString()};
        }
        compat::SetListIndex(cboFilterMajorActivity, 0);
    };
    if (cboFilterClassification->currentText().isEmpty()) {
        endList(0);  // no classification chosen
        return;
    }
    int32_t start = 0;
    int16_t rc = StatusCode(EngineStatus::DoneMore);
    // A full chunk comes back 13 (more may follow), the last one 1; after a
    // chunk that ended the list exactly the next one comes back 2, empty.
    while (rc == EngineStatus::DoneMore) {
        MajorActivityList chunk;
        rc = getMajorActivities(start, chunk);
        const bool lastChunk = rc == EngineStatus::Done || (rc == EngineStatus::NotFound && start > 0) ||
                               // more announced but nothing sent: asking again would never end
                               (rc == EngineStatus::DoneMore && chunk.empty());
        if (!chunk.empty() && IsDone(rc)) {
            append(start, chunk);
            start += static_cast<int32_t>(chunk.size());
        }
        if (lastChunk) {
            endList(start);
            break;
        }
        // Any other status than 13: getMajorActivities has reported it and
        // left a blank row selected after the rows listed before.
    }
}

int16_t frmSearch::getMajorActivities(int32_t start, MajorActivityList& chunk) {
    const int16_t language = optEnglishSearch->isChecked() ? 0 : 1;
    QString name;
    Try([&] {
        name = goGlobals().ClassificationExternalName(cboFilterClassification->currentText());
    });
    const int16_t rc = DbAllMajorActivities(name, language, start, chunk);
    if (IsDone(rc) || (rc == EngineStatus::NotFound && start > 0)) return rc;
    Try([&] { ReportMajorActivitiesFailure(rc, cboFilterClassification->currentText()); });
    compat::AddItems(cboFilterMajorActivity, {QString()});
    compat::SetListIndex(cboFilterMajorActivity, 0);
    return rc;
}
