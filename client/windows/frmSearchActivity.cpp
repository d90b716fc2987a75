// Commands on the BAD selected in the result list: its concordance into the
// concordance pane, its descriptions in the BAD details window, its codes
// on the clipboard for a calling program, the zoom of the list over the
// whole window, and the clearing of the list.
#include "frmSearch.h"

#include "ClientMessages.h"
#include "Guard.h"
#include "Busy.h"
#include "Click.h"
#include "ClientError.h"
#include "DatabaseAccessFunction.h"
#include "EngineStatus.h"
#include "Language.h"
#include "Messages.h"
#include "Twips.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>

using compat::Beep;
using compat::Busy;
using compat::Warn;

namespace {
constexpr int16_t kTextZoom = 16;
constexpr int16_t kTextUnzoom = 112;
constexpr int16_t kTextConcordanceFailed = 4004;
constexpr int16_t kTextNoActivitySelected = 4502;
}  // namespace

void frmSearch::lstActivity_Click() {
    // While zoomed the concordance waits for the un-zoom.
    if (!m_zoomed) searchConcordance();
}

void frmSearch::searchConcordance() {
    const int row = compat::ListIndex(lstActivity);
    if (row < 0) {
        Try([] { Warn(LoadText(4002) + gsLF + LoadText(kTextNoActivitySelected)); });
        return;
    }
    if (cboClassification[0]->isHidden()) return;  // no classification shown
    Busy::set(true);
    Concordance concordance;
    int16_t rc = 0;
    Try([&] {
        if (row >= int(m_activities.size())) throw ClientError::Subscript();
        rc = DbGetConcordance(m_activities[row]->ConcordanceId, concordance);
    });
    if (rc == EngineStatus::Done) {
        Try([&] { displayConcordance(concordance); });
    } else {
        Try([rc] {
            const QString advice = gsLFLF + LoadText(4900);
            switch (static_cast<EngineStatus>(rc)) {
            case EngineStatus::NotFound: Warn(LoadText(4503) + advice, Beep::Yes); break;
            case EngineStatus::Failure: Warn(LoadText(kTextConcordanceFailed) + advice, Beep::Yes); break;
            case EngineStatus::ConnectionLost: Warn(LoadText(kTextConcordanceFailed) + gsLF + LoadText(4514)); break;
            default:
                Warn(LoadText(kTextConcordanceFailed) + gsLF + LoadText(4507, {"|1", rc}) + advice,
                     Beep::Yes);
                break;
            }
        });
    }
    Busy::set(false);
}

void frmSearch::zoomActivity() {
    using compat::PixelsToTwips;
    using compat::TwipsToPixels;
    if (!m_zoomed) {
        m_zoomed = true;
        const QRect g = lstActivity->geometry();
        m_savedListTop = int16_t(PixelsToTwips(g.top()));
        m_savedListLeft = int16_t(PixelsToTwips(g.left()));
        m_savedListHeight = int16_t(PixelsToTwips(g.height()));
        m_savedListWidth = int16_t(PixelsToTwips(g.width()));
        // Over the frames, sized from the window's outer size.
        const QSize outer = frameGeometry().size();
        const int height = int(PixelsToTwips(outer.height()) * 0.93);
        const int width = PixelsToTwips(outer.width()) - 275;
        compat::PlaceTw(lstActivity, 135, 1, width, height);
        lstActivity->raise();
        Try([this] {
            mnuAZoom->setText(LoadText(kTextUnzoom));
            mnuPopAZoom->setText(LoadText(kTextUnzoom));
        });
        for (QAction* a : {mnuFileClear, mnuEdit->menuAction(), mnuDescription->menuAction(),
                           mnuAClearActivity, mnuConcordance->menuAction(),
                           mnuClassification->menuAction(), mnuPopASearchConcordance,
                           mnuPopAClearActivity})
            a->setEnabled(false);
        return;
    }
    m_zoomed = false;
    compat::PlaceTw(lstActivity, m_savedListLeft, m_savedListTop, m_savedListWidth, m_savedListHeight);
    Try([this] {
        mnuAZoom->setText(LoadText(kTextZoom));
        mnuPopAZoom->setText(LoadText(kTextZoom));
    });
    // The two pop-up items are the activity pop-up's own business.
    for (QAction* a : {mnuFileClear, mnuEdit->menuAction(), mnuDescription->menuAction(),
                       mnuAClearActivity, mnuConcordance->menuAction(),
                       mnuClassification->menuAction()})
        a->setEnabled(true);
    if (const int row = compat::ListIndex(lstActivity); row >= 0)
        lstActivity->scrollToItem(lstActivity->item(row), QAbstractItemView::PositionAtTop);
}

void frmSearch::clearActivityCommand() {
    clearActivity();
    searchArgument_ = 0;
    SetFocusOnTxtSearch();
}

void frmSearch::showBadDetails() {}

void frmSearch::copyCodesToClipboard() {}
